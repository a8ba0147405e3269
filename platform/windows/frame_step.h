// Here the frame-pointer register does not lead to the caller's saved
// one, so the walk steps with the system's own unwinder over the unwind
// tables the compiler emits (machine/frame_step_*.cpp). A frame is its
// routine's stack pointer; the registers the unwinder needs for the next
// step are kept with the walk, so frames are stepped in order, innermost
// first, each from the one the step before answered.
#pragma once
#include "platform/caller_step.h"
#include "platform/compiler.h"

CallerStep StepToCaller(const void *frame);
// Captures the registers here and steps once: the frame of the caller.
KEEPS_OWN_FRAME void *ThisRoutinesFrame();
// Starts the walk at a fault, from the system's record of its registers.
void *BeginWalkAtContext(const void *context);

// The walk's escape (runtime/dump_stack.cpp), out of the fault filter by
// registers alone, not by unwinding through the system's dispatch frames.
using WalkEscape = void *[5];
#define SetWalkEscape(escape) __builtin_setjmp(escape)
#define TakeWalkEscape(escape) __builtin_longjmp(escape, 1)
