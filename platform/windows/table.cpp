#include "platform/platform.h"
#include "platform/windows/windows_calls.h"

const PlatformCalls SystemPlatform = {
    WindowsGetStdHandle,       WindowsGetFileType,  WindowsWriteFile,
    WindowsReadFile,           WindowsGetLastError, WindowsGetConsoleMode,
    WindowsGetConsoleOutputCP, WindowsSetUnhandledExceptionFilter,
    WindowsExitProcess,
};

PlatformCalls Platform = SystemPlatform;
