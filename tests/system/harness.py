"""Runs the built programs over real pipes, files and pseudo-terminals, and
reads their error reports."""

import bisect
import functools
import os
import pty
import re
import resource
import select
import shlex
import subprocess
import sys
import tempfile
import termios
import threading
import time

# What the program writes first, before it reads the count.
PROMPT = b"input n: "

HANOI = os.environ.get("HANOI", "build/hanoi")
HANOI_INJECT = os.environ.get("HANOI_INJECT_PROGRAM", "build/tests/hanoi_inject")
FAULTPROG = os.environ.get("FAULTPROG", "build/tests/faultprog")
TIMEOUT = 60

# A build for another machine or system: its programs run under the
# target's emulator (qemu-user for the other Linux machines, Wine for
# Windows), and their symbols are read with the target's nm.
EMULATOR = shlex.split(os.environ.get("HANOI_EMULATOR", ""))
NM = os.environ.get("HANOI_NM") or "nm"
MACHINE = os.environ.get("HANOI_MACHINE") or os.uname().machine
WINDOWS = os.environ.get("HANOI_SYSTEM") == "Windows"
UNDER_WINE = "the program runs under Wine: "

# The routines a backtrace names: the main program, MOVE, and the start-up
# routine that enters the main program (on Linux, on its own stack).
MAIN = "program::main()"
MOVE = "program::MOVE(short, char, char, char)"
START = os.environ.get("HANOI_START") or "SwitchStackAndRun(void*, void (*)(), void (*)(), void (*)())"


def moves(n, a="A", b="B", c="C"):
    """The move lines for n discs, built independently of the program."""
    if n < 1:
        return b""
    return (moves(n - 1, a, c, b)
            + f"Move {n} from {a} to {b}\r\n".encode()
            + moves(n - 1, c, b, a))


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
        part = f"Move {n} from {a} to {b}\r\n".encode()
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


def run(program=None, data=b"", stdout="pipe", stdin="pipe", limits=(), args=(), close=(), env=None):
    """Runs a program (once more if Wine gave up on it). stdout is 'pipe',
    'file', a path to open or an open file (left open); stdin is 'pipe' (fed with data and closed)
    or a path to open. limits are (resource, value) pairs; close lists
    descriptors to close first; env adds to the environment.
    Answers (exit status, standard output bytes, standard error bytes)."""
    result = _run_once(program, data, stdout, stdin, limits, args, close, env)
    if WINDOWS and EMULATOR and result == WINE_GAVE_UP:
        print(f"harness: Wine ended a run of {program} with status 1 and no output; "
              f"running it again", file=sys.stderr)
        result = _run_once(program, data, stdout, stdin, limits, args, close, env)
    return result


def _run_once(program, data, stdout, stdin, limits, args, close, env):
    program = program or HANOI

    def prepare():
        for which, value in limits:
            resource.setrlimit(which, (value, value))
        for fd in close:
            os.close(fd)

    with tempfile.TemporaryFile() as out_file, tempfile.TemporaryFile() as err_file:
        if stdout == "pipe":
            out = subprocess.PIPE
        elif stdout == "file":
            out = out_file
        elif isinstance(stdout, str):
            out = open(stdout, "wb")
        else:
            out = stdout
        feed = {"input": data} if stdin == "pipe" else {"stdin": os.open(stdin, os.O_RDONLY)}
        proc = subprocess.run(command(program, *args), stdout=out, stderr=err_file,
                              preexec_fn=prepare, timeout=TIMEOUT,
                              env={**os.environ, **(env or {})}, **feed)
        if "stdin" in feed:
            os.close(feed["stdin"])
        if stdout == "file":
            out_file.seek(0)
            output = out_file.read()
        elif stdout == "pipe":
            output = proc.stdout
        else:
            if out is not stdout:
                out.close()
            output = None
        err_file.seek(0)
        return proc.returncode, output, err_file.read()


def describe_run(result):
    """What a run (status, standard output, standard error) did: its
    status, its standard error (where Wine and the Wine wrapper say what
    went wrong) and the last bytes of its standard output (where a report
    would be)."""
    status, out, err = result
    shown = ("not captured" if out is None
             else f"{len(out)} bytes, ending {out[-400:]!r}")
    return f"status {status}\nstandard error: {err[-2000:]!r}\nstandard output: {shown}"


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
    """A program started over pipes (standard output a pipe or a 'file'),
    to be fed, read a part at a time and acted on while it runs; finish()
    answers the run as run() does."""

    def __init__(self, program=None, stdout="pipe", env=None, preexec_fn=None):
        self.out_file = tempfile.TemporaryFile() if stdout == "file" else None
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(command(program or HANOI), stdin=subprocess.PIPE,
                                     stdout=self.out_file or subprocess.PIPE, stderr=self.err,
                                     env={**os.environ, **(env or {})}, preexec_fn=preexec_fn)
        self.output = b""
        self.reader = None

    def send(self, data, close=False):
        """Writes to its standard input; close ends that input. A program
        that has already ended is no error here: finish() shows how it
        ended."""
        try:
            while data:
                data = data[os.write(self.proc.stdin.fileno(), data):]
        except BrokenPipeError:
            pass
        if close:
            self.proc.stdin.close()

    def read(self, count):
        """Reads `count` bytes of its output (fewer at its end)."""
        chunk = self.proc.stdout.read(count)
        self.output += chunk
        return chunk

    def stop_reading(self):
        """Goes away as its reader: what it writes next finds no reader."""
        self.proc.stdout.close()

    def drain(self):
        """Reads the rest of its output from here on, while the test acts."""
        chunks = []
        self.reader = threading.Thread(target=lambda: chunks.append(self.proc.stdout.read()))
        self.reader.chunks = chunks
        self.reader.start()

    def finish(self, data=b""):
        """Sends the last of its input and ends that input, reads what
        is left of its output and waits for its exit; answers (status,
        all output, standard error)."""
        if not self.proc.stdin.closed:
            self.send(data, close=True)
        if self.reader:
            self.reader.join()
            self.output += self.reader.chunks[0]
        elif self.out_file is None and not self.proc.stdout.closed:
            self.output += self.proc.stdout.read()
        status = self.proc.wait(timeout=TIMEOUT)
        if self.proc.stdout:
            self.proc.stdout.close()
        if self.out_file:
            self.out_file.seek(0)
            self.output = self.out_file.read()
            self.out_file.close()
        self.err.seek(0)
        err = self.err.read()
        self.err.close()
        return status, self.output, err


class Terminal:
    """A program on a pseudo-terminal that passes bytes unchanged both ways
    and does not echo, so what is read is exactly what the program wrote."""

    def __init__(self, program=None, env=None):
        self.master, slave = pty.openpty()
        attrs = termios.tcgetattr(slave)
        attrs[1] &= ~termios.OPOST
        attrs[3] &= ~termios.ECHO
        termios.tcsetattr(slave, termios.TCSANOW, attrs)
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(command(program or HANOI), stdin=slave, stdout=slave,
                                     stderr=self.err, env={**os.environ, **(env or {})})
        os.close(slave)
        self.output = b""

    def read_until(self, predicate, timeout=TIMEOUT):
        """Reads until predicate(all output) holds; answers the output."""
        end = time.monotonic() + timeout
        while not predicate(self.output):
            left = end - time.monotonic()
            if left <= 0:
                raise AssertionError(f"timed out; output so far {self.output[-300:]!r}")
            if select.select([self.master], [], [], left)[0]:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:  # the program has gone and closed its side
                    chunk = b""
                if not chunk:
                    raise AssertionError(f"terminal closed; output {self.output[-300:]!r}")
                self.output += chunk
        return self.output

    def quiet_for(self, seconds):
        """True when the program writes nothing and keeps running."""
        readable = select.select([self.master], [], [], seconds)[0]
        return not readable and self.proc.poll() is None

    def send(self, data):
        os.write(self.master, data)

    def finish(self):
        """Waits for the exit; answers (status, all output, standard error)."""
        status = self.proc.wait(timeout=TIMEOUT)
        while select.select([self.master], [], [], 0.2)[0]:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            self.output += chunk
        os.close(self.master)
        self.err.seek(0)
        err = self.err.read()
        self.err.close()
        return status, self.output, err
