// Each system's implementations of the platform calls, declared once and
// defined by that system's files (platform/linux/, platform/windows/);
// reached through the table (platform/table.cpp), never directly, but by
// the platform's own tests.
#pragma once
#include "platform/platform.h"

THandle SystemGetStdHandle(int32_t which);
uint32_t SystemGetFileType(THandle handle);
bool SystemWriteFile(THandle handle, const void *bytes, uint32_t count, uint32_t *done);
bool SystemReadFile(THandle handle, void *bytes, uint32_t count, uint32_t *done);
uint32_t SystemGetLastError();
bool SystemGetConsoleMode(THandle handle, uint32_t *mode);
uint32_t SystemGetConsoleOutputCP();
void SystemSetUnhandledExceptionFilter(FaultFilter filter);
[[noreturn]] void SystemExitProcess(uint32_t status);
