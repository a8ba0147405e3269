/*
 * Skips blanks across refills, stopping at end of input or before the marker.
 */
#include "textio/input.h"

void IgnoreSpaces(TextRec &t) {
  while (!AtEnd(t) && IsBlank(t.Buffer[t.BufferPos])) NextChar(t, nullptr);
}
