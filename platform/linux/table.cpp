#include "platform/platform.h"
#include "platform/linux/linux_calls.h"

const PlatformCalls SystemPlatform = {
    LinuxGetStdHandle,       LinuxGetFileType,   LinuxWriteFile,
    LinuxReadFile,           LinuxGetLastError,  LinuxGetConsoleMode,
    LinuxGetConsoleOutputCP, LinuxSetUnhandledExceptionFilter,
    LinuxExitProcess,
};

PlatformCalls Platform = SystemPlatform;
