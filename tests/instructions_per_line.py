#!/usr/bin/env python3
"""Fails when a move line costs more user-space instructions than it did:
callgrind's count of a whole run at input 16, to a file, over its 65,535
lines. The count is the same from run to run, so the ceiling can lie close
above the figure each compiler reaches today.

    python3 tests/instructions_per_line.py PROGRAM COMPILER VERSION [static]
    python3 tests/instructions_per_line.py PROGRAM CEILING
    python3 tests/instructions_per_line.py PROGRAM    (the figure alone)

COMPILER and VERSION are CMake's (GNU or Clang, and e.g. 12.2.0); static
names the statically linked build, whose figures are its own."""

import sys

# Nothing written into the source tree by the import below.
sys.dont_write_bytecode = True
import callgrind  # tests/callgrind.py, beside this script

LINES = 2 ** 16 - 1


# Instructions per move line of the default build (RelWithDebInfo), by
# compiler and major version, on x86-64 Debian: GCC 12 and Clang 14 on 12,
# GCC 14 and Clang 19 on 13, GCC 16 and Clang 21 on unstable. A new figure,
# lower or for a toolchain tried anew, is written here.
FIGURES = {
    ("GNU", 12): 45.73,
    ("GNU", 14): 47.29,
    ("GNU", 16): 46.09,
    ("Clang", 14): 46.55,
    ("Clang", 19): 47.53,
    ("Clang", 21): 47.54,
}
# The same for the static build (the static preset): the C library's
# write is linked in, and differs from the shared library's, cheaper with
# glibc 2.36 and dearer with 2.41.
STATIC_FIGURES = {
    ("GNU", 12): 44.21,
    ("GNU", 14): 47.65,
    ("GNU", 16): 46.39,
}
# A known toolchain fails a little above its own figure.
MARGIN = 0.02
# A version not in the table fails this far above the highest figure of its
# compiler: versions tried so far differ by up to 5 %, and the plain
# regressions this check is for cost far more (a level carried through the
# calls instead of kept in MOVE's frame costs 20 % with GCC, 24 % with Clang).
UNKNOWN_MARGIN = 0.10
# And no toolchain, known or not, may take more than this a line: the cost
# the project holds itself to on every compiler it supports.
BOUND = 48.0


def ceiling(compiler, version, figures=FIGURES):
    """The ceiling for a toolchain, and what it rests on; None for a
    compiler with no figure at all."""
    limit, basis = _ceiling(compiler, version, figures)
    if limit is not None and limit > BOUND:
        return BOUND, f"the bound of {BOUND} for every toolchain; {basis} would give {limit:.2f}"
    return limit, basis


def _ceiling(compiler, version, figures):
    major = int(version.split(".")[0])
    if (compiler, major) in figures:
        figure = figures[compiler, major]
        return figure * (1 + MARGIN), f"{compiler} {major}'s figure {figure} + {MARGIN:.0%}"
    same = [figure for (name, _), figure in figures.items() if name == compiler]
    if not same:
        return None, f"no figure for any {compiler}"
    return (max(same) * (1 + UNKNOWN_MARGIN),
            f"{compiler} {major} is not in the table: the highest {compiler} figure "
            f"{max(same)} + {UNKNOWN_MARGIN:.0%}")


def main():
    if len(sys.argv) not in (2, 3, 4, 5) or sys.argv[5:] not in ([], ["static"]):
        sys.exit(__doc__)
    program = sys.argv[1]
    per_line = callgrind.instructions([program], b"16\n\n")[0] / LINES
    figure = f"{program}: {per_line:.2f} instructions per move line at input 16"
    if len(sys.argv) == 2:
        print(figure)
        return
    if len(sys.argv) == 3:
        limit, basis, known = float(sys.argv[2]), "given", True
    else:
        compiler, version = sys.argv[2], sys.argv[3]
        table = "STATIC_FIGURES" if sys.argv[4:] == ["static"] else "FIGURES"
        figures = globals()[table]
        limit, basis = ceiling(compiler, version, figures)
        known = (compiler, int(version.split(".")[0])) in figures
        if not known:
            print(f"{figure}; for {compiler} {version} add ({compiler!r}, "
                  f"{version.split('.')[0]}): {per_line:.2f} to {table} in {__file__}")
        if limit is None:
            sys.exit(basis)
    print(f"{figure}, ceiling {limit:.2f} ({basis})")
    if per_line > limit:
        sys.exit(f"a move line costs {per_line:.2f} instructions, above the ceiling of "
                 f"{limit:.2f} ({basis})")


if __name__ == "__main__":
    main()
