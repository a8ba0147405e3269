#include <string>

#include "scripted_platform.h"
#include "textio/output.h"

// The output buffer: whole blocks out, the text split at a block's end,
// and what a failed or short write-out leaves.

using WriteBuffer_ = ScriptedTest;

TEST_F(WriteBuffer_, FileWritesOnlyWholeBlocksUntilFlushed) {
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
TEST_F(WriteBuffer_, TextThatExactlyFillsTheBufferStaysUntilTheNextByte) {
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
TEST_F(WriteBuffer_, FullBufferGoesOutBeforeTheNextByte) {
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

TEST_F(WriteBuffer_, OverflowSplitsTheTextAtTheBlockEnd) {
  Open(T, fmOutput);
  WriteString(T, Bytes(TextBufferSize - 6));
  WriteString(T, "0123456789");
  ASSERT_EQ(script.writes.size(), 1u);
  EXPECT_EQ(script.writes[0], Bytes(TextBufferSize - 6) + "012345");
  EXPECT_EQ(T.BufferPos, 4);
}

TEST_F(WriteBuffer_, FailedOrShortWriteOutLosesTheBlockAndRecordsAFailedWrite) {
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

TEST_F(WriteBuffer_, PendingResultSilencesEveryOperationButWriteEnd) {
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

TEST_F(WriteBuffer_, TextAfterAFailedWriteOutStillGoesIntoTheBuffer) {
  Open(T, fmOutput);
  script.writeFaults[0] = {112, 0};
  WriteString(T, Bytes(TextBufferSize + 10));
  EXPECT_EQ(InOutRes, FailedWriteResult);
  EXPECT_EQ(T.BufferPos, 10);
  Flush(T);  // silenced by the pending number
  EXPECT_EQ(script.writes.size(), 1u);
}
