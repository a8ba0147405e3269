#include "platform/platform.h"
// After the run-time's own names: the system's header makes macros of the
// same constants.
#include <windows.h>

void PlatformStartProcess() {
  // The fault filter runs on the faulting thread's stack: after an
  // overflow, this is the room left for it and the report.
  ULONG room = 64 * 1024;
  SetThreadStackGuarantee(&room);
  // A fault nobody takes ends the process without a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}
