// POWER (64-bit ELF): a back chain, not a record. Each routine's stack
// pointer (r1, which GCC's frame pointer equals once the frame is made)
// addresses the word that holds its caller's stack pointer, and a routine
// saves its return address (the link register) in its caller's frame, 16
// bytes up from the caller's stack pointer: the layout the ABI fixes.
#pragma once
#include "platform/linux/frame_layout.h"
#include "platform/linux/machine/this_routines_frame.h"

constexpr FrameLayout MachineFrames = {0, 16, true};
