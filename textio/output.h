// Text output. Every operation but WriteEnd does nothing while InOutRes is
// set; a failed write-out records FailedWriteResult and drops what the
// buffer held.
//
// The operations are inline: their usual case, a text that fits in what
// the buffer has free, is most of a run's work and should cost no more
// than the bytes it puts in. Everything else goes to the routines below,
// which hold the whole rule. The move line's own fast path, a whole line
// at once, is textio/whole_line.h.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/compiler.h"
#include "textio/short_string.h"
#include "textio/textrec.h"

// The write-out: this header's inline part, and its slow routines in
// write_out.cpp.

// Hands the whole buffer to the handle and empties it.
void FileWriteFunc(TextRec &t);

// How many bytes a write that did not plainly take every byte counts as
// written: a failed call's none, as it reports; a console's short count
// may mean all.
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
// is pending: a write-out that did not put them all there records
// FailedWriteResult.
// What is left of the buffer is the caller's.
inline void WriteOut(TextRec &t, int32_t count) {
  if (Do_Write(t.Handle, t.Buffer, count) != count) InOutRes = FailedWriteResult;
}

// The operations.

// Fills the buffer from `bytes`, writing it out each time it is full and
// more must go in. Reached about once per buffer's worth of text.
RARELY_RUN void WriteBuffer(TextRec &t, const void *bytes, int32_t count);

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

inline void Flush(TextRec &t) {
  if (InOutRes != 0) return;
  FileWriteFunc(t);
}
