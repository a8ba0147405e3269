#include "platform/linux/machine/switch_stack.h"

void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(), void (*end)()) {
  // Callee-saved registers, so that each survives the calls before its own.
  // Each call sets the link register, so a routine that returns comes back
  // here and the next one runs.
  register void (*arriveReg)() asm("x19") = arrive;
  register void (*mainReg)() asm("x20") = main;
  register void (*endReg)() asm("x21") = end;
  asm volatile(
      "mov sp, %0\n\t"
      "mov x29, xzr\n\t"
      "blr %1\n\t"
      "blr %2\n\t"
      "blr %3\n\t"
      "udf #0"
      :
      : "r"(stackTop), "r"(arriveReg), "r"(mainReg), "r"(endReg)
      : "memory");
  __builtin_unreachable();
}
