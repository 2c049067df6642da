"""daymind --catch-up in a real terminal (tmux) at dates fixed by faketime: what was missed
since the last completed start in a drive comes first, oldest first, each with the date it
was due drawn above it; the state kept under XDG_STATE_HOME, written only when a start
completes. Also --leap-day on the screen."""

import os
import shutil
import signal
import tempfile
import time
import unittest

import other_user
from program_test import DriveMixin, faketime_library, program, records
from tmux_screen import TmuxScreen, fullwidth

NEEDS = ("tmux", "faketime", "pgrep")
BLUE, YELLOW, WHITE = 44, 93, 97
NOBODY = 65534


def faketime_shared():
    """The semaphore and the counter the test run's faked clocks share, as files."""
    shared = os.environ.get("FAKETIME_SHARED", "").split()
    if len(shared) != 2:
        return ()
    sem, shm = shared
    return ("/dev/shm/sem." + sem.lstrip("/"), "/dev/shm/" + shm.lstrip("/"))


class CatchUpTest(DriveMixin, unittest.TestCase):
    def setUp(self):
        self.state_home = tempfile.mkdtemp(prefix="state-")
        self.addCleanup(shutil.rmtree, self.state_home, ignore_errors=True)
        self.state_dir = os.path.join(self.state_home, "daymind")

    def reminder_drive(self, data):
        return self.drive(data, drivers=("EGAVGA.BGI",))

    def start(self, drive, when, args=("--catch-up",), user=None, daymind=None):
        """daymind (the built one, or a copy) started in tmux at `when` (a date, at noon), as
        `user` when given."""
        launcher = drive.file(".start.sh")
        command = "%s %s" % (daymind or program("daymind"), " ".join(args))
        if user is not None:
            command = "setpriv --reuid=%d --regid=%d --clear-groups %s" % (user, user, command)
        with open(launcher, "w") as f:
            f.write("#!/bin/sh\nexport TERM=xterm-256color XDG_STATE_HOME='%s' "
                    "LD_PRELOAD=%s FAKETIME='@%s 12:00:00'\n%sexec %s\n"
                    % (self.state_home, faketime_library(), when, "", command))
        os.chmod(launcher, 0o755)
        screen = TmuxScreen(launcher, drive=drive.path)
        self.addCleanup(screen.close)
        return screen

    def see(self, screen, message, late=None):
        """The reminder screen with message on row 6 in yellow and, for a late one, the date
        it was due on row 4 in white; every cell blue."""
        screen.wait_text(fullwidth(message))
        cells = screen.cells()
        rows = ["".join(c.ch for c in row).rstrip(" \u3000") for row in cells]
        self.assertEqual(rows[6], fullwidth(message))
        self.assertEqual(rows[4], fullwidth("late, due " + late) if late else "")
        self.assertEqual([r for r, text in enumerate(rows) if text], [4, 6] if late else [6])
        self.assertTrue(all(c.bg == BLUE for row in cells for c in row))
        self.assertTrue(all(c.fg == YELLOW for c in cells[6] if c.ch.strip(" \u3000")))
        self.assertTrue(all(c.fg == WHITE for c in cells[4] if c.ch.strip(" \u3000")))

    def run_through(self, drive, when, shown, weekday, args=("--catch-up",)):
        """One start that shows `shown` ((message, late date or None) in order), each dismissed
        with Enter, and ends with the weekday line; the screen after it."""
        screen = self.start(drive, when, args)
        for message, late in shown:
            self.see(screen, message, late)
            screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0, screen.lines())
        self.assertEqual(screen.lines()[0], weekday)
        return screen

    def states(self):
        """Each state file's lines, by file name."""
        found = {}
        if os.path.isdir(self.state_dir):
            for name in sorted(os.listdir(self.state_dir)):
                with open(os.path.join(self.state_dir, name), "rb") as f:
                    found[name] = f.read().decode().split("\n")
        return found

    def test_gaps_of_zero_one_three_and_400_days(self):
        drive = self.reminder_drive(records(("birthday", 3, 9), ("bins", 3, 10), ("dentist", 3, 13),
                                            ("party", 3, 11), ("old", 1, 20)))
        # The first start in a drive shows today's only; its state names the drive first.
        self.run_through(drive, "2029-03-09", [("birthday", None)], "friday-3/9/2029")
        states = self.states()
        self.assertEqual([n[-6:] for n in states], [".state"])
        self.assertEqual(list(states.values())[0][0], os.path.realpath(drive.path))
        # A second start the same day: nothing again, but what was added since.
        self.run_through(drive, "2029-03-09", [], "friday-3/9/2029")
        with open(drive.file("data.dat"), "ab") as f:
            f.write(records(("added today", 3, 9), ("added tomorrow", 3, 10)))
        self.run_through(drive, "2029-03-09", [("added today", None)], "friday-3/9/2029")
        # One day on: nothing was missed; today's come in file order.
        self.run_through(drive, "2029-03-10", [("bins", None), ("added tomorrow", None)],
                         "saturday-3/10/2029")
        # Three days on: the two days between, oldest first, then today's.
        self.run_through(drive, "2029-03-13",
                         [("party", "sunday-3/11/2029"), ("dentist", None)], "tuesday-3/13/2029")
        # 400 days on: the last year only, each date once, oldest first.
        self.run_through(drive, "2030-04-17",
                         [("old", "sunday-1/20/2030"),
                          ("birthday", "saturday-3/9/2030"), ("added today", "saturday-3/9/2030"),
                          ("bins", "sunday-3/10/2030"), ("added tomorrow", "sunday-3/10/2030"),
                          ("party", "monday-3/11/2030"), ("dentist", "wednesday-3/13/2030")],
                         "wednesday-4/17/2030")
        self.assertEqual(len(self.states()), 1)

    def test_nothing_marked_before_the_run_completes_nor_by_ctrl_c_or_hang_up(self):
        drive = self.reminder_drive(records(("first", 3, 9), ("second", 3, 9)))
        self.run_through(drive, "2029-03-08", [], "thursday-3/8/2029")
        before = self.states()
        for end in ("C-c", "hang-up"):
            with self.subTest(end):
                screen = self.start(drive, "2029-03-09")
                self.see(screen, "first")
                screen.keys("Enter")
                self.see(screen, "second")
                self.assertEqual(self.states(), before)  # not while a reminder is shown
                if end == "C-c":
                    screen.keys("C-c")
                else:
                    os.kill(screen.program_pid(), signal.SIGHUP)
                self.assertEqual(screen.exit_code(), 255)
                self.assertEqual(self.states(), before)
        # So the next start shows them again, and marks them.
        self.run_through(drive, "2029-03-09", [("first", None), ("second", None)],
                         "friday-3/9/2029")
        self.assertNotEqual(self.states(), before)
        self.run_through(drive, "2029-03-09", [], "friday-3/9/2029")

    def test_two_starts_at_once_keep_what_each_showed(self):
        drive = self.reminder_drive(records(("first", 3, 9)))
        early = self.start(drive, "2029-03-09")
        self.see(early, "first")  # waits here, holding no lock
        with open(drive.file("data.dat"), "ab") as f:
            f.write(records(("added", 3, 9)))
        self.run_through(drive, "2029-03-09", [("first", None), ("added", None)],
                         "friday-3/9/2029")
        early.keys("Enter")  # its file had one record: it marks only that one
        self.assertEqual(early.exit_code(), 0)
        # Neither start lost the other's: nothing is shown again.
        self.run_through(drive, "2029-03-09", [], "friday-3/9/2029")

    def test_damaged_or_future_state_counts_as_no_earlier_start(self):
        drive = self.reminder_drive(records(("yesterday", 3, 8), ("today", 3, 9)))
        self.run_through(drive, "2029-03-01", [], "thursday-3/1/2029")
        (name,) = self.states()
        path = os.path.join(self.state_dir, name)
        for what, body in [("garbage", "\x00\xff not a state\n"), ("cut short", "daymind catch-up 1\n"),
                           ("dated after today", "daymind catch-up 1\n2029-03-20\n")]:
            with self.subTest(what):
                with open(path, "w") as f:
                    f.write(os.path.realpath(drive.path) + "\n" + body)
                self.run_through(drive, "2029-03-09", [("today", None)], "friday-3/9/2029")
                self.assertEqual(self.states()[name][1:3], ["daymind catch-up 1", "2029-03-09"])

    def assertStateNotKept(self, screen, why):
        """Today's reminder shown and the run ended normally, the weekday line then one line
        on why the state was not kept."""
        self.see(screen, "today")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        lines = [line for line in screen.lines() if line]
        self.assertEqual(lines[0], "friday-3/9/2029")
        # One line after the weekday line, however the terminal wraps it: the rows joined
        # whole, since a blank may fall in a row's last column.
        rows = screen.capture().split("\n")[: screen.rows]
        start = next(i for i, row in enumerate(rows) if row.startswith("friday-3/9/2029")) + 1
        rest = "".join(row.ljust(screen.columns) for row in rows[start:]).rstrip()
        self.assertRegex(rest, "^daymind: --catch-up cannot keep what it showed: "
                               "[^\n]*: " + why + "$")

    def test_a_state_directory_that_cannot_be_written(self):
        user = NOBODY if os.geteuid() == 0 else None  # root writes into a read-only directory
        daymind = None
        if user is not None:
            # The drive, the state and daymind where that user can reach them.
            scratch = other_user.scratch("catch-up-")
            self.addCleanup(shutil.rmtree, scratch, ignore_errors=True)
            (daymind,) = other_user.copy_programs(scratch, "daymind")
            self.state_home = os.path.join(scratch, "state")
            self.state_dir = os.path.join(self.state_home, "daymind")
            drive = self.drive(records(("today", 3, 9)), drivers=("EGAVGA.BGI",), parent=scratch)
        else:
            drive = self.reminder_drive(records(("today", 3, 9)))
        os.makedirs(self.state_dir)
        if user is not None:
            # The drive's files too: a driver file it cannot write counts as missing.
            drive_files = tuple(drive.file(n) for n in os.listdir(drive.path))
            for path in (drive.path, self.state_home, self.state_dir) + drive_files + faketime_shared():
                os.chown(path, user, user)
        os.chmod(self.state_dir, 0o500)
        self.addCleanup(os.chmod, self.state_dir, 0o700)
        self.assertStateNotKept(self.start(drive, "2029-03-09", user=user, daymind=daymind),
                                "Permission denied")
        self.assertEqual(os.listdir(self.state_dir), [])

    def test_a_file_where_the_state_directory_should_be(self):
        drive = self.reminder_drive(records(("today", 3, 9)))
        with open(self.state_dir, "w") as f:
            f.write("in the way\n")
        self.assertStateNotKept(self.start(drive, "2029-03-09"), "Not a directory")
        with open(self.state_dir) as f:
            self.assertEqual(f.read(), "in the way\n")

    def test_a_link_or_fifo_at_the_temporary_name_is_replaced_not_followed(self):
        outside = os.path.join(self.state_home, "outside")
        for what in ("link", "fifo"):
            with self.subTest(what):
                drive = self.reminder_drive(records(("today", 3, 9)))
                self.run_through(drive, "2029-03-08", [], "thursday-3/8/2029")
                (name,) = [n for n, lines in self.states().items()
                           if lines[0] == os.path.realpath(drive.path)]
                temporary = os.path.join(self.state_dir, name + ".tmp")
                with open(outside, "w") as f:
                    f.write("kept\n")
                if what == "link":
                    os.symlink(outside, temporary)
                else:
                    os.mkfifo(temporary)
                screen = self.run_through(drive, "2029-03-09", [("today", None)],
                                          "friday-3/9/2029")
                self.assertEqual([line for line in screen.lines() if line], ["friday-3/9/2029"])
                self.assertFalse(os.path.lexists(temporary))
                with open(outside) as f:
                    self.assertEqual(f.read(), "kept\n")
                self.run_through(drive, "2029-03-09", [], "friday-3/9/2029")

    def test_two_drives_keep_their_own_state(self):
        one = self.reminder_drive(records(("one's", 3, 9)))
        other = self.reminder_drive(records(("other's", 3, 9)))
        self.run_through(one, "2029-03-09", [("one's", None)], "friday-3/9/2029")
        self.run_through(other, "2029-03-09", [("other's", None)], "friday-3/9/2029")
        self.run_through(one, "2029-03-09", [], "friday-3/9/2029")
        firsts = sorted(lines[0] for lines in self.states().values())
        self.assertEqual(firsts, sorted(os.path.realpath(d.path) for d in (one, other)))

    def test_plain_daymind_neither_reads_nor_writes_the_state(self):
        drive = self.reminder_drive(records(("today", 3, 9)))
        self.run_through(drive, "2029-03-09", [("today", None)], "friday-3/9/2029", args=())
        self.assertEqual(self.states(), {})
        self.run_through(drive, "2029-03-09", [("today", None)], "friday-3/9/2029")
        self.run_through(drive, "2029-03-09", [("today", None)], "friday-3/9/2029", args=())

    def test_leap_day_on_the_screen(self):
        data = records(("leap", 2, 29), ("eve", 2, 28))
        cases = [((), "2029-02-28", ["eve"]),
                 (("--leap-day=feb28",), "2029-02-28", ["leap", "eve"]),
                 (("--leap-day", "mar1"), "2029-03-01", ["leap"]),
                 (("--leap-day=mar1",), "2028-02-29", ["leap"])]
        for args, when, shown in cases:
            with self.subTest(args=args, when=when):
                drive = self.reminder_drive(data)
                screen = self.start(drive, when, args)
                for message in shown:
                    self.see(screen, message)
                    screen.keys("Enter")
                self.assertEqual(screen.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
