"""The moves: the solution the program writes over real pipes, files and a
pseudo-terminal, whole and in blocks."""

import os
import re
import subprocess
import tempfile
import unittest

from harness import (BLOCK, CONSOLE, EMULATOR, HANOI, PROMPT, THREE_DISCS, Started, TestCase,
                     assert_run, at_the_prompt, moves, read_text, run, solution_prefix)


class Solutions(TestCase):
    def test_small_counts_over_pipes_and_files(self):
        for n in (1, 2, 3, 5, 10):
            for stdout in ("pipe", "file"):
                with self.subTest(n=n, stdout=stdout):
                    assert_run(run(data=b"%d\r\n\r\n" % n, stdout=stdout),
                               0, PROMPT + moves(n))

    def test_worked_example(self):
        for stdout in ("pipe", "file"):
            with self.subTest(stdout=stdout):
                assert_run(run(data=b"3\n\n", stdout=stdout), 0, THREE_DISCS)

    def test_command_line_is_ignored(self):
        assert_run(run(data=b"2\n\n", args=("--help", "7")), 0, PROMPT + moves(2))

    def test_waits_for_one_more_line_on_a_pipe(self):
        started = Started()
        started.send(b"2\n")
        with self.assertRaises(subprocess.TimeoutExpired):
            started.proc.wait(timeout=0.5)
        assert_run(started.finish(b"\n"), 0, PROMPT + moves(2))

    def test_session(self):
        term = at_the_prompt(self)
        term.send(b"3\r")
        # Each line is shown as it ends, before the Enter it then waits for.
        shown = CONSOLE.prompt + CONSOLE.echo(b"3\r") + moves(3)
        term.read_until(lambda o: CONSOLE.text(o) == shown)
        self.assertTrue(term.quiet_for(0.5))
        term.send(b"\r")
        status, out, err = term.finish()
        assert_run((status, out, err), 0)
        self.assertEqual(CONSOLE.text(out), shown + CONSOLE.echo(b"\r"))


class LargeCounts(TestCase):
    def test_twenty_discs_byte_for_byte(self):
        result = run(data=b"20\n\n", stdout="file")
        assert_run(result, 0, solution_prefix(20))
        self.assertEqual(result[1].count(b"\n"), 2 ** 20 - 1)

    def test_appended_to_a_file_past_2_and_4_gib(self):
        # Offsets past 2 and 4 GiB, which a 32-bit machine needs 64-bit
        # file offsets for: the moves go after what the file holds, blocks
        # straddling each boundary. The file is sparse.
        expected = solution_prefix(10)
        for size in (2 ** 31 - 100, 2 ** 32 - 100, 5 * 2 ** 30):
            with self.subTest(size=size), tempfile.NamedTemporaryFile() as f:
                f.truncate(size)
                with open(f.name, "ab") as out:
                    assert_run(run(data=b"10\n\n", stdout=out), 0, None)
                self.assertEqual(os.path.getsize(f.name), size + len(expected))
                f.seek(size - 100)
                self.assertEqual(f.read(), bytes(100) + expected)

    @unittest.skipIf(EMULATOR, "strace would watch the emulator, not the program")
    def test_write_sizes_to_a_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "log")
            status, out, err = run("strace", b"12\n\n", stdout="file",
                                   args=("-e", "trace=write", "-e", "signal=none", "-qq",
                                         "-o", log, HANOI))
            sizes = [int(m) for m in re.findall(r"^write\(1, .*\) = (\d+)$", read_text(log), re.M)]
        assert_run((status, out, err), 0)
        self.assertEqual(sum(sizes), len(out))
        self.assertEqual(len(sizes), (len(out) + BLOCK - 1) // BLOCK)
        self.assertEqual(set(sizes[:-1]), {BLOCK})


if __name__ == "__main__":
    unittest.main()
