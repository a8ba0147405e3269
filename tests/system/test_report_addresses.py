"""The error report's first address names the check that failed: mapped
to a source line with addr2line, it is the line of that check, whatever the
compiler and the build type. And a failed write's backtrace is as deep as
the recursion was when it failed."""

import bisect
import functools
import itertools
import os
import re
import subprocess
import unittest

from harness import (ACCESS_VIOLATION, BLOCK, CHECK_FAILURES, FAILED_WRITE, FAULTPROG, HANOI,
                     HANOI_INJECT, MAIN, MOVE, NM, NOT_A_NUMBER, PROMPT, RANGE_CHECK, START,
                     UNDER_WINE, WINDOWS, TestCase, assert_run, discs, line_ends, line_pieces,
                     moves, parse_report, routine_at, run)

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


@functools.lru_cache(maxsize=None)
def has_line_tables(program):
    """Whether the program carries line tables (MinSizeRel is built
    without them): its main program's first instruction has a line."""
    names = subprocess.run([NM, "-C", "--defined-only", program], capture_output=True, text=True,
                           check=True).stdout
    start = next(int(line.split()[0], 16) for line in names.splitlines()
                 if line.endswith(" " + MAIN))
    return not places(program, start)[-1].startswith("??")


def skip_without_line_tables(test, program):
    """Skips the rest of `test`, a subTest (the checks before it stand),
    where addr2line cannot read the program's line tables."""
    if WINDOWS:
        test.skipTest(UNDER_WINE + "addr2line does not read the line tables of the "
                      "Windows build's code")
    if not has_line_tables(program):
        test.skipTest(f"{program} has no line tables for addr2line to read")


def pieces_at(n):
    """For each write-out to a file, K from 1 on, in the run for n discs,
    the move line that holds byte BLOCK * K, whose operation has that
    write-out made: (K, the line's number counted from 1, its disc, which
    of its seven pieces (line_pieces) holds the byte, 0 to 6; and that
    piece's bytes from there on, which the stream still holds when the
    write-out fails)."""
    stream = PROMPT + moves(n)
    line_discs, ends = discs(n), line_ends(n)
    starts = [len(PROMPT)] + ends[:-1]
    for k in range(1, len(stream) // BLOCK):
        at = BLOCK * k
        number = bisect.bisect_right(starts, at)
        start, disc = starts[number - 1], line_discs[number - 1]
        piece_ends = list(itertools.accumulate(line_pieces(disc)))
        piece = next(i for i, end in enumerate(piece_ends) if at - start < end)
        yield k, number, disc, piece, stream[at:start + piece_ends[piece]]


def first_write_outs(kind, kinds):
    """The fewest discs whose run to a file meets a write-out in each piece
    of each of `kinds` kinds of move line, kind(disc) telling a line's
    kind; and for each (kind, piece), the first write-out there: its K,
    line number, disc and the bytes it leaves held."""
    for n in range(1, 25):
        firsts = {}
        for k, line, disc, piece, held in pieces_at(n):
            firsts.setdefault((kind(disc), piece), (k, line, disc, held))
        if len(firsts) == kinds * len(line_pieces(1)):
            return n, firsts
    raise AssertionError("no count of discs meets a write-out in every piece of each kind of line")


class ErrorAddresses(TestCase):
    def check_report(self, program, out, number, where, trace, returns=True, also=None):
        """The report's number and backtrace, and where its line tables can
        be read, its address's source line `where` (and `also`, another
        line the code there comes from): a return point (its call is the
        instruction before it), or the faulting instruction itself."""
        got, address, backtrace, _ = parse_report(out)
        self.assertEqual(got, number)
        self.assertEqual([routine_at(program, a) for a in backtrace], trace)
        with self.subTest("source line"):
            skip_without_line_tables(self, program)
            found = places(program, address - 1 if returns else address)
            self.assertTrue(any(f == where or f.endswith("/" + where) for f in found),
                            f"the report's address ${address:08X} is at {found}, not {where}")
            if also:
                self.assertIn(also, found)

    def test_errors_in_main_and_move(self):
        checks = {
            (MAIN, NOT_A_NUMBER): check_after("puzzle/main.cpp", "ReadInteger(Input, count);"),
            (MAIN, RANGE_CHECK): f"puzzle/main.cpp:{line_of('puzzle/main.cpp', 'RangeError()')}",
            (MOVE, RANGE_CHECK): f"puzzle/move.cpp:{line_of('puzzle/move.cpp', 'RangeError();')}",
        }
        for data, number, routine, trace in CHECK_FAILURES:
            with self.subTest(data=data):
                status, out, err = run(data=data)
                assert_run((status, out, err), number)
                self.check_report(HANOI, out, number, checks[routine, number], trace)

    def test_a_fault(self):
        status, out, err = run(FAULTPROG, b"1\n")
        assert_run((status, out, err), ACCESS_VIOLATION)
        where = f"faultprog/fault_main.cpp:{line_of('tests/faultprog/fault_main.cpp', '*Nowhere = 1;')}"
        self.check_report(FAULTPROG, out, ACCESS_VIOLATION, where, [MAIN, START], returns=False)

    def test_failed_write_in_each_piece_of_a_line(self):
        # To a file the K-th write is bytes BLOCK*(K-1) to BLOCK*K of the
        # output; the operation that brings byte BLOCK*K has it written
        # out, and its check reports the failure: for each piece of a move
        # line, of disc 1's lines and the others', the first K that fails
        # there.
        n, cases = first_write_outs(lambda disc: disc == 1, 2)
        path = "puzzle/move.cpp"
        checks = [f"{path}:{line_of(path, f'// check {piece}:')}" for piece in range(1, 8)]
        # Both kinds of line have their operations in one place.
        operations = f"{path}:{line_of(path, '// the seven operations')}"
        for (leaf_line, piece), (k, _, disc, _) in sorted(cases.items()):
            with self.subTest(write=k, disc=disc, piece=piece):
                status, out, err = run(HANOI_INJECT, b"%d\n\n" % n,
                                       env={"HANOI_INJECT": f"write:{k}:fail:112"})
                assert_run((status, out, err), FAILED_WRITE)
                self.check_report(HANOI_INJECT, out, FAILED_WRITE, checks[piece],
                                  [MOVE] * (n - disc) + [MAIN, START], also=operations)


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


def shown(addresses):
    return " ".join(f"${a:08X}" for a in sorted(addresses))


class OneAddressPerCall(TestCase):
    """Each check and each call of the algorithm is one place in the code,
    and so one address in the program, whichever path reaches it: the
    optimiser must not have copied any of them."""

    def assert_one_each(self, found, what):
        """`found` maps each place to the set of addresses reports showed
        for it: one address each, no two places at one address."""
        for place, addresses in sorted(found.items()):
            self.assertEqual(len(addresses), 1, f"{what} {place} is at {shown(addresses)}")
        owners = {}
        for place, addresses in found.items():
            for address in addresses:
                owners.setdefault(address, []).append(place)
        shared = {a: places for a, places in owners.items() if len(places) > 1}
        self.assertFalse(shared, f"{what}s share addresses: {shared}")

    def assert_at_lines(self, found, where):
        """Where the program's line tables can be read: each place's
        address is the return point of a call on the line where(place),
        "path:line"."""
        skip_without_line_tables(self, HANOI_INJECT)
        for place, addresses in sorted(found.items()):
            line = where(place)
            got = places(HANOI_INJECT, next(iter(addresses)) - 1)
            self.assertTrue(any(f.endswith(line) for f in got),
                            f"the return point of {place} is at {got}, not {line}")

    def test_each_check_and_call_of_move_has_one_address(self):
        # A failed write-out in every piece of three kinds of line: disc
        # 1's and another one-digit disc's, which go in whole and come
        # back to the operations only where they meet a block's end, and
        # a two-digit disc's, made one operation at a time: as many discs
        # as give two-digit lines enough for a block's end in each piece.
        n, firsts = first_write_outs(
            lambda disc: "disc 1" if disc == 1 else "one digit" if disc < 10 else "two digits", 3)
        stream = PROMPT + moves(n)
        checks, calls = {}, {1: set(), 2: set()}
        for (kind, piece), (k, line, _, held) in sorted(firsts.items()):
            status, out, err = run(HANOI_INJECT, b"%d\n\n" % n,
                                   env={"HANOI_INJECT": f"write:{k}:fail:112"})
            # The blocks before the failed one, then the report; what the
            # stream still held of the failed operation goes out at the
            # end, after the report's whole blocks and before its rest.
            assert_run((status, out, err), FAILED_WRITE)
            before = stream[:BLOCK * (k - 1)]
            self.assertEqual(out[:len(before)], before)
            tail = out[len(before):]
            blocks = (len(tail) - len(held)) // BLOCK * BLOCK
            self.assertEqual(tail[blocks:blocks + len(held)], held,
                             f"what the stream held of write {k}, in piece {piece + 1} of move "
                             f"{line}, after the report's {blocks} bytes")
            number, address, backtrace, rest = parse_report(tail[:blocks] + tail[blocks + len(held):])
            self.assertEqual((number, rest), (FAILED_WRITE, b""))
            made = calls_to(n, line)
            self.assertEqual([routine_at(HANOI_INJECT, a) for a in backtrace],
                             [MOVE] * len(made) + [MAIN, START],
                             f"the backtrace of write {k}, in piece {piece + 1} of move {line}")
            checks.setdefault(piece + 1, set()).add(address)
            for address, (count, call) in zip(backtrace, made):
                calls[call].add(address)
        self.assert_one_each(checks, "check")
        self.assert_one_each(calls, "call")
        with self.subTest("source lines"):
            path = "puzzle/move.cpp"
            self.assert_at_lines(checks, lambda piece: f"{path}:{line_of(path, f'// check {piece}:')}")
            tags = {1: "// first call", 2: "// second call"}
            self.assert_at_lines(calls, lambda call: f"{path}:{line_of(path, tags[call])}")

    def test_each_check_of_main_has_one_address(self):
        # Each of the main program's checks after a read, and its range
        # check, reached by more than one path where it has them: a token
        # that does not convert, and a read that fails at once or after a
        # refill.
        blanks = b" " * (BLOCK + 5)
        cases = [
            ("ReadInteger(Input, count);", b"abc\n", "", NOT_A_NUMBER),
            ("ReadInteger(Input, count);", b"3", "read:1:fail:1117", 1117),
            ("ReadInteger(Input, count);", blanks + b"3\n", "read:2:fail:1117", 1117),
            ("RangeError()", b"32768\n", "", RANGE_CHECK),
            ("RangeError()", b"-32769\n", "", RANGE_CHECK),
            ("// the rest of the number's line", b"3 ", "read:2:fail:1117", 1117),
            ("// the rest of the number's line", b"3" + blanks, "read:3:fail:1117", 1117),
            ("// one more line", b"3\n", "read:2:fail:1117", 1117),
            ("// one more line", b"3\n" + blanks, "read:3:fail:1117", 1117),
        ]
        checks = {}
        for statement, data, inject, number in cases:
            status, out, err = run(HANOI_INJECT, data, env={"HANOI_INJECT": inject})
            assert_run((status, out, err), number & 0xFF)  # the system keeps the low 8 bits
            got, address, backtrace, _ = parse_report(out)
            self.assertEqual((got, [routine_at(HANOI_INJECT, a) for a in backtrace]),
                             (number, [START]), f"input {data[:12]!r}, {inject or 'nothing injected'}")
            checks.setdefault(statement, set()).add(address)
        self.assert_one_each(checks, "the check after")
        with self.subTest("source lines"):
            path = "puzzle/main.cpp"
            self.assert_at_lines(checks, lambda s: f"{path}:{line_of(path, s)}" if s == "RangeError()"
                                 else check_after(path, s))


if __name__ == "__main__":
    unittest.main()
