#include "platform/platform.h"
#include "platform/linux/linux_calls.h"

constexpr PlatformCalls SystemPlatform = {
    .GetStdHandle = LinuxGetStdHandle,
    .GetFileType = LinuxGetFileType,
    .WriteFile = LinuxWriteFile,
    .ReadFile = LinuxReadFile,
    .GetLastError = LinuxGetLastError,
    .GetConsoleMode = LinuxGetConsoleMode,
    .GetConsoleOutputCP = LinuxGetConsoleOutputCP,
    .SetUnhandledExceptionFilter = LinuxSetUnhandledExceptionFilter,
    .ExitProcess = LinuxExitProcess,
};

// Filled before any code runs, so that a test build's constructor that
// wraps it always finds the system's calls.
constinit PlatformCalls Platform = SystemPlatform;
