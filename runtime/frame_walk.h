// How the backtrace steps from a routine's frame to its caller's: the one
// part of the walk that differs by system. The walk's limits and stop
// rules are shared (dump_stack.cpp). A frame is a position on the stack; a
// caller's lies higher than its callee's.
#pragma once

struct CallerStep {
  void *Caller;         // the caller's frame; null: the walk ends here
  void *ReturnAddress;  // the point just after the call, in the caller
};

// Each system's header gives:
//   CallerStep StepToCaller(const void *frame);
//   void *ThisRoutinesFrame();  // the frame of the routine that uses it
//   WalkEscape, SetWalkEscape(e), TakeWalkEscape(e): the way back out of a
//     fault that the walk itself raises.
#if defined(_WIN32)
#include "platform/windows/frame_step.h"
#else
#include "platform/linux/frame_step.h"
#endif
