// IBM Z: a back chain, not a record. Built with -mbackchain, each
// routine's stack pointer (r15, which GCC's frame pointer r11 equals once
// the frame is made) addresses the word that holds its caller's stack
// pointer; a routine saves its return address (r14) in the register save
// area of its caller's frame, 112 bytes up from the caller's stack pointer.
#pragma once
#include "platform/compiler.h"
#include "platform/linux/frame_layout.h"

constexpr FrameLayout MachineFrames = {0, 112, true};

// Part of the routine it is written in, so that it is that routine's stack
// pointer. (GCC's frame address here is where the caller's stack pointer
// stood, not this routine's own.) The read names a place in the routine's
// frame, so that no compiler moves it before the frame is made: it does not
// know that the instruction reads r15.
PART_OF_CALLER inline void *ThisRoutinesFrame() {
  void *frame;
  char inFrame = 0;
  asm volatile("lgr %0, %%r15" : "=d"(frame) : "m"(inFrame));
  return frame;
}
