#include "platform/compiler.h"
#include "platform/frame_step.h"
#include "runtime/errors.h"

// The error address is the return point in this routine's own frame.
KEEPS_OWN_FRAME void RangeError() { HandleErrorFrame(RangeCheckError, ThisRoutinesFrame()); }
