// Text output. Every operation but WriteEnd does nothing while InOutRes is
// set; a failed write-out records 101 and drops what the buffer held.
//
// The operations are inline: their usual case, a text that fits in what
// the buffer has free, is most of a run's work and should cost no more
// than the bytes it puts in. Everything else goes to the routines below,
// which hold the whole rule.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/compiler.h"
#include "textio/short_string.h"
#include "textio/textrec.h"

// Reached about once per buffer's worth of text.
RARELY_RUN void WriteBuffer(TextRec &t, const void *bytes, int32_t count);
void FileWriteFunc(TextRec &t);

// What a write that did not plainly take every byte counts as: a failure
// records its error in InOutRes; a console's short count may mean all.
RARELY_RUN int32_t WriteShortfall(THandle handle, bool ok, uint32_t written, int32_t count);

// Hands bytes to the handle; answers how many count as written. Inline,
// and the usual answer (every byte) settled here: a write-out comes every
// dozen lines or so, and a layer of calls on it is a cost on each line.
inline int32_t Do_Write(THandle handle, const void *bytes, int32_t count) {
  uint32_t written;
  const bool ok = Platform.WriteFile(handle, bytes, static_cast<uint32_t>(count), &written);
  if (ok && written == static_cast<uint32_t>(count)) return count;
  return WriteShortfall(handle, ok, written, count);
}

// Hands the buffer's first `count` bytes to the handle, even while a number
// is pending: a write-out that did not put them all there records 101.
// What is left of the buffer is the caller's.
inline void WriteOut(TextRec &t, int32_t count) {
  if (Do_Write(t.Handle, t.Buffer, count) != count) InOutRes = 101;
}

ShortString Int_Str(int32_t value);
ShortString Int_Str(uint32_t value);
// The general number paths: a run's numbers nearly all have one digit.
RARELY_RUN void WriteIntegerText(TextRec &t, int32_t value);
void WriteUnsigned(TextRec &t, uint32_t value);

// Whether `count` more bytes fit in the buffer, which never holds more
// than its size.
inline bool Fits(const TextRec &t, int32_t count) {
  ASSUME(t.BufferPos >= 0 && t.BufferPos <= TextBufferSize);  // GCOVR_EXCL_BR_LINE: holds by contract
  return t.BufferPos <= TextBufferSize - count;
}

// Appends bytes that are known to fit.
inline void PutBytes(TextRec &t, const void *bytes, int32_t count) {
  memcpy(t.Buffer + t.BufferPos, bytes, static_cast<size_t>(count));
  t.BufferPos += count;
}

inline void WriteString(TextRec &t, std::string_view s) {
  if (InOutRes != 0) return;
  if (s.size() <= TextBufferSize && Fits(t, static_cast<int32_t>(s.size())))
    PutBytes(t, s.data(), static_cast<int32_t>(s.size()));
  else
    WriteBuffer(t, s.data(), static_cast<int32_t>(s.size()));
}

inline void WriteInteger(TextRec &t, int32_t value) {
  if (InOutRes != 0) return;
  if (static_cast<uint32_t>(value) < 10 && Fits(t, 1))
    t.Buffer[t.BufferPos++] = static_cast<uint8_t>('0' + value);  // one digit
  else
    WriteIntegerText(t, value);
}

inline void WriteChar(TextRec &t, char c) {
  if (InOutRes != 0) return;
  if (Fits(t, 1))
    t.Buffer[t.BufferPos++] = static_cast<uint8_t>(c);
  else
    WriteBuffer(t, &c, 1);
}

// Ends a write statement. It alone does not look at InOutRes: its caller's
// check is what reports a pending number.
inline void WriteEnd(TextRec &t) {
  if (t.FlushEachStatement) FileWriteFunc(t);
}

inline void WriteLineEnd(TextRec &t) {
  if (InOutRes != 0) return;
  const LineEndingText &ending = t.LineEnding;
  if (ending.Length == 2 && Fits(t, 2) && !t.FlushEachStatement) {
    PutBytes(t, ending.Chars, 2);  // the usual CR LF
  } else {
    WriteBuffer(t, ending.Chars, ending.Length);
    if (t.FlushEachStatement) FileWriteFunc(t);
  }
}

// Where each operation of the statement that writes a line ends in it,
// counted in bytes from the line's start; the last is the line end's.
struct LinePieces {
  int32_t Count;
  int32_t Ends[8];
};

// A line's text with blanks: its bytes, CR LF at their end and no
// terminating zero, where its blanks lie, and its pieces.
template <int32_t count, int32_t blanks>
struct LineText {
  char Bytes[count];
  int32_t Blanks[blanks];
  LinePieces Pieces;
};

// A text's last four bytes, as the number they make in memory. A routine
// of its own: unoptimised, its array stays out of the frame of MOVE, whose
// recursion multiplies every byte of that frame.
template <int32_t count>
constexpr uint32_t LastFourBytes(const char (&bytes)[count]) {
  const char last[4] = {bytes[count - 4], bytes[count - 3], bytes[count - 2], bytes[count - 1]};
  return std::bit_cast<uint32_t>(last);
}

// The move line is nearly all of a run's work. This puts a whole line in
// at once, its text with `fill` in its blanks, where its operations one by
// one would each test for a pending number, for room and for a write-out
// per statement. Nothing may be pending: the caller's checks see to that.
// The rest is one comparison with the stream's WholeLineLimit, decided
// when the stream was opened. Answers whether the line is in, within the
// limit, with nothing left to do; if not, SettleWholeLine must follow.
template <int32_t count, int32_t blanks>
PART_OF_CALLER inline bool PutWholeLine(TextRec &t, const LineText<count, blanks> &text,
                                        const char (&fill)[blanks]) {
  static_assert(count >= 4 && count <= WholeLineRoom);
  const int32_t start = t.BufferPos;
  uint8_t *place = t.Buffer + start;
  // The last four bytes go in as one number, which every compiler stores
  // as it stands; a copy of them from the text, or from an array made
  // here, takes one compiler or another through a load.
  const uint32_t end = LastFourBytes(text.Bytes);
  memcpy(place, text.Bytes, count - 4);
  memcpy(place + count - 4, &end, 4);
  for (int32_t i = 0; i < blanks; ++i) place[text.Blanks[i]] = static_cast<uint8_t>(fill[i]);
  t.BufferPos = start + count;
  return t.BufferPos <= t.WholeLineLimit;
}

// The full rule for a line PutWholeLine put in beyond the stream's limit.
// A line that crosses the block's end went in whole (the buffer has room
// past it); the block goes out and the rest moves to the front, as the
// operations would have done. Answers the first of the line's operations
// (1 to its pieces' Count) that the caller must still make, each with its
// check, or 0 when the whole line is in:
// - 1 when the stream needs more than bytes: the line is taken out again;
// - the operation that held the block's end, when that write-out failed:
//   its own bytes past the block went in, as it would have put them, and
//   the later ones did nothing, as the pending number silences them; its
//   check reports the failure.
RARELY_RUN int32_t SettleWholeLine(TextRec &t, const LinePieces &pieces);

inline void Flush(TextRec &t) {
  if (InOutRes != 0) return;
  FileWriteFunc(t);
}
