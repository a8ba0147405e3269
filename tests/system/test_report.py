"""Exit statuses and the error report: the number and routine of each
failed check, and the backtrace, on a pipe, a file and a terminal."""

import unittest

from harness import (BLOCK, CHECK_FAILURES, CONSOLE, FAILED_WRITE, HANOI, MAIN, MAX_FRAME_DUMP,
                     MAX_FRAME_DUMP_FILE, MOVE, NOT_A_NUMBER, PROMPT, RANGE_CHECK, START, TestCase,
                     assert_run, at_the_prompt, parse_report, routine_at, run, unweave)


class Reports(TestCase):
    def check(self, data, number, where, trace, stdout="pipe"):
        status, out, err = run(data=data, stdout=stdout)
        assert_run((status, out, err), number)
        got, address, backtrace, before = parse_report(out)
        self.assertEqual(got, number)
        self.assertEqual(before, PROMPT)
        self.assertEqual(routine_at(HANOI, address), where)
        self.assertEqual([routine_at(HANOI, a) for a in backtrace], trace)

    def test_errors_of_the_checks(self):
        in_main = [(b"4294967296\n", NOT_A_NUMBER), (b"12abc\n", NOT_A_NUMBER),
                   (b"-32769\n", RANGE_CHECK), (b"$FFFF\n", RANGE_CHECK),
                   (b"1" * 300 + b"\n", NOT_A_NUMBER)]  # a token keeps 255 of them
        for data, number, where, trace in (CHECK_FAILURES
                                           + [(d, n, MAIN, [START]) for d, n in in_main]):
            with self.subTest(data=data):
                self.check(data, number, where, trace)

    def test_counts_of_zero_or_less_fail_at_the_end_of_the_descent(self):
        for data in (b"-5\n", b"0\n", b""):  # empty input reads as 0
            with self.subTest(data=data):
                status, out, err = run(data=data, stdout="file")
                assert_run((status, out, err), RANGE_CHECK)
                # The report's whole blocks went out before the prompt,
                # still held in the program's own buffer, and the rest after.
                report = unweave(out)[len(PROMPT):]
                blocks = len(report) - len(report) % BLOCK
                self.assertEqual(out, report[:blocks] + PROMPT + report[blocks:])
                number, address, trace, before = parse_report(report)
                self.assertEqual((number, before), (RANGE_CHECK, b""))
                self.assertEqual(routine_at(HANOI, address), MOVE)
                self.assertEqual(len(trace), MAX_FRAME_DUMP_FILE)
                self.assertEqual(len(set(trace)), 1)  # the first recursive call's return
                self.assertEqual(routine_at(HANOI, trace[0]), MOVE)

    def test_reports_on_a_terminal(self):
        # On a terminal the backtrace stops after MAX_FRAME_DUMP frames.
        for data, number, where, trace in [(b"0\r", RANGE_CHECK, MOVE, [MOVE] * MAX_FRAME_DUMP),
                                           (b"abc\r", NOT_A_NUMBER, MAIN, [START])]:
            with self.subTest(data=data):
                term = at_the_prompt(self)
                term.send(data)
                status, out, err = term.finish()
                assert_run((status, out, err), number)
                got, address, backtrace, before = parse_report(CONSOLE.text(out))
                self.assertEqual((got, before), (number, CONSOLE.prompt + CONSOLE.echo(data)))
                self.assertEqual(routine_at(HANOI, address), where)
                self.assertEqual([routine_at(HANOI, a) for a in backtrace], trace)

    def test_closed_standard_output(self):
        # Nothing can be written: a normal run ends with FAILED_WRITE for
        # its lost output, an error run with its own number.
        for data, number in [(b"3\n\n", FAILED_WRITE), (b"abc\n", NOT_A_NUMBER),
                             (b"0\n", RANGE_CHECK)]:
            with self.subTest(data=data):
                assert_run(run(data=data, close=(1,)), number, b"")


if __name__ == "__main__":
    unittest.main()
