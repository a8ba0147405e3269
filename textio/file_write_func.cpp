#include "textio/output.h"

// Empties the buffer whatever happens: what did not reach the handle is
// dropped, not retried. Emptied first, so that only the count is still
// needed after the write.
void FileWriteFunc(TextRec &t) {
  const int32_t count = t.BufferPos;
  if (count == 0) return;
  t.BufferPos = 0;
  WriteOut(t, count);
}
