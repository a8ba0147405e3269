// Blocking on a descriptor that was handed over non-blocking.
#pragma once
#include "platform/platform.h"

// Waits until `handle` is ready for `events` (POLLIN or POLLOUT).
void WaitReady(THandle handle, short events);
