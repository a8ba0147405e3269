// The main program's stack, and the guard region below it: a fault inside
// that is a stack overflow.
#pragma once
#include <cstdint>

// Maps the main program's stack: `size` bytes with the guard region below
// them; answers the (16-byte aligned) top. If it cannot, ends the process
// at once with the status below and writes nothing.
void *MapMainStack(uint64_t size);
constexpr uint32_t MainStackUnavailableStatus = 203;

constexpr uint64_t MainStackGuardSize = 64 * 1024;
extern uintptr_t MainStackGuardLow, MainStackGuardHigh;
