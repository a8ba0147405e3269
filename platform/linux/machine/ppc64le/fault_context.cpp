#include <sys/user.h>
#include <ucontext.h>

#include "platform/linux/machine/fault_context.h"

// r1 is the stack pointer, the frame of the routine that was running (or
// of its caller, before the routine has made its own: the instruction that
// makes it stores the back chain and moves r1 in one, or not at all).
void ReadFaultPlace(const void *signalContext, FaultRecord &fault) {
  const mcontext_t &machine = static_cast<const ucontext_t *>(signalContext)->uc_mcontext;
  fault.Address = reinterpret_cast<void *>(machine.gp_regs[PT_NIP]);
  fault.Frame = reinterpret_cast<void *>(machine.gp_regs[PT_R1]);
}
