#include <unistd.h>

#include <cerrno>
#include <poll.h>

#include "platform/linux/last_error.h"
#include "platform/linux/wait_ready.h"
#include "platform/system_calls.h"

// One delivery of whatever is there, up to count; 0 bytes is end of input.
bool SystemReadFile(THandle handle, void *bytes, uint32_t count, uint32_t *done) {
  for (;;) {
    ssize_t n = read(handle, bytes, count);
    if (n >= 0) {
      *done = static_cast<uint32_t>(n);
      return true;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {  // GCOVR_EXCL_BR_LINE: the same number here
      WaitReady(handle, POLLIN);
    } else if (errno != EINTR) {
      SetLastErrorFromErrno(errno);
      *done = 0;
      return false;
    }
  }
}
