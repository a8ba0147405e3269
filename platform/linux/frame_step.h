// Here every routine's frame holds the way to its caller: stepping to the
// caller is reading it. Where in the frame is the machine's (its
// machine/FOLDER/frame_step.h, HANOI_FRAME_STEP, chosen by the build),
// which also gives ThisRoutinesFrame.
#pragma once
#include <csetjmp>

#include "platform/caller_step.h"
#include "platform/compiler.h"
#include HANOI_FRAME_STEP

// Unchecked by the address checker, like the walk that reads other
// routines' frames through it. With a back chain the return address lies
// in the caller's frame, so a frame without a caller gives no line.
READS_ANY_FRAME inline CallerStep StepToCaller(const void *frame) {
  const char *at = static_cast<const char *>(frame);
  void *caller = *reinterpret_cast<void *const *>(at + MachineFrames.CallerAt);
  if constexpr (MachineFrames.ReturnInCaller) {
    if (!caller) return {nullptr, nullptr};
    at = static_cast<const char *>(caller);
  }
  return {caller, *reinterpret_cast<void *const *>(at + MachineFrames.ReturnAddressAt)};
}

// The walk's escape (runtime/dump_stack.cpp), out of the signal handler.
using WalkEscape = sigjmp_buf;
#define SetWalkEscape(escape) sigsetjmp(escape, 1)
#define TakeWalkEscape(escape) siglongjmp(escape, 1)
