// One step of the backtrace's walk: from a routine's frame to its caller's.
#pragma once

struct CallerStep {
  void *Caller;         // the caller's frame; null: the walk ends here
  void *ReturnAddress;  // the point just after the call, in the caller
};
