// 32-bit ARM, built as ARM code (-marm): GCC's frame pointer (r11) points
// at the saved link register, the return address, with the caller's frame
// pointer in the word below it. (As Thumb code, the default here, the
// frame pointer is r7 and points below the routine's locals, with no fixed
// place for either.)
#pragma once
#include "platform/linux/frame_layout.h"
#include "platform/linux/machine/this_routines_frame.h"

constexpr FrameLayout MachineFrames = {-4, 0, false};
