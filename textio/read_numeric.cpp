#include "textio/input.h"

// Token bytes up to the first blank or marker, which stays unread; at most
// 255 of them, and whatever follows the 255th stays unread too.
void ReadNumeric(TextRec &t, ShortString &token) {
  while (NextChar(t, &token) && token.Length < 255 && !BufferEmpty(t) &&
         t.Buffer[t.BufferPos] > 0x20) {
  }
}
