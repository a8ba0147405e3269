#include <sys/mman.h>

#include "platform/system_calls.h"
#include "platform/linux/main_stack.h"

uintptr_t MainStackGuardLow, MainStackGuardHigh;

// The stack is mapped, not taken from the heap, and only the pages the
// recursion really reaches are ever backed by memory.
void *MapMainStack(uint64_t size) {
  const uint64_t total = size + MainStackGuardSize;
#if SIZE_MAX < UINT64_MAX
  // More than this machine's addresses can hold is no room either, not a
  // size to be cut down to what they can.
  if (total > SIZE_MAX) SystemExitProcess(MainStackUnavailableStatus);
#endif
  void *base = mmap(nullptr, total, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  // Nothing can run without it, and nothing may go to standard error: the
  // status alone tells (the streams are not open yet, so no report).
  if (base == MAP_FAILED || mprotect(base, MainStackGuardSize, PROT_NONE) != 0)
    SystemExitProcess(MainStackUnavailableStatus);
  MainStackGuardLow = reinterpret_cast<uintptr_t>(base);
  MainStackGuardHigh = MainStackGuardLow + MainStackGuardSize;
  return static_cast<char *>(base) + total;
}
