"""One run of a program under callgrind: the user-space instructions it
took, counted the same from run to run. For the cost checks
(instructions_per_line.py, start_cost.py) and the benchmark (bench/run.py);
it needs valgrind."""

import collections
import os
import re
import subprocess
import sys
import tempfile

# instructions: callgrind's count, None if it gave none; status: the run's
# exit status (negative: the signal that ended it); written: the bytes it
# wrote to its standard output; log: callgrind's standard error.
Run = collections.namedtuple("Run", "instructions status written log")


def run(argv, data, env=None):
    """A run of argv with the bytes `data` as its standard input and a file
    as its standard output, in the environment `env` (None: this one)."""
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "in"), "wb") as f:
            f.write(data)
        with open(os.path.join(tmp, "in"), "rb") as stdin, \
                open(os.path.join(tmp, "out"), "wb") as out:
            ran = subprocess.run(["valgrind", "--tool=callgrind",
                                  "--callgrind-out-file=" + os.path.join(tmp, "cg"), *argv],
                                 stdin=stdin, stdout=out, stderr=subprocess.PIPE, text=True,
                                 env=env)
        written = os.path.getsize(os.path.join(tmp, "out"))
    found = re.search(r"Collected : (\d+)", ran.stderr)
    return Run(int(found.group(1)) if found else None, ran.returncode, written, ran.stderr)


def instructions(argv, data, env=None):
    """(instructions, bytes written) of a run as run() makes it, which must
    end with status 0 and a count: else the calling script ends, with the
    status, the bytes written and the end of callgrind's log."""
    ran = run(argv, data, env)
    if ran.status != 0 or ran.instructions is None:
        sys.exit(f"{' '.join(argv)} under callgrind: status {ran.status}, {ran.written} bytes "
                 f"written, standard error ends {ran.log[-600:]!r}")
    return ran.instructions, ran.written
