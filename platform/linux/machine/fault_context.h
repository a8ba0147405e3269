// The machine-specific part of a fault: where the processor stopped and
// which frame record was current, read from the signal's saved context.
#pragma once
#include "platform/platform.h"

// Sets the fault's Address (the faulting instruction) and Frame (the
// frame-pointer register at the fault).
void ReadFaultPlace(const void *signalContext, FaultRecord &fault);
