/*
 * Console queries: a handle counts as a console only when isatty says it is a terminal.
 */
#include <unistd.h>

#include "platform/system_calls.h"

bool SystemGetConsoleMode(THandle handle, uint32_t *mode) {
  *mode = 0;
  return isatty(handle) == 1;
}

// Terminals here speak UTF-8.
uint32_t SystemGetConsoleOutputCP() { return 65001; }
