// The fault status a signal raised by an instruction stands for.
#pragma once
#include <csignal>
#include <cstdint>

// By the signal and its code; a segmentation fault inside the main stack's
// guard region (main_stack.h) is a stack overflow.
uint32_t FaultStatus(int signal, const siginfo_t *info);
