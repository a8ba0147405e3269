"""Real processor faults in a program built on the run-time."""

import unittest

from harness import (FAULTPROG, MACHINE, MAIN, START, UNDER_WINE, WINDOWS, Terminal,
                     assert_run, parse_report, routine_at, run)

# AArch64 does not trap an integer division by zero: the quotient is 0.
DIVISION_BY_ZERO_TRAPS = MACHINE != "aarch64"

# Wine (8.0) raises a stack overflow only on the stack's last page, where
# the exception's own record no longer fits: it ends the process before
# any filter runs, whatever stack guarantee was asked for.
NO_OVERFLOW_UNDER_WINE = UNDER_WINE + "it cannot deliver a stack overflow to any filter"


class Faults(unittest.TestCase):
    def test_faults_become_numbered_reports(self):
        cases = [
            (1, 216, "program::NullWrite()", [MAIN, START]),
            *([(2, 200, "program::DivideByZero()", [MAIN, START])] if DIVISION_BY_ZERO_TRAPS else []),
            (4, 216, "program::IllegalInstruction()", [MAIN, START]),
            # The walk meets the broken record after one line and ends.
            (5, 201, "program::BrokenChain()", [MAIN]),
        ]
        for kind, number, where, trace in cases:
            with self.subTest(kind=kind):
                status, out, err = run(FAULTPROG, b"%d\n" % kind)
                assert_run((status, out, err), number)
                got, address, backtrace, before = parse_report(out)
                self.assertEqual((got, before), (number, b""))
                self.assertEqual(routine_at(FAULTPROG, address), where)
                self.assertEqual([routine_at(FAULTPROG, a) for a in backtrace], trace)

    @unittest.skipIf(DIVISION_BY_ZERO_TRAPS, "the division faults here: the reports above show it")
    def test_division_by_zero_that_does_not_trap(self):
        # The machine's own result, written out, and a normal end.
        assert_run(run(FAULTPROG, b"2\n"), 0, b"0")

    @unittest.skipIf(WINDOWS, NO_OVERFLOW_UNDER_WINE)
    def test_stack_overflow(self):
        status, out, err = run(FAULTPROG, b"3\n")
        assert_run((status, out, err), 202)
        number, address, backtrace, _ = parse_report(out)
        self.assertEqual(routine_at(FAULTPROG, address), "program::Recurse(int)")
        self.assertEqual(len(backtrace), 257)
        self.assertEqual({routine_at(FAULTPROG, a) for a in backtrace}, {"program::Recurse(int)"})

    @unittest.skipIf(WINDOWS, NO_OVERFLOW_UNDER_WINE)
    def test_stack_overflow_on_a_terminal(self):
        term = Terminal(FAULTPROG)
        term.send(b"3\r")
        status, out, err = term.finish()
        assert_run((status, out, err), 202)
        self.assertEqual(len(parse_report(out)[2]), 9)

    def test_no_fault_ends_normally(self):
        # The main program returns to the start-up, which ends the run.
        assert_run(run(FAULTPROG, b"0\n"), 0, b"")


if __name__ == "__main__":
    unittest.main()
