#include <cstring>

#include "textio/textrec.h"

void OpenStdIO(TextRec &t, TextMode mode, THandle handle) {
  t = TextRec{};
  t.LineEnding = CrLf;
  t.Handle = handle;
  t.Mode = mode;
  // Decided once: a console shows each statement as it ends.
  if (mode == fmOutput) t.FlushEachStatement = Do_IsDevice(handle);
  DecideWholeLines(t);
}

// A line put in whole stays as it is up to the block's end only where
// nothing else is due at its end.
void DecideWholeLines(TextRec &t) {
  const bool onlyBytes = t.Mode == fmOutput && !t.FlushEachStatement &&
                         memcmp(&t.LineEnding, &CrLf, sizeof CrLf) == 0;
  t.WholeLineLimit = onlyBytes ? TextBufferSize : 0;
}

// Whatever the handles are, they are stored untested: a bad one fails at
// its first use, as a numbered I/O result.
void SysInitStdIO() {
  const THandle in = Platform.GetStdHandle(STD_INPUT_HANDLE);
  const THandle out = Platform.GetStdHandle(STD_OUTPUT_HANDLE);
  const THandle err = Platform.GetStdHandle(STD_ERROR_HANDLE);
  OpenStdIO(Input, fmInput, in);
  OpenStdIO(Output, fmOutput, out);
  OpenStdIO(ErrOutput, fmOutput, err);
  OpenStdIO(StdOut, fmOutput, out);
  OpenStdIO(StdErr, fmOutput, err);
}
