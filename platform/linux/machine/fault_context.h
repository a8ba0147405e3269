// The machine-specific part of a fault: where the processor stopped and
// which frame record was current, read from the signal's saved context.
#pragma once

struct FaultPlace {
  void *Address;  // the faulting instruction
  void *Frame;    // the frame-pointer register at the fault
};

FaultPlace ReadFaultPlace(const void *signalContext);
