#include "platform/compiler.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/fault_filter.h"
#include "runtime/machine/enter_main.h"
#include "runtime/startup.h"

#if defined(ADDRESS_CHECKED)
#include <sanitizer/common_interface_defs.h>
// Room for the deepest recursion and the report after it, whatever the
// shell's stack limit is. Instrumented frames carry red zones around their
// locals, and need several times the room.
constexpr uint64_t MainStackSize = 64u << 20;
#else
constexpr uint64_t MainStackSize = 16u << 20;
#endif

static void NormalEnd() { do_exit(); }

// Runs first on the new stack, returning before the main program starts.
static void ArrivedOnMainStack() {
#if defined(ADDRESS_CHECKED)
  __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
}

// Enters the main program at the top of the new stack with the frame
// pointer cleared, so that its record ends every backtrace. Should it ever
// return, the run ends normally.
[[noreturn]] static void EnterMain(void *stackTop, void (*entry)()) {
#if defined(ADDRESS_CHECKED)
  // This thread leaves its stack for good: the address checker must follow.
  __sanitizer_start_switch_fiber(nullptr, static_cast<char *>(stackTop) - MainStackSize,
                                 MainStackSize);
#endif
  SwitchStackAndRun(stackTop, ArrivedOnMainStack, entry, NormalEnd);
}

int main() {
  PlatformStartProcess();
  Platform.SetUnhandledExceptionFilter(RuntimeFaultFilter);
  EnterMain(MapMainStack(MainStackSize), program::main);
}
