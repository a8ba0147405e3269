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
// Both calls pass N - 1, and the line's disc is one more.
struct Level {
  int16_t Smaller;  // N - 1
  char A, B, C;
};

// N - 1 under a range check, kept in the level before it: only -32768 has
// no predecessor, which is where a count of zero or less ends its descent.
// Nothing is held across the check's call. Always inline, so that
// RangeError's caller is MOVE itself in every build.
PART_OF_CALLER static inline void Decrement(int16_t N, volatile Level &level) {
  level.Smaller = static_cast<int16_t>(N - 1);
  if (N == INT16_MIN) RangeError();
}

// The line's words, said once: the operations below write them one by
// one, and the whole line is composed from them.
constexpr char MoveWord[] = "Move ", FromWord[] = " from ", ToWord[] = " to ";

// "Move N from A to B", seven operations each checked at once, from the
// operation `from` on (1 to 7): the stream may have made the ones before
// it already. Inline, so that the error address of a failed check lies in
// MOVE itself.
PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level, int32_t from) {
  switch (from) {  // GCOVR_EXCL_BR_LINE: no case but 1 to 7 is ever asked for
    case 1:
      WriteString(Output, MoveWord);
      IOCheck();
      [[fallthrough]];
    case 2:
      WriteInteger(Output, level.Smaller + 1);
      IOCheck();
      [[fallthrough]];
    case 3:
      WriteString(Output, FromWord);
      IOCheck();
      [[fallthrough]];
    case 4:
      WriteChar(Output, level.A);
      IOCheck();
      [[fallthrough]];
    case 5:
      WriteString(Output, ToWord);
      IOCheck();
      [[fallthrough]];
    case 6:
      WriteChar(Output, level.B);
      IOCheck();
      [[fallthrough]];
    case 7:
      WriteLineEnd(Output);
      IOCheck();
  }
}

// A one-digit disc's line as the seven operations write it, composed at
// compile time from the same words: disc 1 from A to B, with the pegs, and
// for the inner discs the digit too, as blanks; and where each operation
// ends in it.
template <int32_t blanks>
using MoveLineText =
    LineText<(sizeof MoveWord - 1) + 1 + (sizeof FromWord - 1) + 1 + (sizeof ToWord - 1) + 1 + 2,
             blanks>;

template <int32_t blanks>
static constexpr MoveLineText<blanks> ShapeOfLine() {
  MoveLineText<blanks> line = {};
  int32_t at = 0, blank = 0;
  auto put = [&](const char *piece, bool isBlank) {
    if (isBlank) line.Blanks[blank++] = at;
    while (*piece) line.Bytes[at++] = *piece++;
    line.Pieces.Ends[line.Pieces.Count++] = at;
  };
  put(MoveWord, false);
  put("1", blanks == 3);
  put(FromWord, false);
  put("A", true);
  put(ToWord, false);
  put("B", true);
  put(CrLf.Chars, false);  // the line end
  return line;
}

constexpr MoveLineText<2> LeafLine = ShapeOfLine<2>();   // disc 1: the pegs
constexpr MoveLineText<3> DiscLine = ShapeOfLine<3>();   // the digit, the pegs

// One real activation per level: the error report's backtrace shows them.
// The move line is nearly all of a run's work: the stream puts a
// one-digit disc's line in whole, and the seven operations make what it
// leaves to them. Nothing is pending at a line: MOVE is called after a
// check, and each of its operations is checked. Whether a disc has one
// digit is known on entry, so that nothing is tested for it after the
// first call; the line's operations and the second call are written once,
// so that each check and call has one place in the code.
OWN_ACTIVATION void MOVE(int16_t N, char A, char B, char C) {
  volatile Level level;
  int32_t from;
  if (N == 1) {
    if (PutWholeLine(Output, LeafLine, {A, B})) return;
    // Disc 1's usual line never needs the pegs again: they are kept only
    // here, before the stream's call, not carried through it.
    level.A = A;
    level.B = B;
    level.Smaller = 0;
    from = SettleWholeLine(Output, LeafLine.Pieces);
    if (from == 0) return;
  } else {
    level.A = A;
    level.B = B;
    level.C = C;
    if (static_cast<uint16_t>(N) <= 9) {
      Decrement(N, level);  // GCOVR_EXCL_BR_LINE: N has one digit here, never -32768
      MOVE(level.Smaller, level.A, level.C, level.B);
      from = PutWholeLine(Output, DiscLine, {static_cast<char>('1' + level.Smaller), level.A, level.B})
                 ? 0
                 : SettleWholeLine(Output, DiscLine.Pieces);
    } else {
      Decrement(N, level);
      MOVE(level.Smaller, level.A, level.C, level.B);
      from = 1;
    }
  }
  if (from) {
    WriteMoveLine(level, from);
    if (level.Smaller == 0) return;  // disc 1: no smaller tower
  }
  MOVE(level.Smaller, level.C, level.B, level.A);
}

}  // namespace program
