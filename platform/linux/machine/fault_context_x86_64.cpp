/*
 * Answers where an x86-64 fault stopped: the saved instruction pointer, then the frame-pointer
 * register rbp.
 */
#include <ucontext.h>

#include "platform/linux/machine/fault_context.h"

FaultPlace ReadFaultPlace(const void *signalContext) {
  const mcontext_t &machine = static_cast<const ucontext_t *>(signalContext)->uc_mcontext;
  return {reinterpret_cast<void *>(machine.gregs[REG_RIP]),
          reinterpret_cast<void *>(machine.gregs[REG_RBP])};
}
