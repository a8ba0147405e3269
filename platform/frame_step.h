// How the backtrace steps from a routine's frame to its caller's: the one
// part of the walk that differs by system, and so the platform's. The
// walk's limits and stop rules are the run-time's. A frame is a position
// on the stack; a caller's lies higher than its callee's.
//
// Each system's header gives:
//   CallerStep StepToCaller(const void *frame);
//   void *ThisRoutinesFrame();  // the frame of the routine that uses it
//   WalkEscape, SetWalkEscape(e), TakeWalkEscape(e): the way back out of a
//     fault that the walk itself raises.
#pragma once
#include "platform/caller_step.h"

#if defined(_WIN32)
#include "platform/windows/frame_step.h"
#else
#include "platform/linux/frame_step.h"
#endif
