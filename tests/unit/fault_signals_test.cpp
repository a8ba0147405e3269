// The Linux fault signals: what each signal and code becomes, and a filter
// that does not take its fault.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include "platform/linux/main_stack.h"
#include "runtime/runtime_fault_filter.h"

static int FilterCalls;
static uint32_t FilteredStatus;
static void Record(const FaultRecord *fault) {
  ++FilterCalls;
  FilteredStatus = fault->Status;
}

// Every code of every fault signal, with the status it becomes and that
// status's run-time error number. Each is queued to this thread with its
// code, as the system delivers an instruction's fault (a process may do
// so to itself only): the installed handler takes it, and the recording
// filter returns, which leaves the signal at its default action. The guard
// region is placed here, since no main stack is mapped in this process.
TEST(FaultSignals, EveryCodeToItsStatusAndNumber) {
  const uintptr_t low = 0x10000, high = 0x20000;
  const uintptr_t wasLow = MainStackGuardLow, wasHigh = MainStackGuardHigh;
  MainStackGuardLow = low;
  MainStackGuardHigh = high;
  const struct {
    int signal, code;
    uintptr_t address;
    uint32_t status;
    int32_t number;
  } cases[] = {
      {SIGFPE, FPE_INTDIV, 0, STATUS_INTEGER_DIVIDE_BY_ZERO, DivisionByZeroError},
      {SIGFPE, FPE_INTOVF, 0, STATUS_INTEGER_OVERFLOW, IntegerOverflowError},
      {SIGFPE, FPE_FLTDIV, 0, STATUS_FLOAT_DIVIDE_BY_ZERO, DivisionByZeroError},
      {SIGFPE, FPE_FLTOVF, 0, STATUS_FLOAT_OVERFLOW, FloatOverflowError},
      {SIGFPE, FPE_FLTUND, 0, STATUS_FLOAT_UNDERFLOW, FloatUnderflowError},
      {SIGFPE, FPE_FLTRES, 0, STATUS_FLOAT_INEXACT_RESULT, InvalidFloatOperationError},
      {SIGFPE, FPE_FLTINV, 0, STATUS_FLOAT_INVALID_OPERATION, InvalidFloatOperationError},
      {SIGFPE, FPE_FLTSUB, 0, STATUS_ARRAY_BOUNDS_EXCEEDED, RangeCheckError},
      // A code of no kind named here.
      {SIGFPE, FPE_FLTUNK, 0, STATUS_FLOAT_INVALID_OPERATION, InvalidFloatOperationError},
      {SIGILL, ILL_ILLOPC, 0, STATUS_ILLEGAL_INSTRUCTION, AccessViolationError},
      {SIGILL, ILL_ILLTRP, 0, STATUS_ILLEGAL_INSTRUCTION, AccessViolationError},
      {SIGILL, ILL_PRVOPC, 0, STATUS_PRIVILEGED_INSTRUCTION, PrivilegedInstructionError},
      {SIGSEGV, SEGV_MAPERR, 0, STATUS_ACCESS_VIOLATION, AccessViolationError},
      {SIGSEGV, SEGV_ACCERR, low - 1, STATUS_ACCESS_VIOLATION, AccessViolationError},
      {SIGSEGV, SEGV_ACCERR, low, STATUS_STACK_OVERFLOW, StackOverflowError},
      {SIGSEGV, SEGV_ACCERR, high - 1, STATUS_STACK_OVERFLOW, StackOverflowError},
      {SIGSEGV, SEGV_ACCERR, high, STATUS_ACCESS_VIOLATION, AccessViolationError},
      // Only SIGSEGV is an overflow.
      {SIGBUS, BUS_ADRERR, low, STATUS_ACCESS_VIOLATION, AccessViolationError},
  };
  for (const auto &c : cases) {
    siginfo_t info = {};
    info.si_signo = c.signal;
    info.si_code = c.code;
    info.si_addr = reinterpret_cast<void *>(c.address);
    FilterCalls = 0;
    FilteredStatus = 0;
    SystemPlatform.SetUnhandledExceptionFilter(Record);
    ASSERT_EQ(syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), c.signal, &info), 0);
    SystemPlatform.SetUnhandledExceptionFilter(nullptr);
    EXPECT_EQ(FilterCalls, 1) << c.signal << " " << c.code;
    EXPECT_EQ(FilteredStatus, c.status) << c.signal << " " << c.code << " " << std::hex << c.address;
    EXPECT_EQ(FaultNumber(FilteredStatus), c.number) << c.signal << " " << c.code;
  }
  MainStackGuardLow = wasLow;
  MainStackGuardHigh = wasHigh;
}

// A filter that returns has not taken the fault: the signal's default
// action is put back and the instruction runs again. This one makes the
// page writable first, so that the second try succeeds.
static char *volatile Page;
static void OpenThePage(const FaultRecord *fault) {
  ++FilterCalls;
  FilteredStatus = fault->Status;
  mprotect(Page, 4096, PROT_READ | PROT_WRITE);
}

TEST(FaultSignals, AFilterThatReturnsLeavesTheSignalToItsDefaultAction) {
  Page = static_cast<char *>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(Page, MAP_FAILED);
  FilterCalls = 0;
  SystemPlatform.SetUnhandledExceptionFilter(OpenThePage);
  *static_cast<volatile char *>(Page) = 5;
  struct sigaction after;
  sigaction(SIGSEGV, nullptr, &after);
  SystemPlatform.SetUnhandledExceptionFilter(nullptr);
  EXPECT_EQ(FilterCalls, 1);
  EXPECT_EQ(FilteredStatus, STATUS_ACCESS_VIOLATION);
  EXPECT_EQ(Page[0], 5);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
  munmap(Page, 4096);
}
