#include <csignal>
#include <cstdint>

#include "platform/compiler.h"
#include "platform/linux/machine/switch_stack.h"
#include "platform/linux/main_stack.h"
#include "platform/start_process.h"

#if defined(ADDRESS_CHECKED)
#include <sanitizer/common_interface_defs.h>
// Instrumented frames carry red zones around their locals, and need
// several times the room.
constexpr uint64_t MainStackSize = 4 * uint64_t{HANOI_MAIN_STACK_SIZE};
#else
constexpr uint64_t MainStackSize = HANOI_MAIN_STACK_SIZE;
#endif

// Runs first on the new stack, returning before the main program starts.
static void ArrivedOnMainStack() {
#if defined(ADDRESS_CHECKED)
  __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
}

// The main program's stack is mapped here, whatever the shell's stack
// limit is; the process's own is left for good.
void StartProcess(void (*mainProgram)(), void (*end)()) {
  signal(SIGPIPE, SIG_IGN);  // a vanished reader: the write fails with EPIPE
  signal(SIGXFSZ, SIG_IGN);  // past the file-size limit: it fails with EFBIG
  void *stackTop = MapMainStack(MainStackSize);
#if defined(ADDRESS_CHECKED)
  // This thread leaves its stack for good: the address checker must follow.
  __sanitizer_start_switch_fiber(nullptr, static_cast<char *>(stackTop) - MainStackSize,
                                 MainStackSize);
#endif
  SwitchStackAndRun(stackTop, ArrivedOnMainStack, mainProgram, end);
}
