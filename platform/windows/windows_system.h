// The system's own header, always after the run-time's platform names:
// <windows.h> makes macros of the same constants (FILE_TYPE_CHAR,
// ERROR_BROKEN_PIPE, STATUS_...), which would rewrite platform.h's
// declarations were it read first. Code reaches the system's header only
// through this one.
#pragma once
#include "platform/platform.h"
#include <windows.h>
