// arm64: a frame record at the frame pointer, as on x86-64.
#pragma once
#include "platform/linux/machine/frame_record.h"
