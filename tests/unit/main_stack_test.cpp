// The main program's stack cannot be had: the process ends at once with
// its own status and writes nothing. Each case runs in a child process.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/linux/main_stack.h"

// The unit tests are linked with mprotect() going through here
// (-Wl,--wrap=mprotect), so that a test can make it fail, which no real
// fresh mapping does.
static bool MprotectFails;

extern "C" int __real_mprotect(void *address, size_t length, int protection);
extern "C" int __wrap_mprotect(void *address, size_t length, int protection) {
  if (MprotectFails) {
    errno = ENOMEM;
    return -1;
  }
  return __real_mprotect(address, length, protection);
}

// The status the child ended with, or -1 if it did not end through exit.
static int StatusOfAChildThatMaps(uint64_t size, bool protectionFails) {
  const pid_t child = fork();
  if (child == 0) {
    MprotectFails = protectionFails;
    MapMainStack(size);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MainStack, WithoutItsStackOrItsGuardTheProcessEndsWith203) {
  EXPECT_EQ(StatusOfAChildThatMaps(1 << 20, false), 0) << "a stack and its guard";
  EXPECT_EQ(StatusOfAChildThatMaps(1 << 20, true), MainStackUnavailableStatus)
      << "the guard cannot be protected";
  EXPECT_EQ(StatusOfAChildThatMaps(uint64_t{1} << 62, false), MainStackUnavailableStatus)
      << "no room for the stack";
}

// The stack as the system keeps it (/proc/self/maps): the named size
// readable and writable right below the top. Below it the guard, which
// nothing may touch: a write to either end of it is a fault. (Under
// qemu-arm the emulated map leaves inaccessible pages out, so the guard
// is shown by touching it.)
TEST(MainStack, TheStackIsItsNamedSizeAboveAGuardNothingMayTouch) {
  const uint64_t size = HANOI_MAIN_STACK_SIZE;
  const uintptr_t top = reinterpret_cast<uintptr_t>(MapMainStack(size));
  uintptr_t low = 0, high = 0;
  char access[5] = "";
  FILE *maps = fopen("/proc/self/maps", "r");
  ASSERT_NE(maps, nullptr);
  char line[512];
  while (fgets(line, sizeof line, maps)) {
    uintptr_t from, to;
    char what[5];
    if (sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &from, &to, what) != 3) continue;
    if (from < top && top <= to) {  // (a mapping just above may be merged in)
      low = from;
      high = to;
      memcpy(access, what, sizeof access);
    }
  }
  fclose(maps);
  EXPECT_EQ(top - low, size) << "the readable and writable stack below its top, "
                             << std::hex << low << "-" << high;
  EXPECT_STREQ(access, "rw-p");
  EXPECT_EQ(MainStackGuardHigh, top - size) << "the guard right below the stack";
  EXPECT_EQ(MainStackGuardHigh - MainStackGuardLow, MainStackGuardSize);
  for (const uintptr_t at : {MainStackGuardLow, MainStackGuardHigh - 1}) {
    EXPECT_EXIT(
        {
          signal(SIGSEGV, SIG_DFL);
          *reinterpret_cast<volatile char *>(at) = 1;
        },
        testing::KilledBySignal(SIGSEGV), "")
        << "a write at " << std::hex << at;
  }
  munmap(reinterpret_cast<void *>(MainStackGuardLow), top - MainStackGuardLow);
}
