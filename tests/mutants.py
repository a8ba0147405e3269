#!/usr/bin/env python3
"""Puts one fault at a time into the core, rebuilds, and runs the suite
against it: a mutant that no test kills shows a behaviour no test guards.
Run by hand, not by the test run (each mutant costs a build and a suite):

    python3 tests/mutants.py BUILD [NAME...]

BUILD is a configured build folder with the tests (HANOI_TESTS=ON) of the
source tree this script is in; NAME picks mutants by the start of their
name. Every source is put back as it was, even when the run is stopped; a
copy of the tree leaves the working one free meanwhile. Prints one line per mutant: killed or SURVIVED."""

import os
import signal
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# name, file, text, what it becomes (the text must occur once in the file).
MUTANTS = [
    ("walk-self", "runtime/dump_stack.cpp", "<= reinterpret_cast<uintptr_t>(frame)",
     "< reinterpret_cast<uintptr_t>(frame)"),
    ("fill-exact", "textio/write_buffer.cpp", "while (count > free)", "while (count >= free)"),
    ("short-write-rest", "platform/linux/write_file.cpp", "      p += n;\n", ""),
    ("short-write-last-byte", "platform/linux/write_file.cpp", "if (left == 0) return true;",
     "if (left <= 1) return true;"),
    ("short-write-first-call", "platform/linux/write_file.cpp",
     "if (n == static_cast<ssize_t>(count)) return true;",
     "if (n >= static_cast<ssize_t>(count) - 1) return true;"),
    ("nodefer", "platform/linux/set_unhandled_exception_filter.cpp", "SA_ONSTACK | SA_NODEFER", "SA_ONSTACK"),
    ("check-after-read", "puzzle/main.cpp", "ReadInteger(Input, count);\n  IOCheck();",
     "ReadInteger(Input, count);"),
    ("check-after-line-end", "puzzle/move.cpp", "IOCheck();  // check 7:", "//"),
    ("room-check", "textio/output.h", "TextBufferSize - count;", "TextBufferSize - count + 1;"),
    ("read-eintr", "platform/linux/read_file.cpp", "} else if (errno != EINTR) {", "} else {"),
    ("write-eintr", "platform/linux/write_file.cpp", "} else if (errno != EINTR) {", "} else {"),
    ("guard-unchecked", "platform/linux/main_stack.cpp",
     "mprotect(base, MainStackGuardSize, PROT_NONE) != 0",
     "(mprotect(base, MainStackGuardSize, PROT_NONE), false)"),
    ("page-1201", "textio/write_out.cpp", "case 1201: ", ""),
    ("page-12000", "textio/write_out.cpp", "case 12000: ", ""),
    ("integer-overflow", "platform/linux/set_unhandled_exception_filter.cpp",
     "case FPE_INTOVF: return STATUS_INTEGER_OVERFLOW;", "case FPE_INTOVF: return STATUS_ACCESS_VIOLATION;"),
    ("guard-top", "platform/linux/set_unhandled_exception_filter.cpp", "at < MainStackGuardHigh", "at <= MainStackGuardHigh"),
    ("filter-returns", "platform/linux/set_unhandled_exception_filter.cpp",
     "  // Nobody took it: let the fault happen again under the default action.\n  TakeDefaultAction(signal);\n",
     ""),
    ("end-flushes-closed", "runtime/do_exit.cpp", "if (t.Mode == fmOutput) Flush(t);", "Flush(t);"),
    ("error-run-keeps-number", "runtime/do_exit.cpp", "if (InOutRes != 0 && ExitCode == 0)",
     "if (InOutRes != 0)"),
    ("read-end-no-flush", "textio/read_end.cpp", "if (t.FlushEachStatement)",
     "if (false && t.FlushEachStatement)"),
    ("token-254", "textio/read_numeric.cpp", "token.Length < 255", "token.Length < 254"),
    ("device-errors", "textio/input.h", "error <= 31", "error < 31"),
    ("hex-width", "runtime/address_text.cpp", "value > 0xFFFFFFFFu", "value >= 0xFFFFFFFFu"),
    ("last-zero", "textio/parse_integer.cpp", "while (end - p >= 2 && *p == '0')",
     "while (end - p >= 1 && *p == '0')"),
    ("directory-read", "platform/linux/last_error.cpp",
     "    case EISDIR: LastError = ERROR_INVALID_FUNCTION; break;\n", ""),
    ("check-keeps-number", "runtime/io_check_failed.cpp", "  InOutRes = 0;  // or the report itself would be silenced\n",
     ""),
    ("broken-pipe-read", "textio/file_read_func.cpp", "if (error != ERROR_BROKEN_PIPE)", "if (true)"),
    ("other-handle", "platform/linux/std_handle.cpp", "default: return -1;", "default: return 0;"),
    ("zero-write-retried", "platform/linux/write_file.cpp", "if (n == 0) {", "if (n == 0 && false) {"),
    ("line-end-length", "textio/output.h", "if (ending.Length == 2 && Fits(t, 2)", "if (Fits(t, 2)"),
    ("empty-write", "platform/linux/write_file.cpp", "  if (count == 0) return true;\n", ""),
    ("alt-stack", "platform/linux/set_unhandled_exception_filter.cpp", "SA_SIGINFO | SA_ONSTACK |", "SA_SIGINFO |"),
    ("walk-limit", "runtime/dump_stack.cpp", "count >= MaxFrameDumpFile",
     "count > MaxFrameDumpFile"),
    ("marker-blank", "textio/input.h", "b <= 0x20 && b != EndOfInputMarker", "b <= 0x20"),
    ("overlong-count", "textio/write_out.cpp", "if (written < static_cast<uint32_t>(count) &&",
     "if (written != static_cast<uint32_t>(count) &&"),
    ("whole-line-any-two", "textio/whole_line.cpp", "memcmp(&t.LineEnding, &CrLf, sizeof CrLf) == 0",
     "t.LineEnding.Length == 2"),
    ("line-end-cut", "textio/output.h", "ending.Length == 2 &&", "ending.Length >= 2 &&"),
    ("end-drops-stderr", "runtime/do_exit.cpp", "  FlushIfOutput(StdErr);\n", ""),
]


def run(build, name, path, text, becomes):
    full = os.path.join(ROOT, path)
    with open(full, encoding="utf-8") as f:
        original = f.read()
    if original.count(text) != 1:
        return f"NOT APPLIED (the text occurs {original.count(text)} times)"
    try:
        with open(full, "w", encoding="utf-8") as f:
            f.write(original.replace(text, becomes))
        built = subprocess.run(["cmake", "--build", build, "-j2"], capture_output=True)
        if built.returncode != 0:
            return "killed by the build"
        # A suite that spins is killed by ctest's limit, and counts as a kill.
        suite = subprocess.run(["ctest", "--test-dir", build, "--timeout", "300", "-E", "^cost\\."],
                               capture_output=True, text=True)
        if suite.returncode == 0:
            return "SURVIVED"
        # The summary's list of failed tests (a skipped one is listed apart).
        summary = suite.stdout.partition("The following tests FAILED:")[2]
        failed = [line.split(" - ")[1].split(" (")[0] for line in summary.splitlines()
                  if " - " in line and "(" in line and line.strip()[0].isdigit()]
        return "killed by " + ", ".join(failed)
    finally:
        with open(full, "w", encoding="utf-8") as f:
            f.write(original)


def main():
    # Stopped from outside: the source is still put back.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    build, names = sys.argv[1], sys.argv[2:]
    for name, path, text, becomes in MUTANTS:
        if names and not any(name.startswith(n) for n in names):
            continue
        print(f"{name} ({path}): {run(build, name, path, text, becomes)}", flush=True)
    # Back to the sources as they are.
    subprocess.run(["cmake", "--build", build, "-j2"], capture_output=True, check=True)


if __name__ == "__main__":
    main()
