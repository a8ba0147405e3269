#include "platform/frame_step.h"
#include "platform/system_calls.h"
#include "platform/windows/windows_system.h"

static FaultFilter InstalledFilter;

// The exception code is the status, the exception address the error
// address, and the walk starts from the registers at the fault.
static LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS *exception) {
  FaultRecord fault;
  fault.Status = exception->ExceptionRecord->ExceptionCode;
  fault.Address = exception->ExceptionRecord->ExceptionAddress;
  fault.Frame = BeginWalkAtContext(exception->ContextRecord);
  if (InstalledFilter) InstalledFilter(&fault);  // normally does not return
  return EXCEPTION_CONTINUE_SEARCH;
}

void SystemSetUnhandledExceptionFilter(FaultFilter filter) {
  InstalledFilter = filter;
  SetUnhandledExceptionFilter(filter ? OnUnhandledException : nullptr);
}
