// A frame record as x86-64 and arm64 lay it out when every routine keeps
// a frame pointer: the caller's record, then the return address into the
// caller. The frame-pointer register points at the current routine's.
#pragma once
#include "platform/linux/frame_layout.h"
#include "platform/linux/machine/this_routines_frame.h"

constexpr FrameLayout MachineFrames = {0, sizeof(void *), false};
