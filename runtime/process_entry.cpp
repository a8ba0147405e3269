// The process entry's steps that are the same on every system; the
// system's own, the stack included, are StartProcess's.
#include "platform/platform.h"
#include "platform/start_process.h"
#include "runtime/errors.h"
#include "runtime/program.h"
#include "runtime/runtime_fault_filter.h"

static void NormalEnd() { do_exit(); }

int main() {
  Platform.SetUnhandledExceptionFilter(RuntimeFaultFilter);
  StartProcess(program::main, NormalEnd);
}
