#include "textio/input.h"

// Takes the byte at BufferPos, into the token when one is being collected.
// Refilling as soon as the buffer empties keeps "empty" meaning "nothing
// more came".
bool NextChar(TextRec &t, ShortString *token) {
  if (AtEnd(t)) return false;
  if (token) token->Chars[token->Length++] = static_cast<char>(t.Buffer[t.BufferPos]);
  if (++t.BufferPos == t.BufferEnd) FileReadFunc(t);
  return true;
}
