"""The README's example session and example report against what the build
really prints, and the numbers the documentation states against the ones
the build names, so that none of them can go stale."""

import os
import re
import subprocess
import unittest

from harness import (BLOCK, HANOI, MAIN, MAX_FRAME_DUMP, MAX_FRAME_DUMP_FILE, MOVE, NUMBERS, PROMPT,
                     RANGE_CHECK, START, STATUSES, THREE_DISCS, WINDOWS, TestCase, assert_run,
                     parse_report, routine_at, run)

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")
README = os.path.join(SOURCE, "README.md")
MANUAL = os.path.join(SOURCE, "doc", "hanoi.1.in")
DESIGN = os.path.join(SOURCE, "doc", "design.md")
ADDR2LINE = os.environ.get("HANOI_ADDR2LINE") or "addr2line"

# The build under test (tests/CMakeLists.txt): compiler, its version, build
# type, machine, system, whether it is the checked build, and how it is
# linked.
BUILD = dict(zip(["compiler", "version", "type", "machine", "system", "checked", "linked"],
                 os.environ.get("HANOI_BUILD", "").split()))
# The build types that keep debug information, which addr2line reads.
DEBUG_INFO = BUILD.get("type") in ("RelWithDebInfo", "Debug")


def readme_toolchain():
    """The toolchain the README names for its example report, in the
    build's terms: (compiler, version, machine, Debian release), or None."""
    with open(README, encoding="utf-8") as f:
        text = " ".join(f.read().split())
    m = re.search(r"made with (GCC|Clang) (\d+(?:\.\d+)+) for (x86-64|arm64) on Debian (\d+)",
                  text)
    if not m:
        return None
    return ({"GCC": "GNU", "Clang": "Clang"}[m[1]], m[2],
            {"x86-64": "x86_64", "arm64": "aarch64"}[m[3]], m[4])


def this_toolchain():
    """The build's toolchain in the same terms, the Debian release read
    from the machine."""
    try:
        with open("/etc/os-release", encoding="utf-8") as f:
            release = dict(re.findall(r'^(\w+)="?([^"\n]*)"?$', f.read(), re.M))
    except OSError:
        release = {}
    debian = release.get("VERSION_ID") if release.get("ID") == "debian" else None
    return (BUILD.get("compiler"), BUILD.get("version"), BUILD.get("machine"), debian)


# The README's report is of the default build (plain, RelWithDebInfo,
# dynamically linked) for Linux, by the toolchain it names; every other
# build shows its own addresses.
REFERENCE_BUILD = (readme_toolchain() == this_toolchain()
                   and (BUILD.get("type"), BUILD.get("system"), BUILD.get("checked"),
                        BUILD.get("linked")) == ("RelWithDebInfo", "Linux", "plain", "dynamic"))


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


class ExampleSession(TestCase):
    def test_session_is_what_the_program_writes(self):
        lines = readme_block("## Example session").splitlines()
        self.assertEqual(lines[0], "$ ./build/hanoi")
        prompt, typed = lines[1].split(": ", 1)
        shown = lines[2:lines.index("$ echo $?")]
        self.assertIn("waits here for Enter", shown.pop())
        status = int(lines[lines.index("$ echo $?") + 1])
        expected = (prompt + ": " + "".join(line + "\r\n" for line in shown)).encode()
        self.assertEqual((typed, expected), ("3", THREE_DISCS),
                         "the README's session is not the three-disc example")
        assert_run(run(data=typed.encode() + b"\n\n"), status, expected)


class ExampleReport(TestCase):
    def setUp(self):
        block = readme_block("## The error report", "Runtime error")
        self.shown = (block.replace("\n", "\r\n")).encode()
        self.reading = readme_block("## The error report", "$ addr2line")
        result = run(data=b"-32768\n")
        assert_run(result, RANGE_CHECK)
        self.out = result[1]

    def test_report_is_what_the_program_writes(self):
        number, address, trace, before = parse_report(self.out)
        shown_number, shown_address, shown_trace, _ = parse_report(self.shown)
        self.assertEqual((number, len(trace)), (shown_number, len(shown_trace)))
        if REFERENCE_BUILD:
            self.assertEqual(self.out, PROMPT + self.shown,
                             "the README's example report is stale; this build writes:\n"
                             + self.out.decode("latin-1").replace("\r", ""))
        # In every build the addresses lie in the routines the README's
        # reading names: the check in MOVE, its call from main, the start-up.
        if not WINDOWS:
            names = self.reading.splitlines()[1::2][:3]
            self.assertEqual(names, [MOVE, MAIN, START])
        self.assertEqual([routine_at(HANOI, a) for a in [address, *trace]], [MOVE, MAIN, START])

    def test_readme_names_its_toolchain(self):
        self.assertIsNotNone(readme_toolchain(),
                             "the README does not say which toolchain made its example report "
                             "(\"made with GCC|Clang VERSION for x86-64|arm64 on Debian N\")")

    @unittest.skipUnless(REFERENCE_BUILD, "the README's reading is of the toolchain it names")
    def test_reading_is_what_addr2line_prints(self):
        command, *printed = self.reading.splitlines()
        self.assertTrue(command.startswith("$ addr2line -f -C -e build/hanoi "), command)
        addresses = command.split()[6:]
        _, address, trace, _ = parse_report(self.shown)
        self.assertEqual([int(a, 16) + 1 for a in addresses], [address, *trace])
        got = subprocess.run([ADDR2LINE, "-f", "-C", "-e", HANOI, *addresses],
                             capture_output=True, text=True, check=True).stdout
        self.assertEqual(got.splitlines(), printed)

    @unittest.skipIf(WINDOWS, "the Windows build's report has no addr2line reading")
    @unittest.skipUnless(DEBUG_INFO, "a build without debug information has no source lines")
    def test_own_reading_names_the_same_lines(self):
        """Whatever the toolchain, the build's own addresses, read by
        addr2line, lie in the routines and on the source lines the README's
        reading names (the start-up's in this machine's own file)."""
        # A " (discriminator N)" after a line tells apart the code of one
        # line, and only some versions of binutils print it: not a place
        # of its own.
        def places(lines):
            return [re.sub(r" \(discriminator \d+\)$", "", line) for line in lines]
        _, address, trace, _ = parse_report(self.out)
        printed = places(self.reading.splitlines()[1:])
        for at, name, place in zip([address, *trace], printed[0::2], printed[1::2]):
            # -i: the inlined routines from the innermost out, so the
            # line is the first place and the routine the last name.
            got = places(subprocess.run(
                [ADDR2LINE, "-f", "-i", "-C", "-e", HANOI, f"{at - 1:#x}"],
                capture_output=True, text=True, check=True).stdout.splitlines())
            what = f"addr2line -f -i -C on ${at:08X} - 1 prints {got}; the README reads {name}, {place}"
            self.assertEqual(got[-2], name, what)
            path, line = place.rsplit(":", 1)
            own_path, own_line = got[1].rsplit(":", 1)
            self.assertEqual(own_path, path.replace(readme_toolchain()[2], BUILD["machine"]), what)
            self.assertEqual(source_line(own_path, own_line), source_line(path, line), what)


def read_doc(path):
    """A document's text, its lines joined into one with single spaces;
    in the manual page, its dashes as they print."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path == MANUAL:
        text = text.replace("\\(en", "\u2013").replace("\\-", "-")
    return " ".join(text.split())


def numbers_in(text):
    """The numbers a list such as "200\u2013202, 205, ..." names, its ranges
    written out."""
    found = set()
    for first, last in re.findall(r"(\d+)\s*\u2013\s*(\d+)", text):
        found.update(range(int(first), int(last) + 1))
    found.update(int(n) for n in re.findall(r"\d+", re.sub(r"\d+\s*\u2013\s*\d+", "", text)))
    return found


def readme_statuses():
    """The README's exit-status table: the statuses its rows name, and
    apart from them the examples of its open row ("6, 1, ..."), a failed
    read's system error numbers."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## Exit status\n"):]
    rows = re.findall(r"^\| ([^|]+) \|", section, re.M)[2:]  # past the head and its rule
    own = set().union(*(numbers_in(row) for row in rows if not row.endswith("...")))
    examples = set().union(*(numbers_in(row) for row in rows if row.endswith("...")))
    return own, examples


def manual_statuses():
    """The same of the manual page's EXIT STATUS: each entry's tag, and
    the examples in its "other" entry's text ("6: closed handle")."""
    with open(MANUAL, encoding="utf-8") as f:
        text = f.read()
    section = text[text.index(".SH EXIT STATUS\n"):]
    section = section[:section.find("\n.SH", 1)]
    own, examples = set(), set()
    for tag, body in re.findall(r"^\.TP\n(.*)\n((?:(?!\.TP\n|\.PP\n).*\n)*)", section, re.M):
        tag = tag.removeprefix(".B ").replace("\\(en", "\u2013")
        if tag == "other":
            examples |= {int(n) for n in re.findall(r"(\d+):", body)}
        else:
            own |= numbers_in(tag)
    return own, examples


class DocumentedNumbers(TestCase):
    """What README.md, the manual page and doc/design.md say of the
    run-time's numbers is what the build names (tests/numbers_json.cpp)."""

    def test_exit_statuses(self):
        named = {number: name for name, number in STATUSES.items()}
        read_failures = {number: name for name, number in NUMBERS["read_failures"].items()}
        for doc, (own, examples) in [("README.md", readme_statuses()),
                                     ("doc/hanoi.1.in", manual_statuses())]:
            with self.subTest(doc=doc):
                own.discard(0)  # a normal run
                missing = sorted(f"{named[n]} = {n}" for n in set(named) - own)
                extra = sorted(own - set(named))
                self.assertEqual(missing, [], f"{doc} has no exit-status entry for these "
                                 "statuses the run-time names")
                self.assertEqual(extra, [], f"{doc} names exit statuses the run-time does not")
                self.assertTrue(examples, f"{doc} gives no failed read's error number")
                unknown = sorted(examples - set(read_failures))
                self.assertEqual(unknown, [], f"{doc} gives {unknown} as a failed read's status; a "
                                 f"read fails with one of {sorted(read_failures.items())}")
        readme, manual = readme_statuses()[1], manual_statuses()[1]
        if readme != manual:
            self.fail(f"a failed read's statuses: README.md gives {sorted(readme)}, "
                      f"doc/hanoi.1.in {sorted(manual)}")

    def test_every_list_of_statuses_is_walked(self):
        # Each layer names its statuses in a list of its own (STATUSES
        # above holds what the lists give): a new list that the numbers'
        # source does not walk would leave its statuses out of every check.
        lists = {}
        for top in ("puzzle", "runtime", "textio", "platform"):
            for folder, _, files in os.walk(os.path.join(SOURCE, top)):
                for name in files:
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8") as f:
                        text = f.read()
                    for found in re.findall(r"^#define (\w+_STATUSES)\(", text, re.M):
                        lists[found] = os.path.relpath(path, SOURCE)
        self.assertTrue(lists, "no list of statuses found in the sources")
        with open(os.path.join(SOURCE, "tests", "numbers_json.cpp"), encoding="utf-8") as f:
            walked = f.read()
        unwalked = sorted(f"{name} ({path})" for name, path in lists.items()
                          if not re.search(rf"\b{name}\(NAMED_STATUS\)", walked))
        self.assertEqual(unwalked, [], "tests/numbers_json.cpp does not walk these lists")

    def test_block_and_backtrace_limits(self):
        cases = [
            (r"in blocks of (\d+) bytes", [BLOCK], "TextBufferSize", [README, MANUAL]),
            (r"(\d+)-byte blocks", [BLOCK], "TextBufferSize", [README]),
            (r"an output stream's (\d+) bytes of buffer", [BLOCK], "TextBufferSize", [DESIGN]),
            (r"at most (\d+) on a terminal, (\d+) elsewhere", [MAX_FRAME_DUMP, MAX_FRAME_DUMP_FILE],
             "MaxFrameDump, MaxFrameDumpFile", [README, MANUAL]),
            (r"(\d+) lines on a terminal, (\d+) elsewhere", [MAX_FRAME_DUMP, MAX_FRAME_DUMP_FILE],
             "MaxFrameDump, MaxFrameDumpFile", [DESIGN]),
        ]
        for pattern, named, names, docs in cases:
            for doc in docs:
                with self.subTest(pattern=pattern, doc=os.path.basename(doc)):
                    said = [[int(n) for n in (m if isinstance(m, tuple) else (m,))]
                            for m in re.findall(pattern, read_doc(doc))]
                    self.assertTrue(said, f"{os.path.relpath(doc, SOURCE)} no longer says "
                                    f"{pattern!r}: a number of it goes unchecked")
                    for numbers in said:
                        self.assertEqual(numbers, named, f"{os.path.relpath(doc, SOURCE)} says "
                                         f"{pattern!r} with {numbers}; the build names {names} "
                                         f"= {named}")


def source_line(path, number):
    """The text of a source line, for lines of two machines' files."""
    with open(os.path.join(SOURCE, path), encoding="utf-8") as f:
        return f.read().splitlines()[int(number) - 1].strip()


if __name__ == "__main__":
    unittest.main()
