#include <ucontext.h>

#include "platform/linux/machine/fault_context.h"

// r11 is the frame pointer, the stack pointer of the routine that was
// running once it has made its frame; before that it is still its
// caller's. (r15 itself moves before the back chain is stored, so a fault
// storing it would leave r15 at a frame that was never made.)
void ReadFaultPlace(const void *signalContext, FaultRecord &fault) {
  const mcontext_t &machine = static_cast<const ucontext_t *>(signalContext)->uc_mcontext;
  fault.Address = reinterpret_cast<void *>(machine.psw.addr);
  fault.Frame = reinterpret_cast<void *>(machine.gregs[11]);
}
