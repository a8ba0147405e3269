// The coverage build only: a process of this system ends through _exit, or
// dies of a signal it raises on itself, and neither runs the write-out of
// the coverage counts that a normal return from main would. Every such call
// is linked to these (-Wl,--wrap), which write the counts first.
#include <sys/resource.h>

#include <csignal>

extern "C" {
void __gcov_dump();
[[noreturn]] void __real__exit(int status);
int __real_raise(int signal);
}

// Not under a file-size limit (a test sets one): a count file cut short by
// it would spoil every later merge into that file. Such a run's counts are
// lost; what it reaches, other runs reach too.
static void WriteCounts() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY) __gcov_dump();
}

extern "C" [[noreturn]] void __wrap__exit(int status) {
  WriteCounts();
  __real__exit(status);
}

extern "C" int __wrap_raise(int signal) {
  WriteCounts();
  return __real_raise(signal);
}
