#include "platform/linux/machine/switch_stack.h"

void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(), void (*end)()) {
  // Callee-saved registers, so that each survives the calls before its own.
  register void (*arriveReg)() asm("r12") = arrive;
  register void (*mainReg)() asm("r13") = main;
  register void (*endReg)() asm("rbx") = end;
  asm volatile(
      "mov %0, %%rsp\n\t"
      "xor %%ebp, %%ebp\n\t"
      "call *%1\n\t"
      "call *%2\n\t"
      "call *%3\n\t"
      "ud2"
      :
      : "r"(stackTop), "r"(arriveReg), "r"(mainReg), "r"(endReg)
      : "memory");
  __builtin_unreachable();  // GCOVR_EXCL_LINE: the end routine never returns
}
