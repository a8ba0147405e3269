// ThisRoutinesFrame where GCC's frame address is the routine's own frame:
// the frame-pointer register, on every machine here but s390x.
#pragma once
#include "platform/compiler.h"

// Part of the routine it is written in, so that it is that routine's frame.
PART_OF_CALLER inline void *ThisRoutinesFrame() { return __builtin_frame_address(0); }
