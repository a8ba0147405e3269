#include <string>

#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/report.h"
#include "runtime/runtime_fault_filter.h"
#include "scripted_platform.h"
#include "textio/output.h"

using Report_ = ScriptedTest;

TEST_F(Report_, AddressesAsFixedWidthHex) {
  EXPECT_EQ(View(HexStr(reinterpret_cast<void *>(0x12AB34))), "0012AB34");
  EXPECT_EQ(View(HexStr(nullptr)), "00000000");
  EXPECT_EQ(View(HexStr(reinterpret_cast<void *>(0xFFFFFFFFu))), "FFFFFFFF");
  if constexpr (sizeof(void *) > 4) {  // wider addresses, where there are any
    EXPECT_EQ(View(HexStr(reinterpret_cast<void *>(0x7FFF00001234ull))), "00007FFF00001234");
  }
  EXPECT_EQ(View(SysBackTraceStr(reinterpret_cast<void *>(0x401ABC))), "  $00401ABC");
}

static int Lines(const std::string &s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// A chain of frames deeper than the walk goes anywhere.
constexpr int Deep = MaxFrameDumpFile + 43;

// Real frames, however this system steps between them: two routines that
// call each other down to depth 0, each noting where it returns to; the
// innermost dumps the stack from its own frame.
static void *ReturnAddresses[Deep + 1];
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
  } cases[] = {{Deep, FILE_TYPE_DISK, MaxFrameDumpFile},
               {Deep, FILE_TYPE_CHAR, MaxFrameDump},
               {MaxFrameDump + 11, FILE_TYPE_CHAR, MaxFrameDump}};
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
// Here frames hold the way to their callers where the machine's layout
// says (MachineFrames), which a test can lay out itself: frames spaced
// upwards in memory, as on a stack, with room on both sides of each.
static char ChainArea[(Deep + 2) * 256];
static char *Frame(int i) { return ChainArea + 256 * (i + 1); }
static void **LinkOf(char *frame) {
  return reinterpret_cast<void **>(frame + MachineFrames.CallerAt);
}
static void **ReturnOf(char *frame) {
  char *holder = MachineFrames.ReturnInCaller ? static_cast<char *>(*LinkOf(frame)) : frame;
  return reinterpret_cast<void **>(holder + MachineFrames.ReturnAddressAt);
}
// `depth` frames, each returning to 0x401000 + its place, and an outermost
// one without a caller or a return address.
static void *MakeChain(int depth) {
  for (char &c : ChainArea) c = 0;
  for (int i = 0; i < depth; ++i) {
    *LinkOf(Frame(i)) = Frame(i + 1);
    *ReturnOf(Frame(i)) = reinterpret_cast<void *>(0x401000 + i);
  }
  return Frame(0);
}

TEST_F(Report_, WalkLimits) {
  const struct {
    int depth;
    uint32_t fileType;
    int lines;
  } cases[] = {{1, FILE_TYPE_DISK, 1},
               {5, FILE_TYPE_DISK, 5},
               {Deep, FILE_TYPE_DISK, MaxFrameDumpFile},
               {MaxFrameDumpFile, FILE_TYPE_DISK, MaxFrameDumpFile},
               {MaxFrameDumpFile + 1, FILE_TYPE_DISK, MaxFrameDumpFile},
               {Deep, FILE_TYPE_CHAR, MaxFrameDump},
               {MaxFrameDump, FILE_TYPE_CHAR, MaxFrameDump},
               {3, FILE_TYPE_CHAR, 3}};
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

// Each break leaves frames 0 and 1 with a return address: the walk writes
// those two lines, as the chain holds them after the break, and no more.
// (With a back chain a frame's return address lies in its caller's frame,
// so a frame that is its own caller shares its callee's.)
static void Relink(int frame, int caller, uintptr_t returnAddress) {
  *LinkOf(Frame(frame)) = Frame(caller);
  *ReturnOf(Frame(frame)) = reinterpret_cast<void *>(returnAddress);
}

TEST_F(Report_, WalkStopsAtANullReturnAddressOrACallerThatIsNotHigher) {
  const struct {
    const char *what;
    void (*breakChain)();
  } cases[] = {
      {"a null return address", [] { *ReturnOf(Frame(2)) = nullptr; }},
      {"a caller lower down: a loop", [] { Relink(1, 0, 0x401001); }},
      {"a caller that is itself", [] { Relink(1, 1, 0x401001); }},
  };
  for (const auto &c : cases) {
    SetUp();
    TextRec t;
    Open(t, fmOutput);
    MakeChain(5);
    c.breakChain();
    std::string expected;
    for (int i = 0; i < 2; ++i)
      expected += std::string(View(SysBackTraceStr(*ReturnOf(Frame(i))))) + "\r\n";
    dump_stack(t, Frame(0));
    dump_stack(t, nullptr);
    Flush(t);
    EXPECT_EQ(Written(), expected) << c.what;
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
      {STATUS_ARRAY_BOUNDS_EXCEEDED, RangeCheckError},
      {STATUS_FLOAT_DENORMAL_OPERAND, FloatUnderflowError},
      {STATUS_FLOAT_INEXACT_RESULT, InvalidFloatOperationError},
      {STATUS_FLOAT_STACK_CHECK, InvalidFloatOperationError},
      {STATUS_INTEGER_OVERFLOW, IntegerOverflowError},
      {STATUS_CONTROL_C_EXIT, SevereFaultError},
      {STATUS_PRIVILEGED_INSTRUCTION, PrivilegedInstructionError},
      {0xC0001234, SevereFaultError},  // error severity
      {0x80000001, OtherFaultError},
      {0x40000000, OtherFaultError},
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

// What each open output stream still holds goes out at the end, in the
// end sequence's order, and the run ends well.
TEST_F(Report_, EndSequenceWritesOutEveryOpenOutputStream) {
  SysInitStdIO();
  WriteString(Output, "Output");
  WriteString(ErrOutput, "ErrOutput");
  WriteString(StdOut, "StdOut");
  WriteString(StdErr, "StdErr");
  ExitCode = 0;
  InternalExit();
  EXPECT_EQ(script.writes, (std::vector<std::string>{"Output", "ErrOutput", "StdOut", "StdErr"}));
  EXPECT_EQ(ExitCode, 0);
}
