#include "platform/linux/machine/switch_stack.h"

void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(), void (*end)()) {
  // Callee-saved registers, so that each survives the calls before its own.
  // The new stack starts with the smallest frame the ABI allows (the back
  // chain, a null one, and the words where the routines called save their
  // return addresses); each call goes through r12, as a routine's global
  // entry expects, and sets the link register, so a routine that returns
  // comes back here and the next one runs.
  register void (*arriveReg)() asm("r14") = arrive;
  register void (*mainReg)() asm("r15") = main;
  register void (*endReg)() asm("r16") = end;
  asm volatile(
      "addi 1, %0, -32\n\t"
      "li 0, 0\n\t"
      "std 0, 0(1)\n\t"
      "mr 12, %1\n\t"
      "mtctr 12\n\t"
      "bctrl\n\t"
      "mr 12, %2\n\t"
      "mtctr 12\n\t"
      "bctrl\n\t"
      "mr 12, %3\n\t"
      "mtctr 12\n\t"
      "bctrl\n\t"
      "trap"
      :
      : "b"(stackTop), "r"(arriveReg), "r"(mainReg), "r"(endReg)
      : "memory", "r0", "r12", "ctr", "lr");
  __builtin_unreachable();
}
