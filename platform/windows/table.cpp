#include "platform/platform.h"
#include "platform/windows/windows_calls.h"

constexpr PlatformCalls SystemPlatform = {
    .GetStdHandle = WindowsGetStdHandle,
    .GetFileType = WindowsGetFileType,
    .WriteFile = WindowsWriteFile,
    .ReadFile = WindowsReadFile,
    .GetLastError = WindowsGetLastError,
    .GetConsoleMode = WindowsGetConsoleMode,
    .GetConsoleOutputCP = WindowsGetConsoleOutputCP,
    .SetUnhandledExceptionFilter = WindowsSetUnhandledExceptionFilter,
    .ExitProcess = WindowsExitProcess,
};

// Filled before any code runs, so that a test build's constructor that
// wraps it always finds the system's calls.
constinit PlatformCalls Platform = SystemPlatform;
