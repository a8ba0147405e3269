// The table's calls on real Windows handles: file types, the console
// query, and the system's own error numbers passed on untouched.
#include <gtest/gtest.h>

#include "platform/system_calls.h"
#include "platform/windows/windows_system.h"

static THandle Number(HANDLE h) { return reinterpret_cast<THandle>(h); }

static HANDLE TempFile() {
  char dir[MAX_PATH], name[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  GetTempFileNameA(dir, "hanoi", 0, name);
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

TEST(WindowsPlatform, FileTypesAndConsoleModeOfRealHandles) {
  HANDLE reader, writer;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE file = TempFile();
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SystemGetFileType(Number(reader)), FILE_TYPE_PIPE);
  EXPECT_EQ(SystemGetFileType(Number(nul)), FILE_TYPE_CHAR);
  EXPECT_EQ(SystemGetFileType(Number(file)), FILE_TYPE_DISK);
  EXPECT_EQ(SystemGetFileType(Number(INVALID_HANDLE_VALUE)), FILE_TYPE_UNKNOWN);
  uint32_t mode = 1;
  EXPECT_FALSE(SystemGetConsoleMode(Number(file), &mode));
  EXPECT_FALSE(SystemGetConsoleMode(Number(nul), &mode));
  EXPECT_FALSE(SystemGetConsoleMode(Number(reader), &mode));
  for (HANDLE h : {reader, writer, nul, file}) CloseHandle(h);
}

TEST(WindowsPlatform, ReadsAndWritesReportTheSystemsNumbers) {
  HANDLE reader, writer;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  char bytes[16] = "hello";
  uint32_t done = 99;
  EXPECT_TRUE(SystemWriteFile(Number(writer), bytes, 5, &done));
  EXPECT_EQ(done, 5u);
  EXPECT_TRUE(SystemReadFile(Number(reader), bytes, sizeof bytes, &done));
  EXPECT_EQ(done, 5u);
  // The writer gone: the read fails with the broken-pipe number, which the
  // run-time reads as the end of the input.
  CloseHandle(writer);
  done = 99;
  EXPECT_FALSE(SystemReadFile(Number(reader), bytes, sizeof bytes, &done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SystemGetLastError(), ERROR_BROKEN_PIPE);
  CloseHandle(reader);

  // A handle that is no handle, and a file opened for reading only.
  done = 99;
  EXPECT_FALSE(SystemWriteFile(Number(INVALID_HANDLE_VALUE), bytes, 5, &done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SystemGetLastError(), ERROR_INVALID_HANDLE);
  HANDLE file = TempFile();
  HANDLE readOnly;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), file, GetCurrentProcess(), &readOnly,
                              GENERIC_READ, FALSE, 0));
  EXPECT_FALSE(SystemWriteFile(Number(readOnly), bytes, 5, &done));
  EXPECT_EQ(SystemGetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(readOnly);
  CloseHandle(file);
}

TEST(WindowsPlatform, StandardHandlesRoundTrip) {
  EXPECT_EQ(SystemGetStdHandle(STD_OUTPUT_HANDLE), Number(GetStdHandle(STD_OUTPUT_HANDLE)));
  EXPECT_EQ(SystemGetStdHandle(STD_INPUT_HANDLE), Number(GetStdHandle(STD_INPUT_HANDLE)));
}
