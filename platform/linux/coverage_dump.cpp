// The coverage build only: a process of this system ends through _exit, or
// dies of a signal it raises on itself, and neither runs the write-out of
// the coverage counts that a normal return from main would. Every such call
// is linked to these (-Wl,--wrap), which write the counts first.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

extern "C" {
void __gcov_dump();
[[noreturn]] void __real__exit(int status);
int __real_raise(int signal);
}

// Not under a file-size limit (a test sets one): a count file cut short by
// it would spoil every later merge into that file. Nor for a run that its
// test ends with a signal at a moment it cannot place (HANOI_NO_COUNTS is
// set): caught between two updates of a routine's counts, they disagree
// with each other, and the merge carries that into every later reading.
// Such a run's counts are lost; what it reaches, other runs reach too.
static void WriteCounts() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY &&
      getenv("HANOI_NO_COUNTS") == nullptr)
    __gcov_dump();
}

extern "C" [[noreturn]] void __wrap__exit(int status) {
  WriteCounts();
  __real__exit(status);
}

extern "C" int __wrap_raise(int signal) {
  WriteCounts();
  return __real_raise(signal);
}
