// This system's implementations of the platform calls, the real console
// calls behind them; reached through the table in table.cpp, never
// directly.
#pragma once
#include "platform/platform.h"

THandle WindowsGetStdHandle(int32_t which);
uint32_t WindowsGetFileType(THandle handle);
bool WindowsWriteFile(THandle handle, const void *bytes, uint32_t count, uint32_t *done);
bool WindowsReadFile(THandle handle, void *bytes, uint32_t count, uint32_t *done);
uint32_t WindowsGetLastError();
bool WindowsGetConsoleMode(THandle handle, uint32_t *mode);
uint32_t WindowsGetConsoleOutputCP();
void WindowsSetUnhandledExceptionFilter(FaultFilter filter);
[[noreturn]] void WindowsExitProcess(uint32_t status);
