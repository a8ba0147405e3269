#include "platform/compiler.h"
#include "platform/start_process.h"
#include "platform/windows/start_process.h"
#include "platform/windows/windows_system.h"

// The main program runs on the thread's own stack, whose size is the
// executable's stack reserve, set by the link.
void EnterMainProgram(void (*mainProgram)(), void (*end)()) {
  mainProgram();
  end();
}

void StartProcess(void (*mainProgram)(), void (*end)()) {
  // The fault filter runs on the faulting thread's stack: after an
  // overflow, this is the room left for it and the report.
  ULONG room = 64 * 1024;
  SetThreadStackGuarantee(&room);
  // A fault nobody takes ends the process without a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  EnterMainProgram(mainProgram, end);
  __builtin_unreachable();  // `end` does not return
}
