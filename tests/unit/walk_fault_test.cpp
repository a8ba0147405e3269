// A fault while the walk reads a frame: the fault filter takes the walk's
// way out, and the report keeps the lines written before it.
#include <cstdint>

#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/fault_filter.h"
#include "runtime/report.h"
#include "scripted_platform.h"
#include "textio/output.h"
#if defined(_WIN32)
#include "platform/windows/windows_system.h"
#else
#include <sys/mman.h>
#endif

using WalkFault = ScriptedTest;

// The walk is handed a frame whose caller lies on a page that cannot be
// read: its first line is written, reading the caller faults.
static void DumpOverAnUnreadablePage(TextRec &t, char *page) {
#if defined(_WIN32)
  // Registers of a routine without unwind data whose return address lies
  // just below the page: stepping past it lands the stack pointer there.
  *reinterpret_cast<DWORD64 *>(page - 8) = 0x1000;
  CONTEXT registers = {};
  registers.Rsp = reinterpret_cast<DWORD64>(page - 8);
  dump_stack(t, BeginWalkAtContext(&registers));
#else
  // A record in the program's data, below any mapping: its caller lies
  // higher, as the walk requires.
  static FrameRecord record;
  record = {reinterpret_cast<FrameRecord *>(page), reinterpret_cast<void *>(0x1000)};
  dump_stack(t, &record);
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
      mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(page, MAP_FAILED);
#endif
  SystemPlatform.SetUnhandledExceptionFilter(RuntimeFaultFilter);
  DumpOverAnUnreadablePage(t, page);
  SystemPlatform.SetUnhandledExceptionFilter(nullptr);
#if defined(_WIN32)
  VirtualProtect(page, 4096, was, &was);
#else
  munmap(page, 4096);
#endif
  Flush(t);
  EXPECT_EQ(Written(), "  $00001000\r\n");
  EXPECT_FALSE(FrameWalkInProgress());
  EXPECT_EQ(ErrorCode, 216);  // the fault was recorded on its way out
  ErrorCode = 0;
  ErrorAddr = ErrorBase = nullptr;
}
