#include "textio/output.h"

// Writes the buffer out even while a number is pending, and empties it
// whatever happens: what did not reach the handle is dropped, not retried.
// Emptied first, so that only the count is still needed after the write.
void FileWriteFunc(TextRec &t) {
  const int32_t count = t.BufferPos;
  if (count == 0) return;
  t.BufferPos = 0;
  if (Do_Write(t.Handle, t.Buffer, count) != count) InOutRes = 101;
}
