// 32-bit ARM, built as ARM code (-marm): GCC's frame pointer (r11) points
// at the saved link register, the return address, with the caller's frame
// pointer in the word below it. (As Thumb code, the default here, the
// frame pointer is r7 and points below the routine's locals, with no fixed
// place for either.)
#pragma once
#include "platform/compiler.h"
#include "platform/linux/frame_layout.h"

constexpr FrameLayout MachineFrames = {-4, 0, false};

// Part of the routine it is written in, so that it is that routine's frame.
PART_OF_CALLER inline void *ThisRoutinesFrame() { return __builtin_frame_address(0); }
