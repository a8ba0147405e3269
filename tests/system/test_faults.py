"""Real processor faults in a program built on the run-time, and fault
signals that another process sends."""

import collections
import ctypes
import os
import random
import signal
import time
import unittest

from harness import (ACCESS_VIOLATION, DIVISION_BY_ZERO, EMULATOR, FAULTPROG, FLOAT_OVERFLOW,
                     FLOAT_UNDERFLOW, INVALID_FLOAT_OPERATION, MACHINE, MAIN, MAX_FRAME_DUMP,
                     MAX_FRAME_DUMP_FILE, RANGE_CHECK, STACK_OVERFLOW, START, UNDER_WINE, WINDOWS,
                     Started, Terminal, TestCase, assert_run, describe_run, parse_report,
                     read_text, routine_at, run, solution_prefix)

# What each Linux machine does, by its name in the build (HANOI_MACHINE):
# whether an integer division by zero traps, and where it does not, the
# quotient the machine gives, which the program writes (a pattern: POWER
# leaves it undefined); whether floating-point operations can be made to
# trap (AArch64 and RISC-V have no such traps); the numbers of the read
# and tgkill system calls; and the fault kinds whose report differs under
# the emulator, because it delivers them with another signal code than
# the machine's kernel does (doc/development.md), with the number they
# get there.
Machine = collections.namedtuple("Machine", "division_traps quotient float_traps read tgkill "
                                 "emulated", defaults=[{}])
MACHINES = {
    "x86_64": Machine(True, None, True, 0, 234),
    "aarch64": Machine(False, "0", False, 63, 131),
    "riscv64": Machine(False, "-1", False, 63, 131),
    # 0 / 0 arrives as a division by zero (FPE_FLTDIV), not as invalid.
    "ppc64le": Machine(False, r"-?\d+", True, 3, 250, {10: DIVISION_BY_ZERO}),
    "s390x": Machine(True, None, True, 3, 241),
    # The library divides, and its division by zero is made the fault
    # (platform/linux/machine/arm/divide_by_zero.cpp).
    "arm": Machine(True, None, False, 3, 268),
}
THIS = MACHINES[MACHINE]

DIVISION_BY_ZERO_TRAPS = THIS.division_traps

# A real bus error and trapped floating-point operations come from the
# Linux signals.
LINUX_SIGNALS = not WINDOWS
FLOAT_TRAPS = LINUX_SIGNALS and THIS.float_traps

# Wine (8.0) raises a stack overflow only on the stack's last page, where
# the exception's own record no longer fits: it ends the process before
# any filter runs, whatever stack guarantee was asked for.
NO_OVERFLOW_UNDER_WINE = UNDER_WINE + "it cannot deliver a stack overflow to any filter"


class Faults(TestCase):
    def test_faults_become_numbered_reports(self):
        cases = [
            (1, ACCESS_VIOLATION, "program::NullWrite()", [MAIN, START]),
            *([(2, DIVISION_BY_ZERO, "program::DivideByZero()", [MAIN, START]),
               (12, DIVISION_BY_ZERO, "program::DivideWideByZero()", [MAIN, START])]
              if DIVISION_BY_ZERO_TRAPS else []),
            (4, ACCESS_VIOLATION, "program::IllegalInstruction()", [MAIN, START]),
            *([(6, ACCESS_VIOLATION, "program::ReadPastTruncatedFile()", [MAIN, START])]
              if LINUX_SIGNALS else []),
            # Floating-point division by zero, overflow, underflow, invalid.
            *([(kind, number, "program::FloatTrap(int)", [MAIN, START])
               for kind, number in [(7, DIVISION_BY_ZERO), (8, FLOAT_OVERFLOW),
                                     (9, FLOAT_UNDERFLOW), (10, INVALID_FLOAT_OPERATION)]]
              if FLOAT_TRAPS else []),
            # The walk meets the broken record after one line and ends.
            (5, RANGE_CHECK, "program::BrokenChain()", [MAIN]),
            # The same, where reading the broken record faults inside the
            # handling of a processor fault.
            *([(11, ACCESS_VIOLATION, "program::BrokenChainThenFault()", [MAIN])]
              if LINUX_SIGNALS else []),
        ]
        for kind, number, where, trace in cases:
            if EMULATOR and kind in THIS.emulated:
                number = THIS.emulated[kind]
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
        for kind in (2, 12):
            with self.subTest(kind=kind):
                result = run(FAULTPROG, b"%d\n" % kind)
                assert_run(result, 0)
                self.assertRegex(result[1].decode(), f"^{THIS.quotient}$")

    @unittest.skipUnless(LINUX_SIGNALS and not FLOAT_TRAPS,
                         "floating-point operations trap here: the reports above show it")
    def test_floating_point_without_traps(self):
        for kind in (7, 8, 9, 10):
            with self.subTest(kind=kind):
                assert_run(run(FAULTPROG, b"%d\n" % kind), 0, b"0")

    @unittest.skipIf(WINDOWS, NO_OVERFLOW_UNDER_WINE)
    def test_stack_overflow(self):
        status, out, err = run(FAULTPROG, b"3\n")
        assert_run((status, out, err), STACK_OVERFLOW)
        number, address, backtrace, _ = parse_report(out)
        self.assertEqual(routine_at(FAULTPROG, address), "program::Recurse(int)")
        self.assertEqual(len(backtrace), MAX_FRAME_DUMP_FILE)
        self.assertEqual({routine_at(FAULTPROG, a) for a in backtrace}, {"program::Recurse(int)"})

    @unittest.skipIf(WINDOWS, NO_OVERFLOW_UNDER_WINE)
    def test_stack_overflow_on_a_terminal(self):
        term = Terminal(FAULTPROG)
        term.send(b"3\r")
        status, out, err = term.finish()
        assert_run((status, out, err), STACK_OVERFLOW)
        self.assertEqual(len(parse_report(out)[2]), MAX_FRAME_DUMP)

    def test_no_fault_ends_normally(self):
        # The main program returns to the start-up, which ends the run.
        assert_run(run(FAULTPROG, b"0\n"), 0, b"")


# In the checked build the address checker's own handlers hold these
# signals until the program's are installed (a long while there), and
# report what they catch: a signal sent in that time must find the default
# action, as it does in every other build.
CHECKERS_KEEP_OUT = {"ASAN_OPTIONS": "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0"}

# A signal sent at a random moment may fall between two updates of the
# coverage build's counts: such a run writes none (see
# platform/linux/coverage_dump.cpp). The other builds ignore this.
NO_COUNTS = {"HANOI_NO_COUNTS": "1"}

# The read system call's number, which /proc/PID/syscall shows first.
READ_SYSCALL = THIS.read if LINUX_SIGNALS else None

# The signals a processor fault raises, and which another process may send.
FAULT_SIGNALS = (signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL)

# A run that a sent signal ends is over within a few hundredths of a second
# of its start; one still going after two seconds has outlived the signal
# (and writes on at a few hundred megabytes a second).
SIGNAL_BOUND = 2


def _sigqueue(pid, number):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.sigqueue(pid, number, ctypes.c_void_p(0)) != 0:
        raise OSError(ctypes.get_errno(), "sigqueue")


def _tgkill(pid, number):
    """To the program's one thread, whose id is the process id."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.syscall(THIS.tgkill, pid, pid, number) != 0:
        raise OSError(ctypes.get_errno(), "tgkill")


@unittest.skipIf(WINDOWS, "signals from other processes are a Unix matter")
@unittest.skipIf(EMULATOR, "the emulator writes its own message on standard error when the "
                 "program dies of a signal")
class SentFaultSignals(TestCase):
    """A fault signal that another process sends is no processor fault: it
    takes the system's default action, with no report and nothing flushed,
    so what reached the output is an exact prefix of the solution."""

    def test_sent_fault_signals_take_the_default_action(self):
        seed = random.randrange(1 << 30)
        rng = random.Random(seed)
        senders = {"kill": os.kill, "sigqueue": _sigqueue, "tgkill": _tgkill}
        for number in FAULT_SIGNALS:
            for target in ("file", "pipe"):
                for sender in senders:
                    delay = rng.uniform(0, 0.03)
                    with self.subTest(signal=number.name, target=target, sender=sender,
                                      delay=round(delay, 4), seed=seed):
                        result = self.send_during_a_run(number, target, senders[sender], delay)
                        assert_run(result, -number, solution_prefix(30, len(result[1])))

    def test_sent_while_waiting_for_the_count(self):
        """At a known moment, in the read: the program has installed its
        handlers, and its prompt is still in its buffer."""
        for number in FAULT_SIGNALS:
            with self.subTest(signal=number.name):
                started = Started(stdout="file", env=CHECKERS_KEEP_OUT)
                deadline = time.monotonic() + 10
                while not read_text(f"/proc/{started.proc.pid}/syscall").startswith(
                        f"{READ_SYSCALL} "):
                    if time.monotonic() > deadline or started.proc.poll() is not None:
                        self.fail("the program never waited to read\n"
                                  + describe_run(started.stop()))
                    time.sleep(0.001)
                os.kill(started.proc.pid, number)
                assert_run(started.finish(bound=SIGNAL_BOUND), -number, b"")

    @staticmethod
    def send_during_a_run(number, target, send, delay):
        started = Started(stdout=target, env={**CHECKERS_KEEP_OUT, **NO_COUNTS})
        if target == "pipe":
            started.drain()
        started.send(b"30\n", close=True)
        time.sleep(delay)
        send(started.proc.pid, number)
        return started.finish(bound=SIGNAL_BOUND)


if __name__ == "__main__":
    unittest.main()
