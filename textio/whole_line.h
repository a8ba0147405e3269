// A line put in whole: the fast path of the move line, which is nearly
// all of a run's work. Where the stream needs nothing at the line but its
// bytes, the whole line goes into the buffer at once, where the line's
// operations one by one would each test for a pending number, for room,
// and for a write-out per statement. Its rules, each said here once:
//
// - Nothing is pending at a line. The caller enters the line after a
//   check and checks each of its operations, so the line need not test
//   InOutRes (a PROMISE in the checked builds).
// - WholeLineLimit is decided with the stream's line end and flush mode,
//   by the one routine that sets them (SetOutputRules), when the stream
//   opens: the line's one comparison with it stands for every rule of the
//   stream (a PROMISE in the checked builds).
// - Each check and each call of the algorithm has one place in the code:
//   a report's address names that place, and two copies would show one
//   check at two addresses. So this path only ever puts bytes in; where it
//   cannot finish the line, it answers the first operation the caller's
//   one copy of the seven checked operations must make.
// - The caller's state lives in its frame, read back after its calls
//   rather than carried through them: carrying it would cost every
//   activation, the leaves (half of all calls) included.
// - Each device here exists for the instructions it saves a line, measured
//   by the test run (tests/instructions_per_line.py): the room past the
//   block (WholeLineRoom), the text composed at compile time, its last four
//   bytes stored as one number.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/compiler.h"
#include "textio/textrec.h"

// One piece of a line, as one operation writes it: its text, and whether
// the text only holds the place of bytes the caller fills in (a slot).
struct LinePiece {
  const char *Text;
  bool Slot = false;
};

// Where each piece of a line ends in it, counted in bytes from the line's
// start; the last is the line end's.
struct LinePieces {
  int32_t Count;
  int32_t Ends[8];
};

// A line's text: its bytes, the line end at their end and no terminating
// zero, where its slots lie, and its pieces.
template <int32_t count, int32_t slots>
struct LineText {
  char Bytes[count];
  int32_t Slots[slots];
  LinePieces Pieces;
};

constexpr int32_t TextLength(const char *text) {
  int32_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

template <size_t n>
constexpr int32_t LineLength(const LinePiece (&pieces)[n], bool slotsOnly = false) {
  int32_t length = 0;
  for (const LinePiece &piece : pieces)
    if (piece.Slot || !slotsOnly) length += TextLength(piece.Text);
  return length;
}

// A line composed at compile time from its pieces.
template <const auto &pieces>
constexpr LineText<LineLength(pieces), LineLength(pieces, true)> ComposeLine() {
  static_assert(std::size(pieces) <= std::size(LinePieces{}.Ends));
  LineText<LineLength(pieces), LineLength(pieces, true)> line = {};
  int32_t at = 0, slot = 0;
  for (const LinePiece &piece : pieces) {
    for (const char *c = piece.Text; *c != 0; ++c) {
      if (piece.Slot) line.Slots[slot++] = at;
      line.Bytes[at++] = *c;
    }
    line.Pieces.Ends[line.Pieces.Count++] = at;
  }
  return line;
}

// How far a line put in whole may reach in the stream's buffer and stay as
// it is: the block's end where nothing else is due at a line, else 0.
// Throws nothing, as nothing of the run-time does; said here because code
// built with exceptions (the tests) inlines PutWholeLine's call of it.
int32_t WholeLineLimitFor(const TextRec &t) noexcept;

// A text's last four bytes, as the number they make in memory. A routine
// of its own: unoptimised, its array stays out of the caller's frame,
// whose recursion multiplies every byte of that frame.
template <int32_t count>
constexpr uint32_t LastFourBytes(const char (&bytes)[count]) {
  const char last[4] = {bytes[count - 4], bytes[count - 3], bytes[count - 2], bytes[count - 1]};
  return std::bit_cast<uint32_t>(last);
}

// The full rule for a line PutWholeLine put in beyond the stream's limit;
// it answers as PutWholeLine does. Throws nothing, said for the same
// reason as WholeLineLimitFor's.
RARELY_RUN int32_t SettleWholeLine(TextRec &t, const LinePieces &pieces) noexcept;

// Puts the whole line in, its text with `fill` in its slots. Answers the
// first of the line's operations (1 to its pieces' Count) that the caller
// must still make, each with its check, or 0 when the whole line is in.
template <int32_t count, int32_t slots>
PART_OF_CALLER inline int32_t PutWholeLine(TextRec &t, const LineText<count, slots> &text,
                                           const char (&fill)[slots]) {
  static_assert(count >= 4 && count <= WholeLineRoom);
  PROMISE(InOutRes == 0);
  PROMISE(t.WholeLineLimit == WholeLineLimitFor(t));
  const int32_t start = t.BufferPos;
  uint8_t *place = t.Buffer + start;
  // The last four bytes go in as one number, which every compiler stores
  // as it stands; a copy of them from the text, or from an array made
  // here, takes one compiler or another through a load.
  const uint32_t end = LastFourBytes(text.Bytes);
  memcpy(place, text.Bytes, count - 4);
  memcpy(place + count - 4, &end, 4);
  for (int32_t i = 0; i < slots; ++i) place[text.Slots[i]] = static_cast<uint8_t>(fill[i]);
  t.BufferPos = start + count;
  if (t.BufferPos <= t.WholeLineLimit) return 0;
  return SettleWholeLine(t, text.Pieces);
}
