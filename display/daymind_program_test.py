"""daymind run as a user runs it: in a real terminal (tmux) or with no terminal at all, on a
temporary drive, with the date fixed by faketime."""

import os
import signal
import subprocess
import time
import unittest

from program_test import (REPORT, Drive as ScratchDrive, at_date, fixed_date, program, records,
                          start_in_session)
from tmux_screen import TmuxScreen, fullwidth, launcher

NEEDS = ("tmux", "pgrep", "faketime")
FRIDAY = "2029-03-09 12:00:00"  # a Friday, the 9th of March
BLUE, YELLOW = 44, 93


class Drive(ScratchDrive):
    """A scratch drive with the VGA driver file on it."""

    def __init__(self, data=None, driver=True):
        super().__init__(data, drivers=("EGAVGA.BGI",) if driver else ())

    @staticmethod
    def read_driver(name):
        with open(program(name), "rb") as f:
            return f.read()

    def launcher(self, when=FRIDAY, term="xterm-256color"):
        """A script that starts daymind at a fixed date, as the terminal's program. The
        faketime library is preloaded into daymind itself, so that no wrapper process stands
        between the terminal's Ctrl-C and the program."""
        return launcher(self.path, [program("daymind")], dict(TERM=term, **fixed_date(when)))


def run_without_terminal(drive, when=FRIDAY, stdin=b""):
    """daymind with no controlling terminal: plain standard input and output."""
    return drive.run("daymind", when=when, stdin=stdin)


class WithoutTerminalTest(unittest.TestCase):
    """Scans that show nothing, and the failures before any screen."""

    def test_scans_that_show_nothing(self):
        cases = [
            ("empty file", b"", FRIDAY, b"friday-3/9/2029\r\n"),
            ("today's month, another day", records(("a", 3, 10)), FRIDAY, b"friday-3/9/2029\r\n"),
            ("today's day, another month", records(("a", 4, 9)), FRIDAY, b"friday-3/9/2029\r\n"),
            ("month -1 and day 0", records(("a", -1, 9), ("b", 3, 0)), FRIDAY,
             b"friday-3/9/2029\r\n"),
            ("month 65539 is 3, but not in May", records(("a", 65539, 1)), "2029-05-01 08:00:00",
             b"tuesday-5/1/2029\r\n"),
            ("due after a blank line", records(("a", 1, 1)) + b"\r\n" + records(("b", 3, 9)),
             FRIDAY, b"friday-3/9/2029\r\n"),
            ("first of May", b"", "2029-05-01 08:00:00", b"tuesday-5/1/2029\r\n"),
        ]
        for what, data, when, output in cases:
            with self.subTest(what):
                drive = Drive(data)
                try:
                    result = run_without_terminal(drive, when)
                    self.assertEqual((result.code, result.out), (0, output), result)
                    self.assertEqual(drive.get("data.dat"), data)
                finally:
                    drive.cleanup()

    def test_reminder_file_failures(self):
        drive = Drive()
        try:
            result = run_without_terminal(drive)
            self.assertEqual(result.code, 2, result)
            self.assertRegex(result.out.decode(), "^" + REPORT % 2 + "\r\n$")
            self.assertFalse(os.path.exists(os.path.join(drive.path, "data.dat")))

            drive.put("data.dat", records(("a", 1, 1)) + b"b\r\nmarch\r\n9\r\n")
            result = run_without_terminal(drive)
            self.assertEqual(result.code, 106, result)
            self.assertRegex(result.out.decode(), "^" + REPORT % 106 + "\r\n$")

            drive.put("data.dat", records(("a", 1, 1)))
            os.chmod(os.path.join(drive.path, "data.dat"), 0o444)
            result = run_without_terminal(drive)
            self.assertEqual((result.code, result.out), (0, b"friday-3/9/2029\r\n"), result)
        finally:
            drive.cleanup()

    def test_break_while_reading_takes_effect_at_the_next_console_write(self):
        drive = Drive()
        try:
            fifo = os.path.join(drive.path, "data.dat")
            os.mkfifo(fifo)
            daymind = start_in_session(
                self, [program("daymind")], cwd=drive.path, env=at_date(FRIDAY),
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            with open(fifo, "wb") as writer:
                writer.write(records(("not due", 1, 1)))
                writer.flush()
                time.sleep(0.3)  # daymind now waits for more of its file
                daymind.send_signal(signal.SIGINT)
                time.sleep(0.1)
            out, err = daymind.communicate(timeout=10)
            self.assertEqual((daymind.returncode, out), (255, b"friday-3/9/2029\r\n^C\r\n"), err)
        finally:
            drive.cleanup()

    def test_no_adapter_without_a_terminal(self):
        drive = Drive(records(("due", 3, 9)))
        try:
            result = run_without_terminal(drive, stdin=b"\n")
            self.assertEqual((result.code, result.out), (1, b"graphics error\r\n"), result)
        finally:
            drive.cleanup()


class ReminderScreenTest(unittest.TestCase):
    def start(self, data, when=FRIDAY, term="xterm-256color", drive=None):
        self.drive = drive or Drive(data)
        self.addCleanup(self.drive.cleanup)
        screen = TmuxScreen(self.drive.launcher(when, term), drive=self.drive.path)
        self.addCleanup(screen.close)
        return screen

    def assert_reminder(self, screen, message):
        screen.wait_text(fullwidth(message))
        cells = screen.cells()
        text = "".join(c.ch for c in cells[6])
        self.assertTrue(text.startswith(fullwidth(message)), text)
        for r, row in enumerate(cells):
            for c, cell in enumerate(row):
                self.assertEqual(cell.bg, BLUE, (r, c, cell))
                if cell.ch.strip() and r == 6:
                    self.assertEqual(cell.fg, YELLOW, (r, c, cell))
        self.assertEqual([r for r, row in enumerate(cells) if "".join(c.ch for c in row).strip()], [6])

    def test_due_reminder_echo_and_weekday_line(self):
        screen = self.start(records(("not today", 4, 1), ("Call the dentist", 3, 9)))
        self.assert_reminder(screen, "Call the dentist")
        screen.type("typed ahead")
        screen.wait_for(lambda lines: lines[0] == "typed ahead")
        self.assertEqual(screen.cells()[0][0].bg, BLUE)
        screen.keys("BSpace", "BSpace", "BSpace", "BSpace", "BSpace")
        screen.wait_for(lambda lines: lines[0] == "typed")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        lines = screen.lines()
        self.assertEqual(lines[0], "friday-3/9/2029")
        self.assertEqual([l for l in lines[1:] if l], [])
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)

    def test_enter_typed_before_the_start_dismisses_at_once(self):
        self.drive = Drive(records(("typed ahead", 3, 9)))
        self.addCleanup(self.drive.cleanup)
        # The keys wait in the terminal, typed while it was still in its own mode.
        late = os.path.join(self.drive.path, ".late.sh")
        with open(late, "w") as f:
            f.write("#!/bin/sh\nstty -echo; sleep 1; %s; s=$?; stty echo; exit $s\n" % self.drive.launcher())
        os.chmod(late, 0o755)
        screen = TmuxScreen(late, drive=self.drive.path)
        self.addCleanup(screen.close)
        screen.type("ok")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")

    def test_two_due_reminders_in_file_order_each_with_its_enter(self):
        screen = self.start(records(("first", 3, 9), ("other", 3, 8), ("second", 3, 9)))
        self.assert_reminder(screen, "first")
        screen.keys("Enter")
        self.assert_reminder(screen, "second")
        self.assertTrue(screen.running())
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")

    def test_bad_number_after_a_due_record(self):
        screen = self.start(records(("shown first", 3, 9)) + b"next\r\n12a\r\n1\r\n")
        self.assert_reminder(screen, "shown first")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 106)
        lines = screen.lines()
        self.assertRegex(lines[0], "^" + REPORT % 106 + "$")
        self.assertNotIn("friday", "\n".join(lines))

    def test_ctrl_c_during_the_wait(self):
        screen = self.start(records(("wait here", 3, 9)))
        self.assert_reminder(screen, "wait here")
        screen.type("xy")
        screen.wait_for(lambda lines: lines[0] == "xy")
        screen.wait_cursor(0, 2)
        screen.keys("C-c")
        self.assertEqual(screen.exit_code(), 255)
        self.assertEqual(screen.cursor(), (1, 0))
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)
        # The picture stays, with "^C" behind the typed keys; no weekday line.
        lines = screen.lines()
        self.assertEqual(lines[0], "xy^C")
        self.assertTrue(lines[6].startswith(fullwidth("wait here")), lines)
        self.assertTrue(all(c.bg == BLUE for c in screen.cells()[6]))
        self.assertNotIn("friday", "\n".join(lines))

    def test_control_bytes_in_a_message_show_as_glyphs(self):
        screen = self.start(records(("a\x1b[31mb\x07c\x08d", 3, 9)))
        # ESC is an arrow, BEL a dot, BS an inverse dot: nothing moves, recolours or rings.
        shown = "ａ\u2190 ［３１ｍｂ\u2022 ｃ\u25d8 ｄ"
        screen.wait_text(shown)
        cells = screen.cells()
        self.assertTrue("".join(c.ch for c in cells[6]).startswith(shown))
        self.assertTrue(all(c.bg == BLUE for row in cells for c in row))
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)

    def test_midnight_between_the_two_date_reads(self):
        screen = self.start(records(("late", 3, 9), ("tomorrow", 3, 10)), when="2029-03-09 23:59:58")
        self.assert_reminder(screen, "late")
        time.sleep(2.5)
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "saturday-3/10/2029")

    def test_graphics_failures(self):
        good, herc = (Drive.read_driver(name) for name in ("EGAVGA.BGI", "HERC.BGI"))
        damaged = bytearray(good)
        damaged[len(good) // 2] ^= 0xFF
        cases = [
            ("no driver file", None),
            ("read-only driver file", good),
            ("truncated", good[:-10]),
            ("wrong name inside", herc),
            ("bad checksum", bytes(damaged)),
            ("too large for the heap", good + b"\0" * (256 * 1024)),
        ]
        for what, driver in cases:
            with self.subTest(what):
                drive = Drive(records(("due", 3, 9)), driver=False)
                if driver is not None:
                    drive.put("EGAVGA.BGI", driver)
                if what.startswith("read-only"):
                    os.chmod(os.path.join(drive.path, "EGAVGA.BGI"), 0o444)
                screen = TmuxScreen(drive.launcher(), drive=drive.path)
                try:
                    self.assertEqual(screen.exit_code(), 1)
                    lines = screen.lines()
                    self.assertEqual(lines[0], "graphics error")
                    self.assertEqual([l for l in lines[1:] if l], [])
                    self.assertTrue(all(c.bg != BLUE for row in screen.cells() for c in row))
                finally:
                    screen.close()
                    drive.cleanup()


if __name__ == "__main__":
    unittest.main()
