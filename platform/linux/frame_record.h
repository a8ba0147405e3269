// A frame record as x86-64 and arm64 lay it out when every routine keeps
// a frame pointer: the caller's record, then the return address into the
// caller. The frame-pointer register points at the current routine's.
#pragma once
#include "platform/compiler.h"
#include "platform/linux/frame_layout.h"

constexpr FrameLayout MachineFrames = {0, sizeof(void *), false};

// Part of the routine it is written in, so that it is that routine's record.
PART_OF_CALLER inline void *ThisRoutinesFrame() { return __builtin_frame_address(0); }
