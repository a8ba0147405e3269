#include <cstring>

#include "textio/output.h"
#include "textio/whole_line.h"

int32_t WholeLineLimitFor(const TextRec &t) noexcept {
  const bool onlyBytes = t.Mode == fmOutput && !t.FlushEachStatement &&
                         memcmp(&t.LineEnding, &CrLf, sizeof CrLf) == 0;
  return onlyBytes ? TextBufferSize : 0;
}

// Where the stream needs more than bytes, the line is taken out again and
// the caller's operations write it. Otherwise the line crossed the block's
// end, and went in whole all the same (the buffer has room past the
// block): the full block goes out, as when the operation that held the
// first byte past it put that byte in, and the rest of the line moves to
// the front. If that write-out failed, that operation's own remaining
// bytes still went in and the later ones did nothing, as the pending
// number silences them: the caller goes on from that operation, whose
// check reports the failure.
int32_t SettleWholeLine(TextRec &t, const LinePieces &pieces) noexcept {
  PROMISE(t.WholeLineLimit == WholeLineLimitFor(t));
  if (t.WholeLineLimit != TextBufferSize) {
    t.BufferPos -= pieces.Ends[pieces.Count - 1];
    return 1;
  }
  t.BufferPos -= TextBufferSize;  // the line's bytes past the block
  WriteOut(t, TextBufferSize);
  memcpy(t.Buffer, t.Buffer + TextBufferSize, WholeLineRoom);
  if (InOutRes == 0) return 0;
  const int32_t cut = pieces.Ends[pieces.Count - 1] - t.BufferPos;  // where the block ended
  int32_t piece = 0;
  while (pieces.Ends[piece] <= cut) ++piece;
  t.BufferPos = pieces.Ends[piece] - cut;
  return piece + 1;
}
