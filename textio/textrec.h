// The text stream: a buffer of TextBufferSize bytes over one handle, and
// the five standard streams that live for the whole run.
#pragma once
#include <cstdint>

#include "platform/exit_status.h"
#include "platform/platform.h"

constexpr int32_t TextBufferSize = 256;

// Room past an output stream's block for the part of a line put in whole
// that crosses the block's end (textio/whole_line.h).
constexpr int32_t WholeLineRoom = 32;

enum TextMode : uint8_t { fmClosed, fmInput, fmOutput };

struct LineEndingText {
  uint8_t Length;
  char Chars[3];
};

// Every stream's line end: carriage return and line feed.
constexpr LineEndingText CrLf = {2, {'\r', '\n', 0}};

struct TextRec {
  THandle Handle;
  TextMode Mode;
  bool FlushEachStatement;  // an output stream on a character device (SetOutputRules)
  int32_t BufferPos;        // output: bytes held; input: next unread byte
  int32_t BufferEnd;        // input: valid bytes; 0 on an output stream
  int32_t WholeLineLimit;   // how far a line put in whole may reach (SetOutputRules)
  LineEndingText LineEnding;  // SetOutputRules
  uint8_t Buffer[TextBufferSize + WholeLineRoom];
};

extern TextRec Input, Output, ErrOutput, StdOut, StdErr;

// The pending I/O result: 0, or the number of the first failure that no
// check has taken yet. Output does nothing while it is set.
extern uint16_t InOutRes;

// The results the streams record themselves; a failed read records what
// the system's error number becomes (InOutResOf, textio/input.h).
#define TEXTIO_STATUSES(STATUS)                                                              \
  STATUS(uint16_t, FailedWriteResult, 101) /* a write-out that did not put every byte there */ \
  STATUS(uint16_t, NotANumberResult, 106)  /* a token that does not convert */
TEXTIO_STATUSES(DEFINE_STATUS)

void SysInitStdIO();
void OpenStdIO(TextRec &t, TextMode mode, THandle handle);
// Sets a stream's line end and whether it writes out at every statement,
// and with them what a line put in whole may do (textio/whole_line.h).
// Nothing else sets any of the three.
void SetOutputRules(TextRec &t, const LineEndingText &ending, bool flushEachStatement);
bool Do_IsDevice(THandle handle);
