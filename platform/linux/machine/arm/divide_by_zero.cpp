// 32-bit ARM as Debian builds it has no divide instruction: GCC calls the
// library's division, which on a zero divisor branches to __aeabi_idiv0
// or __aeabi_ldiv0 with the dividing routine's return address and frame
// pointer still in place. The library's own raises SIGFPE as a process
// sends it, which would end the run with no report and nothing flushed;
// the ABI lets a program supply these instead. Here a division by zero is
// the fault a dividing instruction raises on x86-64, at the call that
// divides, with the backtrace from the routine that made it.
#include <csignal>

#include "platform/frame_step.h"
#include "platform/linux/machine/fault_context.h"

// `quotient` is what the library's division answers when nothing takes the
// fault: the largest value of the dividend's sign.
template <typename Quotient>
KEEPS_OWN_FRAME static Quotient DividedByZero(const CallerStep &divider, Quotient quotient) {
  FaultRecord fault;
  fault.Status = STATUS_INTEGER_DIVIDE_BY_ZERO;
  fault.Address = static_cast<char *>(divider.ReturnAddress) - 4;  // its call of the division
  fault.Frame = divider.Caller;
  if (InstalledFilter) InstalledFilter(&fault);  // normally does not return
  raise(SIGFPE);  // nobody took it: as the library's own
  return quotient;
}

// Entered by a branch, so this routine's caller is the one that divided.
extern "C" KEEPS_OWN_FRAME int __aeabi_idiv0(int quotient) {
  return DividedByZero(StepToCaller(ThisRoutinesFrame()), quotient);
}

extern "C" KEEPS_OWN_FRAME long long __aeabi_ldiv0(long long quotient) {
  return DividedByZero(StepToCaller(ThisRoutinesFrame()), quotient);
}
