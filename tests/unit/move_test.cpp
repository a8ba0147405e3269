#include <string>

#include "puzzle/hanoi.h"
#include "scripted_platform.h"
#include "textio/output.h"

using Move_ = ScriptedTest;

// The move lines, built the plain way, for comparison.
static void Expected(std::string &out, int n, char a, char b, char c) {
  if (n == 0) return;
  Expected(out, n - 1, a, c, b);
  out += "Move " + std::to_string(n) + " from " + a + " to " + b + "\r\n";
  Expected(out, n - 1, c, b, a);
}

TEST_F(Move_, FileGetsWholeBlocksAndExactBytes) {
  for (int n : {1, 3, 9, 14}) {
    SetUp();
    Open(Output, fmOutput, FILE_TYPE_DISK);
    WriteString(Output, "input n: ");
    program::MOVE(static_cast<int16_t>(n), 'A', 'B', 'C');
    Flush(Output);
    std::string expected = "input n: ";
    Expected(expected, n, 'A', 'B', 'C');
    EXPECT_EQ(Written(), expected) << n;
    ASSERT_EQ(script.writes.size(), (expected.size() + TextBufferSize - 1) / TextBufferSize) << n;
    for (size_t i = 0; i + 1 < script.writes.size(); ++i) EXPECT_EQ(script.writes[i].size(), size_t{TextBufferSize});
    EXPECT_EQ(InOutRes, 0);
  }
}

// Three lines (a leaf, its parent, a leaf) after every fill from a line
// before the point where all three just fit the buffer to a line past its
// end, so that each of them just fits or just does not: the same bytes as
// the plain lines, and a write-out only when a byte must go into a full
// buffer.
TEST_F(Move_, LinesAroundTheBufferEndGoOutOnlyWhenTheBufferIsFull) {
  std::string lines, line;
  Expected(lines, 2, 'A', 'B', 'C');
  Expected(line, 1, 'A', 'B', 'C');
  const int first = TextBufferSize - static_cast<int>(lines.size() + line.size());
  for (int fill = first; fill <= TextBufferSize + static_cast<int>(line.size()); ++fill) {
    SetUp();
    Open(Output, fmOutput, FILE_TYPE_DISK);
    const std::string before(static_cast<size_t>(fill), '.');
    WriteString(Output, before);
    program::MOVE(2, 'A', 'B', 'C');
    std::string expected = before;
    Expected(expected, 2, 'A', 'B', 'C');
    const size_t blocks = (expected.size() - 1) / TextBufferSize;  // full blocks that had to go
    ASSERT_EQ(script.writes.size(), blocks) << fill;
    EXPECT_EQ(static_cast<size_t>(Output.BufferPos), expected.size() - TextBufferSize * blocks) << fill;
    Flush(Output);
    EXPECT_EQ(Written(), expected) << fill;
    for (size_t i = 0; i < blocks; ++i) EXPECT_EQ(script.writes[i].size(), size_t{TextBufferSize}) << fill;
    EXPECT_EQ(InOutRes, 0) << fill;
  }
}

TEST_F(Move_, ConsoleGetsOneWritePerLine) {
  Open(Output, fmOutput, FILE_TYPE_CHAR);
  program::MOVE(11, 'A', 'B', 'C');  // lines with two-digit disc numbers too
  std::string expected;
  Expected(expected, 11, 'A', 'B', 'C');
  ASSERT_EQ(script.writes.size(), 2047u);
  size_t at = 0;
  for (const std::string &w : script.writes) {
    const size_t end = expected.find('\n', at) + 1;
    EXPECT_EQ(w, expected.substr(at, end - at));
    at = end;
  }
}
