"""Runs the built programs over real pipes, files and pseudo-terminals, and
reads their error reports."""

import bisect
import functools
import itertools
import json
import os
import pty
import re
import resource
import select
import shlex
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unittest

# What the program writes first, before it reads the count.
PROMPT = b"input n: "
# The whole session for three discs, written out by hand: the program's
# output for the input 3, the README's example session, and the packaged
# program's output are each held to it.
THREE_DISCS = (PROMPT
               + b"Move 1 from A to B\r\n"
               b"Move 2 from A to C\r\n"
               b"Move 1 from B to C\r\n"
               b"Move 3 from A to B\r\n"
               b"Move 1 from C to A\r\n"
               b"Move 2 from C to B\r\n"
               b"Move 1 from A to B\r\n")

# The run-time's numbers, each named once in its headers: the build reads
# them from the compiled headers into a JSON file (tests/numbers_json.cpp).
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NUMBERS_FILE = os.environ.get("HANOI_NUMBERS") or os.path.join(SOURCE_ROOT, "build", "tests",
                                                               "numbers.json")
with open(NUMBERS_FILE, encoding="ascii") as _numbers:
    NUMBERS = json.load(_numbers)
# A stream's buffer: the size of each output block and of each read.
BLOCK = NUMBERS["limits"]["TextBufferSize"]
# The most frame lines a report's backtrace has: on a terminal, elsewhere.
MAX_FRAME_DUMP = NUMBERS["limits"]["MaxFrameDump"]
MAX_FRAME_DUMP_FILE = NUMBERS["limits"]["MaxFrameDumpFile"]
# The main program's stack, mapped at start above a guard.
MAIN_STACK_SIZE = NUMBERS["limits"]["MainStackSize"]
# The statuses, each the number of a run-time error; a failed read's is
# the system's error number.
STATUSES = NUMBERS["statuses"]
FAILED_WRITE = STATUSES["FailedWriteResult"]
NOT_A_NUMBER = STATUSES["NotANumberResult"]
RANGE_CHECK = STATUSES["RangeCheckError"]
DIVISION_BY_ZERO = STATUSES["DivisionByZeroError"]
STACK_OVERFLOW = STATUSES["StackOverflowError"]
FLOAT_OVERFLOW = STATUSES["FloatOverflowError"]
FLOAT_UNDERFLOW = STATUSES["FloatUnderflowError"]
INVALID_FLOAT_OPERATION = STATUSES["InvalidFloatOperationError"]
ACCESS_VIOLATION = STATUSES["AccessViolationError"]
MAIN_STACK_UNAVAILABLE = STATUSES["MainStackUnavailableStatus"]
READ_FAILURES = NUMBERS["read_failures"]

HANOI = os.environ.get("HANOI") or os.path.join(SOURCE_ROOT, "build", "hanoi")
HANOI_INJECT = (os.environ.get("HANOI_INJECT_PROGRAM")
                or os.path.join(SOURCE_ROOT, "build", "tests", "hanoi_inject"))
FAULTPROG = os.environ.get("FAULTPROG") or os.path.join(SOURCE_ROOT, "build", "tests", "faultprog")

# A build for another machine or system: its programs run under the
# target's emulator (qemu-user for the other Linux machines, Wine for
# Windows), and their symbols are read with the target's nm.
EMULATOR = shlex.split(os.environ.get("HANOI_EMULATOR", ""))
NM = os.environ.get("HANOI_NM") or "nm"
MACHINE = os.environ.get("HANOI_MACHINE") or os.uname().machine
WINDOWS = os.environ.get("HANOI_SYSTEM") == "Windows"
UNDER_WINE = "the program runs under Wine: "
# Started through tests/empty_root/run, which prepares the root before it
# becomes the program: what its helpers wrote counts in the process's own
# written bytes (/proc/PID/io).
IN_EMPTY_ROOT = bool(EMULATOR) and EMULATOR[0].endswith("empty_root/run")

# The routines a backtrace names: the main program, MOVE, and the start-up
# routine that enters the main program (on Linux, on its own stack).
MAIN = "program::main()"
MOVE = "program::MOVE(short, char, char, char)"
START = os.environ.get("HANOI_START") or "SwitchStackAndRun(void*, void (*)(), void (*)(), void (*)())"

# An input that each of the program's own checks fails, with its report:
# (input, status, the routine whose check fails, the backtrace's routines).
# A count that does not convert and one out of range fail in the main
# program; -32768 at MOVE's first decrement, as it has no predecessor.
CHECK_FAILURES = [
    (b"abc\n", NOT_A_NUMBER, MAIN, [START]),
    (b"32768\n", RANGE_CHECK, MAIN, [START]),
    (b"-32768\n", RANGE_CHECK, MOVE, [MAIN, START]),
]

# How long the programs may take, in seconds. Every run and every wait on a
# program has a bound, every test a budget for all of its own, and the
# suite one for all of its tests: a program that hangs or spins, or never
# writes what a test waits for, fails that test within them, killed, with
# what it had done, and the next test goes on.
# Measured on 2 cores: a run ends in a hundredth of a second or so, in up
# to a few tenths in the checked and coverage builds, under an emulator or
# with twenty discs, and in about two under valgrind; a test takes at most
# about five seconds, a suite fifteen (thirty under qemu); the valgrind
# test and the sweep set figures of their own. A loaded machine is several
# times slower. Under an emulator every figure is stretched by SLOWER.
SLOWER = 4 if EMULATOR else 1
RUN_BOUND = 5
TEST_BUDGET = 20
SUITE_BUDGET = 120
# The output of a run that the harness keeps: far above any run's here
# (twenty megabytes at most), far below the machine's memory. Past it the
# harness stops reading a pipe, which leaves a program that writes on and
# on blocked until its bound, and keeps only the end of a file.
OUTPUT_CAP = 64 << 20

_suite_end = time.monotonic() + SUITE_BUDGET * SLOWER
_test_end = None
_test_budget = None
_running = set()  # the programs started in this test and not yet waited for


class _Bound:
    """Where a wait ends: after its own seconds (stretched), or sooner,
    when the test's or the suite's budget is spent; `what` names which."""

    def __init__(self, seconds):
        now = time.monotonic()
        ends = [(now + seconds * SLOWER, f"its bound of {seconds * SLOWER:g} s"),
                (_suite_end, f"the suite's budget of {SUITE_BUDGET * SLOWER:g} s")]
        if _test_end is not None:
            ends.append((_test_end, f"the test's budget of {_test_budget:g} s"))
        self.end, self.what = min(ends)

    def left(self):
        return max(0.0, self.end - time.monotonic())


def _may_start():
    """Fails at once if the test's or the suite's budget is spent."""
    bound = _Bound(float("inf"))
    if bound.left() == 0:
        raise AssertionError(f"not started: {bound.what} is spent")


class TestCase(unittest.TestCase):
    """A test of the built programs: with all its runs and waits, it ends
    within `budget` seconds (stretched under an emulator) and leaves none
    of its programs running."""

    budget = TEST_BUDGET

    def run(self, result=None):
        global _test_end, _test_budget
        _test_budget = self.budget * SLOWER
        _test_end = time.monotonic() + _test_budget
        try:
            return super().run(result)
        finally:
            _test_end = _test_budget = None
            while _running:
                _kill(_running.pop())


def _start(args, **kwargs):
    """Starts a program in a process group of its own, so that a bound
    kills all it started too (under Wine, the Windows process and its
    helpers)."""
    proc = subprocess.Popen(args, process_group=0, **kwargs)
    _running.add(proc)
    return proc


def _kill(proc):
    """Kills a program and all in its group, and reaps it. (Once reaped,
    its number may be another's: then it is left alone.)"""
    if proc.returncode is None:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        pass
    _running.discard(proc)


def _wait(proc, bound):
    """The exit status, or None when the program outlives the bound."""
    try:
        status = proc.wait(timeout=bound.left())
    except subprocess.TimeoutExpired:
        return None
    _running.discard(proc)
    return status


def move_line(disc, source, target):
    """One move line, as the program writes it: the one place the tests
    spell it (but the three-disc session above, held to it by hand)."""
    return f"Move {disc} from {source} to {target}\r\n".encode()


# The line's words, in order, around its three slots (the disc, the source
# peg, the target peg): the first is what a line begins with, the last its
# line end.
LINE_WORDS = move_line("\0", "\0", "\0").split(b"\0")


def line_pieces(disc):
    """The lengths of the seven pieces of a move line of `disc`, in the
    order the program writes them: a word, the disc, a word, the source
    peg, a word, the target peg, the line end."""
    first, after_disc, after_source, end = map(len, LINE_WORDS)
    return [first, len(str(disc)), after_disc, 1, after_source, 1, end]


def moves(n, a="A", b="B", c="C"):
    """The move lines for n discs, built independently of the program."""
    if n < 1:
        return b""
    return moves(n - 1, a, c, b) + move_line(n, a, b) + moves(n - 1, c, b, a)


def discs(n):
    """The discs of the move lines for n discs, in order."""
    return [(line & -line).bit_length() for line in range(1, 2 ** n)]


def line_ends(n):
    """Where each move line of the output for n discs ends, the prompt
    counted: the offset right past its line end."""
    return list(itertools.accumulate((sum(line_pieces(disc)) for disc in discs(n)),
                                     initial=len(PROMPT)))[1:]


def sent_before_the_end(output):
    """How many bytes of `output` a run to a file or pipe must have written
    out before it ends: its whole blocks, but for a last one that it holds
    until its end (a block goes out only when a byte must go into it)."""
    return max(0, len(output) - 1) // BLOCK * BLOCK


@functools.lru_cache(maxsize=None)
def _block(n, a, b, c):
    return moves(n, a, b, c)


def solution_prefix(n, length=None):
    """The first `length` bytes (all of them if None) of the output for n
    discs, the prompt first, built from cached lower levels so that tens
    of megabytes take a moment."""
    left = float("inf") if length is None else length
    parts = [PROMPT[:length]]
    left -= len(parts[0])

    def walk(n, a, b, c):
        nonlocal left
        if left <= 0:
            return
        if n <= 12:
            part = _block(n, a, b, c)
            part = part if left >= len(part) else part[:left]
            parts.append(part)
            left -= len(part)
            return
        walk(n - 1, a, c, b)
        part = move_line(n, a, b)
        part = part if left >= len(part) else part[:left]
        parts.append(part)
        left -= len(part)
        walk(n - 1, c, b, a)

    walk(n, "A", "B", "C")
    return b"".join(parts)


def command(program, *args):
    """The command line that runs a built program on this machine."""
    return [*EMULATOR, program, *args]


# Under Wine, a run once ended with status 1 and nothing on either output:
# the fault program's first run in one CI run, never repeated here in over
# a thousand runs since (fresh prefixes and a loaded machine among them).
# No run of these tests ends so by itself: status 1 would be a report of
# error 1, which is never injected, and the report would be written. Wine
# ends a process just so when it gives up on it (a fault inside the
# unhandled-exception filter, for one). Such a run is run once more, and
# said so on standard error: a fault that repeats still fails the test.
WINE_GAVE_UP = (1, b"", b"")


def run(program=None, data=b"", stdout="pipe", stdin="pipe", limits=(), args=(), close=(), env=None,
        bound=RUN_BOUND, keep=()):
    """Runs a program (once more if Wine gave up on it). stdout is 'pipe',
    'file', a path to open or an open file (left open); stdin is 'pipe'
    (fed with data and closed), a path to open or an open descriptor (left
    open). limits are (resource, value) pairs; close lists descriptors to
    close first; env adds to the environment; bound is the
    seconds it may take (see RUN_BOUND); keep lists descriptors beyond the
    standard ones that the program inherits.
    Answers (exit status, standard output bytes, standard error bytes)."""
    result = _run_once(program, data, stdout, stdin, limits, args, close, env, bound, keep)
    if WINDOWS and EMULATOR and result == WINE_GAVE_UP:
        print(f"harness: Wine ended a run of {program} with status 1 and no output; "
              f"running it again", file=sys.stderr)
        result = _run_once(program, data, stdout, stdin, limits, args, close, env, bound, keep)
    return result


def _run_once(program, data, stdout, stdin, limits, args, close, env, bound, keep):
    def prepare():
        for which, value in limits:
            resource.setrlimit(which, (value, value))
        for fd in close:
            os.close(fd)

    started = Started(program, stdout=stdout, stdin=stdin, env=env, preexec_fn=prepare, args=args,
                      keep=keep)
    return started.finish(data, bound=bound)


class Tail(bytes):
    """The end of an output too long to keep, and the whole one's length."""

    def __new__(cls, end, length):
        tail = super().__new__(cls, end)
        tail.length = length
        return tail


def describe_run(result):
    """What a run (status, standard output, standard error) did: its
    status (None: it had not ended), its standard error (where Wine and
    the Wine wrapper say what went wrong) and the last bytes of its
    standard output (where a report would be)."""
    status, out, err = result
    shown = ("not captured" if out is None
             else f"{getattr(out, 'length', len(out))} bytes, ending {out[-400:]!r}")
    ended = "none: it had not ended" if status is None else status
    return f"status {ended}\nstandard error: {err[-2000:]!r}\nstandard output: {shown}"


def _stop(proc):
    """Kills a program that is still running (after a moment for one that
    is ending); answers its status if it ended by itself, None if it had
    to be killed."""
    try:
        status = proc.wait(timeout=0.1)
    except subprocess.TimeoutExpired:
        _kill(proc)
        return None
    _running.discard(proc)
    return status


def _gave_up(result, why):
    """The failure of a wait that did not get what it waited for: why, and
    what the program had done."""
    killed = "; killed it there" if result[0] is None else ""
    return AssertionError(f"{why}{killed}\n" + describe_run(result))


def assert_run(result, status, output=None):
    """Fails unless a run's (status, standard output, standard error) has
    the status, nothing on standard error and, if given, exactly the
    output; the failure shows what the run did."""
    got, out, err = result
    if got == status and err == b"" and (output is None or out == output):
        return
    lines = [f"expected status {status}, nothing on standard error", describe_run(result)]
    if output is not None and out is not None and out != output:
        at = next((i for i, (a, b) in enumerate(zip(out, output)) if a != b),
                  min(len(out), len(output)))
        lines.append(f"expected {len(output)} bytes of standard output; from byte {at} "
                     f"got {out[at:at + 80]!r}, expected {output[at:at + 80]!r}")
    raise AssertionError("\n".join(lines))


REPORT = re.compile(rb"Runtime error (0|[1-9][0-9]*) at \$([0-9A-F]{8})\r\n"
                    rb"  \$\2\r\n((?:  \$[0-9A-F]{8}\r\n)*)\r\n\Z")


def parse_report(text):
    """Splits a report that ends `text` into (number, address, backtrace
    addresses); fails unless every line has exactly its form."""
    m = REPORT.search(text)
    assert m, f"no well-formed report at the end of {text[-400:]!r}"
    trace = [int(x, 16) for x in re.findall(rb"\$([0-9A-F]{8})", m.group(3))]
    return int(m.group(1)), int(m.group(2), 16), trace, text[:m.start()]


def read_text(path):
    with open(path, encoding="latin-1") as f:
        return f.read()


def unweave(out, prompt=PROMPT):
    """The output in the order it was written. To a file, a report longer
    than a buffer sends its first blocks before the prompt that the
    program's own stream still held; this puts the prompt back in front."""
    if out.startswith(prompt) or prompt not in out:
        return out
    at = out.index(prompt)
    return prompt + out[:at] + out[at + len(prompt):]


_symbols = {}


def routine_at(program, address):
    """The name of the routine whose code holds the address."""
    if program not in _symbols:
        table = []
        for line in subprocess.run([NM, "-C", "--defined-only", program], capture_output=True,
                                   text=True, check=True).stdout.splitlines():
            addr, kind, name = line.split(" ", 2)
            if kind in "tTwW":
                table.append((int(addr, 16), name))
        table.sort()
        _symbols[program] = table
    table = _symbols[program]
    i = bisect.bisect_right(table, (address, "\uffff")) - 1
    return table[i][1] if i >= 0 else None


class Started:
    """A program started with standard output a pipe, a 'file' or a path
    to open, and standard input a pipe, a path to open or an open
    descriptor (left open), to be fed, read a part at a time and acted on
    while it runs; finish() answers the run as run() does."""

    def __init__(self, program=None, stdout="pipe", env=None, preexec_fn=None, stdin="pipe",
                 args=(), keep=()):
        _may_start()
        self.out_file = tempfile.TemporaryFile() if stdout == "file" else None
        self.err = tempfile.TemporaryFile()
        out = (subprocess.PIPE if stdout == "pipe" else self.out_file if stdout == "file"
               else open(stdout, "wb") if isinstance(stdout, str) else stdout)
        feed = (subprocess.PIPE if stdin == "pipe" else stdin if isinstance(stdin, int)
                else os.open(stdin, os.O_RDONLY))
        try:
            self.proc = _start(command(program or HANOI, *args), stdin=feed, stdout=out,
                               stderr=self.err, env={**os.environ, **(env or {})},
                               preexec_fn=preexec_fn, pass_fds=keep)
        finally:
            if isinstance(stdin, str) and stdin != "pipe":
                os.close(feed)
            if isinstance(stdout, str) and stdout not in ("pipe", "file"):
                out.close()
        self.captured = stdout in ("pipe", "file")
        self.chunks = []
        self.reader = None

    @property
    def output(self):
        return self.chunks[0] if len(self.chunks) == 1 else b"".join(self.chunks)

    def send(self, data, close=False):
        """Writes to its standard input; close ends that input. A program
        that has already ended is no error here: finish() shows how it
        ended."""
        if self.proc.stdin is None:
            return
        try:
            while data:
                data = data[os.write(self.proc.stdin.fileno(), data):]
        except BrokenPipeError:
            pass
        if close:
            self.proc.stdin.close()

    def read(self, count, bound=RUN_BOUND):
        """Reads `count` bytes of its output (fewer at its end)."""
        bound = _Bound(bound)
        fd, got = self.proc.stdout.fileno(), 0
        while got < count:
            if not select.select([fd], [], [], bound.left())[0]:
                raise self._failure(f"{count} bytes of output did not come within {bound.what}")
            chunk = os.read(fd, count - got)
            if not chunk:
                break
            self.chunks.append(chunk)
            got += len(chunk)
        return self.output[-got:] if got else b""

    def stop_reading(self):
        """Goes away as its reader: what it writes next finds no reader."""
        self.proc.stdout.close()

    def drain(self):
        """Reads the rest of its output from here on, while the test acts."""
        self.reader = threading.Thread(target=self._read_to_end, daemon=True)
        self.reader.start()

    def _read_to_end(self, bound=None):
        """Reads its output until the end (at most OUTPUT_CAP bytes);
        answers False if the bound came first."""
        fd = self.proc.stdout.fileno()
        have = sum(map(len, self.chunks))
        while have < OUTPUT_CAP:
            if bound and not select.select([fd], [], [], bound.left())[0]:
                return False
            chunk = os.read(fd, 65536)
            if not chunk:
                return True
            self.chunks.append(chunk)
            have += len(chunk)
        return bound is None or _wait(self.proc, bound) is not None

    def finish(self, data=b"", bound=RUN_BOUND):
        """Sends the last of its input and ends that input, reads what
        is left of its output and waits for its exit, within the bound;
        answers (status, all output, standard error)."""
        bound = _Bound(bound)
        if self.proc.stdin and not self.proc.stdin.closed:
            self.send(data, close=True)
        if self.reader:
            self.reader.join(bound.left())
            ended = not self.reader.is_alive()
        elif self.out_file is None and self.captured and not self.proc.stdout.closed:
            ended = self._read_to_end(bound)
        else:
            ended = True
        status = _wait(self.proc, bound) if ended else None
        if status is None:
            raise self._failure(f"it did not end within {bound.what}")
        return self._result(status)

    def stop(self):
        """Kills it if it is still running; answers the run as finish()
        does, the status None if it had to be killed."""
        status = _stop(self.proc)
        if self.reader:
            self.reader.join(1)
        return self._result(status)

    def _failure(self, why):
        """Stops it and answers the failure, with what it had done."""
        return _gave_up(self.stop(), why)

    def _result(self, status):
        if (self.proc.stdout and not self.proc.stdout.closed
                and not (self.reader and self.reader.is_alive())):
            self.proc.stdout.close()
        if self.out_file:
            length = self.out_file.seek(0, os.SEEK_END)
            self.out_file.seek(max(0, length - OUTPUT_CAP))
            kept = self.out_file.read()
            self.chunks = [kept if len(kept) == length else Tail(kept[-65536:], length)]
            self.out_file.close()
        self.err.seek(0)
        err = self.err.read()
        self.err.close()
        return status, (self.output if self.captured else None), err


def _open_terminal():
    """A pseudo-terminal (master, slave) that passes bytes unchanged both
    ways and does not echo."""
    master, slave = pty.openpty()
    attrs = termios.tcgetattr(slave)
    attrs[1] &= ~termios.OPOST
    attrs[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attrs)
    return master, slave


def _fill(slave, count=None):
    """Writes filler to the non-blocking slave of a terminal nobody reads:
    `count` bytes, or (None) as many as it takes; answers how many it took.
    The system moves bytes on inside the terminal a moment after a write,
    making room as it goes, so only a refusal repeated over pauses means
    full. Filled so, in pieces of 256 bytes, a fresh terminal is left with
    the same room to the byte every time (with bigger pieces it is not)."""
    taken = refused = 0
    while count is None or taken < count:
        try:
            taken += os.write(slave, b"." * (256 if count is None else min(256, count - taken)))
            refused = 0
        except BlockingIOError:
            refused += 1
            if count is None and refused == 5:
                break
            if refused == 100:
                raise AssertionError(f"the terminal took {taken} of {count} bytes of filler")
            time.sleep(0.01)
    return taken


@functools.lru_cache(maxsize=None)
def terminal_capacity():
    """How many bytes a terminal nobody reads takes from its writers,
    measured once on a terminal of its own."""
    master, slave = _open_terminal()
    os.set_blocking(slave, False)
    try:
        return _fill(slave)
    finally:
        os.close(slave)
        os.close(master)


class Terminal:
    """A program on a pseudo-terminal that passes bytes unchanged both ways
    and does not echo, so what is read is exactly what the program wrote.
    With `room`, the terminal is non-blocking and, when the program starts,
    holds `self.filled` bytes of filler, nobody having read it, and room
    for `room` bytes more: a bigger write is taken only in part."""

    def __init__(self, program=None, env=None, room=None, keep=()):
        _may_start()
        self.master, slave = _open_terminal()
        self.filled = 0
        if room is not None:
            os.set_blocking(slave, False)
            self.filled = _fill(slave, terminal_capacity() - room)
        self.err = tempfile.TemporaryFile()
        try:
            self.proc = _start(command(program or HANOI), stdin=slave, stdout=slave,
                               stderr=self.err, env={**os.environ, **(env or {})},
                               pass_fds=keep)
        finally:
            os.close(slave)
        self.output = b""

    def written(self):
        """How many bytes the program has handed to the system's write
        calls so far (what they answered, added up)."""
        with open(f"/proc/{self.proc.pid}/io", encoding="ascii") as f:
            return int(re.search(r"^wchar: (\d+)$", f.read(), re.M).group(1))

    def wait_written(self, count, bound=RUN_BOUND):
        """Waits until the program's writes have taken `count` bytes or
        more; answers how many they have taken."""
        bound = _Bound(bound)
        while (got := self.written()) < count:
            if self.proc.poll() is not None:
                raise self._failure(f"its writes took {got} bytes, not {count}, before it ended")
            if bound.left() == 0:
                raise self._failure(f"its writes took {got} bytes, not {count}, within {bound.what}")
            time.sleep(0.005)
        return got

    def read_until(self, predicate, bound=RUN_BOUND):
        """Reads until predicate(all output) holds; answers the output."""
        bound = _Bound(bound)
        while not predicate(self.output):
            got = self._read(bound.left())
            if got is None:
                raise self._failure("the terminal closed before the output waited for came")
            if not got:
                raise self._failure(f"the output waited for did not come within {bound.what}")
        return self.output

    def _read(self, seconds):
        """Adds what the program writes within `seconds` to the output:
        True if it wrote, False if not, None if its side is closed."""
        if not select.select([self.master], [], [], seconds)[0]:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:  # the program has gone and closed its side
            chunk = b""
        self.output += chunk
        return True if chunk else None

    def quiet_for(self, seconds):
        """True when the program writes nothing and keeps running."""
        readable = select.select([self.master], [], [], seconds)[0]
        return not readable and self.proc.poll() is None

    def send(self, data):
        os.write(self.master, data)

    def finish(self, bound=RUN_BOUND):
        """Waits for the exit, reading what it writes meanwhile and after;
        answers (status, all output, standard error)."""
        bound = _Bound(bound)
        while self.proc.poll() is None and bound.left() > 0:
            if len(self.output) >= OUTPUT_CAP or self._read(min(0.05, bound.left())) is None:
                time.sleep(0.05)
        status = _wait(self.proc, bound)
        if status is None:
            raise self._failure(f"it did not end within {bound.what}")
        end = time.monotonic() + 1
        while time.monotonic() < end and self._read(0.2):
            pass
        return self._result(status)

    def _failure(self, why):
        """Stops it and answers the failure, with what it had done."""
        return _gave_up(self._result(_stop(self.proc)), why)

    def _result(self, status):
        os.close(self.master)
        self.err.seek(0)
        err = self.err.read()
        self.err.close()
        return status, self.output, err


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


def at_the_prompt(test):
    """The program on a terminal, showing its prompt before anything is
    typed, and then waiting for input."""
    term = Terminal()
    term.read_until(lambda o: CONSOLE.text(o) == CONSOLE.prompt)
    test.assertTrue(term.quiet_for(0.3))
    return term
