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

// N - 1 under its range check, kept in the level before the check: only
// -32768 has no predecessor, which is where a count of zero or less ends
// its descent. Always inline, so that RangeError's caller is MOVE itself
// in every build.
PART_OF_CALLER static inline void Decrement(int16_t N, volatile Level &level) {
  level.Smaller = static_cast<int16_t>(N - 1);
  if (N == INT16_MIN) RangeError();
}

// The line's words, said once: the operations below write them one by
// one, and the whole line is composed from them. Disc 1's line has the
// pegs as blanks; a line of any other one-digit disc, the digit too.
constexpr char MoveWord[] = "Move ", FromWord[] = " from ", ToWord[] = " to ";
constexpr LinePiece LeafPieces[] = {{MoveWord}, {"1"},       {FromWord},  {"A", true},
                                    {ToWord},   {"B", true}, {CrLf.Chars}};
constexpr LinePiece DiscPieces[] = {{MoveWord}, {"1", true}, {FromWord},  {"A", true},
                                    {ToWord},   {"B", true}, {CrLf.Chars}};
constexpr auto LeafLine = ComposeLine<LeafPieces>();
constexpr auto DiscLine = ComposeLine<DiscPieces>();

PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level, int32_t from);

// One real activation per level: the error report's backtrace shows them.
OWN_ACTIVATION void MOVE(int16_t N, char A, char B, char C) {
  volatile Level level;
  int32_t from;
  if (N == 1) {
    // Disc 1: its line alone. Its pegs are kept only on the way to the
    // operations, not carried through the stream's call.
    if (PutWholeLine(Output, LeafLine, {A, B})) return;
    level.A = A;
    level.B = B;
    level.Smaller = 0;
    from = SettleWholeLine(Output, LeafLine.Pieces);
    if (from == 0) return;
  } else {
    // A tower of two discs or more, or a count of zero or less, whose
    // descent ends at the decrement's check.
    level.A = A;
    level.B = B;
    level.C = C;
    Decrement(N, level);
    MOVE(level.Smaller, level.A, level.C, level.B);  // first call: the smaller tower to the spare
    const int16_t smaller = level.Smaller;
    from = 1;
    if (static_cast<uint16_t>(smaller) < 9) {
      // A disc of one digit: its line in whole, where the stream allows.
      from = PutWholeLine(Output, DiscLine, {static_cast<char>('1' + smaller), level.A, level.B})
                 ? 0
                 : SettleWholeLine(Output, DiscLine.Pieces);
    }
  }
  if (from != 0) {
    WriteMoveLine(level, from);  // the seven operations
    if (level.Smaller == 0) return;  // disc 1: no smaller tower
  }
  MOVE(level.Smaller, level.C, level.B, level.A);  // second call: the smaller tower onto it
}

// "Move N from A to B", seven operations each checked at once, from the
// operation `from` on (1 to 7): the stream may have made the ones before
// it already. Inline, so that the error address of a failed check lies in
// MOVE itself.
PART_OF_CALLER static inline void WriteMoveLine(const volatile Level &level, int32_t from) {
  switch (from) {  // GCOVR_EXCL_BR_LINE: no case but 1 to 7 is ever asked for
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
