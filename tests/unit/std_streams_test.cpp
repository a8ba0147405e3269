/*
 * Checks the handles, modes and line ending that SysInitStdIO gives the standard streams on the
 * scripted table.
 */
#include <string>

#include "scripted_platform.h"
#include "textio/output.h"

// The standard streams as the run-time opens them.

using StdStreams_ = ScriptedTest;

TEST_F(StdStreams_, StandardStreamsShareTheirHandlesButNotTheirBuffers) {
  script.fileType[11] = FILE_TYPE_CHAR;
  SysInitStdIO();
  EXPECT_EQ(Input.Handle, 10);
  EXPECT_EQ(Input.Mode, fmInput);
  EXPECT_EQ(Output.Handle, 11);
  EXPECT_EQ(StdOut.Handle, 11);
  EXPECT_EQ(ErrOutput.Handle, 12);
  EXPECT_EQ(StdErr.Handle, 12);
  // Only handle 11 is scripted as a character device, so handle 12's two streams get the default
  // disk answer and hold their bytes.
  EXPECT_TRUE(Output.FlushEachStatement && StdOut.FlushEachStatement);
  EXPECT_FALSE(ErrOutput.FlushEachStatement || StdErr.FlushEachStatement);
  EXPECT_EQ(std::string(Output.LineEnding.Chars, Output.LineEnding.Length), "\r\n");
}
