"""The README's example session and example report against what the build
really prints, so that neither can go stale."""

import os
import re
import subprocess
import unittest

from harness import (HANOI, MAIN, MOVE, START, WINDOWS, assert_run, parse_report, routine_at,
                     run)

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")

# The build the README's report was taken from: the default build type,
# with GCC, for x86-64 Linux. Every other build shows its own addresses.
REFERENCE_BUILD = os.environ.get("HANOI_BUILD") == "GNU RelWithDebInfo x86_64 Linux plain"


def readme_block(section, opening=""):
    """The first fenced block in the README's section whose text begins
    with `opening`."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    start = text.index(section + "\n")
    for m in re.compile(r"^```[a-z]*\n(.*?)^```$", re.S | re.M).finditer(text, start):
        if m.group(1).startswith(opening):
            return m.group(1)
    raise AssertionError(f"no block beginning {opening!r} in the README's {section!r}")


class ExampleSession(unittest.TestCase):
    def test_session_is_what_the_program_writes(self):
        lines = readme_block("## Example session").splitlines()
        self.assertEqual(lines[0], "$ ./build/hanoi")
        prompt, typed = lines[1].split(": ", 1)
        shown = lines[2:lines.index("$ echo $?")]
        self.assertIn("waits here for Enter", shown.pop())
        status = int(lines[lines.index("$ echo $?") + 1])
        expected = (prompt + ": " + "".join(line + "\r\n" for line in shown)).encode()
        assert_run(run(data=typed.encode() + b"\n\n"), status, expected)


class ExampleReport(unittest.TestCase):
    def setUp(self):
        block = readme_block("## Exit status and the error report", "Runtime error")
        self.shown = (block.replace("\n", "\r\n")).encode()
        self.reading = readme_block("## Exit status and the error report", "$ addr2line")
        result = run(data=b"-32768\n")
        assert_run(result, 201)
        self.out = result[1]

    def test_report_is_what_the_program_writes(self):
        number, address, trace, before = parse_report(self.out)
        shown_number, shown_address, shown_trace, _ = parse_report(self.shown)
        self.assertEqual((number, len(trace)), (shown_number, len(shown_trace)))
        if REFERENCE_BUILD:
            self.assertEqual(self.out, b"input n: " + self.shown,
                             "the README's example report is stale; this build writes:\n"
                             + self.out.decode("latin-1").replace("\r", ""))
        # In every build the addresses lie in the routines the README's
        # reading names: the check in MOVE, its call from main, the start-up.
        if not WINDOWS:
            names = self.reading.splitlines()[1::2][:3]
            self.assertEqual(names, [MOVE, MAIN, START])
        self.assertEqual([routine_at(HANOI, a) for a in [address, *trace]], [MOVE, MAIN, START])

    @unittest.skipUnless(REFERENCE_BUILD, "the README's reading is of the default x86-64 build")
    def test_reading_is_what_addr2line_prints(self):
        command, *printed = self.reading.splitlines()
        self.assertTrue(command.startswith("$ addr2line -f -C -e build/hanoi "), command)
        addresses = command.split()[6:]
        _, address, trace, _ = parse_report(self.shown)
        self.assertEqual([int(a, 16) + 1 for a in addresses], [address, *trace])
        got = subprocess.run(["addr2line", "-f", "-C", "-e", HANOI, *addresses],
                             capture_output=True, text=True, check=True).stdout
        self.assertEqual(got.splitlines(), printed)


if __name__ == "__main__":
    unittest.main()
