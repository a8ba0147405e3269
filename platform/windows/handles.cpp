#include "platform/system_calls.h"
#include "platform/windows/windows_system.h"

// The handle travels through the run-time as a number: these are the only
// places it turns back into the system's own type.
static HANDLE Native(THandle handle) { return reinterpret_cast<HANDLE>(handle); }

// Whatever the system answers, a missing or invalid handle included: it
// shows up as a failed call at its first use.
THandle SystemGetStdHandle(int32_t which) {
  return reinterpret_cast<THandle>(GetStdHandle(static_cast<DWORD>(which)));
}

uint32_t SystemGetFileType(THandle handle) { return GetFileType(Native(handle)); }

// One call each way; the counts are the system's own, a console's short
// count included (the run-time decides what that means).
bool SystemWriteFile(THandle handle, const void *bytes, uint32_t count, uint32_t *done) {
  DWORD moved = 0;
  const bool ok = WriteFile(Native(handle), bytes, count, &moved, nullptr) != 0;
  *done = ok ? moved : 0;
  return ok;
}

bool SystemReadFile(THandle handle, void *bytes, uint32_t count, uint32_t *done) {
  DWORD moved = 0;
  const bool ok = ReadFile(Native(handle), bytes, count, &moved, nullptr) != 0;
  *done = ok ? moved : 0;
  return ok;
}

uint32_t SystemGetLastError() { return GetLastError(); }

bool SystemGetConsoleMode(THandle handle, uint32_t *mode) {
  DWORD got = 0;
  const bool ok = GetConsoleMode(Native(handle), &got) != 0;
  *mode = got;
  return ok;
}

uint32_t SystemGetConsoleOutputCP() { return GetConsoleOutputCP(); }

void SystemExitProcess(uint32_t status) { ExitProcess(status); }
