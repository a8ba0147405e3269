"""The number: the forms of the count the program reads, and where its
reading stops."""

import os
import tempfile
import unittest

from harness import (BLOCK, FAILED_WRITE, PROMPT, Started, TestCase, assert_run, moves, run)


class Number(TestCase):
    def test_input_forms(self):
        cases = [
            (b"\n\n  \t3\n\n", 3),          # blanks and empty lines first
            (b"2 3\n\n", 2),                # the rest of the line is dropped
            (b"3", 3),                      # end of input right after the number
            (b"3\n", 3),                    # end of input instead of the last line
            (b"3 x", 3),                    # end of input inside the line that is dropped
            (b"3\r", 3),                    # a lone CR ends the line
            (b"$A\n\n", 10),                # other bases count by their value
            (b"+0x4\n\n", 4),
            (b"0003\n\n", 3),
        ]
        for data, n in cases:
            with self.subTest(data=data):
                assert_run(run(data=data), 0, PROMPT + moves(n))

    def test_input_from_a_regular_file(self):
        with tempfile.NamedTemporaryFile() as f:
            f.write(b"3\r\n\r\n")
            f.flush()
            assert_run(run(stdin=f.name, stdout="file"), 0, PROMPT + moves(3))

    def test_input_shared_with_the_next_reader(self):
        # A regular file that whoever comes next reads on, as in
        # `(hanoi; head -c 20) < file`: the program takes whole reads of
        # it, up to the one that brings the end of its last line, and the
        # next reader starts right after them.
        filler = b"".join(b"<%04d>" % i for i in range(BLOCK))
        for lines in (b"3\r\n\r\n", b"3 " + b"." * BLOCK + b"\r\n\r\n"):
            data = lines + filler
            taken = -(-len(lines) // BLOCK) * BLOCK
            with self.subTest(lines=len(lines)), tempfile.TemporaryFile() as f:
                f.write(data)
                f.seek(0)
                assert_run(run(stdin=f.fileno(), stdout="file"), 0, PROMPT + moves(3))
                at = os.lseek(f.fileno(), 0, os.SEEK_CUR)
                self.assertEqual(os.read(f.fileno(), 20), data[taken:taken + 20],
                                 f"the program took {at} bytes of the file, not {taken}")

    def test_largest_count_is_accepted(self):
        # 32767 discs: the solving begins (its first 511 lines are those for
        # 9 discs, since 32767 - 9 is even); a reader that stops ends it.
        started = Started()
        started.send(b"32767\n", close=True)
        expected = (PROMPT + moves(9))[:4000]
        started.read(len(expected))
        started.stop_reading()
        assert_run(started.finish(), FAILED_WRITE, expected)


if __name__ == "__main__":
    unittest.main()
