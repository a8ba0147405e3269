#include "platform/linux/machine/switch_stack.h"

void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(), void (*end)()) {
  // Callee-saved registers, so that each survives the calls before its own.
  // The new stack starts with the smallest frame the ABI allows, whose
  // register save area the routines called use and whose back chain is
  // null; each call sets r14, so a routine that returns comes back here
  // and the next one runs.
  register void (*arriveReg)() asm("r7") = arrive;
  register void (*mainReg)() asm("r8") = main;
  register void (*endReg)() asm("r9") = end;
  asm volatile(
      "lay %%r15, -160(%0)\n\t"
      "xc 0(8,%%r15), 0(%%r15)\n\t"
      "lghi %%r11, 0\n\t"
      "basr %%r14, %1\n\t"
      "basr %%r14, %2\n\t"
      "basr %%r14, %3\n\t"
      ".short 0"
      :
      : "a"(stackTop), "a"(arriveReg), "a"(mainReg), "a"(endReg)
      : "memory", "r14");
  __builtin_unreachable();
}
