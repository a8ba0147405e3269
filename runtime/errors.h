// Run-time errors: the checks the program makes, the error state, and the
// end sequence every run goes through. None of the raising routines
// returns to its caller.
#pragma once
#include <cstdint>

#include "platform/compiler.h"
#include "platform/exit_status.h"
#include "textio/textrec.h"

extern uint16_t ErrorCode;  // the number of the recorded error
extern void *ErrorAddr;     // where it arose; null while none is recorded
extern void *ErrorBase;     // the frame record the backtrace starts at
extern int32_t ExitCode;    // the status the process ends with

// The raising half of IOCheck: a real call, so that its frame's return
// address is the point just after the check in the routine that made it.
// The testing half is always inline, at every optimisation level: a frame
// of its own would move the error address into it and add a backtrace line.
// It reads the pending result afresh, so that each check keeps one call.
KEEPS_OWN_FRAME void IOCheckFailed();
PART_OF_CALLER inline void IOCheck() {
  if (ReadAfresh(InOutRes) != 0) [[unlikely]] IOCheckFailed();
}

// A number outside the range it is narrowed to (RangeError), or a
// processor's bounds check (runtime/runtime_fault_filter.h).
#define RANGE_STATUSES(STATUS) STATUS(int32_t, RangeCheckError, 201)
RANGE_STATUSES(DEFINE_STATUS)
KEEPS_OWN_FRAME void RangeError();
void HandleErrorFrame(int32_t number, void *frame);
void HandleErrorAddrFrame(int32_t number, void *address, void *frame);
[[noreturn]] void Halt(int32_t status);
[[noreturn]] void do_exit();
void InternalExit();

// The rest of the run-time's start: the standard streams, nothing pending.
void RuntimeInit();
