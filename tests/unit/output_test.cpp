#include <string>

#include "scripted_platform.h"
#include "textio/input.h"
#include "textio/output.h"
#include "textio/whole_line.h"

using Output_ = ScriptedTest;

static std::string Bytes(int n, char c = 'x') { return std::string(static_cast<size_t>(n), c); }

// A line for the whole-line path: "Move ", a slot for one character, the
// line end, each one operation. Put in with '7' in its slot, it answers
// the operation to go on from, or 0; one copy of the path for every test,
// the dying ones of the checked builds included.
static constexpr LinePiece TestPieces[] = {{"Move "}, {"?", true}, {"\r\n"}};
static constexpr auto TestLine = ComposeLine<TestPieces>();
static int32_t PutTestLine() { return PutWholeLine(T, TestLine, {'7'}); }

TEST_F(Output_, FileWritesOnlyWholeBlocksUntilFlushed) {
  Open(T, fmOutput);
  EXPECT_FALSE(T.FlushEachStatement);
  const int rest = TextBufferSize - 202;  // the block's bytes after the first line
  WriteString(T, Bytes(200));
  WriteLineEnd(T);
  WriteEnd(T);
  EXPECT_TRUE(script.writes.empty());
  WriteString(T, Bytes(rest));  // exactly a block: still no write
  EXPECT_TRUE(script.writes.empty());
  EXPECT_EQ(T.BufferPos, TextBufferSize);
  WriteChar(T, 'y');  // one more byte sends the full block
  ASSERT_EQ(script.writes.size(), 1u);
  EXPECT_EQ(script.writes[0].size(), size_t{TextBufferSize});
  const std::string more = Bytes(2 * TextBufferSize + 88, 'z');  // two more blocks, 89 bytes
  WriteString(T, more);
  Flush(T);
  ASSERT_EQ(script.writes.size(), 4u);
  EXPECT_EQ(script.writes[1].size(), size_t{TextBufferSize});
  EXPECT_EQ(script.writes[2].size(), size_t{TextBufferSize});
  EXPECT_EQ(script.writes[3].size(), 89u);
  EXPECT_EQ(Written(), Bytes(200) + "\r\n" + Bytes(rest) + "y" + more);
  EXPECT_EQ(InOutRes, 0);
}

// Whatever operation brings the buffer to exactly its size, the full
// buffer stays until one more byte must go in.
TEST_F(Output_, TextThatExactlyFillsTheBufferStaysUntilTheNextByte) {
  const struct {
    const char *what;
    int fill;
    void (*write)();
    int writesBefore;  // write-outs the operation itself makes
  } cases[] = {
      {"a string", 100, [] { WriteString(T, Bytes(TextBufferSize - 100)); }, 0},
      {"a string past a block", 10, [] { WriteString(T, Bytes(2 * TextBufferSize - 10)); }, 1},
      {"a number", TextBufferSize - 2, [] { WriteInteger(T, 12); }, 0},
      {"an unsigned number", TextBufferSize - 2, [] { WriteUnsigned(T, 34); }, 0},
      {"a character", TextBufferSize - 1, [] { WriteChar(T, 'c'); }, 0},
      {"a line end", TextBufferSize - 2, [] { WriteLineEnd(T); }, 0},
  };
  for (const auto &c : cases) {
    SetUp();
    Open(T, fmOutput);
    WriteString(T, Bytes(c.fill));
    c.write();
    EXPECT_EQ(script.writes.size(), static_cast<size_t>(c.writesBefore)) << c.what;
    EXPECT_EQ(T.BufferPos, TextBufferSize) << c.what;
    WriteChar(T, 'y');
    EXPECT_EQ(script.writes.size(), static_cast<size_t>(c.writesBefore) + 1) << c.what;
    EXPECT_EQ(T.BufferPos, 1) << c.what;
    EXPECT_EQ(InOutRes, 0) << c.what;
  }
}

// Into a full buffer, each operation first writes the block out.
TEST_F(Output_, FullBufferGoesOutBeforeTheNextByte) {
  const struct {
    const char *what;
    void (*write)();
    const char *text;
  } cases[] = {
      {"a string", [] { WriteString(T, "ab"); }, "ab"},
      {"a one-digit number", [] { WriteInteger(T, 7); }, "7"},
      {"a character", [] { WriteChar(T, 'c'); }, "c"},
      {"a line end", [] { WriteLineEnd(T); }, "\r\n"},
  };
  for (const auto &c : cases) {
    SetUp();
    Open(T, fmOutput);
    WriteString(T, Bytes(TextBufferSize));
    c.write();
    EXPECT_EQ(script.writes, std::vector<std::string>{Bytes(TextBufferSize)}) << c.what;
    EXPECT_EQ(std::string(reinterpret_cast<char *>(T.Buffer), T.BufferPos), c.text) << c.what;
  }
}

TEST_F(Output_, OverflowSplitsTheTextAtTheBlockEnd) {
  Open(T, fmOutput);
  WriteString(T, Bytes(TextBufferSize - 6));
  WriteString(T, "0123456789");
  ASSERT_EQ(script.writes.size(), 1u);
  EXPECT_EQ(script.writes[0], Bytes(TextBufferSize - 6) + "012345");
  EXPECT_EQ(T.BufferPos, 4);
}

TEST_F(Output_, ConsoleWritesEachStatementAsItEnds) {
  Open(T, fmOutput, FILE_TYPE_CHAR);
  EXPECT_TRUE(T.FlushEachStatement);
  WriteEnd(T);
  Flush(T);
  EXPECT_TRUE(script.writes.empty());  // nothing held: no call at all
  WriteString(T, "input n: ");
  EXPECT_TRUE(script.writes.empty());
  WriteEnd(T);
  WriteString(T, "Move ");
  WriteInteger(T, 1);
  WriteChar(T, 'A');
  WriteLineEnd(T);
  EXPECT_EQ(script.writes, (std::vector<std::string>{"input n: ", "Move 1A\r\n"}));
}

TEST_F(Output_, OnlyTheCharacterDeviceAnswerFlushesEachStatement) {
  for (uint32_t type : {FILE_TYPE_UNKNOWN, FILE_TYPE_DISK, FILE_TYPE_PIPE}) {
    Open(T, fmOutput, type);
    EXPECT_FALSE(T.FlushEachStatement) << type;
  }
  Open(T, fmInput, FILE_TYPE_CHAR);
  EXPECT_FALSE(T.FlushEachStatement);
}

TEST_F(Output_, StandardStreamsShareTheirHandlesButNotTheirBuffers) {
  script.fileType[11] = FILE_TYPE_CHAR;
  SysInitStdIO();
  EXPECT_EQ(Input.Handle, 10);
  EXPECT_EQ(Input.Mode, fmInput);
  EXPECT_EQ(Output.Handle, 11);
  EXPECT_EQ(StdOut.Handle, 11);
  EXPECT_EQ(ErrOutput.Handle, 12);
  EXPECT_EQ(StdErr.Handle, 12);
  EXPECT_TRUE(Output.FlushEachStatement && StdOut.FlushEachStatement);
  EXPECT_FALSE(ErrOutput.FlushEachStatement || StdErr.FlushEachStatement);
  EXPECT_EQ(std::string(Output.LineEnding.Chars, Output.LineEnding.Length), "\r\n");
}

TEST_F(Output_, FailedOrShortWriteOutLosesTheBlockAndRecordsAFailedWrite) {
  struct Case {
    WriteScript fault;
    bool console;
    uint32_t codePage;
    uint16_t expected;
  } cases[] = {
      // a failed call is a failed write, whatever the system's number
      {{112, 0}, false, 65001, FailedWriteResult},
      {{6, 0}, true, 65001, FailedWriteResult},   // and is never excused
      {{0, 3}, false, 65001, FailedWriteResult},  // short on a file or pipe
      {{0, 3}, true, 437, FailedWriteResult},     // short on a console with a byte code page
      {{0, 3}, true, 65001, 0},                   // short on a UTF-8 console counts as whole
      {{0, 3}, true, 1200, 0},
      {{0, 3}, true, 1201, 0},
      {{0, 3}, true, 12000, 0},
      {{0, 3}, true, 12001, 0},
      {{0, 3}, true, 65000, 0},
      {{0, -3}, true, 65001, FailedWriteResult},  // more than was asked: never excused
  };
  for (const Case &c : cases) {
    SetUp();
    script.console[7] = c.console;
    script.codePage = c.codePage;
    script.writeFaults[0] = c.fault;
    Open(T, fmOutput);
    WriteString(T, Bytes(TextBufferSize + 44));  // the first block goes out, 44 bytes stay
    EXPECT_EQ(InOutRes, c.expected) << c.fault.error << " " << c.codePage;
    EXPECT_EQ(T.BufferPos, 44);
  }
}

TEST_F(Output_, PendingResultSilencesEveryOperationButWriteEnd) {
  Open(T, fmOutput, FILE_TYPE_CHAR);
  WriteString(T, "kept");
  InOutRes = 6;
  WriteString(T, "a");
  WriteInteger(T, 1);
  WriteUnsigned(T, 2);
  WriteChar(T, 'c');
  WriteLineEnd(T);
  Flush(T);
  EXPECT_TRUE(script.writes.empty());
  EXPECT_EQ(T.BufferPos, 4);
  WriteEnd(T);  // writes out even now, and leaves the number alone
  EXPECT_EQ(script.writes, std::vector<std::string>{"kept"});
  EXPECT_EQ(InOutRes, 6);
}

TEST_F(Output_, TextAfterAFailedWriteOutStillGoesIntoTheBuffer) {
  Open(T, fmOutput);
  script.writeFaults[0] = {112, 0};
  WriteString(T, Bytes(TextBufferSize + 10));
  EXPECT_EQ(InOutRes, FailedWriteResult);
  EXPECT_EQ(T.BufferPos, 10);
  Flush(T);  // silenced by the pending number
  EXPECT_EQ(script.writes.size(), 1u);
}

TEST_F(Output_, NumbersAsDecimalText) {
  const struct {
    int32_t value;
    const char *text;
  } signedCases[] = {{0, "0"},       {7, "7"},           {-32768, "-32768"},
                     {32767, "32767"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const auto &c : signedCases) EXPECT_EQ(View(Int_Str(c.value)), c.text);
  EXPECT_EQ(View(Int_Str(4294967295u)), "4294967295");
  EXPECT_EQ(View(Int_Str(0u)), "0");
  Open(T, fmOutput);
  WriteInteger(T, -5);
  WriteUnsigned(T, 4294967295u);
  Flush(T);
  EXPECT_EQ(Written(), "-54294967295");
}

// A line put in whole leaves the stream, the writes and the pending
// number exactly as its operations one by one would, checked after each,
// from well before the block's end to a full buffer, with and without a
// failing write-out, on a file and on a console; and it answers the
// operation whose check reports a failure.
TEST_F(Output_, WholeLineDoesWhatItsOperationsDo) {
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
TEST_F(Output_, WholeLineNeedsNoOperationOnAFile) {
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
TEST_F(Output_, AnotherLineEndTakesTheGeneralPath) {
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
TEST_F(Output_, BrokenWholeLinePromisesStopTheCheckedBuilds) {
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

// Ending a read statement writes out an output stream on a console, as
// ending a write statement does.
TEST_F(Output_, ReadEndWritesOutAConsoleStream) {
  Open(T, fmOutput, FILE_TYPE_CHAR);
  WriteString(T, "shown");
  ReadEnd(T);
  EXPECT_EQ(script.writes, std::vector<std::string>{"shown"});
}
