// RISC-V: GCC's frame pointer (s0) points just above the routine's frame,
// where its caller's stack pointer stood, and the record lies below it:
// the caller's s0 16 bytes down, the return address 8 bytes down.
#pragma once
#include "platform/compiler.h"
#include "platform/linux/frame_layout.h"

constexpr FrameLayout MachineFrames = {-16, -8, false};

// Part of the routine it is written in, so that it is that routine's frame.
PART_OF_CALLER inline void *ThisRoutinesFrame() { return __builtin_frame_address(0); }
