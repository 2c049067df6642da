"""The reminder screen as terminals of every kind show it: what daymind writes to the
terminal (one frame, then only what changes), a terminal without fullwidth forms, one that
cannot place the cursor, one with few rows, and one resized while the reminder shows."""

import os
import re
import unittest

from program_test import Drive as ScratchDrive, fixed_date, program, records
from tmux_screen import TmuxScreen, fullwidth, launcher

NEEDS = ("tmux", "faketime", "strace")
FRIDAY = "2029-03-09 12:00:00"
BLUE, YELLOW = 44, 93
MESSAGE = "Today is the day"


class Drive(ScratchDrive):
    def __init__(self, data):
        super().__init__(data, drivers=("EGAVGA.BGI", "HERC.BGI"))

    def launcher(self, term, trace=None, gate=None):
        """A script that starts daymind on Friday the 9th under TERM=term; with trace, under
        strace recording its writes into that file; with gate, once that file exists."""
        env = dict(TERM=term, **fixed_date(FRIDAY))
        argv = [program("daymind")]
        if trace:  # the library preloaded into daymind, not into strace
            argv = ["strace", "-f", "-qq", "-xx", "-s", "1000000", "-e", "trace=write", "-e",
                    "signal=none", "-o", trace, "-E", "LD_PRELOAD=" + env.pop("LD_PRELOAD"), *argv]
        return launcher(self.path, argv, env, gate)


def traced_writes(path):
    """The bytes of every write the program made to the terminal, in order: to the file it
    sent its first escape sequence to (a sanitizer's own probes write to pipes of its own)."""
    with open(path) as f:
        text = f.read()
    writes = [(int(m.group(1)), bytes.fromhex(m.group(2).replace("\\x", "")))
              for m in re.finditer(r'write\((\d+), "((?:\\x[0-9a-f]{2})*)"', text)]
    terminal = next((fd for fd, data in writes if b"\x1b[" in data), None)
    return [data for fd, data in writes if fd == terminal]


def row_text(cells, row):
    return "".join(c.ch for c in cells[row])


class ReminderScreenTerminalTest(unittest.TestCase):
    def start(self, term="xterm-256color", rows=25, columns=80, trace=None, gate=None,
              message=MESSAGE):
        self.drive = Drive(records((message, 3, 9)))
        self.addCleanup(self.drive.cleanup)
        screen = TmuxScreen(self.drive.launcher(term, trace, gate), rows=rows, columns=columns,
                            drive=self.drive.path)
        self.addCleanup(screen.close)
        return screen

    def wait_painted(self, screen, rows, columns, row, text):
        """Waits until every cell is blue and the row starts with text (tmux may take in a
        frame in pieces); returns the cells."""
        def painted(_):
            cells = screen.cells()
            return (len(cells) == rows and row_text(cells, row).startswith(text)
                    and all(len(r) == columns and all(c.bg == BLUE for c in r) for r in cells))
        screen.wait_for(painted)
        return screen.cells()

    def test_one_frame_one_write_then_only_what_changes(self):
        for rows, columns in ((25, 80), (60, 200)):
            with self.subTest(f"{rows}x{columns}"):
                screen = self.start(rows=rows, columns=columns, trace="trace.txt")
                trace = os.path.join(self.drive.path, "trace.txt")
                screen.wait_text(fullwidth(MESSAGE))
                screen.type("k")
                screen.wait_for(lambda lines: lines[0] == "k")
                screen.keys("Enter")
                self.assertEqual(screen.exit_code(), 0)
                writes = traced_writes(trace)
                message = fullwidth(MESSAGE).encode()
                frames = [i for i, w in enumerate(writes) if message in w]
                self.assertEqual(len(frames), 1, [w[:40] for w in writes])
                frame = writes[frames[0]]
                # Nothing coloured went out before: no black or blue frame first.
                early = [w[:40] for w in writes[:frames[0]] if b"m" in w and b"\x1b[" in w]
                self.assertEqual(early, [])
                # About the bytes of a repaint of every cell: a cursor move a row, the colours
                # set once, a blank a cell, three bytes for the two cells of a character.
                floor = (sum(len("\x1b[%d;1H" % r) for r in range(1, rows + 1))
                         + rows * columns + len(MESSAGE) + len("\x1b[44m\x1b[93m\x1b[0m"))
                self.assertLessEqual(len(frame), floor * 1.1, (len(frame), floor))
                # The echo of a key: that cell, its colours and the cursor.
                echo = writes[frames[0] + 1]
                self.assertIn(b"k", echo)
                self.assertLess(len(echo), 40, echo)

    def test_the_hidden_cursor_rests_on_the_message_until_a_key_is_typed(self):
        # Where a screen reader or braille display follows it; then on with the echo.
        for term, rows in (("xterm-256color", 25), ("linux", 25), ("xterm-256color", 4)):
            with self.subTest(term=term, rows=rows):
                screen = self.start(term=term, rows=rows)
                row = min(6, rows - 1)
                first = MESSAGE[0] if term == "linux" else fullwidth(MESSAGE)[0]
                self.wait_painted(screen, rows, 80, row, first)
                screen.wait_cursor(row, 0)
                screen.type("ab")
                screen.wait_cursor(0, 2)
                screen.keys("Enter")
                self.assertEqual(screen.exit_code(), 0)

    def test_without_fullwidth_forms_each_character_is_followed_by_a_blank(self):
        screen = self.start(term="linux")
        spaced = "".join(c + " " for c in MESSAGE)
        cells = self.wait_painted(screen, 25, 80, 6, spaced)
        for c in range(0, 2 * len(MESSAGE), 2):
            if MESSAGE[c // 2] != " ":
                self.assertEqual(cells[6][c].fg, YELLOW, c)
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)

    def test_fewer_rows_than_the_messages_row_still_show_the_message(self):
        for rows in (5, 1):
            with self.subTest(rows):
                screen = self.start(rows=rows)
                self.wait_painted(screen, rows, 80, rows - 1, fullwidth(MESSAGE))
                screen.keys("Enter")
                self.assertEqual(screen.exit_code(), 0)

    def test_a_resize_paints_the_new_area_with_the_message_in_sight(self):
        screen = self.start()
        self.wait_painted(screen, 25, 80, 6, fullwidth(MESSAGE))
        for rows, columns, message_row in ((40, 120, 6), (4, 60, 3), (25, 80, 6)):
            with self.subTest(f"{rows}x{columns}"):
                screen._tmux("resize-window", "-x", str(columns), "-y", str(rows))
                screen.rows, screen.columns = rows, columns
                self.wait_painted(screen, rows, columns, message_row, fullwidth(MESSAGE))
        screen.type("still typing")
        screen.wait_for(lambda lines: lines[0] == "still typing")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)

    def test_a_teletype_gets_the_message_as_a_line_and_no_escape_sequence(self):
        # A backspace in the message is its glyph, not a move of the teletype.
        screen = self.start(term="dumb", gate="go", message=MESSAGE + "\x08")
        output = os.path.join(self.drive.path, "output")
        screen.pipe_output(output)
        open(os.path.join(self.drive.path, "go"), "w").close()
        screen.wait_text(MESSAGE)
        screen.type("ok")
        screen.wait_text("ok")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        expected = (MESSAGE + "\u25d8\r\nok\r\nfriday-3/9/2029\r\n").encode()
        written = screen.piped(output, expected)
        self.assertNotIn(b"\x1b", written)
        self.assertIn(expected, written)


class UnitTestsInATerminalTest(unittest.TestCase):
    # Graphics drawn before the console takes the terminal opens nothing, so the unit tests
    # run from a terminal do not leave it in raw mode.
    def test_graphics_tests_leave_the_terminal_as_they_found_it(self):
        drive = ScratchDrive()
        self.addCleanup(drive.cleanup)
        unit_tests = os.path.join(os.environ.get("DAYMIND_BUILD", "build"), "unit_tests")
        path = drive.file(".start.sh")
        with open(path, "w") as f:
            f.write("#!/bin/sh\nexec %s --gtest_filter='Graph*:TerminalGraphics*' >/dev/null\n"
                    % unit_tests)
        os.chmod(path, 0o755)
        screen = TmuxScreen(path, drive=drive.path)
        self.addCleanup(screen.close)
        self.assertEqual(screen.exit_code(timeout=30), 0)
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)


if __name__ == "__main__":
    unittest.main()
