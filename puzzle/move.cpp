#include "platform/compiler.h"
#include "puzzle/hanoi.h"
#include "runtime/errors.h"
#include "textio/output.h"

namespace program {

// What an activation of MOVE still needs after a call, kept in its frame
// and read back from there (volatile) rather than carried through the call
// by the compiler: that would cost every activation, the leaves (half of
// all calls) included, more than reading it back costs the others. The
// test run checks the cost of a line (tests/instructions_per_line.py).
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

// The line's pieces, said once: the seven checked operations write them
// one by one, and a one-digit disc's line is composed from them whole.
constexpr char MoveWord[] = "Move ", FromWord[] = " from ", ToWord[] = " to ";

// "Move N from A to B", seven operations each checked at once. Inline, so
// that the error address of a failed check lies in MOVE itself.
PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level) {
  WriteString(Output, MoveWord);
  IOCheck();
  WriteInteger(Output, level.N);
  IOCheck();
  WriteString(Output, FromWord);
  IOCheck();
  WriteChar(Output, level.A);
  IOCheck();
  WriteString(Output, ToWord);
  IOCheck();
  WriteChar(Output, level.B);
  IOCheck();
  WriteLineEnd(Output);
  IOCheck();
}

// Disc 1's line from A to B, composed from the same pieces, and where its
// digit and pegs lie: any one-digit disc's line is this one with those
// filled in.
struct LineShape {
  LineText<(sizeof MoveWord - 1) + 1 + (sizeof FromWord - 1) + 1 + (sizeof ToWord - 1) + 1> Text;
  int32_t Digit, From, To;
};

static constexpr LineShape ShapeOfLine() {
  LineShape shape = {};
  int32_t at = 0;
  auto put = [&](const char *piece) {
    while (*piece) shape.Text.Bytes[at++] = *piece++;
  };
  put(MoveWord);
  shape.Digit = at;
  put("1");
  put(FromWord);
  shape.From = at;
  put("A");
  put(ToWord);
  shape.To = at;
  put("B");
  return shape;
}

constexpr LineShape LeafLine = ShapeOfLine();

// The move line is nearly all of a run's work. When nothing else can
// happen on the way, a one-digit disc's line goes in whole, in one go:
// disc 1's line with the pegs filled in here, and the digit by the caller
// for any other disc. Answers where the line went; null if it did not, and
// then nothing was written, and the seven operations do it all,
// write-outs and checks included.
PART_OF_CALLER static inline uint8_t *AppendLeafLine(char A, char B) {
  uint8_t *line = AppendLineIfNothingElse(Output, LeafLine.Text);
  if (line) {
    line[LeafLine.From] = static_cast<uint8_t>(A);
    line[LeafLine.To] = static_cast<uint8_t>(B);
  }
  return line;
}

// One real activation per level: the error report's backtrace shows them.
OWN_ACTIVATION void MOVE(int16_t N, char A, char B, char C) {
  if (N == 1) {
    if (!AppendLeafLine(A, B)) {  // GCOVR_EXCL_BR_LINE: the inlined test of a pending number: none at a move
      volatile Level level = {1, A, B, C};
      WriteMoveLine(level);
    }
    return;
  }
  volatile Level level = {N, A, B, C};
  MOVE(Decrement(level.N), level.A, level.C, level.B);
  const int16_t disc = level.N;
  uint8_t *line = static_cast<uint16_t>(disc) <= 9 ? AppendLeafLine(level.A, level.B) : nullptr;  // GCOVR_EXCL_BR_LINE: as above
  if (line)
    line[LeafLine.Digit] = static_cast<uint8_t>('0' + disc);
  else
    WriteMoveLine(level);
  // N - 1 passed its range check before the first call.
  MOVE(static_cast<int16_t>(level.N - 1), level.C, level.B, level.A);
}

}  // namespace program
