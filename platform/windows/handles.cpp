#include "platform/windows/windows_calls.h"
// After the run-time's own names: the system's header makes macros of the
// same constants.
#include <windows.h>

// The handle travels through the run-time as a number: these are the only
// places it turns back into the system's own type.
static HANDLE Native(THandle handle) { return reinterpret_cast<HANDLE>(handle); }

// Whatever the system answers, a missing or invalid handle included: it
// shows up as a failed call at its first use.
THandle WindowsGetStdHandle(int32_t which) {
  return reinterpret_cast<THandle>(GetStdHandle(static_cast<DWORD>(which)));
}

uint32_t WindowsGetFileType(THandle handle) { return GetFileType(Native(handle)); }

// One call each way; the counts are the system's own, a console's short
// count included (the run-time decides what that means).
bool WindowsWriteFile(THandle handle, const void *bytes, uint32_t count, uint32_t *done) {
  DWORD moved = 0;
  const bool ok = WriteFile(Native(handle), bytes, count, &moved, nullptr) != 0;
  *done = ok ? moved : 0;
  return ok;
}

bool WindowsReadFile(THandle handle, void *bytes, uint32_t count, uint32_t *done) {
  DWORD moved = 0;
  const bool ok = ReadFile(Native(handle), bytes, count, &moved, nullptr) != 0;
  *done = ok ? moved : 0;
  return ok;
}

uint32_t WindowsGetLastError() { return GetLastError(); }

bool WindowsGetConsoleMode(THandle handle, uint32_t *mode) {
  DWORD got = 0;
  const bool ok = GetConsoleMode(Native(handle), &got) != 0;
  *mode = got;
  return ok;
}

uint32_t WindowsGetConsoleOutputCP() { return GetConsoleOutputCP(); }

void WindowsExitProcess(uint32_t status) { ExitProcess(status); }
