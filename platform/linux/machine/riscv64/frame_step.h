// RISC-V: GCC's frame pointer (s0) points just above the routine's frame,
// where its caller's stack pointer stood, and the record lies below it:
// the caller's s0 16 bytes down, the return address 8 bytes down.
#pragma once
#include "platform/linux/frame_layout.h"
#include "platform/linux/machine/this_routines_frame.h"

constexpr FrameLayout MachineFrames = {-16, -8, false};
