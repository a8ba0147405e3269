#include <string>

#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/fault_filter.h"
#include "runtime/report.h"
#include "scripted_platform.h"
#include "textio/output.h"

using Report_ = ScriptedTest;

TEST_F(Report_, AddressesAsFixedWidthHex) {
  EXPECT_EQ(View(HexStr(reinterpret_cast<void *>(0x12AB34))), "0012AB34");
  EXPECT_EQ(View(HexStr(nullptr)), "00000000");
  EXPECT_EQ(View(HexStr(reinterpret_cast<void *>(0xFFFFFFFFu))), "FFFFFFFF");
  EXPECT_EQ(View(HexStr(reinterpret_cast<void *>(0x7FFF00001234ull))), "00007FFF00001234");
  EXPECT_EQ(View(SysBackTraceStr(reinterpret_cast<void *>(0x401ABC))), "  $00401ABC");
}

static int Lines(const std::string &s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// Real frames, however this system steps between them: two routines that
// call each other down to depth 0, each noting where it returns to; the
// innermost dumps the stack from its own frame.
static void *ReturnAddresses[400];
static volatile int Calls;
static TextRec *DumpTarget;
KEEPS_OWN_FRAME static void Pong(int depth);
KEEPS_OWN_FRAME static void Ping(int depth) {
  ReturnAddresses[depth] = __builtin_return_address(0);
  if (depth > 0) Pong(depth - 1);
  else dump_stack(*DumpTarget, ThisRoutinesFrame());
  Calls = Calls + 1;  // work after the call, so that it stays a call
}
KEEPS_OWN_FRAME static void Pong(int depth) {
  ReturnAddresses[depth] = __builtin_return_address(0);
  if (depth > 0) Ping(depth - 1);
  else dump_stack(*DumpTarget, ThisRoutinesFrame());
  Calls = Calls + 1;
}

TEST_F(Report_, WalkOfRealFramesGivesEachReturnAddressUpToTheLimit) {
  const struct {
    int depth;
    uint32_t fileType;
    int lines;
  } cases[] = {{300, FILE_TYPE_DISK, 257}, {300, FILE_TYPE_CHAR, 9}, {20, FILE_TYPE_CHAR, 9}};
  for (const auto &c : cases) {
    SetUp();
    TextRec t;
    Open(t, fmOutput, FILE_TYPE_DISK);  // buffered either way, to count the lines
    script.fileType[7] = c.fileType;
    DumpTarget = &t;
    Ping(c.depth);
    Flush(t);
    // Innermost first: the frame at depth d returns to ReturnAddresses[d].
    std::string expected;
    for (int d = 0; d < c.lines; ++d)
      expected += std::string(View(SysBackTraceStr(ReturnAddresses[d]))) + "\r\n";
    EXPECT_EQ(Lines(Written()), c.lines) << c.depth << " " << c.fileType;
    EXPECT_EQ(Written(), expected) << c.depth << " " << c.fileType;
  }
}

#if !defined(_WIN32)
// Here frames are frame records, which a test can lay out itself: a chain
// of `depth` records laid out upwards in memory, as a stack is.
static FrameRecord Chain[400];
static FrameRecord *MakeChain(int depth) {
  for (int i = 0; i < depth; ++i) {
    Chain[i].ReturnAddress = reinterpret_cast<void *>(0x401000 + i);
    Chain[i].Caller = i + 1 < depth ? &Chain[i + 1] : nullptr;
  }
  return &Chain[0];
}

TEST_F(Report_, WalkLimits) {
  const struct {
    int depth;
    uint32_t fileType;
    int lines;
  } cases[] = {{1, FILE_TYPE_DISK, 1},   {5, FILE_TYPE_DISK, 5},   {300, FILE_TYPE_DISK, 257},
               {257, FILE_TYPE_DISK, 257}, {258, FILE_TYPE_DISK, 257}, {300, FILE_TYPE_CHAR, 9},
               {9, FILE_TYPE_CHAR, 9},   {3, FILE_TYPE_CHAR, 3}};
  for (const auto &c : cases) {
    SetUp();
    TextRec t;
    Open(t, fmOutput, FILE_TYPE_DISK);  // buffered either way, to count the lines
    script.fileType[7] = c.fileType;
    dump_stack(t, MakeChain(c.depth));
    Flush(t);
    EXPECT_EQ(Lines(Written()), c.lines) << c.depth << " " << c.fileType;
    EXPECT_TRUE(Written().starts_with("  $00401000\r\n  $00401001\r\n") || c.lines < 2);
  }
}

TEST_F(Report_, WalkStopsAtANullReturnAddressOrACallerThatIsNotHigher) {
  const struct {
    const char *what;
    void (*breakChain)();
    const char *written;
  } cases[] = {
      {"a null return address", [] { Chain[2].ReturnAddress = nullptr; },
       "  $00401000\r\n  $00401001\r\n"},
      {"a caller lower down: a loop", [] { Chain[1].Caller = &Chain[0]; },
       "  $00401000\r\n  $00401001\r\n"},
      {"a caller that is itself", [] { Chain[1].Caller = &Chain[1]; },
       "  $00401000\r\n  $00401001\r\n"},
  };
  for (const auto &c : cases) {
    SetUp();
    TextRec t;
    Open(t, fmOutput);
    MakeChain(5);
    c.breakChain();
    dump_stack(t, &Chain[0]);
    dump_stack(t, nullptr);
    Flush(t);
    EXPECT_EQ(Written(), c.written) << c.what;
  }
}

#endif

TEST_F(Report_, IOCheckPassesWhenNothingIsPending) {
  InOutRes = 0;
  IOCheck();
  EXPECT_EQ(InOutRes, 0);
  EXPECT_EQ(ErrorAddr, nullptr);
}

// The statuses no real fault here can be made to raise; the others are
// shown by real faults (tests/system/test_faults.py).
TEST_F(Report_, FaultStatusesToNumbers) {
  const struct {
    uint32_t status;
    int32_t number;
  } cases[] = {
      {STATUS_ARRAY_BOUNDS_EXCEEDED, 201},  {STATUS_FLOAT_DENORMAL_OPERAND, 206},
      {STATUS_FLOAT_INEXACT_RESULT, 207},   {STATUS_FLOAT_STACK_CHECK, 207},
      {STATUS_INTEGER_OVERFLOW, 215},       {STATUS_CONTROL_C_EXIT, 217},
      {STATUS_PRIVILEGED_INSTRUCTION, 218}, {0xC0001234, 217},
      {0x80000001, 255},                    {0x40000000, 255},
  };
  for (const auto &c : cases) EXPECT_EQ(FaultNumber(c.status), c.number) << std::hex << c.status;
}

// The end sequence writes out the output streams only: a closed one's
// bytes stay where they are.
TEST_F(Report_, EndSequenceWritesOutOnlyOutputStreams) {
  SysInitStdIO();
  WriteString(Output, "kept");
  StdErr.Mode = fmClosed;
  StdErr.Buffer[0] = 'x';
  StdErr.BufferPos = 1;
  ExitCode = 0;
  InternalExit();
  EXPECT_EQ(script.writes, std::vector<std::string>{"kept"});
  EXPECT_EQ(StdErr.BufferPos, 1);
  EXPECT_EQ(ExitCode, 0);
}
