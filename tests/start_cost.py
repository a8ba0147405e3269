#!/usr/bin/env python3
"""Fails when a whole run at input 1 of the statically linked program
costs more than 1.1 times a floor program's run (bench/floor.cpp, linked
the same way) that makes the same writes: callgrind's count of user-space
instructions, the C library's start-up and the end included.

    python3 tests/start_cost.py PROGRAM FLOOR [BOUND]

Both run in an empty environment: the C library's start-up reads the
environment variable by variable, so its cost grows with it, and with none
the program's own start-up weighs the most against it. The count is the
same from run to run."""

import sys

# Nothing written into the source tree by the import below.
sys.dont_write_bytecode = True
import callgrind  # tests/callgrind.py, beside this script

BOUND = 1.1


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, floor = sys.argv[1], sys.argv[2]
    bound = float(sys.argv[3]) if len(sys.argv) == 4 else BOUND
    own, own_bytes = callgrind.instructions([program], b"1\n\n", env={})
    least, least_bytes = callgrind.instructions([floor, "1"], b"", env={})
    # The floor makes the program's writes: the same bytes' count.
    if own_bytes != least_bytes:
        sys.exit(f"{program} wrote {own_bytes} bytes at input 1, the floor {least_bytes}")
    ratio = own / least
    print(f"a whole run at input 1: {program} {own} instructions, the floor {least}, "
          f"ratio {ratio:.3f}, bound {bound}")
    if ratio > bound:
        sys.exit(f"a run at input 1 costs {own} instructions, {ratio:.3f} times the floor's "
                 f"{least}: above the bound of {bound}")


if __name__ == "__main__":
    main()
