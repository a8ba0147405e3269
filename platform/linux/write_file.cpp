#include <unistd.h>

#include <cerrno>
#include <poll.h>

#include "platform/compiler.h"
#include "platform/linux/linux_calls.h"

// The rest of a write whose first call (answer `n`) did not take it all:
// a short write is carried on; an error stops it, and so does a call that
// moves nothing, since the next one would be no different.
RARELY_RUN static bool FinishWrite(THandle handle, const void *bytes, uint32_t count, ssize_t n,
                                   uint32_t *done) {
  const char *p = static_cast<const char *>(bytes);
  uint32_t left = count;
  for (;;) {
    if (n == 0) {
      SetLastErrorNumber(ERROR_WRITE_FAULT);
      break;
    }
    if (n > 0) {
      p += n;
      left -= static_cast<uint32_t>(n);
      if (left == 0) return true;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {  // GCOVR_EXCL_BR_LINE: the same number here
      WaitReady(handle, POLLOUT);
    } else if (errno != EINTR) {
      SetLastErrorFromErrno(errno);
      break;
    }
    n = write(handle, p, left);
  }
  *done = 0;
  return false;
}

// Writes every byte or fails, in which case nothing counts as written.
// Nearly always the first call takes it all, so that case runs straight;
// it is a cost on every block a run writes.
bool LinuxWriteFile(THandle handle, const void *bytes, uint32_t count, uint32_t *done) {
  *done = count;
  if (count == 0) return true;
  const ssize_t n = write(handle, bytes, count);
  if (n == static_cast<ssize_t>(count)) return true;
  return FinishWrite(handle, bytes, count, n, done);
}
