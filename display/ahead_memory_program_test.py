"""daymind --ahead holds no more memory than what it prints and a constant: its peak, as GNU
time reports it, on a year in which every record of a large file is due, against one record."""

import os
import subprocess
import tempfile
import unittest

from program_test import DriveMixin, at_date, program, records

NEEDS = ("faketime", "time")
WHEN = "2029-03-09 12:00:00"


class AheadMemoryTest(DriveMixin, unittest.TestCase):
    def peak(self, data):
        """The most memory daymind --ahead 366 held on the data, in bytes, and what it
        printed. daymind is forked from time, a small program: forked from this script, its
        peak would count the interpreter's memory too."""
        drive = self.drive(data)
        with tempfile.NamedTemporaryFile() as report, tempfile.TemporaryFile() as printed:
            done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name,
                                   program("daymind"), "--ahead", "366"],
                                  cwd=drive.path, env=at_date(WHEN), stdin=subprocess.DEVNULL,
                                  stdout=printed, stderr=subprocess.PIPE)
            self.assertEqual(done.returncode, 0, done.stderr)
            return int(report.read().split()[-1]) * 1024, os.fstat(printed.fileno()).st_size

    def test_memory_is_what_it_prints_and_a_constant(self):
        # 300,000 records, every one due within the year: 9 MB printed.
        many = b"".join(b"task %07d\r\n%d\r\n%d\r\n" % (i, 1 + i % 12, 1 + i % 28)
                        for i in range(300000))
        one, _ = self.peak(records(("one", 3, 9)))
        held, printed = self.peak(many)
        self.assertGreater(printed, 8 << 20)
        # The constant: a first slab, a block of huge pages, a chunk a day, the output's part.
        constant = 6 << 20
        self.assertLess(held - one, printed + constant, (held, one, printed))


if __name__ == "__main__":
    unittest.main()
