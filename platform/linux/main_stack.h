// The main program's stack, and the guard region below it: a fault inside
// that is a stack overflow.
#pragma once
#include <cstdint>

#include "platform/exit_status.h"

// Maps the main program's stack: `size` bytes with the guard region below
// them; answers the (16-byte aligned) top. If it cannot, ends the process
// at once with the status below and writes nothing.
void *MapMainStack(uint64_t size);
#define MAIN_STACK_STATUSES(STATUS) STATUS(uint32_t, MainStackUnavailableStatus, 203)
MAIN_STACK_STATUSES(DEFINE_STATUS)

constexpr uint64_t MainStackGuardSize = 64 * 1024;
extern uintptr_t MainStackGuardLow, MainStackGuardHigh;
