#include <cstring>

#include "puzzle/hanoi.h"
#include "runtime/errors.h"
#include "textio/output.h"

namespace program {

// N - 1 under a range check: only -32768 has no predecessor, which is
// where a count of zero or less ends its descent. Tested on the narrow
// value itself, so that N need not be held twice. Always inline, so that
// RangeError's caller is MOVE itself in every build.
[[gnu::always_inline]] static inline int16_t Decrement(int16_t N) {
  if (N == INT16_MIN) RangeError();
  return static_cast<int16_t>(N - 1);
}

// "Move N from A to B", seven operations each checked at once. Inline, so
// that the error address of a failed check lies in MOVE itself.
__attribute__((always_inline)) static inline void WriteMoveLine(int16_t N, char A, char B) {
  WriteString(Output, "Move ");
  IOCheck();
  WriteInteger(Output, N);
  IOCheck();
  WriteString(Output, " from ");
  IOCheck();
  WriteChar(Output, A);
  IOCheck();
  WriteString(Output, " to ");
  IOCheck();
  WriteChar(Output, B);
  IOCheck();
  WriteLineEnd(Output);
  IOCheck();
}

// The move line is nearly all of a run's work. When the seven operations
// could only append (nothing pending, no write-out per statement, the
// usual CR LF line ending, a one-digit disc, room for the whole line) the
// same bytes go in at once: two fixed pieces, which are a leaf's line, with
// the digit and the two pegs dropped in, and BufferPos moved once. Answers
// whether it did so; if not, nothing was written, and the seven operations
// do it all, write-outs and checks included.
[[gnu::always_inline]] static inline bool PutMoveLine(TextRec &t, int16_t N, char A, char B) {
  static constexpr LineEndingText crlf = {2, {'\r', '\n', 0}};
  constexpr int32_t length = 20;  // "Move 1 from A to B" and CR LF
  if (InOutRes != 0 || t.FlushEachStatement || memcmp(&t.LineEnding, &crlf, sizeof crlf) != 0 ||
      static_cast<uint16_t>(N) > 9 || !Fits(t, length)) [[unlikely]]
    return false;
  uint8_t *line = t.Buffer + t.BufferPos;
  memcpy(line, "Move 1 from A to", 16);
  memcpy(line + 16, " B\r\n", 4);
  line[5] = static_cast<uint8_t>('0' + N);
  line[12] = static_cast<uint8_t>(A);
  line[17] = static_cast<uint8_t>(B);
  t.BufferPos += length;
  return true;
}

// One real activation per level: the error report's backtrace shows them.
// The level below is reckoned once, and only the values the recursion needs
// stay live across its calls.
__attribute__((noinline)) void MOVE(int16_t N, char A, char B, char C) {
  if (N == 1) {
    if (!PutMoveLine(Output, 1, A, B)) WriteMoveLine(1, A, B);
    return;
  }
  const int16_t below = Decrement(N);
  MOVE(below, A, C, B);
  if (!PutMoveLine(Output, N, A, B)) WriteMoveLine(N, A, B);
  MOVE(below, C, B, A);
}

}  // namespace program
