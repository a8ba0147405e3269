#!/usr/bin/env python3
"""Measures hanoi against the floor of its own system calls.

Builds an optimised hanoi and the floor program, then reports side by side:
wall and user time at input 22 to a regular file and to a pipe (alternating
the two programs, medians of several runs), user-space instructions per move line at
input 16 from callgrind, the instructions of a whole run at input 1 of both
linked statically, peak resident memory at inputs 1 and 22, and the heap
allocations of a run."""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The cost checks' callgrind runner, and nothing written into the source
# tree by its import.
sys.path.insert(0, os.path.join(ROOT, "tests"))
sys.dont_write_bytecode = True
import callgrind  # tests/callgrind.py

BUILD = os.path.join(ROOT, "build-bench")
HANOI = os.path.join(BUILD, "hanoi")
FLOOR = os.path.join(BUILD, "hanoi_floor")
# The timed file lives in memory where it can, so that the disk's
# write-back does not add its noise to the figures.
FILE_DIR = "/dev/shm" if os.access("/dev/shm", os.W_OK) else tempfile.gettempdir()
SINK = os.path.join(BUILD, "hanoi_sink")
# The same two programs linked statically, for the cost of a whole run
# with the C library's start-up and no loader.
STATIC = BUILD + "-static"


def use_compiler(compiler):
    """Builds with the given C++ compiler instead, in a folder of its own."""
    global BUILD, HANOI, FLOOR, SINK, STATIC
    BUILD = os.path.join(ROOT, "build-bench-" + re.sub(r"\W", "", os.path.basename(compiler)))
    STATIC = BUILD + "-static"
    HANOI, FLOOR, SINK = (os.path.join(BUILD, name) for name in ("hanoi", "hanoi_floor", "hanoi_sink"))


def build(compiler=None):
    chosen = ["-DCMAKE_CXX_COMPILER=" + compiler] if compiler else []
    for folder, static in ((BUILD, "OFF"), (STATIC, "ON")):
        subprocess.run(["cmake", "-S", ROOT, "-B", folder, "-DCMAKE_BUILD_TYPE=Release",
                        "-DHANOI_TESTS=OFF", "-DHANOI_BENCH=ON", "-DHANOI_STATIC=" + static,
                        *chosen], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", folder, "--target", "hanoi", "hanoi_floor", "hanoi_sink"],
                       check=True, stdout=subprocess.DEVNULL)


def command(program, n):
    """The command line and the input for one run of `program` at count n."""
    return ([HANOI], b"%d\n\n" % n) if program == "hanoi" else ([FLOOR, str(n)], b"")


def input_file(data):
    f = tempfile.TemporaryFile()
    f.write(data)
    f.seek(0)
    return f


def run_once(program, n, target):
    """Wall and user-time seconds of one run writing to `target` ('file' or
    'pipe'). The user time is the part that is the program's own work, and
    moves less than the wall time when the machine is shared."""
    argv, data = command(program, n)
    with input_file(data) as stdin, tempfile.TemporaryFile(dir=FILE_DIR) as out:
        sink = None
        if target == "pipe":
            sink = subprocess.Popen([SINK], stdin=subprocess.PIPE)
            out = sink.stdin
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdin=stdin, stdout=out)
        _, status, usage = os.wait4(proc.pid, 0)
        if sink:
            sink.stdin.close()
            sink.wait()
        elapsed = time.perf_counter() - start
        if status != 0:
            sys.exit(f"{program} {n} to a {target} ended with status {status:#x}")
        return elapsed, usage.ru_utime


def instructions(program, n, folder=None, env=None):
    """User-space instructions of one run, counted by callgrind; the
    programs of another build folder if given, and another environment."""
    argv, data = command(program, n)
    if folder:
        argv = [os.path.join(folder, os.path.basename(argv[0])), *argv[1:]]
    return callgrind.instructions(argv, data, env)[0]


# The read system call's number, which /proc/PID/syscall shows first.
READ_SYSCALL = {"x86_64": 0, "aarch64": 63}[os.uname().machine]


def peak_memory(n):
    """hanoi's peak resident memory (VmHWM, KiB) at count n, read while it
    waits for its last line, when all its work is done. (A child's rusage
    would not do: it keeps the peak of the process it was forked from.)"""
    with tempfile.TemporaryFile() as out:
        proc = subprocess.Popen([HANOI], stdin=subprocess.PIPE, stdout=out)
        proc.stdin.write(b"%d\n" % n)
        proc.stdin.flush()
        # Blocked in read(0, ...): only the final wait blocks, the number
        # was there before the first read.
        while not open(f"/proc/{proc.pid}/syscall").read().startswith(f"{READ_SYSCALL} 0x0 "):
            time.sleep(0.001)
        status = open(f"/proc/{proc.pid}/status").read()
        proc.stdin.close()
        proc.wait()
    return int(re.search(r"VmHWM:\s+(\d+) kB", status).group(1))


def heap_allocations(n):
    argv, data = command("hanoi", n)
    with input_file(data) as stdin:
        log = subprocess.run(["valgrind", "--tool=memcheck", *argv], stdin=stdin,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    return re.search(r"total heap usage: (.*)", log).group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=9, help="timed runs of each program and target")
    parser.add_argument("--count", type=int, default=22, help="the disc count of the timed runs")
    parser.add_argument("--compiler", help="the C++ compiler to build with (say clang++), "
                        "into build-bench-COMPILER; by default CMake's choice, into build-bench")
    args = parser.parse_args()
    if args.compiler:
        use_compiler(args.compiler)
    build(args.compiler)
    lines = 2 ** args.count - 1

    print(f"wall time at input {args.count} ({lines} lines), median of {args.runs} runs, alternating:")
    for target in ("file", "pipe"):
        times = {"hanoi": [], "floor": []}
        user = {"hanoi": [], "floor": []}
        for _ in range(args.runs):
            for program in times:
                wall, cpu = run_once(program, args.count, target)
                times[program].append(wall)
                user[program].append(cpu)
        h, f = statistics.median(times["hanoi"]), statistics.median(times["floor"])
        hu, fu = statistics.median(user["hanoi"]), statistics.median(user["floor"])
        print(f"  to a {target}: hanoi {h * 1000:.1f} ms, floor {f * 1000:.1f} ms, "
              f"hanoi / floor {h / f:.3f}; user time hanoi {hu * 1000:.1f} ms, "
              f"floor {fu * 1000:.1f} ms")
        # How far the machine moved the figures: each run's ratio to the
        # floor's run next to it, the middle half of them.
        pairs = sorted(a / b for a, b in zip(times["hanoi"], times["floor"]))
        low, high = pairs[len(pairs) // 4], pairs[(3 * len(pairs)) // 4]
        print(f"    each run against the floor's next to it: {low:.3f} to {high:.3f} "
              f"for the middle half, from {pairs[0]:.3f} to {pairs[-1]:.3f}")

    print("user-space instructions per move line at input 16 (callgrind):")
    for program in ("hanoi", "floor"):
        at16, at1 = instructions(program, 16), instructions(program, 1)
        print(f"  {program}: {at16 / (2 ** 16 - 1):.1f} in all, "
              f"{(at16 - at1) / (2 ** 16 - 2):.1f} beyond the start and end of a run "
              f"({at16} at 16, {at1} at 1)")

    # The guard's measure (tests/start_cost.py): an empty environment, which
    # the C library's start-up reads at a cost that grows with it.
    for env, which in (({}, "an empty environment"), (None, "this environment")):
        own, least = (instructions(p, 1, STATIC, env) for p in ("hanoi", "floor"))
        print(f"a whole run at input 1, linked statically, in {which} (callgrind): "
              f"hanoi {own}, floor {least}, hanoi / floor {own / least:.3f}")

    low, high = peak_memory(1), peak_memory(args.count)
    print(f"peak resident memory of hanoi: input 1 {low} KiB, input {args.count} {high} KiB, "
          f"difference {high - low} KiB")
    print(f"heap of a run at input 10 (memcheck): {heap_allocations(10)}")


if __name__ == "__main__":
    main()
