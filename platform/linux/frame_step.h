// Here every routine keeps a frame record: stepping to the caller is
// reading it.
#pragma once
#include <csetjmp>

#include "platform/caller_step.h"
#include "platform/compiler.h"
#include "platform/linux/frame_record.h"

// Unchecked by the address checker, like the walk that reads other
// routines' records through it.
READS_ANY_FRAME inline CallerStep StepToCaller(const void *frame) {
  const FrameRecord *record = static_cast<const FrameRecord *>(frame);
  return {record->Caller, record->ReturnAddress};
}

// Part of the routine it is written in, so that it is that routine's record.
PART_OF_CALLER inline void *ThisRoutinesFrame() { return __builtin_frame_address(0); }

// The walk's escape (runtime/dump_stack.cpp), out of the signal handler.
using WalkEscape = sigjmp_buf;
#define SetWalkEscape(escape) sigsetjmp(escape, 1)
#define TakeWalkEscape(escape) siglongjmp(escape, 1)
