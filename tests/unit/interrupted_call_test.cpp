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

// Waits until the signal `signal` sent to `pid` is no longer pending: the
// call it interrupted has returned, and the handler runs next.
static void WaitUntilDelivered(pid_t pid, int signal) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  const unsigned long long bit = 1ull << (signal - 1);
  for (int tries = 0; tries < 10000; ++tries) {
    unsigned long long pending = bit;
    if (FILE *f = fopen(path, "r")) {
      pending = 0;
      char line[256];
      unsigned long long mask;
      while (fgets(line, sizeof line, f))
        if (sscanf(line, "SigPnd: %llx", &mask) == 1 || sscanf(line, "ShdPnd: %llx", &mask) == 1)
          pending |= mask;
      fclose(f);
    }
    if ((pending & bit) == 0) return;
    usleep(1000);
  }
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

// The writer's end of the pipe below, which the second signal's handler
// leaves non-blocking, as whoever hands a pipe over may.
static int Writer = -1;
static void InterruptTwiceThenLeaveNonBlocking(int) {
  Interruptions = Interruptions + 1;
  if (Interruptions == 2) fcntl(Writer, F_SETFL, O_NONBLOCK);
}

// More than a pipe holds, to a reader forked for it, into a pipe with room
// for one page. The first call takes that page and waits: a signal ends it
// short. The next waits without having moved a byte: a second signal ends
// it with nothing done, and leaves the pipe non-blocking, so that the call
// after finds it full and waits for the reader, and the rest is taken a
// pipe's worth at a time. Each call goes on from where the last one ended:
// the reader gets every byte once.
TEST_F(InterruptedCall, AWriteOfMoreThanAPipeHoldsGoesOnUntilEveryByteIsReadOnce) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
  static uint8_t zeros[4096] = {};
  size_t filled = 0;
  for (ssize_t n; (n = write(p[1], zeros, sizeof zeros)) > 0;) filled += static_cast<size_t>(n);
  ASSERT_EQ(read(p[0], zeros, sizeof zeros), static_cast<ssize_t>(sizeof zeros));
  filled -= sizeof zeros;
  fcntl(p[1], F_SETFL, 0);
  Writer = p[1];
  struct sigaction action = {};
  action.sa_handler = InterruptTwiceThenLeaveNonBlocking;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
  static uint8_t block[300000];
  for (size_t i = 0; i < sizeof block; ++i) block[i] = Pattern(i);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    close(p[1]);
    for (int signals = 0; signals < 2; ++signals) {
      WaitUntilAsleep(parent);  // in a blocking write
      kill(parent, SIGUSR1);
      WaitUntilDelivered(parent, SIGUSR1);
    }
    WaitUntilAsleep(parent);  // waiting for the non-blocking pipe to have room
    fcntl(p[0], F_SETFL, 0);
    ReadAndCompare(p[0], filled, sizeof block);
  }
  close(p[0]);
  uint32_t done = 0;
  EXPECT_TRUE(SystemWriteFile(p[1], block, sizeof block, &done));
  EXPECT_EQ(done, sizeof block);
  EXPECT_EQ(Interruptions, 2);
  close(p[1]);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader got other bytes";
}
