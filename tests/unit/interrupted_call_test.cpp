// Reads and writes on real pipes that a signal interrupts, or that take a
// write in pieces: each call goes on and moves every byte exactly once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system_calls.h"

static volatile sig_atomic_t Interruptions;
static void Interrupt(int) { Interruptions = Interruptions + 1; }

// Bytes that differ from their neighbours, so that a piece sent twice or
// skipped shows.
static uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 7 + i / 251); }

// Waits until `pid` is asleep: the only place the parent sleeps is the
// call under test.
static void WaitUntilAsleep(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  for (int tries = 0; tries < 10000; ++tries) {
    FILE *f = fopen(path, "r");
    char state = 0;
    if (f) {
      (void)!fscanf(f, "%*d (%*[^)]) %c", &state);
      fclose(f);
    }
    if (state == 'S') return;
    usleep(1000);
  }
}

// A child that reads the pipe to its end and compares every byte with
// `skip` zeros followed by `count` bytes of the pattern: exits 0 if equal.
[[noreturn]] static void ReadAndCompare(int fd, size_t skip, size_t count) {
  size_t at = 0;
  bool same = true;
  uint8_t chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) != 0;) {
    if (n < 0) {
      if (errno == EAGAIN) usleep(100);
      else _exit(2);
      continue;
    }
    for (ssize_t i = 0; i < n; ++i, ++at)
      same = same && chunk[i] == (at < skip ? 0 : Pattern(at - skip));
  }
  _exit(same && at == skip + count ? 0 : 1);
}

class InterruptedCall : public ::testing::Test {
 protected:
  // A handler installed without SA_RESTART: a blocking call it interrupts
  // fails with EINTR instead of going on by itself.
  void SetUp() override {
    struct sigaction action = {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &was);
    Interruptions = 0;
  }
  void TearDown() override { sigaction(SIGUSR1, &was, nullptr); }
  struct sigaction was;
};

TEST_F(InterruptedCall, AReadInterruptedBySignalGoesOn) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    WaitUntilAsleep(parent);
    kill(parent, SIGUSR1);
    usleep(50000);
    (void)!write(p[1], "after", 5);
    _exit(0);
  }
  char bytes[100];
  uint32_t done = 0;
  EXPECT_TRUE(SystemReadFile(p[0], bytes, sizeof bytes, &done));
  EXPECT_EQ(Interruptions, 1);
  EXPECT_EQ(std::string(bytes, done), "after");
  waitpid(child, nullptr, 0);
  close(p[0]);
  close(p[1]);
}

// The pipe is full, so the write waits without having moved a byte when
// the signal comes.
TEST_F(InterruptedCall, AWriteInterruptedBySignalGoesOn) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
  static const uint8_t zeros[4096] = {};
  size_t filled = 0;
  for (ssize_t n; (n = write(p[1], zeros, sizeof zeros)) > 0;) filled += static_cast<size_t>(n);
  fcntl(p[1], F_SETFL, 0);
  static uint8_t block[100000];
  for (size_t i = 0; i < sizeof block; ++i) block[i] = Pattern(i);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    close(p[1]);
    WaitUntilAsleep(parent);
    kill(parent, SIGUSR1);
    usleep(50000);
    fcntl(p[0], F_SETFL, 0);
    ReadAndCompare(p[0], filled, sizeof block);
  }
  close(p[0]);
  uint32_t done = 0;
  EXPECT_TRUE(SystemWriteFile(p[1], block, sizeof block, &done));
  EXPECT_EQ(done, sizeof block);
  EXPECT_EQ(Interruptions, 1);
  close(p[1]);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader got other bytes";
}

// Left non-blocking by whoever handed it over: the write is taken a pipe's
// worth at a time, each rest carried on from where the last one ended.
TEST_F(InterruptedCall, AShortWriteOnANonBlockingPipeKeepsEveryByteOnce) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
  static uint8_t block[300000];
  for (size_t i = 0; i < sizeof block; ++i) block[i] = Pattern(i);
  const pid_t child = fork();
  if (child == 0) {
    close(p[1]);
    usleep(100000);
    ReadAndCompare(p[0], 0, sizeof block);
  }
  close(p[0]);
  uint32_t done = 0;
  EXPECT_TRUE(SystemWriteFile(p[1], block, sizeof block, &done));
  EXPECT_EQ(done, sizeof block);
  close(p[1]);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader got other bytes";
}
