// The number GetLastError answers next (last_error.cpp), as this system's
// calls record it.
#pragma once
#include <cstdint>

// Records errno as the number GetLastError answers next.
void SetLastErrorFromErrno(int error);
// Records a number of the system's own, for a failure that sets no errno.
void SetLastErrorNumber(uint32_t number);
