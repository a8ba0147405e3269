/*
 * Records a system error number as the pending result, mapped by InOutResOf.
 */
#include "textio/textrec.h"

void Errno2InOutRes(uint32_t error) { InOutRes = InOutResOf(error); }
