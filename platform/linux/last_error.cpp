#include <cerrno>

#include "platform/linux/last_error.h"
#include "platform/system_calls.h"

// errno as the number the platform's calls answer (platform/platform.h):
// what the system they are shaped on answers for the same failure.
static uint32_t LastError;

void SetLastErrorFromErrno(int error) {
  switch (error) {
    case EBADF: LastError = ERROR_INVALID_HANDLE; break;
    case EACCES:
    case EPERM: LastError = ERROR_ACCESS_DENIED; break;
    case EPIPE:
    case ECONNRESET: LastError = ERROR_BROKEN_PIPE; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: LastError = ERROR_DISK_FULL; break;
    case EIO: LastError = ERROR_IO_DEVICE; break;
    case EISDIR: LastError = ERROR_INVALID_FUNCTION; break;
    case EINVAL: LastError = ERROR_INVALID_PARAMETER; break;
    default: LastError = ERROR_GEN_FAILURE; break;
  }
}

void SetLastErrorNumber(uint32_t number) { LastError = number; }

uint32_t SystemGetLastError() { return LastError; }
