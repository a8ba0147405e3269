// The process's start, each system's own (platform/*/start_process.cpp).
#pragma once

// Prepares the process (broken pipes and file-size limits become failed
// writes, not signals; a fault nobody takes ends it without a dialog),
// then enters the main program on a stack of its own with no caller's
// frame record under it: `mainProgram`, then `end` should it ever return.
// The entering routine's return point ends every backtrace.
[[noreturn]] void StartProcess(void (*mainProgram)(), void (*end)());
