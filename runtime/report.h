// The error report: "Runtime error N at $ADDR", the address again, one
// line per frame record outwards from the error, and an empty line.
#pragma once
#include "textio/short_string.h"
#include "textio/textrec.h"

void WriteReport();
void dump_stack(TextRec &t, void *frame);
ShortString HexStr(const void *address);
ShortString SysBackTraceStr(const void *address);

// The most frame lines the backtrace has: on a character device, where a
// reader sees the innermost routines, and anywhere else (a file or pipe),
// where only a chain that does not end is cut.
constexpr int32_t MaxFrameDump = 9;
constexpr int32_t MaxFrameDumpFile = 257;

// The walk's way out of a fault during it (see runtime/dump_stack.cpp).
bool FrameWalkInProgress();
[[noreturn]] void AbandonFrameWalk();
