// MOVE: the moves that carry a tower of N discs from peg A to peg B over
// C, one line each. The line's fast path and the rules it keeps are
// textio/whole_line.h's.
#include "platform/compiler.h"
#include "puzzle/hanoi.h"
#include "runtime/errors.h"
#include "textio/output.h"
#include "textio/whole_line.h"

namespace program {

// What an activation still needs after a call: kept in its frame and read
// back from there (volatile), not carried through the call. Both calls
// pass N - 1, and the line's disc is one more.
struct Level {
  int16_t Smaller;  // N - 1
  char A, B, C;
};

// The line's words, said once: the operations below write them one by
// one, and the whole line is composed from them, its disc and pegs as
// slots.
constexpr char MoveWord[] = "Move ", FromWord[] = " from ", ToWord[] = " to ";
constexpr LinePiece MovePieces[] = {{MoveWord}, {"1", true}, {FromWord},  {"A", true},
                                    {ToWord},   {"B", true}, {CrLf.Chars}};
constexpr auto MoveLine = ComposeLine<MovePieces>();

PART_OF_CALLER static inline int32_t LineStart(const volatile Level &level);
PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level, int32_t from);

// One real activation per level: the error report's backtrace shows them.
OWN_ACTIVATION void MOVE(int16_t N, char A, char B, char C) {
  volatile Level level;
  const int16_t smaller = static_cast<int16_t>(N - 1);
  level.Smaller = smaller;
  level.A = A;
  level.B = B;
  if (smaller != 0) {
    // A smaller tower, or a count of zero or less: its descent ends here,
    // at -32768, which has no predecessor.
    level.C = C;
    if (N == INT16_MIN) RangeError();  // the checked decrement
    MOVE(level.Smaller, level.A, level.C, level.B);  // first call: the smaller tower to the spare
  }
  WriteMoveLine(level, LineStart(level));  // the seven operations
  if (level.Smaller != 0) MOVE(level.Smaller, level.C, level.B, level.A);  // second call: onto it
}

// The line's fast path: a disc of one digit goes in whole, where the
// stream allows. Answers the first of the seven operations still to make
// (1 to 7), or 0 when the line is in.
PART_OF_CALLER static inline int32_t LineStart(const volatile Level &level) {
  const int16_t smaller = level.Smaller;
  if (static_cast<uint16_t>(smaller) >= 9) return 1;  // two digits or more: all seven
  return PutWholeLine(Output, MoveLine, {static_cast<char>('1' + smaller), level.A, level.B});
}

// "Move N from A to B", seven operations each checked at once, from the
// operation `from` on (1 to 7), or none (0). Inline, so that the error
// address of a failed check lies in MOVE itself.
PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level, int32_t from) {
  switch (from) {  // GCOVR_EXCL_BR_LINE: no case but 0 to 7 is ever asked for
    case 1:
      WriteString(Output, MoveWord);
      IOCheck();  // check 1: "Move "
      [[fallthrough]];
    case 2:
      WriteInteger(Output, level.Smaller + 1);
      IOCheck();  // check 2: the disc
      [[fallthrough]];
    case 3:
      WriteString(Output, FromWord);
      IOCheck();  // check 3: " from "
      [[fallthrough]];
    case 4:
      WriteChar(Output, level.A);
      IOCheck();  // check 4: the source peg
      [[fallthrough]];
    case 5:
      WriteString(Output, ToWord);
      IOCheck();  // check 5: " to "
      [[fallthrough]];
    case 6:
      WriteChar(Output, level.B);
      IOCheck();  // check 6: the target peg
      [[fallthrough]];
    case 7:
      WriteLineEnd(Output);
      IOCheck();  // check 7: the line end
  }
}

}  // namespace program
