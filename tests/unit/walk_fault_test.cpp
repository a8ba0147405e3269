// A fault while the walk reads a frame: the fault filter takes the walk's
// way out, and the report keeps the lines written before it.
#include <cstdint>

#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/report.h"
#include "runtime/runtime_fault_filter.h"
#include "scripted_platform.h"
#include "textio/output.h"
#if defined(_WIN32)
#include "platform/windows/windows_system.h"
#else
#include <sys/mman.h>
#endif

using WalkFault = ScriptedTest;

// The walk is handed frames whose last caller lies on a page that cannot
// be read: the lines before it are written, reading that caller faults.
static void DumpOverAnUnreadablePage(TextRec &t, char *page) {
#if defined(_WIN32)
  // Registers of a routine without unwind data whose return address lies
  // just below the page: stepping past it lands the stack pointer there.
  *reinterpret_cast<DWORD64 *>(page - 8) = 0x1000;
  CONTEXT registers = {};
  registers.Rsp = reinterpret_cast<DWORD64>(page - 8);
  dump_stack(t, BeginWalkAtContext(&registers));
#else
  // Two frames in the program's data, below any mapping, the second's
  // caller in the middle of the pages that cannot be read: the walk goes
  // upwards through them, as it requires. Whatever the page must hold is
  // laid before it is closed.
  static char frames[2 * 256];
  char *first = frames + 128, *second = frames + 384, *third = page + 4096 + 2048;
  char *link[] = {first, second, third};
  for (int i = 0; i < 2; ++i) {
    *reinterpret_cast<void **>(link[i] + MachineFrames.CallerAt) = link[i + 1];
    char *holder = MachineFrames.ReturnInCaller ? link[i + 1] : link[i];
    *reinterpret_cast<void **>(holder + MachineFrames.ReturnAddressAt) =
        reinterpret_cast<void *>(0x1000 * (i + 1));
  }
  ASSERT_EQ(mprotect(page, 3 * 4096, PROT_NONE), 0);
  dump_stack(t, first);
#endif
}

TEST_F(WalkFault, AFaultWhileReadingAFrameEndsTheWalk) {
  TextRec t;
  Open(t, fmOutput);
#if defined(_WIN32)
  // Here the walk reads only this thread's stack: the page is one of this
  // routine's own frame (none of its saved registers or return address).
  char area[3 * 4096];
  char *page = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(area) + 4095) & ~uintptr_t{4095});
  DWORD was;
  ASSERT_TRUE(VirtualProtect(page, 4096, PAGE_NOACCESS, &was));
#else
  char *page = static_cast<char *>(
      mmap(nullptr, 3 * 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(page, MAP_FAILED);
#endif
  ExitCode = 0;
  SystemPlatform.SetUnhandledExceptionFilter(RuntimeFaultFilter);
  DumpOverAnUnreadablePage(t, page);
  SystemPlatform.SetUnhandledExceptionFilter(nullptr);
#if defined(_WIN32)
  VirtualProtect(page, 4096, was, &was);
#else
  munmap(page, 3 * 4096);
#endif
  Flush(t);
#if defined(_WIN32)
  EXPECT_EQ(Written(), "  $00001000\r\n");
#else
  // Each step whose reads all succeed writes its line: with a back chain,
  // the second step reads its return address from the page.
  EXPECT_EQ(Written(), MachineFrames.ReturnInCaller ? "  $00001000\r\n"
                                                    : "  $00001000\r\n  $00002000\r\n");
#endif
  EXPECT_FALSE(FrameWalkInProgress());
  EXPECT_EQ(ErrorCode, AccessViolationError);  // the fault was recorded on its way out
  EXPECT_EQ(ExitCode, 0);  // and did not end the run: the escape comes before any status
  ErrorCode = 0;
  ErrorAddr = ErrorBase = nullptr;
}
