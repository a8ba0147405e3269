#include <unistd.h>

#include "platform/system_calls.h"

// The system keeps the low 8 bits of the status.
void SystemExitProcess(uint32_t status) { _exit(static_cast<int>(status)); }
