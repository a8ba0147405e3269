#include "textio/input.h"

// A refill that brings nothing or fails does not stop the caller: it then
// finds the buffer empty, which is end of input.
void CheckRead(TextRec &t) {
  if (BufferEmpty(t)) FileReadFunc(t);
}
