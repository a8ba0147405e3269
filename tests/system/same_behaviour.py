#!/usr/bin/env python3
"""Runs two builds of the program (say one from each compiler) on the same
inputs, to a pipe and to a file, and fails unless they give the same
status, the same bytes and the same reports, each report address read as
the routine that holds it.

    python3 tests/system/same_behaviour.py build/hanoi build-clang/hanoi"""

import re
import sys

import harness

INPUTS = [b"3\n\n", b"abc\n", b"32768\n", b"-32768\n", b"0\n", b"-5\n", b"", b"12abc\n",
          b"$FFFF\n", b"5\n"]
ADDRESS = re.compile(rb"\$([0-9A-F]{8})")


def behaviour(program, data, stdout):
    status, out, err = harness.run(program, data=data, stdout=stdout)
    out = harness.unweave(out)  # a long report overtakes the prompt in the buffer
    named = ADDRESS.sub(lambda m: b"[" + str(harness.routine_at(program, int(m.group(1), 16))).encode()
                        + b"]", out)
    return status, named, err


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    first, second = sys.argv[1:]
    failures = 0
    for data in INPUTS:
        for stdout in ("pipe", "file"):
            a, b = behaviour(first, data, stdout), behaviour(second, data, stdout)
            if a != b:
                failures += 1
                print(f"input {data!r} to a {stdout}:\n  {first}: status {a[0]}, "
                      f"stderr {a[2][-200:]!r}, last bytes {a[1][-300:]!r}\n  {second}: status "
                      f"{b[0]}, stderr {b[2][-200:]!r}, last bytes {b[1][-300:]!r}")
    if failures:
        sys.exit(f"{failures} of {2 * len(INPUTS)} runs differ")
    print(f"{first} and {second}: the same statuses, bytes and reports in "
          f"{2 * len(INPUTS)} runs")


if __name__ == "__main__":
    main()
