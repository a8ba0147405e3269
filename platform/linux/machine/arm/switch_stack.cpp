#include "platform/linux/machine/switch_stack.h"

void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(), void (*end)()) {
  // Callee-saved registers, so that each survives the calls before its own.
  // Each call sets the link register, so a routine that returns comes back
  // here and the next one runs.
  register void (*arriveReg)() asm("r4") = arrive;
  register void (*mainReg)() asm("r5") = main;
  register void (*endReg)() asm("r6") = end;
  asm volatile(
      "mov sp, %0\n\t"
      "mov fp, #0\n\t"
      "blx %1\n\t"
      "blx %2\n\t"
      "blx %3\n\t"
      "udf #0"
      :
      : "r"(stackTop), "r"(arriveReg), "r"(mainReg), "r"(endReg)
      : "memory");
  __builtin_unreachable();
}
