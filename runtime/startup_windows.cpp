// The process entry on Windows. The main program runs on the thread's own
// stack: its 16 MiB are the executable's stack reserve, set by the link.
#include "platform/compiler.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/fault_filter.h"
#include "runtime/frame_walk.h"
#include "runtime/startup.h"

// Calls the main program, whose return point in here is the last line of
// every backtrace. Should it ever return, the run ends normally.
KEEPS_OWN_FRAME void EnterMainProgram() {
  program::main();
  do_exit();
}

int main() {
  PlatformStartProcess();
  Platform.SetUnhandledExceptionFilter(RuntimeFaultFilter);
  MainProgramCaller = reinterpret_cast<const void *>(&EnterMainProgram);
  EnterMainProgram();
}
