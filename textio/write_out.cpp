// The write-out's routines beyond its inline part in output.h.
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

// A console that speaks one of these code pages may count characters, not
// bytes, in what it reports as written: its short count means "all of it".
static bool CountsCharacters(uint32_t page) {
  switch (page) {
    case 1200: case 1201: case 12000: case 12001: case 65000: case 65001: return true;
    default: return false;
  }
}

int32_t WriteShortfall(THandle handle, bool ok, uint32_t written, int32_t count) {
  uint32_t mode;
  if (ok && written < static_cast<uint32_t>(count) && Platform.GetConsoleMode(handle, &mode) &&
      CountsCharacters(Platform.GetConsoleOutputCP()))
    return count;
  return static_cast<int32_t>(written);
}
