// The routine that calls the main program: a frame that returns into it
// has no caller, so the main program's frame ends the walk.
#pragma once
#include "platform/compiler.h"

KEEPS_OWN_FRAME void EnterMainProgram(void (*mainProgram)(), void (*end)());
