"""Fails every platform write and read a run makes, one at a time, and
checks how the run ends: its status, the bytes that reached the handle, and
the error report where its handle still works."""

import os
import tempfile
import unittest

from harness import (BLOCK, FAILED_WRITE, HANOI_INJECT, LINE_WORDS, MOVE, NOT_A_NUMBER, PROMPT,
                     RANGE_CHECK, UNDER_WINE, WINDOWS, Terminal, TestCase, assert_run, describe_run,
                     line_ends, moves, parse_report, read_text, routine_at, run, unweave)

# name, on a console, input, status of a clean run, and how many of its
# writes the program makes before its end sequence (the rest are the
# report's, or the end-of-run flushes).
SCENARIOS = [
    ("3 to a file", False, b"3\r\n\r\n", 0, 0),
    ("5 on a console", True, b"5\r\r", 0, 32),
    ("0 to a file", False, b"0\r\n", RANGE_CHECK, 0),
    ("letters on a console", True, b"abc\r", NOT_A_NUMBER, 1),
]


def attempt(console, data, inject=""):
    """One run of the injecting program: (status, output, stderr, writes,
    reads, status given to the platform's exit call)."""
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "log")
        env = {"HANOI_INJECT": inject, "HANOI_INJECT_LOG": log}
        keep = ()
        if not WINDOWS:
            # An open descriptor: the program may run where no path of
            # ours exists (tests/empty_root/run).
            keep = (os.open(log, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600),)
            env["HANOI_INJECT_LOG"] = f"fd:{keep[0]}"
        try:
            if console:
                term = Terminal(HANOI_INJECT, env=env, keep=keep)
                term.send(data)
                status, out, err = term.finish()
            else:
                status, out, err = run(HANOI_INJECT, data, stdout="file", env=env, keep=keep)
        finally:
            for fd in keep:
                os.close(fd)
        writes, reads, exit_status = [], [], None
        for line in (read_text(log) if os.path.exists(log) else "").splitlines():
            kind, *fields = line.split(" ")
            if kind == "W":
                handle, ok, done, data_hex = fields if len(fields) == 4 else (*fields, "")
                writes.append((int(handle), ok == "1", int(done), bytes.fromhex(data_hex)))
            elif kind == "R":
                reads.append(tuple(int(f) for f in fields))
            else:
                exit_status = int(fields[0])
    if exit_status is None:  # it never came to its end: say how the run ended
        raise AssertionError("the run logged no end\n" + describe_run((status, out, err)))
    return status, out, err, writes, reads, exit_status


class Sweep(TestCase):
    # Some 180 runs: up to five seconds, 26 under qemu.
    budget = 40

    def check_common(self, result, number):
        status, out, err, writes, _, exit_status = result
        assert_run((status, out, err), number & 0xFF)
        self.assertEqual(exit_status, number)
        self.assertEqual({w[0] for w in writes} - {1}, set())  # nothing to standard error
        # The handle holds exactly what the writes put on it, in order:
        # what a failed write-out drops is dropped, nothing else is lost.
        self.assertEqual(out, b"".join(w[3][:w[2]] for w in writes))

    def test_sweep(self):
        for name, console, data, clean_status, run_writes in SCENARIOS:
            if console and WINDOWS:
                with self.subTest(run=name):
                    self.skipTest(UNDER_WINE + "its console adds bytes of its own to the output")
                continue
            clean = attempt(console, data)
            self.check_common(clean, clean_status)
            clean_writes, clean_out = clean[3], unweave(clean[1])
            self.assertTrue(clean_writes)

            for k in range(1, len(clean_writes) + 1):
                for how in ("fail:112", "short"):
                    with self.subTest(run=name, write=k, how=how):
                        result = attempt(console, data, f"write:{k}:{how}")
                        writes = result[3]
                        self.assertEqual([w[3] for w in writes[:k]], [w[3] for w in clean_writes[:k]])
                        if how == "short" and console:
                            # A console may count characters, not bytes: a
                            # short count from it counts as all of it.
                            self.check_common(result, clean_status)
                            self.assertEqual([w[3] for w in writes], [w[3] for w in clean_writes])
                        elif k <= run_writes:
                            # The program's own write: run-time error
                            # FAILED_WRITE, and the report follows on the
                            # working handle.
                            self.check_common(result, FAILED_WRITE)
                            report = b"".join(w[3] for w in writes[k:])
                            self.assertEqual(parse_report(report)[0::3], (FAILED_WRITE, b""))
                        else:
                            # In the end sequence: everything after it is
                            # silenced; an error run keeps its number.
                            self.check_common(result, clean_status or FAILED_WRITE)
                            self.assertEqual(len(writes), k)

            for k in range(1, len(clean[4]) + 1):
                for error in (1117, 6, 109):
                    with self.subTest(run=name, read=k, error=error):
                        result = attempt(console, data, f"read:{k}:fail:{error}")
                        self.assertEqual(len(result[4]), k)  # nothing is read after it
                        if error != 109:
                            self.check_common(result, error)
                            number, _, _, before = parse_report(unweave(result[1]))
                            self.assertEqual(number, error)
                            self.assertTrue(clean_out.startswith(before))
                            self.assertTrue(before.startswith(PROMPT))
                        elif k == 1:  # a writer gone before anything came: empty input
                            self.check_common(result, RANGE_CHECK)
                            self.assertEqual(parse_report(unweave(result[1]))[0::3],
                                             (RANGE_CHECK, PROMPT))
                        else:  # the end of input the run waits for anyway
                            self.check_common(result, clean_status)
                            self.assertEqual(unweave(result[1]), clean_out)

    def test_failed_write_of_a_block_a_line_ends_exactly(self):
        # A line that ends exactly at a block's end is in whole; the block
        # goes out with the next line's first operation. When that write
        # fails, the run ends as at any other block: that operation's
        # bytes still go in, and its check reports FAILED_WRITE after them.
        # The fewest discs whose output has a line, not its last, end so.
        n, at = next((n, at) for n in range(1, 25) for at in line_ends(n)[:-1]
                     if at % BLOCK == 0)
        data, expected = b"%d\r\n\r\n" % n, PROMPT + moves(n)
        k = at // BLOCK
        for how in ("fail:112", "short"):
            with self.subTest(write=k, how=how):
                result = attempt(False, data, f"write:{k}:{how}")
                self.check_common(result, FAILED_WRITE)
                writes = result[3]
                self.assertEqual(b"".join(w[3] for w in writes[:k]), expected[:k * BLOCK])
                number, address, _, before = parse_report(b"".join(w[3] for w in writes[k:]))
                self.assertEqual((number, before), (FAILED_WRITE, LINE_WORDS[0]))
                self.assertEqual(routine_at(HANOI_INJECT, address), MOVE)

    def test_writes_the_platform_sees(self):
        # As the platform's write calls see them, so under any emulator too:
        # to a file, blocks of BLOCK bytes and the rest at the end; on a
        # console, one write per statement, the prompt, then each line.
        status, out, err, writes, _, _ = attempt(False, b"12\n\n")
        assert_run((status, out, err), 0, PROMPT + moves(12))
        blocks, rest = divmod(len(out), BLOCK)
        self.assertEqual([len(w[3]) for w in writes], [BLOCK] * blocks + ([rest] if rest else []))
        if WINDOWS:
            self.skipTest(UNDER_WINE + "its console adds bytes of its own to the output")
        writes = attempt(True, b"5\r\r")[3]
        self.assertEqual([w[3] for w in writes],
                         [PROMPT] + moves(5).splitlines(keepends=True))


if __name__ == "__main__":
    unittest.main()
