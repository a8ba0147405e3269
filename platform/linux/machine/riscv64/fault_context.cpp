#include <ucontext.h>

#include "platform/linux/machine/fault_context.h"

// s0 is the frame pointer: it addresses the frame of the routine that was
// running (or of its caller, before the routine has made its own).
void ReadFaultPlace(const void *signalContext, FaultRecord &fault) {
  const mcontext_t &machine = static_cast<const ucontext_t *>(signalContext)->uc_mcontext;
  fault.Address = reinterpret_cast<void *>(machine.__gregs[REG_PC]);
  fault.Frame = reinterpret_cast<void *>(machine.__gregs[REG_S0]);
}
