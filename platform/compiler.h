// What the error report and the speed of a run ask of the compiler, each
// said once, in terms that GCC and Clang both honour. Code uses these
// names, never the attributes behind them: the report must come out the
// same whatever the compiler and the optimisation level, not rest on what
// one optimiser happens to do.
//
// Two guarantees hold for all code and are the build's (CMakeLists.txt):
// every routine keeps a frame record, and no call becomes a jump, so every
// active routine has a backtrace line and each line is a return point.
#pragma once

// A real call with a frame of its own, whose return address is the point
// just after the call in its caller: for the routines that raise a run-time
// error (the error address is read from their frame) and those whose
// return point the report shows. Never inlined or cloned, and its callers
// assume nothing about what it does. Such a routine is not declared
// noreturn even when it never returns, so that its call is never the last
// instruction of its caller and the return point lies inside the caller.
#if defined(__clang__)
#define KEEPS_OWN_FRAME __attribute__((noinline, disable_tail_calls))
#else
#define KEEPS_OWN_FRAME __attribute__((noipa))
#endif

// Never inlined or cloned: one activation of the routine itself, with its
// own frame record, for every call, so that the backtrace shows each one
// under the routine's own name.
#if defined(__clang__)
#define OWN_ACTIVATION __attribute__((noinline))
#else
#define OWN_ACTIVATION __attribute__((noinline, noclone))
#endif

// Always inlined, at every optimisation level: it is part of the routine
// it is written in, so a check made in it is that routine's own (the
// error address lies there) and a frame read in it is that routine's.
#define PART_OF_CALLER __attribute__((always_inline))

// Reached about once per buffer's worth of work, or only on a failure:
// kept out of line and out of the way of the paths that call it, which
// then run straight.
#define RARELY_RUN __attribute__((cold, noinline))

// A value read afresh where a check tests it, never known from an earlier
// test of the same value: a check written once is then one test and one
// call in the program. An optimiser that knew the value on some path (an
// operation's own test just before, say) would send that path to a copy
// of the check's call, and one check would show two addresses.
template <typename T>
PART_OF_CALLER inline T ReadAfresh(const T &value) {
  return *static_cast<const volatile T *>(&value);
}

// Reads other routines' frame records, which may be anything the stack
// holds: the address checker does not judge these reads (for a fault
// during them, see runtime/dump_stack.cpp).
#define READS_ANY_FRAME __attribute__((no_sanitize("address")))

// A fact the compiler may build on: the condition always holds.
#define ASSUME(condition) \
  do {                    \
    if (!(condition)) __builtin_unreachable(); \
  } while (0)

// Whether the address checker is built in.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_CHECKED 1
#endif
#endif

// A promise the code keeps by its structure, which no input can break.
// Checked in the builds made to find faults (those without NDEBUG: Debug,
// the checked and coverage builds among them), where a broken one stops
// the run at once with a processor fault, in KeepPromise called from the
// promise's place; nothing at all in the optimised builds, whose code is
// what it would be without it.
#if defined(NDEBUG)
#define PROMISE(condition) static_cast<void>(sizeof(condition))
#else
// Out of line: the test and its fault have one place, not one in every
// routine a promise is inlined into.
__attribute__((noinline)) inline void KeepPromise(bool kept) {
  if (!kept) __builtin_trap();
}
#define PROMISE(condition) KeepPromise(condition)
#endif
