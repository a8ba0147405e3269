#include <string>

#include "scripted_platform.h"
#include "textio/input.h"
#include "textio/output.h"

// The end of a write or read statement: a console's stream is written
// out, any other's waits for a whole block.

using StatementEnd_ = ScriptedTest;

TEST_F(StatementEnd_, ConsoleWritesEachStatementAsItEnds) {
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

TEST_F(StatementEnd_, OnlyTheCharacterDeviceAnswerFlushesEachStatement) {
  for (uint32_t type : {FILE_TYPE_UNKNOWN, FILE_TYPE_DISK, FILE_TYPE_PIPE}) {
    Open(T, fmOutput, type);
    EXPECT_FALSE(T.FlushEachStatement) << type;
  }
  Open(T, fmInput, FILE_TYPE_CHAR);
  EXPECT_FALSE(T.FlushEachStatement);
}

// Ending a read statement writes out an output stream on a console, as
// ending a write statement does.
TEST_F(StatementEnd_, ReadEndWritesOutAConsoleStream) {
  Open(T, fmOutput, FILE_TYPE_CHAR);
  WriteString(T, "shown");
  ReadEnd(T);
  EXPECT_EQ(script.writes, std::vector<std::string>{"shown"});
}
