// The machine-specific part of a fault: where the processor stopped and
// which frame record was current, read from the signal's saved context.
#pragma once
#include "platform/platform.h"

// Sets the fault's Address (the faulting instruction) and Frame (the
// frame-pointer register at the fault).
void ReadFaultPlace(const void *signalContext, FaultRecord &fault);

// The filter SetUnhandledExceptionFilter installed, or null: the fault
// signals' handler hands each fault to it, and so does a machine whose
// library, not its processor, finds a fault.
extern FaultFilter InstalledFilter;
