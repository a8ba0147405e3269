/*
 * Fills a fault's place from the x86-64 registers that the signal saved.
 */
#include <ucontext.h>

#include "platform/linux/machine/fault_context.h"

void ReadFaultPlace(const void *signalContext, FaultRecord &fault) {
  const mcontext_t &machine = static_cast<const ucontext_t *>(signalContext)->uc_mcontext;
  fault.Address = reinterpret_cast<void *>(machine.gregs[REG_RIP]);
  // rbp holds the running routine's frame record, or its caller's before the routine has set rbp
  // up.
  fault.Frame = reinterpret_cast<void *>(machine.gregs[REG_RBP]);
}
