// A frame record as both machines here lay it out when every routine keeps
// a frame pointer: the caller's record, then the return address into the
// caller. The frame-pointer register points at the current routine's.
#pragma once

struct FrameRecord {
  FrameRecord *Caller;
  void *ReturnAddress;
};
