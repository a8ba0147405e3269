// The run-time's numbers that the system tests and the documentation test
// read, as one line of JSON in this file's object code. Nothing runs it:
// the build reads the line out of the object (numbers_json.cmake), so a
// build for another machine or system needs no emulator for it, and the
// numbers are the ones the build's headers give.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/linux/main_stack.h"  // its status is in every system's documentation
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/runtime_fault_filter.h"
#include "runtime/report.h"
#include "textio/input.h"
#include "textio/textrec.h"

namespace {

struct Named {
  const char *Name;
  int64_t Value;
};

#define NAMED(name) Named{#name, name}

// Sizes and limits; the main program's stack is the build's
// (HANOI_MAIN_STACK_SIZE, set in CMakeLists.txt).
constexpr Named Limits[] = {NAMED(TextBufferSize), NAMED(MaxFrameDump), NAMED(MaxFrameDumpFile),
                            Named{"MainStackSize", HANOI_MAIN_STACK_SIZE}};

// Every status the run-time itself ends a run with, but a normal run's 0:
// each layer's list of them (platform/exit_status.h), walked whole.
#define NAMED_STATUS(type, name, value) NAMED(name),
constexpr Named Statuses[] = {TEXTIO_STATUSES(NAMED_STATUS) RANGE_STATUSES(NAMED_STATUS)
                                  FAULT_STATUSES(NAMED_STATUS) MAIN_STACK_STATUSES(NAMED_STATUS)};

// A failed read ends the run with the system's error number, as the
// pending result has it: each named system error, as that number.
#define READ_FAILURE(name) Named{#name, InOutResOf(name)}
constexpr Named ReadFailures[] = {
    READ_FAILURE(ERROR_INVALID_FUNCTION), READ_FAILURE(ERROR_ACCESS_DENIED),
    READ_FAILURE(ERROR_INVALID_HANDLE),   READ_FAILURE(ERROR_WRITE_FAULT),
    READ_FAILURE(ERROR_GEN_FAILURE),      READ_FAILURE(ERROR_INVALID_PARAMETER),
    READ_FAILURE(ERROR_DISK_FULL),        READ_FAILURE(ERROR_IO_DEVICE)};

// Room for the line, and zeros after it, which end it in the object. A
// line that outgrows it writes past the array, which stops the compile.
constexpr size_t Room = 2048;

struct Text {
  std::array<char, Room> Chars{};
  size_t Length = 0;

  constexpr void Add(const char *s) {
    while (*s != 0) Chars[Length++] = *s++;
  }
  constexpr void Add(int64_t value) {
    char digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Chars[Length++] = digits[--count];
  }
  template <size_t n>
  constexpr void AddObject(const char *key, const Named (&entries)[n]) {
    Add("\"");
    Add(key);
    Add("\": {");
    for (size_t i = 0; i < n; ++i) {
      Add(i == 0 ? "\"" : ", \"");
      Add(entries[i].Name);
      Add("\": ");
      Add(entries[i].Value);
    }
    Add("}");
  }
};

constexpr std::array<char, Room> Compose() {
  Text text;
  text.Add("HANOI_NUMBERS:{");
  text.AddObject("limits", Limits);
  text.Add(", ");
  text.AddObject("statuses", Statuses);
  text.Add(", ");
  text.AddObject("read_failures", ReadFailures);
  text.Add("}");
  return text.Chars;
}

}  // namespace

// Kept in the object: a definition other objects could use.
extern constexpr std::array<char, Room> NumbersJson = Compose();
