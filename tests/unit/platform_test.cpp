#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/linux/last_error.h"
#include "platform/system_calls.h"
#include "textio/output.h"

// The unit tests are linked with every call of write() going through here
// (-Wl,--wrap=write), so that a test can make it answer 0: a write that
// moves nothing, which no real file here can be made to give on demand.
static int ZeroAnswersLeft;

extern "C" ssize_t __real_write(int fd, const void *bytes, size_t count);
extern "C" ssize_t __wrap_write(int fd, const void *bytes, size_t count) {
  if (ZeroAnswersLeft > 0 && count > 0) {
    --ZeroAnswersLeft;
    return 0;
  }
  return __real_write(fd, bytes, count);
}

// Failures a test can cause, each through the table's own calls on a real
// descriptor: the number GetLastError then answers.
TEST(Platform, PlatformErrorNumbersOfRealFailingCalls) {
  const auto wasPipe = signal(SIGPIPE, SIG_IGN), wasFileSize = signal(SIGXFSZ, SIG_IGN);
  char bytes[100] = {};
  uint32_t done;
  // Each answers the number (0: the call succeeded) and closes fd. A
  // failed call leaves a count of zero, whatever the count held before.
  const auto writeFails = [&](int fd) {
    done = 1;
    const bool ok = SystemWriteFile(fd, bytes, sizeof bytes, &done);
    close(fd);
    EXPECT_TRUE(ok || done == 0) << "a failed write left a count of " << done;
    return ok ? 0u : SystemGetLastError();
  };
  const auto readFails = [&](int fd, uint32_t count = sizeof bytes) {
    done = 1;
    const bool ok = SystemReadFile(fd, bytes, count, &done);
    close(fd);
    EXPECT_TRUE(ok || done == 0) << "a failed read left a count of " << done;
    return ok ? 0u : SystemGetLastError();
  };
  int p[2];

  const int closed = dup(2);
  close(closed);
  EXPECT_EQ(writeFails(closed), ERROR_INVALID_HANDLE) << "a closed descriptor";
  ASSERT_EQ(pipe(p), 0);
  close(p[0]);
  EXPECT_EQ(writeFails(p[1]), ERROR_BROKEN_PIPE) << "a pipe without a reader";
  EXPECT_EQ(writeFails(open("/dev/full", O_WRONLY)), ERROR_DISK_FULL) << "a full device";
  // A file-size limit inside the write: the bytes below it are taken and
  // the rest cannot be, down to a rest of the last byte alone.
  for (const rlim_t limit : {rlim_t{10}, rlim_t{sizeof bytes - 1}}) {
    struct rlimit was;
    getrlimit(RLIMIT_FSIZE, &was);
    struct rlimit small = was;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    char name[] = "/tmp/hanoi-limit-XXXXXX";
    const int file = mkstemp(name);
    unlink(name);
    EXPECT_EQ(writeFails(file), ERROR_DISK_FULL) << "past a file-size limit of " << limit;
    setrlimit(RLIMIT_FSIZE, &was);
  }
  EXPECT_EQ(readFails(open("/", O_RDONLY)), ERROR_INVALID_FUNCTION) << "a directory";
  EXPECT_EQ(readFails(eventfd(0, 0), 4), ERROR_INVALID_PARAMETER) << "a counter read in too few bytes";
  {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master) | unlockpt(master), 0);
    close(open(ptsname(master), O_RDWR | O_NOCTTY));
    EXPECT_EQ(readFails(master), ERROR_IO_DEVICE) << "a terminal whose other side is gone";
  }
  {
    int s[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, s), 0);
    ASSERT_EQ(::write(s[0], "x", 1), 1);
    close(s[1]);  // with the byte unread
    EXPECT_EQ(readFails(s[0]), ERROR_BROKEN_PIPE) << "a connection reset by its peer";
  }
  signal(SIGPIPE, wasPipe);
  signal(SIGXFSZ, wasFileSize);
}

// The rest of the mapping, for failures no test here can cause.
TEST(Platform, ErrnoToPlatformErrorNumbers) {
  const struct {
    int error;
    uint32_t number;
  } cases[] = {{EACCES, 5}, {EPERM, 5}, {EDQUOT, 112}, {ENOMEM, 31}, {ENXIO, 31}};
  for (const auto &c : cases) {
    SetLastErrorFromErrno(c.error);
    EXPECT_EQ(SystemGetLastError(), c.number) << c.error;
  }
}

TEST(Platform, FileTypesOfRealHandles) {
  int p[2], s[2];
  ASSERT_EQ(pipe(p), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, s), 0);
  const int null = open("/dev/null", O_RDWR);
  const int dir = open("/", O_RDONLY);
  char name[] = "/tmp/hanoi-type-XXXXXX";
  const int file = mkstemp(name);
  unlink(name);
  // Past 4 GiB, as sparse as it is big: a disk file on every machine.
  char bigName[] = "/tmp/hanoi-type-XXXXXX";
  const int big = mkstemp(bigName);
  unlink(bigName);
  ASSERT_EQ(ftruncate64(big, off64_t{5} << 30), 0);
  EXPECT_EQ(SystemGetFileType(p[0]), FILE_TYPE_PIPE);
  EXPECT_EQ(SystemGetFileType(s[0]), FILE_TYPE_PIPE);
  EXPECT_EQ(SystemGetFileType(null), FILE_TYPE_CHAR);
  EXPECT_EQ(SystemGetFileType(file), FILE_TYPE_DISK);
  EXPECT_EQ(SystemGetFileType(big), FILE_TYPE_DISK);
  EXPECT_EQ(SystemGetFileType(dir), FILE_TYPE_DISK);
  EXPECT_EQ(SystemGetFileType(999), FILE_TYPE_UNKNOWN);
  uint32_t mode;
  EXPECT_FALSE(SystemGetConsoleMode(file, &mode));
  EXPECT_FALSE(SystemGetConsoleMode(null, &mode));
  for (int fd : {p[0], p[1], s[0], s[1], null, dir, file, big}) close(fd);
}

// A failed call leaves a count of zero, whatever the count held before.
TEST(Platform, AFailedCallLeavesACountOfZero) {
  char bytes[10] = {};
  uint32_t done = 10;
  EXPECT_FALSE(SystemWriteFile(999, bytes, sizeof bytes, &done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SystemGetLastError(), ERROR_INVALID_HANDLE);
  done = 10;
  EXPECT_FALSE(SystemReadFile(999, bytes, sizeof bytes, &done));
  EXPECT_EQ(done, 0u);
}

// A regular file delivers all a read asks for: the stream's whole buffer,
// not a byte less, so that whoever reads the same file next starts where
// the program's blocks ended.
TEST(Platform, AReadOfARegularFileTakesTheWholeCount) {
  char name[] = "/tmp/hanoi-read-XXXXXX";
  const int file = mkstemp(name);
  unlink(name);
  static char bytes[TextBufferSize + 107];
  ASSERT_EQ(::write(file, bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
  ASSERT_EQ(lseek(file, 0, SEEK_SET), 0);
  uint32_t done = 0;
  EXPECT_TRUE(SystemReadFile(file, bytes, TextBufferSize, &done));
  EXPECT_EQ(done, static_cast<uint32_t>(TextBufferSize));
  EXPECT_EQ(lseek(file, 0, SEEK_CUR), TextBufferSize) << "where the next reader starts";
  EXPECT_TRUE(SystemReadFile(file, bytes, TextBufferSize, &done));
  EXPECT_EQ(done, 107u);
  close(file);
}

// Asking again would get 0 again: the write fails at once with a number of
// its own, which the run-time takes as it takes any failed write. (Bounded,
// so that a write that kept asking would fail this test, not hang it.)
TEST(Platform, AWriteThatMovesNothingFailsWithItsOwnNumber) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  uint32_t done = 1;
  ZeroAnswersLeft = 1000;
  const bool ok = Platform.WriteFile(p[1], "abc", 3, &done);
  const int asked = 1000 - ZeroAnswersLeft;
  EXPECT_FALSE(ok);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Platform.GetLastError(), ERROR_WRITE_FAULT);

  TextRec t;
  OpenStdIO(t, fmOutput, p[1]);
  InOutRes = 0;
  WriteString(t, "Move 1 from A to B");
  ZeroAnswersLeft = 1000;
  FileWriteFunc(t);
  EXPECT_EQ(1000 - ZeroAnswersLeft, 1);
  ZeroAnswersLeft = 0;
  EXPECT_EQ(InOutRes, FailedWriteResult);
  EXPECT_EQ(t.BufferPos, 0);
  InOutRes = 0;
  close(p[0]);
  close(p[1]);
}

TEST(Platform, StandardHandlesAreTheFirstThreeDescriptors) {
  EXPECT_EQ(SystemGetStdHandle(STD_INPUT_HANDLE), 0);
  EXPECT_EQ(SystemGetStdHandle(STD_OUTPUT_HANDLE), 1);
  EXPECT_EQ(SystemGetStdHandle(STD_ERROR_HANDLE), 2);
  EXPECT_EQ(SystemGetStdHandle(-13), -1);
}

// Nothing to write: nothing is asked of the system (on a descriptor that
// is not open, a call would fail), and all of it is done.
TEST(Platform, AWriteOfNothingSucceedsWithoutACall) {
  uint32_t done = 1;
  EXPECT_TRUE(SystemWriteFile(999, "x", 0, &done));
  EXPECT_EQ(done, 0u);
}
