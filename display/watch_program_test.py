"""daymind --watch in a real terminal (tmux), its clock moved under it by libfaketime's
timestamp file: full screen for each day's reminders with the weekday line after them, a
new day that comes while a screen waits shown late once it is dismissed; Ctrl-C, SIGTERM
and SIGHUP; one watcher a drive."""

import os
import signal
import time
import unittest

from program_test import DriveMixin, program, records, wait_until
from tmux_screen import TmuxScreen, fullwidth, launcher
from watching import Clock, Watcher, watcher_env

NEEDS = ("tmux", "faketime", "pgrep")
BLUE = 44


class WatchTest(DriveMixin, unittest.TestCase):
    def watch_in_tmux(self, drive, when):
        self.clock = Clock(when)
        self.addCleanup(self.clock.close)
        env = dict(self.clock.env(), TERM="xterm-256color", XDG_STATE_HOME=drive.file("state"))
        screen = TmuxScreen(launcher(drive.path, [program("daymind"), "--watch"], env),
                            drive=drive.path)
        self.addCleanup(screen.close)
        return screen

    def see(self, screen, message, late=None):
        """The reminder screen: the message on row 6 and, for a late one, its date on row 4."""
        screen.wait_text(fullwidth(message))
        rows = [line.rstrip(" \u3000") for line in screen.lines()]
        self.assertEqual(rows[4], fullwidth("late, due " + late) if late else "")
        self.assertTrue(all(c.bg == BLUE for row in screen.cells() for c in row))

    def state(self, drive):
        """The drive's catch-up state after its first line (the drive's path)."""
        folder = drive.file("state/daymind")
        names = os.listdir(folder) if os.path.isdir(folder) else []
        names = [n for n in names if n.endswith(".state")]
        if not names:
            return b""
        with open(os.path.join(folder, names[0]), "rb") as f:
            return f.read().split(b"\n", 1)[-1]

    def test_each_day_full_screen_and_a_day_missed_on_the_screen_comes_late(self):
        drive = self.drive(records(("the ninth", 3, 9), ("the tenth", 3, 10),
                                   ("the eleventh", 3, 11)), drivers=("EGAVGA.BGI",))
        screen = self.watch_in_tmux(drive, "2029-03-09 23:59:58")
        self.see(screen, "the ninth")
        # Midnight passes while it waits for Enter; then the clock moves on a day more.
        time.sleep(3)
        self.clock.set("2029-03-11 10:00:00")
        self.see(screen, "the ninth")
        screen.keys("Enter")
        # Once dismissed, the day missed meanwhile comes as a late one, then the day's own.
        self.see(screen, "the tenth", "saturday-3/10/2029")
        screen.keys("Enter")
        self.see(screen, "the eleventh")
        screen.keys("Enter")
        lines = screen.wait_for(lambda lines: lines[0] == "sunday-3/11/2029")
        self.assertEqual([line for line in lines if line], ["sunday-3/11/2029"])
        self.assertTrue(screen.running())
        # A login start beside it shows nothing the watcher showed on the days it completed:
        # with something to show it would need a screen, which it has not here.
        marked = b"daymind catch-up 1\n2029-03-11\n"
        self.assertTrue(wait_until(lambda: self.state(drive).startswith(marked)))
        login = drive.run("daymind", ["--catch-up"], when="2029-03-11 12:00:00",
                          env=watcher_env(drive))
        self.assertEqual((login.code, login.out), (0, b"sunday-3/11/2029\r\n"), login)
        # Ctrl-C while it waits for the next day: as daymind ends at a break.
        screen.keys("C-c")
        self.assertEqual(screen.exit_code(), 255)
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)
        self.assertEqual(screen.lines()[1], "^C")

    def test_sigterm_and_sighup_end_it_at_once_with_exit_0_and_the_state_saved(self):
        for signum in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(signum).name):
                drive = self.drive(records(("shown", 3, 9), ("waits", 3, 10)),
                                   drivers=("EGAVGA.BGI",))
                screen = self.watch_in_tmux(drive, "2029-03-09 23:59:57")
                self.see(screen, "shown")
                screen.keys("Enter")
                screen.wait_text("friday-3/9/2029")
                # Kept once the weekday line is written.
                marked = b"daymind catch-up 1\n2029-03-09\n"
                self.assertTrue(wait_until(lambda: self.state(drive).startswith(marked)),
                                self.state(drive))
                saved = self.state(drive)
                # The next day's reminder waits for Enter when the signal comes: it is not
                # counted, so the next start shows it again.
                self.see(screen, "waits")
                started = time.monotonic()
                os.kill(screen.program_pid(), signum)
                self.assertEqual(screen.exit_code(timeout=1), 0)
                self.assertLess(time.monotonic() - started, 1.5)
                before, after = screen.terminal_modes()
                self.assertEqual(before, after)
                self.assertEqual(self.state(drive), saved)

    def test_one_watcher_a_drive(self):
        drive = self.drive(records(("not today", 1, 1)))
        clock = Clock("2029-03-09 12:00:00")
        self.addCleanup(clock.close)
        env = watcher_env(drive, clock)
        first = Watcher(drive, (), env)
        self.addCleanup(first.close)
        first.wait_out(b"friday-3/9/2029\r\n")
        # A second one on the same drive ends at once, naming the first; another drive's runs.
        second = drive.run("daymind", ["--watch"], env=env, timeout=5)
        self.assertEqual((second.code, second.out), (0, b""), second)
        self.assertRegex(second.err, rb"\Adaymind: --watch: this drive is watched already, by "
                         rb"process %d \([^\n]*\)\n\Z" % first.pid)
        other_drive = self.drive(records(("not today", 1, 1)))
        other = Watcher(other_drive, (),
                        watcher_env(other_drive, clock, state_home=env["XDG_STATE_HOME"]))
        self.addCleanup(other.close)
        other.wait_out(b"friday-3/9/2029\r\n")
        self.assertTrue(first.running())
        self.assertEqual((first.end(), other.end()), (0, 0))
        # Once it ended, the drive can be watched again.
        again = Watcher(drive, (), env)
        self.addCleanup(again.close)
        again.wait_out(b"friday-3/9/2029\r\n")
        self.assertEqual(again.end(), 0)
        self.assertEqual(first.err() + again.err(), b"")

    def test_usage_errors(self):
        drive = self.drive(records(("due", 3, 9)))
        for args in (["--watch", "--ahead", "3"], ["--calendar=2", "--watch"],
                     ["--watch=yes"]):
            with self.subTest(args):
                result = drive.run("daymind", args, env=watcher_env(drive))
                self.assertEqual((result.code, result.out), (2, b""), result)
                self.assertIn(b"Usage: daymind", result.err)
        self.assertFalse(os.path.exists(drive.file("state")))


if __name__ == "__main__":
    unittest.main()
