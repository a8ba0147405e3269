// Kept whole: Halt is inlined into HandleErrorAddrFrame here; apart, their code would change.
#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/report.h"

// `frame` is the raising routine's own: its return address is the error
// address, and its caller's frame is where the backtrace starts.
void HandleErrorFrame(int32_t number, void *frame) {
  CallerStep step = {nullptr, nullptr};
  if (frame) step = StepToCaller(frame);  // GCOVR_EXCL_BR_LINE: every raising routine passes its own
  HandleErrorAddrFrame(number, step.ReturnAddress, step.Caller);
}  // GCOVR_EXCL_LINE: the call above never returns

void HandleErrorAddrFrame(int32_t number, void *address, void *frame) {
  ErrorCode = static_cast<uint16_t>(number);
  ErrorAddr = address;
  ErrorBase = frame;
  if (FrameWalkInProgress()) AbandonFrameWalk();  // see runtime/dump_stack.cpp
  Halt(ErrorCode);
}

void Halt(int32_t status) {
  ExitCode = status;
  do_exit();
}
