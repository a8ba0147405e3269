"""The error report's first address names the check that failed: mapped
to a source line with addr2line, it is the line of that check, whatever the
compiler and the build type. And a failed write's backtrace is as deep as
the recursion was when it failed."""

import bisect
import os
import re
import subprocess
import unittest

from harness import (FAULTPROG, HANOI, HANOI_INJECT, MAIN, MOVE, NM, PROMPT, START,
                     UNDER_WINE, WINDOWS, TestCase, assert_run, moves, parse_report, routine_at,
                     run)

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")
# The target's addr2line, beside its nm.
ADDR2LINE = re.sub(r"nm$", "addr2line", NM)


def line_of(path, text, after=0):
    """The number of the first line of the source file, past line `after`,
    that holds `text`."""
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if number > after and text in line:
                return number
    raise AssertionError(f"no line holding {text!r} in {path} past line {after}")


def check_after(path, text, after=0):
    """The line of the check that follows the statement holding `text`."""
    line = line_of(path, text, after)
    assert line_of(path, "IOCheck();", line) == line + 1, f"no check right after {text!r}"
    return f"{path}:{line + 1}"


def places(program, address):
    """file:line of the code at `address`, innermost first, each routine
    inlined there included."""
    out = subprocess.run([ADDR2LINE, "-i", "-e", program, "%x" % address],
                         capture_output=True, text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        path, _, number = re.sub(r" \(discriminator \d+\)$", "", line).rpartition(":")
        found.append(f"{os.path.normpath(path)}:{number}")
    return found


def has_line_tables(program):
    """Whether the program carries line tables (MinSizeRel is built
    without them): its main program's first instruction has a line."""
    names = subprocess.run([NM, "-C", "--defined-only", program], capture_output=True, text=True,
                           check=True).stdout
    start = next(int(line.split()[0], 16) for line in names.splitlines()
                 if line.endswith(" " + MAIN))
    return not places(program, start)[-1].startswith("??")


@unittest.skipIf(WINDOWS, UNDER_WINE + "addr2line does not read the line tables of the "
                 "Windows build's code")
class ErrorAddresses(TestCase):
    @classmethod
    def setUpClass(cls):
        for program in (HANOI, HANOI_INJECT, FAULTPROG):
            if not has_line_tables(program):
                raise unittest.SkipTest(f"{program} has no line tables for addr2line to read")
    def check_report(self, program, out, number, where, trace, returns=True):
        """The report's number and backtrace, and its address: a return
        point (its call is the instruction before it), or the faulting
        instruction itself."""
        got, address, backtrace, _ = parse_report(out)
        self.assertEqual(got, number)
        self.assertEqual([routine_at(program, a) for a in backtrace], trace)
        found = places(program, address - 1 if returns else address)
        self.assertTrue(any(f == where or f.endswith("/" + where) for f in found),
                        f"the report's address ${address:08X} is at {found}, not {where}")

    def test_errors_in_main_and_move(self):
        read_check = check_after("puzzle/main.cpp", "ReadInteger(Input, count);")
        main_range = f"puzzle/main.cpp:{line_of('puzzle/main.cpp', 'RangeError()')}"
        move_range = f"puzzle/move.cpp:{line_of('puzzle/move.cpp', 'RangeError();')}"
        for data, number, where, trace in [(b"abc\n", 106, read_check, [START]),
                                           (b"32768\n", 201, main_range, [START]),
                                           (b"-32768\n", 201, move_range, [MAIN, START])]:
            with self.subTest(data=data):
                status, out, err = run(data=data)
                assert_run((status, out, err), number)
                self.check_report(HANOI, out, number, where, trace)

    def test_a_fault(self):
        status, out, err = run(FAULTPROG, b"1\n")
        assert_run((status, out, err), 216)
        where = f"faultprog/fault_main.cpp:{line_of('tests/faultprog/fault_main.cpp', '*Nowhere = 1;')}"
        self.check_report(FAULTPROG, out, 216, where, [MAIN, START], returns=False)

    def test_failed_write_in_each_piece_of_a_line(self):
        # To a file the K-th write is bytes 256(K-1) to 256K of the output;
        # the operation that brings byte 256K has it written out, and its
        # check reports the failure: for each piece of a move line, of disc
        # 1's lines and the others', the first K that fails there.
        n = 12
        path = "puzzle/move.cpp"
        checks = [f"{path}:{line_of(path, f'// check {piece}:')}" for piece in range(1, 8)]
        # Both kinds of line have their operations in one place.
        operations = f"{path}:{line_of(path, '// the seven operations')}"
        stream = PROMPT + moves(n)
        lines = [m.start() for m in re.finditer(rb"Move ", stream)]
        cases = {}
        for k in range(1, len(stream) // 256):
            at = 256 * k
            start = max(s for s in lines if s <= at)
            line = stream[start:stream.index(b"\n", start) + 1]
            disc = int(line.split()[1])
            ends = [5, 5 + len(str(disc)), 11 + len(str(disc)), 12 + len(str(disc)),
                    16 + len(str(disc)), 17 + len(str(disc)), len(line)]
            piece = next(i for i, end in enumerate(ends) if at - start < end)
            cases.setdefault((disc == 1, piece), (k, disc))
        self.assertEqual(len(cases), 14, "not every piece of both kinds of line meets a write-out")
        for (leaf_line, piece), (k, disc) in sorted(cases.items()):
            with self.subTest(write=k, disc=disc, piece=piece):
                status, out, err = run(HANOI_INJECT, b"%d\n\n" % n,
                                       env={"HANOI_INJECT": f"write:{k}:fail:112"})
                assert_run((status, out, err), 101)
                self.check_report(HANOI_INJECT, out, 101, checks[piece],
                                  [MOVE] * (n - disc) + [MAIN, START])
                self.assertIn(operations, places(HANOI_INJECT, parse_report(out)[1] - 1))


def calls_to(n, line):
    """Which call of MOVE each activation above the one that writes move
    `line` (counted from 1) made, the innermost first: 1 for the first
    call, 2 for the second; with the caller's count."""
    calls = []
    count = n
    while line != 2 ** (count - 1):
        first = line < 2 ** (count - 1)
        calls.append((count, 1 if first else 2))
        line = line if first else line - 2 ** (count - 1)
        count -= 1
    return calls[::-1]


class OneAddressPerCall(TestCase):
    def test_each_call_returns_to_one_address(self):
        # A failed write deep in a run of discs of two digits and of one:
        # every activation that made MOVE's first call shows the same
        # return point, whatever its count, and so does every one that made
        # the second, each at its own place.
        n = 12
        stream = PROMPT + moves(n)
        starts = [m.start() for m in re.finditer(rb"Move ", stream)]
        for k in range(1, len(stream) // 256):
            line = bisect.bisect_right(starts, 256 * k)  # the move that holds byte 256K
            calls = calls_to(n, line)
            if {(count >= 10, call) for count, call in calls} == {(a, b) for a in (True, False)
                                                                  for b in (1, 2)}:
                break
        else:
            self.fail("no write-out lies where the backtrace holds both calls of both kinds")
        status, out, err = run(HANOI_INJECT, b"%d\n\n" % n,
                               env={"HANOI_INJECT": f"write:{k}:fail:112"})
        assert_run((status, out, err), 101)
        _, _, backtrace, _ = parse_report(out)
        self.assertEqual([routine_at(HANOI_INJECT, a) for a in backtrace],
                         [MOVE] * len(calls) + [MAIN, START])
        returns = {1: set(), 2: set()}
        for address, (count, call) in zip(backtrace, calls):
            returns[call].add(address)
        shown = {call: " ".join(f"${a:08X}" for a in sorted(found))
                 for call, found in returns.items()}
        self.assertEqual(len(returns[1]), 1, f"the first call returns to {shown[1]}")
        self.assertEqual(len(returns[2]), 1, f"the second call returns to {shown[2]}")
        self.assertNotEqual(returns[1], returns[2])
        if WINDOWS or not has_line_tables(HANOI_INJECT):
            return
        path = "puzzle/move.cpp"
        for call, tag in ((1, "// first call"), (2, "// second call")):
            where = f"{path}:{line_of(path, tag)}"
            found = places(HANOI_INJECT, next(iter(returns[call])) - 1)
            self.assertTrue(any(f.endswith(where) for f in found),
                            f"the return point of the {tag[3:]} is at {found}, not {where}")


if __name__ == "__main__":
    unittest.main()
