// The one machine-specific step of the start-up: leaving the process's own
// stack for the main program's.
#pragma once

// Moves to `stackTop`, clears the frame-pointer register so that the first
// routine entered has no caller's record, and calls `arrive`, `main` and
// `end` in turn on the new stack; never comes back.
[[noreturn]] void SwitchStackAndRun(void *stackTop, void (*arrive)(), void (*main)(),
                                    void (*end)());
