// x86-64: a frame record at the frame pointer, as on arm64.
#pragma once
#include "platform/linux/machine/frame_record.h"
