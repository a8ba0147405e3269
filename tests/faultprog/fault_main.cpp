// A program on the run-time that raises a real processor fault of the kind
// named by the number on its standard input, to show what the fault filter
// makes of it.
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cfenv>
#endif

#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/program.h"
#include "textio/input.h"
#include "textio/output.h"

// An instruction this machine does not define. Each test's comment names
// the machines' folders (platform/linux/machine/FOLDER/) it stands for.
#if defined(__x86_64__)  // x86_64
#define UNDEFINED_INSTRUCTION "ud2"
#elif defined(__aarch64__) || defined(__arm__)  // aarch64, arm
#define UNDEFINED_INSTRUCTION "udf #0"
#elif defined(__riscv)  // riscv64
#define UNDEFINED_INSTRUCTION "unimp"
#elif defined(__powerpc64__)  // ppc64le
#define UNDEFINED_INSTRUCTION ".long 0"
#elif defined(__s390x__)  // s390x
#define UNDEFINED_INSTRUCTION ".short 0"
#else
#error "no undefined instruction named for this machine"
#endif

namespace program {

// Read through volatile objects, so that the compiler cannot see the
// fault coming and remove or rewrite it.
static int *volatile Nowhere = nullptr;
static volatile int Zero = 0, Seven = 7;
static volatile int Sink;

// Each faulting routine makes this call before and after its fault, so
// that its frame record is surely in place at the fault (a frameless leaf
// would have none, and the compiler may move the set-up around a lone call).
KEEPS_OWN_FRAME static void Call() { Sink = 0; }

KEEPS_OWN_FRAME static void NullWrite() {
  Call();
  *Nowhere = 1;
  Call();
}

// Where the machine does not trap it, the quotient is written out.
KEEPS_OWN_FRAME static void DivideByZero() {
  Call();
  const int dividend = Seven, divisor = Zero;
  const int quotient = dividend / divisor;
  Sink = quotient;
  Call();
  WriteInteger(Output, quotient);
}

// The same with 64-bit operands, which a 32-bit machine divides in its
// library, apart from 32-bit ones.
static volatile long long WideSeven = 7, WideZero = 0, WideSink;
KEEPS_OWN_FRAME static void DivideWideByZero() {
  Call();
  const long long dividend = WideSeven, divisor = WideZero;
  const long long quotient = dividend / divisor;
  WideSink = quotient;
  Call();
  WriteInteger(Output, static_cast<int32_t>(quotient));
}

KEEPS_OWN_FRAME static void Recurse(int depth) {
  volatile char room[64];
  room[0] = static_cast<char>(depth);
  if (Zero == 0) Recurse(depth + 1);
  Sink = room[0];
}

KEEPS_OWN_FRAME static void IllegalInstruction() {
  Call();
  asm volatile(UNDEFINED_INSTRUCTION);
  Call();
}

// An address above every frame that cannot be read.
static void *const Unreadable = reinterpret_cast<void *>(uintptr_t{1} << (8 * sizeof(void *) - 1));

#if defined(__linux__)
// Breaks the chain so that the walk from this routine's frame writes one
// line, the return into its caller, and then meets an address that cannot
// be read: this frame's link, or with a back chain (where that line is
// read through the caller's frame) the caller's link.
PART_OF_CALLER inline void BreakChainAfterOneLine() {
  char *frame = static_cast<char *>(ThisRoutinesFrame());
  if (MachineFrames.ReturnInCaller) frame = *reinterpret_cast<char **>(frame + MachineFrames.CallerAt);
  *reinterpret_cast<void *volatile *>(frame + MachineFrames.CallerAt) = Unreadable;
}
#else
// A frame record begins with the caller's record. (On Windows the frame
// pointer of a frame this small also points at the saved one, which the
// unwinder then restores as the caller's frame register.)
PART_OF_CALLER inline void BreakChainAfterOneLine() {
  *static_cast<void *volatile *>(__builtin_frame_address(0)) = Unreadable;
}
#endif

// Breaks the chain, then raises an error: the backtrace ends after one
// line.
KEEPS_OWN_FRAME static void BrokenChain() {
  BreakChainAfterOneLine();
  RangeError();
  Sink = 0;
}

#if defined(__linux__)
// The same broken record, then a processor fault: the fault's own report
// walks into the broken record, and that second fault, inside the handling
// of the first, must end the walk, not the process.
KEEPS_OWN_FRAME static void BrokenChainThenFault() {
  BreakChainAfterOneLine();
  Call();
  *Nowhere = 1;
  Call();
}

// Reads a shared mapping of a file that has since shrunk to nothing: the
// page behind it no longer exists (a bus error, not a bad address).
KEEPS_OWN_FRAME static void ReadPastTruncatedFile() {
  const int fd = memfd_create("faultprog", 0);
  if (fd < 0 || ftruncate(fd, 4096) != 0) return;
  volatile char *page = static_cast<volatile char *>(
      mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  if (page == MAP_FAILED || ftruncate(fd, 0) != 0) return;
  Call();
  Sink = page[0];
  Call();
}

static volatile double One = 1.0, ZeroPoint = 0.0, Huge = 1e300, Tiny = 1e-300, Quotient;

// One floating-point operation with its trap enabled, where the machine
// has such traps: 0 divides by zero, 1 overflows, 2 underflows, 3 is
// invalid (0 / 0). Where it has none the run goes on and writes 0 (1: the
// trap was enabled, yet did not fire).
KEEPS_OWN_FRAME static void FloatTrap(int which) {
  static const int Traps[] = {FE_DIVBYZERO, FE_OVERFLOW, FE_UNDERFLOW, FE_INVALID};
  const bool traps = feenableexcept(Traps[which]) != -1;
  Call();
  switch (which) {
    case 0: Quotient = One / ZeroPoint; break;
    case 1: Quotient = Huge * Huge; break;
    case 2: Quotient = Tiny * Tiny; break;
    default: Quotient = ZeroPoint / ZeroPoint; break;
  }
  Call();
  WriteInteger(Output, traps);
}
#endif

OWN_ACTIVATION void main() {
  RuntimeInit();
  int32_t kind;
  ReadInteger(Input, kind);
  IOCheck();
  switch (kind) {
    case 1: NullWrite(); break;
    case 2: DivideByZero(); break;
    case 3: Recurse(0); break;
    case 4: IllegalInstruction(); break;
    case 5: BrokenChain(); break;
#if defined(__linux__)
    case 6: ReadPastTruncatedFile(); break;
    case 7: case 8: case 9: case 10: FloatTrap(kind - 7); break;
    case 11: BrokenChainThenFault(); break;
#endif
    case 12: DivideWideByZero(); break;
    default: break;
  }
  // Returns: the start-up then ends the run normally.
}

}  // namespace program
