"""`make run`'s demo: while its reminder covers the terminal, the reminder's own text says how
to dismiss it, and Enter does."""
import os
import unittest

from program_test import DriveMixin
from tmux_screen import TmuxScreen, fullwidth, launcher

NEEDS = ("tmux",)
BUILD = os.environ.get("DAYMIND_BUILD", "build")
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo_drive.sh")


class DemoDriveTest(DriveMixin, unittest.TestCase):
    def test_hint_readable_while_the_reminder_shows(self):
        scratch = self.drive()
        drive = scratch.file("demo")
        start = launcher(scratch.path, ["sh", SCRIPT, BUILD, drive], {"TERM": "xterm-256color"})
        screen = TmuxScreen(start, drive=scratch.path)
        self.addCleanup(screen.close)
        lines = screen.wait_text(fullwidth("press Enter to dismiss"))
        self.assertTrue(lines[6].startswith(fullwidth("daymind demo: press Enter to dismiss")),
                        lines)
        self.assertTrue(all(c.bg == 44 for c in screen.cells()[6]))
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertRegex(screen.lines()[0], r"^[a-z]+day-\d+/\d+/\d{4}$")
        self.assertEqual(sorted(os.listdir(drive)), ["EGAVGA.BGI", "HERC.BGI", "data.dat"])


if __name__ == "__main__":
    unittest.main()
