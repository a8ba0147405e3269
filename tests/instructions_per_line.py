#!/usr/bin/env python3
"""Fails when a move line costs more user-space instructions than the
ceiling: callgrind's count of a whole run at input 16, to a file, over its
65,535 lines. The count is the same from run to run, so the ceiling can
lie close above the figure the code reaches today.

    python3 tests/instructions_per_line.py PROGRAM CEILING"""

import os
import re
import subprocess
import sys
import tempfile

LINES = 2 ** 16 - 1


def instructions(program):
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "in"), "wb") as f:
            f.write(b"16\n\n")
        with open(os.path.join(tmp, "in"), "rb") as stdin, \
                open(os.path.join(tmp, "out"), "wb") as out:
            run = subprocess.run(["valgrind", "--tool=callgrind",
                                  "--callgrind-out-file=" + os.path.join(tmp, "cg"), program],
                                 stdin=stdin, stdout=out, stderr=subprocess.PIPE, text=True)
        written = os.path.getsize(os.path.join(tmp, "out"))
    found = re.search(r"Collected : (\d+)", run.stderr)
    if run.returncode != 0 or not found:
        sys.exit(f"{program} under callgrind: status {run.returncode}, {written} bytes written, "
                 f"standard error ends {run.stderr[-600:]!r}")
    return int(found.group(1))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, ceiling = sys.argv[1], float(sys.argv[2])
    per_line = instructions(program) / LINES
    print(f"{program}: {per_line:.2f} instructions per move line at input 16, ceiling {ceiling}")
    if per_line > ceiling:
        sys.exit(f"a move line costs {per_line:.2f} instructions, above the ceiling of {ceiling}")


if __name__ == "__main__":
    main()
