"""Hostile surroundings: closed, unreadable, non-blocking and full handles,
a reader that goes away, stopping signals, resource limits, valgrind."""

import fcntl
import itertools
import os
import re
import resource
import signal
import tempfile
import time
import unittest

from harness import (EMULATOR, FAILED_WRITE, HANOI, IN_EMPTY_ROOT, MAIN_STACK_SIZE,
                     MAIN_STACK_UNAVAILABLE, NOT_A_NUMBER, PROMPT, RANGE_CHECK, READ_FAILURES,
                     UNDER_WINE, WINDOWS, Started, Terminal, TestCase, assert_run, at_the_prompt, moves,
                     parse_report, read_text, routine_at, run, sent_before_the_end)


class HostileEnvironments(TestCase):
    def test_closed_or_unreadable_standard_input(self):
        for kwargs, number in [({"close": (0,)}, READ_FAILURES["ERROR_INVALID_HANDLE"]),
                               ({"stdin": "/"}, READ_FAILURES["ERROR_INVALID_FUNCTION"])]:
            with self.subTest(kwargs=kwargs):
                if WINDOWS and "close" in kwargs:
                    self.skipTest(UNDER_WINE + "it opens a file of its own on a closed descriptor "
                                  "0, so the program never sees a closed handle")
                status, out, err = run(**kwargs)
                assert_run((status, out, err), number)
                got, address, trace, before = parse_report(out)
                self.assertEqual((got, before), (number, PROMPT))
                self.assertEqual(routine_at(HANOI, address), "program::main()")

    def run_non_blocking(self, pause, program=None, args=()):
        """A run with both pipes left non-blocking by the parent, for
        enough discs that their moves overfill the pipe: its count comes
        `pause` seconds late, and as late again, when the pipe is full and
        the program waits, its output is read, all that it must write out
        before its end, and its last line given. Answers the run and the
        output it should have written."""
        def nonblocking():
            for fd in (0, 1):
                fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)

        read, write = os.pipe()
        try:
            capacity = fcntl.fcntl(write, fcntl.F_GETPIPE_SZ)
        finally:
            os.close(read)
            os.close(write)
        n = next(n for n in itertools.count(1)
                 if sent_before_the_end(PROMPT + moves(n)) > capacity)
        expected = PROMPT + moves(n)
        started = Started(program, preexec_fn=nonblocking, args=args)
        time.sleep(pause)
        started.send(b"%d\n" % n)
        time.sleep(pause)
        started.read(sent_before_the_end(expected))
        return started.finish(b"\n"), expected

    def test_non_blocking_pipes(self):
        # The program waits for input that comes late, and for a reader
        # that is slow.
        result, expected = self.run_non_blocking(0.3)
        assert_run(result, 0, expected)

    @unittest.skipIf(EMULATOR, "strace would watch the emulator, not the program")
    def test_non_blocking_pipes_are_waited_on_not_polled(self):
        # The same, counted: each wait is one refused call and then a
        # wait for the descriptor, not refused calls over and over for the
        # second until the input, or the reader, comes.
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "log")
            result, expected = self.run_non_blocking(
                1, "strace", ("-e", "trace=read,write", "-e", "signal=none", "-qq", "-o", log,
                              HANOI))
            trace = read_text(log)
        assert_run(result, 0, expected)
        refused = {call: len(re.findall(rf"^{call}\({fd}, .* = -1 EAGAIN", trace, re.M))
                   for call, fd in (("read", 0), ("write", 1))}
        # One refusal a wait, and few waits (2 reads, 1 or 2 writes here).
        self.assertLessEqual(max(refused.values()), 5,
                             f"calls refused as would-block: {refused}; "
                             f"the trace ends {trace[-300:]!r}")

    def test_standard_output_on_a_full_device(self):
        assert_run(run(data=b"3\n\n", stdout="/dev/full"), FAILED_WRITE)

    def test_reader_that_goes_away(self):
        started = Started()
        started.send(b"25\n", close=True)
        # The moves for 25 discs begin with those for 23, 21, ... and 9.
        started.read(1000)
        started.stop_reading()
        assert_run(started.finish(), FAILED_WRITE, (PROMPT + moves(9))[:1000])

    @unittest.skipIf(WINDOWS, UNDER_WINE + "a file-size limit is a Unix resource limit, whose "
                     "signal Wine leaves at its default action; no Windows program meets one")
    def test_file_size_limit(self):
        # A limit inside the run fails a write-out and stops the moves; one
        # past all the moves fails only the final flush, and a run that
        # would have ended well ends with FAILED_WRITE. An error run keeps
        # its own number even when its report is lost. A limit one byte
        # short of the output leaves the last write's last byte unwritten:
        # a failed write as well.
        three = len(PROMPT + moves(3))
        for data, limit, status in [
                (b"3\n\n", 100, FAILED_WRITE), (b"10\n\n", 1000, FAILED_WRITE),
                (b"3\n\n", three - 1, FAILED_WRITE), (b"3\n\n", 0, FAILED_WRITE),
                (b"abc\n", 0, NOT_A_NUMBER), (b"abc\n", 5, NOT_A_NUMBER)]:
            with self.subTest(data=data, limit=limit):
                got = run(data=data, stdout="file", limits=[(resource.RLIMIT_FSIZE, limit)])
                expected = (PROMPT + moves(int(data.split()[0])) if status == FAILED_WRITE
                            else PROMPT)
                assert_run(got, status, expected[:limit])

    @unittest.skipIf(WINDOWS, UNDER_WINE + "the stack is the executable's own reserve, which "
                     "the system maps before the program starts")
    @unittest.skipIf(EMULATOR, "an address-space limit would bind the emulator, not the program")
    @unittest.skipIf(os.environ.get("HANOI_SANITIZED") == "1",
                     "the checkers' own memory needs far more address space than the limit")
    def test_no_room_for_the_stack(self):
        # The 16 MiB stack cannot be mapped: the run ends before it begins,
        # silently, with a status of its own.
        assert_run(run(data=b"3\n\n", limits=[(resource.RLIMIT_AS, 12000 * 1024)]),
                   MAIN_STACK_UNAVAILABLE, b"")

    @unittest.skipIf(WINDOWS, UNDER_WINE + "the stack is the executable's own reserve, which "
                     "the system maps before the program starts")
    @unittest.skipIf(EMULATOR, "the emulator's own stack and mappings would be read, not the "
                     "program's")
    @unittest.skipIf(os.environ.get("HANOI_SANITIZED") == "1",
                     "the checked build's stack is bigger, for the checkers' red zones")
    def test_stack_is_its_named_size_above_a_guard(self):
        # Read from the running program while it waits for its count: the
        # mapping that holds its stack pointer is the build's named size,
        # and right below it lies a guard nothing may touch.
        size = MAIN_STACK_SIZE
        started = Started()
        deadline = time.monotonic() + 5
        with open(f"/proc/{started.proc.pid}/syscall", encoding="ascii") as f:
            while (call := f.read().split())[0] == "running" and time.monotonic() < deadline:
                time.sleep(0.01)
                f.seek(0)
        self.assertNotEqual(call[0], "running", "the program never waited for its input")
        sp = int(call[-2], 16)
        regions = []
        with open(f"/proc/{started.proc.pid}/maps", encoding="ascii") as f:
            for line in f:
                span, access = line.split()[:2]
                low, high = (int(x, 16) for x in span.split("-"))
                regions.append((low, high, access))
        assert_run(started.finish(b"1\n\n"), 0, PROMPT + moves(1))
        stack = next(r for r in regions if r[0] <= sp < r[1])
        below = next((r for r in regions if r[1] == stack[0]), None)
        self.assertEqual((stack[1] - stack[0], stack[2]), (size, "rw-p"),
                         f"the stack's mapping, {(stack[1] - stack[0]) // 1024} KiB")
        self.assertIsNotNone(below, "nothing mapped right below the stack")
        self.assertEqual(below[2], "---p", "the guard below the stack")

    def test_small_stack_limit(self):
        reference = run(data=b"0\n", stdout="file")
        for kib in (1024, 256):
            with self.subTest(kib=kib):
                assert_run(run(data=b"0\n", stdout="file",
                               limits=[(resource.RLIMIT_STACK, kib * 1024)]), *reference[:2])


class Terminals(TestCase):
    @unittest.skipIf(WINDOWS, UNDER_WINE + "a terminal left non-blocking is a Unix matter")
    @unittest.skipIf(IN_EMPTY_ROOT, "the empty root's wrapper counts in the bytes the process "
                     "wrote, which tell that the write was cut")
    def test_write_taken_but_for_its_last_byte(self):
        # A non-blocking terminal with room for all but the last byte of
        # the prompt, or of the first move line: the write is cut one byte
        # short, and that byte must follow once the terminal is read.
        for what, room in [("the prompt", len(PROMPT) - 1),
                           ("a move line", len(PROMPT) + len(moves(1)) - 1)]:
            with self.subTest(cut=what):
                term = Terminal(room=room)
                term.send(b"1\r")
                # The room taken and no more: the rest waits for a reader.
                self.assertEqual(term.wait_written(room), room,
                                 f"the terminal took more than the {room} bytes it had room for")
                term.read_until(lambda o: len(o) >= term.filled + room)
                term.send(b"\r")
                status, out, err = term.finish()
                self.assertEqual(out[:term.filled], b"." * term.filled)
                assert_run((status, out[term.filled:], err), 0, PROMPT + moves(1))

    @unittest.skipIf(WINDOWS, UNDER_WINE + "stopping and continuing a process is a Unix matter")
    def test_stopped_and_continued_at_the_prompt(self):
        term = at_the_prompt(self)
        term.proc.send_signal(signal.SIGSTOP)
        time.sleep(0.2)
        term.proc.send_signal(signal.SIGCONT)
        self.assertTrue(term.quiet_for(0.2))
        term.send(b"2\r\r")
        assert_run(term.finish(), 0, PROMPT + moves(2))

    @unittest.skipIf(WINDOWS, UNDER_WINE + "an interrupt from the terminal is a Unix signal here")
    def test_interrupted_at_the_prompt(self):
        # No handler: the default action ends it at once, with no report.
        term = at_the_prompt(self)
        term.proc.send_signal(signal.SIGINT)
        assert_run(term.finish(), -signal.SIGINT, PROMPT)


@unittest.skipIf(os.environ.get("HANOI_SANITIZED") == "1",
                 "the sanitizers and valgrind cannot watch one program together")
@unittest.skipIf(EMULATOR, "valgrind cannot run a program built for another machine or system")
class UnderValgrind(TestCase):
    # Under valgrind a run takes about two seconds, and the test up to nine.
    budget = 90
    run_bound = 30
    # In a statically linked program valgrind replaces neither the C
    # library's allocator nor its string routines: it sees no heap, and the
    # C library's start-up before main (its word-wise string routines) reads
    # bytes it never set. The program's own code is watched as in any build.
    STATIC = os.environ.get("HANOI_STATIC") == "1"
    STATIC_START = ("{\n  the C library's start-up\n  Memcheck:Cond\n  ...\n"
                    "  fun:__libc_init_first\n}\n"
                    "{\n  the C library's thread set-up\n  Memcheck:Param\n"
                    "  set_robust_list(head)\n  ...\n  fun:__libc_setup_tls\n}\n")

    def test_no_memory_errors_and_no_heap(self):
        for data, number in [(b"3\n\n", 0), (b"abc\n", NOT_A_NUMBER), (b"0\n", RANGE_CHECK),
                             (b"$FFFF\n", RANGE_CHECK)]:
            with self.subTest(data=data), tempfile.TemporaryDirectory() as tmp:
                log = os.path.join(tmp, "log")
                options = ["--log-file=" + log, "--error-exitcode=99"]
                if self.STATIC:
                    with open(os.path.join(tmp, "supp"), "w") as f:
                        f.write(self.STATIC_START)
                    options.append("--suppressions=" + os.path.join(tmp, "supp"))
                got = run("valgrind", data, args=(*options, HANOI), bound=self.run_bound)
                text = read_text(log)
                self.assertIn("ERROR SUMMARY: 0 errors", text, text[-3000:])
                assert_run(got, number)
                self.assertEqual(got, run(data=data))
                # The coverage build's write-out of counts allocates.
                if os.environ.get("HANOI_COVERAGE") != "1" and not self.STATIC:
                    self.assertIn("total heap usage: 0 allocs", text)


if __name__ == "__main__":
    unittest.main()
