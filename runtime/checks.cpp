#include "platform/compiler.h"
#include "platform/frame_step.h"
#include "runtime/errors.h"

// The error address is the return point in this routine's own frame.
KEEPS_OWN_FRAME void IOCheckFailed() {
  const int32_t number = InOutRes;
  InOutRes = 0;  // or the report itself would be silenced
  HandleErrorFrame(number, ThisRoutinesFrame());
}  // GCOVR_EXCL_LINE: the call above never returns

KEEPS_OWN_FRAME void RangeError() { HandleErrorFrame(RangeCheckError, ThisRoutinesFrame()); }
