"""daymind --warn N on a desktop: the "coming up" screen in the full-screen window on a real
X server (Xvfb with openbox), read back with ImageMagick's import and compared pixel for
pixel with the picture the driver's font makes: the heading at twice the font's size, the
lines at the largest size that fits them. Keys sent with xdotool; daymind runs in tmux."""

import os
import shutil
import tempfile
import unittest

from daymind_window_test import (BLUE, HAS_WINDOW, NO_WINDOW, NEEDS, YELLOW, Desktop,
                                 driver_fonts, expected_screen)
from program_test import fixed_date, program, records
from tmux_screen import TmuxScreen, launcher

FRIDAY = "2029-03-09 12:00:00"


def picture(texts):
    """480 rows of 640 RGB pixels: blue, each (x, y, size, text) in the 8 x 8 font at that
    size in yellow."""
    font8, _ = driver_fonts()
    rows = [[BLUE] * 640 for _ in range(480)]
    for left, top, size, text in texts:
        cell = 8 * size
        for i, ch in enumerate(text):
            for y in range(cell):
                bits = font8[ch * 8 + y // size]
                for x in range(cell):
                    if bits & (0x80 >> (x // size)) and left + i * cell + x < 640:
                        rows[top + y][left + i * cell + x] = YELLOW
    return rows


def coming_up(lines, size):
    """The coming-up screen: the heading on the second 16-pixel row, the lines from the fourth
    on, large ones every other row, small ones every row in the middle of it."""
    inset = (16 - 8 * size) // 2
    return picture([(0, 16, 2, b"coming up")]
                   + [(0, 48 + 16 * size * i + inset, size, line) for i, line in enumerate(lines)])


@unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
class ComingUpWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.addClassCleanup(cls.desktop.close)

    def start(self, data):
        drive = tempfile.mkdtemp(prefix="drive-")
        self.addCleanup(shutil.rmtree, drive, True)
        shutil.copy(program("EGAVGA.BGI"), drive)
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(data)
        env = {"DISPLAY": self.desktop.display, "XAUTHORITY": self.desktop.auth,
               "TERM": "xterm-256color", **fixed_date(FRIDAY)}
        start = launcher(drive, [program("daymind"), "--warn", "7"], env,
                         before=["unset DISPLAY WAYLAND_DISPLAY"])
        self.addCleanup(self.desktop.wait, lambda: not self.desktop.windows("--name", "^daymind$"),
                        "a daymind window outlived its terminal")
        screen = TmuxScreen(start, drive=drive)
        self.addCleanup(screen.close)
        return screen

    def test_the_lines_at_the_size_that_fits_then_enter(self):
        long = b"a message that takes the line past forty characters"
        cases = [("short lines at the reminder's size", records(("bins", 3, 10), ("party", 3, 16)),
                  2, [b"tomorrow, saturday-3/10/2029: bins", b"in 7 days, friday-3/16/2029: party"]),
                 ("a long line: all small", records(("bins", 3, 10), (long, 3, 12)),
                  1, [b"tomorrow, saturday-3/10/2029: bins",
                      b"in 3 days, monday-3/12/2029: " + long])]
        for what, data, size, lines in cases:
            with self.subTest(what):
                screen = self.start(data)
                self.desktop.daymind_window()
                self.desktop.wait_screen(expected_screen(coming_up(lines, size)))
                self.desktop.save_png(os.path.join(os.environ.get("TMPDIR", "."),
                                                   "coming-up-%d.png" % size))
                self.desktop.xdotool("key", "Return")
                self.assertEqual(screen.exit_code(), 0)
                self.assertEqual(screen.lines()[0], "friday-3/9/2029")
                self.assertEqual(self.desktop.windows("--name", "^daymind$"), [])


if __name__ == "__main__":
    unittest.main()
