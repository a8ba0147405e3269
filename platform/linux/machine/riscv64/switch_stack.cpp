#include "platform/linux/machine/switch_stack.h"

void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(), void (*end)()) {
  // Callee-saved registers, so that each survives the calls before its own.
  // Each call sets the return-address register, so a routine that returns
  // comes back here and the next one runs.
  register void (*arriveReg)() asm("s1") = arrive;
  register void (*mainReg)() asm("s2") = main;
  register void (*endReg)() asm("s3") = end;
  asm volatile(
      "mv sp, %0\n\t"
      "li s0, 0\n\t"
      "jalr %1\n\t"
      "jalr %2\n\t"
      "jalr %3\n\t"
      "unimp"
      :
      : "r"(stackTop), "r"(arriveReg), "r"(mainReg), "r"(endReg)
      : "memory");
  __builtin_unreachable();
}
