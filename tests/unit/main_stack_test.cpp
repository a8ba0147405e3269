// The main program's stack cannot be had: the process ends at once with
// its own status and writes nothing. Each case runs in a child process.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
  EXPECT_EQ(StatusOfAChildThatMaps(1 << 20, true), 203) << "the guard cannot be protected";
  EXPECT_EQ(StatusOfAChildThatMaps(uint64_t{1} << 62, false), 203) << "no room for the stack";
}
