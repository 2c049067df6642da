"""make bench at a tiny size: every step runs and the table holds a ratio for each measure.
The figures of so small a run mean nothing and are not checked."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

NEEDS = ("hyperfine", "time", "calendar", "remind", "strace", "benchmark", "calcurse", "libical",
         "dbus-run-session", "python3-dbus", "sync", "radicale", "caldav", "vdirsyncer")
BUILD = os.environ.get("DAYMIND_BUILD", "build")

ROWS = (
    r"scan of 2,000 records \(.*\) vs `wc -l`",
    r"scan: calendar / daymind",
    r"scan: remind / daymind",
    r"--ahead 7, 2,000 records: calendar / daymind",
    r"--ahead 7, 2,000 records: remind / daymind",
    r"--ahead 366 \(prints every record\) vs the scan",
    r"--calendar 12 vs --ahead 366, 2,000 records",
    r"--ahead 366, 500 records: calendar / daymind",
    r"--ahead 366, 500 records: remind / daymind",
    r"start-up, 30 records, vs `/bin/true`",
    r"start-up, 30 records, vs `remind`",
    r"start-up, 30 records: system calls vs `/bin/true`",
    r"peak memory, 2,000 records vs 30",
    r"append to a 1 MiB file vs an empty one",
    r"reminder screen 80x25: bytes, writes",
    r"reminder screen 200x60: bytes, writes",
    r"reminder screen 200x60: exec to painted vs `cat`",
    r"import of a \d+ MB calendar \([\d,]+ events\): peak memory",
    r"import of a [\d.]+ MB calendar: calcurse -i / daymedit",
    r"import: a line of \d+ KiB vs one of \d+ KiB",
    r"daymind --watch idle: wakeups a minute",
    r"daymind --watch idle: resident",
    r"daymind --watch --notify idle: wakeups a minute",
    r"daymind --watch --notify idle: resident",
    r"sync: first push of 50 reminders: vdirsyncer / daymedit",
    r"sync with nothing to do: requests",
    r"sync with nothing to do, 100 reminders: vdirsyncer / daymedit",
    r"reader: whole file vs memchr",
    r"number reader vs std::from_chars",
)


class BenchTinyTest(unittest.TestCase):
    def test_every_measure_gives_a_ratio(self):
        work = tempfile.mkdtemp(prefix="bench-")
        out = os.path.join(work, "performance.md")
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_bench.py")
        done = subprocess.run([sys.executable, script, "--tiny", "--build", BUILD,
                               "--work", os.path.join(work, "work"), "--out", out],
                              capture_output=True, text=True, timeout=240)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(out) as f:
            table = f.read()
        self.assertIn("Machine: ", table)
        rows = {}
        for line in table.splitlines():
            cells = [c.strip() for c in line.strip("|").split("|")]
            if len(cells) == 6:
                rows[cells[0]] = cells
        for pattern in ROWS:
            found = [cells for name, cells in rows.items() if re.fullmatch(pattern, name)]
            self.assertEqual(len(found), 1, (pattern, sorted(rows)))
            ratio = found[0][3]
            self.assertRegex(ratio, r"^[+-]?\d+(\.\d+)?(x|x faster| KiB)$", found[0])
            self.assertIn(found[0][5], ("yes", "**no**", "-"), found[0])
        # The screen rows say how many bytes in how many writes.
        for size in ("80x25", "200x60"):
            self.assertRegex(rows["reminder screen %s: bytes, writes" % size][1],
                             r"^[\d,]+ B in \d+ writes?$")


if __name__ == "__main__":
    unittest.main()
