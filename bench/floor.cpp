// The least a run can cost: the same writes the program makes for a count
// to a file or pipe (blocks of the stream's buffer size, then the rest), of
// bytes already in memory, with nothing computed between them.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "textio/textrec.h"  // its block and the status of a failed write only: no code

static uint64_t Digits(uint64_t k) {
  uint64_t d = 1;
  while (k >= 10) k /= 10, ++d;
  return d;
}

// The prompt, then 2^(n-k) lines "Move k from X to Y" + CR LF for each disc k.
static uint64_t OutputBytes(int n) {
  uint64_t total = 9;
  for (int k = 1; k <= n; ++k) total += (uint64_t{1} << (n - k)) * (19 + Digits(k));
  return total;
}

static char Block[TextBufferSize];

static void WriteAll(const char *p, size_t count) {
  while (count > 0) {
    const ssize_t n = write(1, p, count);
    if (n <= 0) _exit(FailedWriteResult);
    p += n;
    count -= static_cast<size_t>(n);
  }
}

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  for (char &c : Block) c = 'x';
  const uint64_t total = OutputBytes(atoi(argv[1]));
  for (uint64_t i = 0; i < total / TextBufferSize; ++i) WriteAll(Block, TextBufferSize);
  WriteAll(Block, total % TextBufferSize);
  return 0;
}
