#include <unistd.h>

#include <cerrno>
#include <poll.h>

#include "platform/compiler.h"
#include "platform/linux/last_error.h"
#include "platform/linux/wait_ready.h"
#include "platform/system_calls.h"

// What a write asked for, for the rare rest of it.
struct WriteRequest {
  THandle Handle;
  const char *Bytes;
  uint32_t Count;
  uint32_t *Done;
};

// The rest of a write whose first call (answer `n`) did not take it all:
// a short write is carried on; an error stops it, and so does a call that
// moves nothing, since the next one would be no different.
RARELY_RUN static bool FinishWrite(const WriteRequest &request, ssize_t n) {
  const char *p = request.Bytes;
  uint32_t left = request.Count;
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
      WaitReady(request.Handle, POLLOUT);
    } else if (errno != EINTR) {
      SetLastErrorFromErrno(errno);
      break;
    }
    n = write(request.Handle, p, left);
  }
  *request.Done = 0;
  return false;
}

// Writes every byte or fails, in which case nothing counts as written.
// Nearly always the first call takes it all, so that case runs straight,
// with nothing but the request held across the call: it comes once a
// block.
bool SystemWriteFile(THandle handle, const void *bytes, uint32_t count, uint32_t *done) {
  *done = count;
  if (count == 0) return true;
  const WriteRequest request = {handle, static_cast<const char *>(bytes), count, done};
  const ssize_t n = write(handle, bytes, count);
  if (n == static_cast<ssize_t>(count)) return true;
  return FinishWrite(request, n);
}
