// Where a machine's routines keep the way back to their caller, measured
// in bytes from a frame: the position that the machine's ThisRoutinesFrame
// answers and its fault's frame register holds.
#pragma once

struct FrameLayout {
  int CallerAt;         // the caller's frame, from this frame
  int ReturnAddressAt;  // the return address into the caller, from this frame or the caller's
  bool ReturnInCaller;  // a back chain: each routine saves its return address in its caller's frame
};
