#include "platform/platform.h"
#include "platform/system_calls.h"

constexpr PlatformCalls SystemPlatform = {
    .GetStdHandle = SystemGetStdHandle,
    .GetFileType = SystemGetFileType,
    .WriteFile = SystemWriteFile,
    .ReadFile = SystemReadFile,
    .GetLastError = SystemGetLastError,
    .GetConsoleMode = SystemGetConsoleMode,
    .GetConsoleOutputCP = SystemGetConsoleOutputCP,
    .SetUnhandledExceptionFilter = SystemSetUnhandledExceptionFilter,
    .ExitProcess = SystemExitProcess,
};

// Filled before any code runs, so that a test build's constructor that
// wraps it always finds the system's calls.
constinit PlatformCalls Platform = SystemPlatform;
