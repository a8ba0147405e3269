#include <string>

#include "scripted_platform.h"
#include "textio/output.h"
#include "textio/whole_line.h"

using WholeLine_ = ScriptedTest;

// A line for the whole-line path: "Move ", a slot for one character, the
// line end, each one operation. Put in with '7' in its slot, it answers
// the operation to go on from, or 0; one copy of the path for every test,
// the dying ones of the checked builds included.
static constexpr LinePiece TestPieces[] = {{"Move "}, {"?", true}, {"\r\n"}};
static constexpr auto TestLine = ComposeLine<TestPieces>();
static int32_t PutTestLine() { return PutWholeLine(T, TestLine, {'7'}); }

// A line put in whole leaves the stream, the writes and the pending
// number exactly as its operations one by one would, checked after each,
// from well before the block's end to a full buffer, with and without a
// failing write-out, on a file and on a console; and it answers the
// operation whose check reports a failure.
TEST_F(WholeLine_, WholeLineDoesWhatItsOperationsDo) {
  struct Outcome {
    std::vector<std::string> writes;
    std::string held;
    uint16_t pending;
    int32_t failedAt;  // the operation whose check fails; 0: none
  };
  // The operations from `from` on, each followed by its check.
  auto operations = [](int32_t from) {
    for (int32_t op = from; op <= 3; ++op) {
      if (op == 1) WriteString(T, "Move ");
      if (op == 2) WriteChar(T, '7');
      if (op == 3) WriteLineEnd(T);
      if (InOutRes != 0) return op;
    }
    return 0;
  };
  auto run = [&](uint32_t fileType, int fill, bool failing, bool whole) {
    SetUp();
    if (failing) script.writeFaults[0] = {112, 0};
    Open(T, fmOutput, fileType);
    WriteString(T, Bytes(fill));
    int32_t failedAt = 0;
    if (!whole)
      failedAt = operations(1);
    else if (const int32_t from = PutTestLine())
      failedAt = operations(from);
    return Outcome{script.writes, std::string(reinterpret_cast<char *>(T.Buffer), T.BufferPos),
                   InOutRes, failedAt};
  };
  for (uint32_t fileType : {FILE_TYPE_DISK, FILE_TYPE_CHAR})
    for (int fill = TextBufferSize - 16; fill <= TextBufferSize; ++fill)
      for (bool failing : {false, true}) {
        const Outcome plain = run(fileType, fill, failing, false);
        const Outcome whole = run(fileType, fill, failing, true);
        const std::string what = "type " + std::to_string(fileType) + " fill " +
                                 std::to_string(fill) + (failing ? " failing" : "");
        EXPECT_EQ(whole.writes, plain.writes) << what;
        EXPECT_EQ(whole.held, plain.held) << what;
        EXPECT_EQ(whole.pending, plain.pending) << what;
        EXPECT_EQ(whole.failedAt, plain.failedAt) << what;
      }
}

// Where it can, the line goes in with no operation left to the caller: on
// a file, up to a full buffer, the block's write-out included.
TEST_F(WholeLine_, WholeLineNeedsNoOperationOnAFile) {
  const int end = TextBufferSize;
  for (int fill : {0, 200, end - 8, end - 7, end - 1, end}) {
    SetUp();
    Open(T, fmOutput);
    WriteString(T, Bytes(fill));
    EXPECT_EQ(PutTestLine(), 0) << fill;
    Flush(T);
    EXPECT_EQ(Written(), Bytes(fill) + "Move 7\r\n") << fill;
    EXPECT_EQ(script.writes.size(), fill + 8 > TextBufferSize ? 2u : 1u) << fill;
  }
}

// A line end other than CR LF, shorter, as long or longer, goes through
// the general path, never through the whole-line one, and goes out whole.
TEST_F(WholeLine_, AnotherLineEndTakesTheGeneralPath) {
  const LineEndingText endings[] = {
      {1, {'\n', 0, 0}}, {2, {'\n', '\r', 0}}, {3, {'\r', '\r', '\n'}}};
  for (const LineEndingText &ending : endings) {
    SetUp();
    Open(T, fmOutput);
    SetOutputRules(T, ending, false);
    WriteString(T, "ab");
    WriteLineEnd(T);
    EXPECT_EQ(PutTestLine(), 1) << ending.Length;
    Flush(T);
    EXPECT_EQ(Written(), "ab" + std::string(ending.Chars, ending.Length)) << ending.Length;
  }
}

// The whole-line path's promises hold in the builds made to find faults:
// a line put in while a number is pending, or under a limit that no longer
// matches the stream's line end, stops the run where it happens.
TEST_F(WholeLine_, BrokenWholeLinePromisesStopTheCheckedBuilds) {
#if defined(NDEBUG)
  GTEST_SKIP() << "promises are checked only in the builds without NDEBUG";
#else
  Open(T, fmOutput);
  InOutRes = 5;
  EXPECT_DEATH(PutTestLine(), "");
  InOutRes = 0;
  EXPECT_EQ(PutTestLine(), 0);  // promises kept: the line is in
  T.LineEnding = {1, {'\n', 0, 0}};  // set behind SetOutputRules' back
  EXPECT_DEATH(PutTestLine(), "");
  EXPECT_DEATH(SettleWholeLine(T, TestLine.Pieces), "");
#endif
}
