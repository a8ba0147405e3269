#include <cstring>

#include "platform/compiler.h"
#include "puzzle/hanoi.h"
#include "runtime/errors.h"
#include "textio/output.h"

namespace program {

// What an activation of MOVE still needs after a call, kept in its frame
// and read back from there (volatile), not held in saved registers: every
// register MOVE saved, every call would save and restore, and half of all
// calls are leaves, which need none.
struct Level {
  int16_t N;
  char A, B, C;
};

// N - 1 under a range check: only -32768 has no predecessor, which is
// where a count of zero or less ends its descent. N is read back after the
// check, so that nothing is held across its call. Always inline, so that
// RangeError's caller is MOVE itself in every build.
PART_OF_CALLER static inline int16_t Decrement(const volatile int16_t &N) {
  if (N == INT16_MIN) RangeError();
  return static_cast<int16_t>(N - 1);
}

// "Move N from A to B", seven operations each checked at once. Inline, so
// that the error address of a failed check lies in MOVE itself.
PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level) {
  WriteString(Output, "Move ");
  IOCheck();
  WriteInteger(Output, level.N);
  IOCheck();
  WriteString(Output, " from ");
  IOCheck();
  WriteChar(Output, level.A);
  IOCheck();
  WriteString(Output, " to ");
  IOCheck();
  WriteChar(Output, level.B);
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
PART_OF_CALLER static inline bool PutMoveLine(TextRec &t, int16_t N, char A, char B) {
  constexpr int32_t length = 20;  // "Move 1 from A to B" and CR LF
  if (InOutRes != 0 || t.FlushEachStatement || memcmp(&t.LineEnding, &CrLf, sizeof CrLf) != 0 ||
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
OWN_ACTIVATION void MOVE(int16_t N, char A, char B, char C) {
  if (N == 1) {
    if (!PutMoveLine(Output, 1, A, B)) {
      volatile Level level = {1, A, B, C};
      WriteMoveLine(level);
    }
    return;
  }
  volatile Level level = {N, A, B, C};
  MOVE(Decrement(level.N), level.A, level.C, level.B);
  if (!PutMoveLine(Output, level.N, level.A, level.B)) WriteMoveLine(level);
  // N - 1 passed its range check before the first call.
  MOVE(static_cast<int16_t>(level.N - 1), level.C, level.B, level.A);
}

}  // namespace program
