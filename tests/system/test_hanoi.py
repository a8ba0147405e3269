"""The built program over real pipes, files and a pseudo-terminal."""

import fcntl
import itertools
import os
import re
import resource
import signal
import subprocess
import tempfile
import time
import unittest

from harness import (BLOCK, CHECK_FAILURES, EMULATOR, FAILED_WRITE, HANOI, IN_EMPTY_ROOT, MAIN,
                     MAIN_STACK_SIZE, MAIN_STACK_UNAVAILABLE, MAX_FRAME_DUMP, MAX_FRAME_DUMP_FILE,
                     MOVE, NOT_A_NUMBER, PROMPT, RANGE_CHECK, START, THREE_DISCS, UNDER_WINE,
                     WINDOWS, Started, Terminal, TestCase, assert_run, moves, parse_report,
                     read_text, routine_at, run, sent_before_the_end, solution_prefix, unweave)


class Solutions(TestCase):
    def test_small_counts_over_pipes_and_files(self):
        for n in (1, 2, 3, 5, 10):
            for stdout in ("pipe", "file"):
                with self.subTest(n=n, stdout=stdout):
                    assert_run(run(data=b"%d\r\n\r\n" % n, stdout=stdout),
                               0, PROMPT + moves(n))

    def test_worked_example(self):
        for stdout in ("pipe", "file"):
            with self.subTest(stdout=stdout):
                assert_run(run(data=b"3\n\n", stdout=stdout), 0, THREE_DISCS)

    def test_input_forms(self):
        cases = [
            (b"\n\n  \t3\n\n", 3),          # blanks and empty lines first
            (b"2 3\n\n", 2),                # the rest of the line is dropped
            (b"3", 3),                      # end of input right after the number
            (b"3\n", 3),                    # end of input instead of the last line
            (b"3 x", 3),                    # end of input inside the line that is dropped
            (b"3\r", 3),                    # a lone CR ends the line
            (b"$A\n\n", 10),                # other bases count by their value
            (b"+0x4\n\n", 4),
            (b"0003\n\n", 3),
        ]
        for data, n in cases:
            with self.subTest(data=data):
                assert_run(run(data=data), 0, PROMPT + moves(n))

    def test_input_from_a_regular_file(self):
        with tempfile.NamedTemporaryFile() as f:
            f.write(b"3\r\n\r\n")
            f.flush()
            assert_run(run(stdin=f.name, stdout="file"), 0, PROMPT + moves(3))

    def test_input_shared_with_the_next_reader(self):
        # A regular file that whoever comes next reads on, as in
        # `(hanoi; head -c 20) < file`: the program takes whole reads of
        # it, up to the one that brings the end of its last line, and the
        # next reader starts right after them.
        filler = b"".join(b"<%04d>" % i for i in range(BLOCK))
        for lines in (b"3\r\n\r\n", b"3 " + b"." * BLOCK + b"\r\n\r\n"):
            data = lines + filler
            taken = -(-len(lines) // BLOCK) * BLOCK
            with self.subTest(lines=len(lines)), tempfile.TemporaryFile() as f:
                f.write(data)
                f.seek(0)
                assert_run(run(stdin=f.fileno(), stdout="file"), 0, PROMPT + moves(3))
                at = os.lseek(f.fileno(), 0, os.SEEK_CUR)
                self.assertEqual(os.read(f.fileno(), 20), data[taken:taken + 20],
                                 f"the program took {at} bytes of the file, not {taken}")

    def test_command_line_is_ignored(self):
        assert_run(run(data=b"2\n\n", args=("--help", "7")), 0, PROMPT + moves(2))

    def test_waits_for_one_more_line_on_a_pipe(self):
        started = Started()
        started.send(b"2\n")
        with self.assertRaises(subprocess.TimeoutExpired):
            started.proc.wait(timeout=0.5)
        assert_run(started.finish(b"\n"), 0, PROMPT + moves(2))


class LargeCounts(TestCase):
    def test_twenty_discs_byte_for_byte(self):
        result = run(data=b"20\n\n", stdout="file")
        assert_run(result, 0, solution_prefix(20))
        self.assertEqual(result[1].count(b"\n"), 2 ** 20 - 1)

    def test_largest_count_is_accepted(self):
        # 32767 discs: the solving begins (its first 511 lines are those for
        # 9 discs, since 32767 - 9 is even); a reader that stops ends it.
        started = Started()
        started.send(b"32767\n", close=True)
        expected = (PROMPT + moves(9))[:4000]
        started.read(len(expected))
        started.stop_reading()
        assert_run(started.finish(), FAILED_WRITE, expected)

    def test_appended_to_a_file_past_2_and_4_gib(self):
        # Offsets past 2 and 4 GiB, which a 32-bit machine needs 64-bit
        # file offsets for: the moves go after what the file holds, blocks
        # straddling each boundary. The file is sparse.
        expected = solution_prefix(10)
        for size in (2 ** 31 - 100, 2 ** 32 - 100, 5 * 2 ** 30):
            with self.subTest(size=size), tempfile.NamedTemporaryFile() as f:
                f.truncate(size)
                with open(f.name, "ab") as out:
                    assert_run(run(data=b"10\n\n", stdout=out), 0, None)
                self.assertEqual(os.path.getsize(f.name), size + len(expected))
                f.seek(size - 100)
                self.assertEqual(f.read(), bytes(100) + expected)

    @unittest.skipIf(EMULATOR, "strace would watch the emulator, not the program")
    def test_write_sizes_to_a_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "log")
            status, out, err = run("strace", b"12\n\n", stdout="file",
                                   args=("-e", "trace=write", "-e", "signal=none", "-qq",
                                         "-o", log, HANOI))
            sizes = [int(m) for m in re.findall(r"^write\(1, .*\) = (\d+)$", read_text(log), re.M)]
        assert_run((status, out, err), 0)
        self.assertEqual(sum(sizes), len(out))
        self.assertEqual(len(sizes), (len(out) + BLOCK - 1) // BLOCK)
        self.assertEqual(set(sizes[:-1]), {BLOCK})


class Reports(TestCase):
    def check(self, data, number, where, trace, stdout="pipe"):
        status, out, err = run(data=data, stdout=stdout)
        assert_run((status, out, err), number)
        got, address, backtrace, before = parse_report(out)
        self.assertEqual(got, number)
        self.assertEqual(before, PROMPT)
        self.assertEqual(routine_at(HANOI, address), where)
        self.assertEqual([routine_at(HANOI, a) for a in backtrace], trace)

    def test_errors_of_the_checks(self):
        in_main = [(b"4294967296\n", NOT_A_NUMBER), (b"12abc\n", NOT_A_NUMBER),
                   (b"-32769\n", RANGE_CHECK), (b"$FFFF\n", RANGE_CHECK),
                   (b"1" * 300 + b"\n", NOT_A_NUMBER)]  # a token keeps 255 of them
        for data, number, where, trace in (CHECK_FAILURES
                                           + [(d, n, MAIN, [START]) for d, n in in_main]):
            with self.subTest(data=data):
                self.check(data, number, where, trace)

    def test_counts_of_zero_or_less_fail_at_the_end_of_the_descent(self):
        for data in (b"-5\n", b"0\n", b""):  # empty input reads as 0
            with self.subTest(data=data):
                status, out, err = run(data=data, stdout="file")
                assert_run((status, out, err), RANGE_CHECK)
                # The report's whole blocks went out before the prompt,
                # still held in the program's own buffer, and the rest after.
                report = unweave(out)[len(PROMPT):]
                blocks = len(report) - len(report) % BLOCK
                self.assertEqual(out, report[:blocks] + PROMPT + report[blocks:])
                number, address, trace, before = parse_report(report)
                self.assertEqual((number, before), (RANGE_CHECK, b""))
                self.assertEqual(routine_at(HANOI, address), MOVE)
                self.assertEqual(len(trace), MAX_FRAME_DUMP_FILE)
                self.assertEqual(len(set(trace)), 1)  # the first recursive call's return
                self.assertEqual(routine_at(HANOI, trace[0]), MOVE)


class Console:
    """What a terminal shows of a run. On Linux a pseudo-terminal that
    passes bytes unchanged and does not echo: exactly what the program
    wrote. Under Wine the pseudo-terminal is a console to the program (file
    type 2, a console mode, code page 437): Wine hides and shows the cursor
    around each write, draws the prompt's trailing blank as a cursor move
    and echoes what is typed (a CR as CR LF); the escape sequences come out
    before the text is compared."""

    def __init__(self, prompt, escapes, echoes):
        self.prompt, self.escapes, self.echoes = prompt, escapes, echoes

    def text(self, out):
        return self.escapes.sub(b"", out)

    def echo(self, typed):
        return typed.replace(b"\r", b"\r\n") if self.echoes else b""


CONSOLE = (Console(b"input n:", re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]"), echoes=True) if WINDOWS
           else Console(PROMPT, re.compile(rb"(?!)"), echoes=False))


class Terminals(TestCase):
    def start(self):
        """The program on a terminal, showing its prompt before anything is
        typed, and then waiting for input."""
        term = Terminal()
        term.read_until(lambda o: CONSOLE.text(o) == CONSOLE.prompt)
        self.assertTrue(term.quiet_for(0.3))
        return term

    def test_session(self):
        term = self.start()
        term.send(b"3\r")
        # Each line is shown as it ends, before the Enter it then waits for.
        shown = CONSOLE.prompt + CONSOLE.echo(b"3\r") + moves(3)
        term.read_until(lambda o: CONSOLE.text(o) == shown)
        self.assertTrue(term.quiet_for(0.5))
        term.send(b"\r")
        status, out, err = term.finish()
        assert_run((status, out, err), 0)
        self.assertEqual(CONSOLE.text(out), shown + CONSOLE.echo(b"\r"))

    def test_reports_on_a_terminal(self):
        # On a terminal the backtrace stops after MAX_FRAME_DUMP frames.
        for data, number, where, trace in [(b"0\r", RANGE_CHECK, MOVE, [MOVE] * MAX_FRAME_DUMP),
                                           (b"abc\r", NOT_A_NUMBER, MAIN, [START])]:
            with self.subTest(data=data):
                term = self.start()
                term.send(data)
                status, out, err = term.finish()
                assert_run((status, out, err), number)
                got, address, backtrace, before = parse_report(CONSOLE.text(out))
                self.assertEqual((got, before), (number, CONSOLE.prompt + CONSOLE.echo(data)))
                self.assertEqual(routine_at(HANOI, address), where)
                self.assertEqual([routine_at(HANOI, a) for a in backtrace], trace)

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
        term = self.start()
        term.proc.send_signal(signal.SIGSTOP)
        time.sleep(0.2)
        term.proc.send_signal(signal.SIGCONT)
        self.assertTrue(term.quiet_for(0.2))
        term.send(b"2\r\r")
        assert_run(term.finish(), 0, PROMPT + moves(2))

    @unittest.skipIf(WINDOWS, UNDER_WINE + "an interrupt from the terminal is a Unix signal here")
    def test_interrupted_at_the_prompt(self):
        # No handler: the default action ends it at once, with no report.
        term = self.start()
        term.proc.send_signal(signal.SIGINT)
        assert_run(term.finish(), -signal.SIGINT, PROMPT)


class HostileEnvironments(TestCase):
    def test_closed_or_unreadable_standard_input(self):
        for kwargs, number in [({"close": (0,)}, 6), ({"stdin": "/"}, 1)]:
            with self.subTest(kwargs=kwargs):
                if WINDOWS and "close" in kwargs:
                    self.skipTest(UNDER_WINE + "it opens a file of its own on a closed descriptor "
                                  "0, so the program never sees a closed handle")
                status, out, err = run(**kwargs)
                assert_run((status, out, err), number)
                got, address, trace, before = parse_report(out)
                self.assertEqual((got, before), (number, PROMPT))
                self.assertEqual(routine_at(HANOI, address), "program::main()")

    def test_closed_standard_output(self):
        # Nothing can be written: a normal run ends with FAILED_WRITE for
        # its lost output, an error run with its own number.
        for data, number in [(b"3\n\n", FAILED_WRITE), (b"abc\n", NOT_A_NUMBER),
                             (b"0\n", RANGE_CHECK)]:
            with self.subTest(data=data):
                assert_run(run(data=data, close=(1,)), number, b"")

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
