"""daymind --warn N in a real terminal (tmux) at dates fixed by faketime: after today's
reminders one more screen, "coming up", lists the reminders due on the N days after today,
soonest first, each with when it is due, in the reminder's colours; Enter dismisses it. With
--catch-up a later start the same day shows it only when something new is coming. Also on a
teletype, and the usage errors."""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from program_test import DriveMixin, faketime_library, program, records
from tmux_screen import TmuxScreen, fullwidth, launcher

NEEDS = ("tmux", "faketime")
BLUE, YELLOW = 44, 93
HEADING = fullwidth("coming up")


def row_texts(cells):
    return ["".join(c.ch for c in row).rstrip(" \u3000") for row in cells]


class ComingUpTest(DriveMixin, unittest.TestCase):
    def setUp(self):
        self.state_home = tempfile.mkdtemp(prefix="state-")
        self.addCleanup(shutil.rmtree, self.state_home, ignore_errors=True)

    def reminder_drive(self, data, drivers=("EGAVGA.BGI",)):
        return self.drive(data, drivers=drivers)

    def start(self, drive, when, args, term="xterm-256color"):
        """daymind with args in tmux at noon of `when`."""
        env = {"TERM": term, "XDG_STATE_HOME": self.state_home, "LD_PRELOAD": faketime_library(),
               "FAKETIME": "@%s 12:00:00" % when}
        screen = TmuxScreen(launcher(drive.path, [program("daymind"), *args], env),
                            drive=drive.path)
        self.addCleanup(screen.close)
        return screen

    def see_reminder(self, screen, message):
        screen.wait_text(fullwidth(message))
        self.assertEqual(row_texts(screen.cells())[6], fullwidth(message))

    def see_coming_up(self, screen, lines, large=True):
        """The coming-up screen: the heading on row 1, the lines from row 3 on, large ones in
        their fullwidth form every other row, small ones every row; every cell blue, every
        character yellow."""
        screen.wait_for(lambda rows: any(row.startswith(HEADING) for row in rows))
        want = [fullwidth(line) if large else line for line in lines]
        # tmux may take in a frame in pieces: wait for the last line too.
        screen.wait_for(lambda rows: want[-1] in "\n".join(rows))
        cells = screen.cells()
        texts = row_texts(cells)
        expected = ["", HEADING, ""] + [row for line in want
                                        for row in ([line, ""] if large else [line])]
        expected += [""] * (len(texts) - len(expected))
        self.assertEqual(texts, expected)
        self.assertTrue(all(c.bg == BLUE for row in cells for c in row))
        self.assertTrue(all(c.fg == YELLOW for row in cells for c in row
                            if c.ch.strip(" \u3000")))

    def ends_with_weekday(self, screen, weekday, code=0):
        self.assertEqual(screen.exit_code(), code, screen.lines())
        self.assertEqual(screen.lines()[0], weekday)

    def test_the_window_from_tomorrow_through_day_n(self):
        # Day N is in, day N+1 is not; over a month's and a year's end; 29 February by each
        # leap-day rule. Today's reminder comes first on its own screen.
        cases = [
            ("a month's end", "2029-01-30", ["--warn", "3"],
             records(("today", 1, 30), ("day 4", 2, 3), ("day 3", 2, 2), ("day 1", 1, 31)),
             ["today"], ["tomorrow, wednesday-1/31/2029: day 1",
                         "in 3 days, friday-2/2/2029: day 3"]),
            ("a year's end", "2029-12-30", ["--warn=2"],
             records(("day 3", 1, 2), ("day 2", 1, 1), ("day 1", 12, 31)),
             [], ["tomorrow, monday-12/31/2029: day 1", "in 2 days, tuesday-1/1/2030: day 2"]),
            ("31 days", "2029-12-01", ["--warn", "31"],
             records(("day 31", 1, 1), ("day 32", 1, 2)),
             [], ["in 31 days, tuesday-1/1/2030: day 31"]),
            ("29 February, no rule, a leap year", "2028-02-27", ["--warn", "2"],
             records(("leap", 2, 29)), [], ["in 2 days, tuesday-2/29/2028: leap"]),
            ("29 February on 28 February", "2029-02-26", ["--warn", "3", "--leap-day=feb28"],
             records(("leap", 2, 29)), [], ["in 2 days, wednesday-2/28/2029: leap"]),
            ("29 February on 1 March", "2029-02-26", ["--leap-day", "mar1", "--warn", "3"],
             records(("leap", 2, 29)), [], ["in 3 days, thursday-3/1/2029: leap"]),
        ]
        for what, when, args, data, today, lines in cases:
            with self.subTest(what):
                drive = self.reminder_drive(data)
                screen = self.start(drive, when, args)
                for message in today:
                    self.see_reminder(screen, message)
                    screen.keys("Enter")
                self.see_coming_up(screen, lines)
                screen.keys("Enter")
                self.assertEqual(screen.exit_code(), 0, screen.lines())

    def test_nothing_coming_up_no_screen(self):
        # 29 February without a rule in a year without it; a day beyond the window.
        drive = self.reminder_drive(records(("leap", 2, 29), ("too late", 3, 4)))
        self.ends_with_weekday(self.start(drive, "2029-02-26", ["--warn", "5"]),
                               "monday-2/26/2029")

    def test_long_lines_small_and_too_many_then_how_many_more(self):
        long = "a message of forty characters, or more."
        drive = self.reminder_drive(records(("short", 3, 10), (long, 3, 11)))
        screen = self.start(drive, "2029-03-09", ["--warn", "7"])
        self.see_coming_up(screen, ["tomorrow, saturday-3/10/2029: short",
                                    "in 2 days, sunday-3/11/2029: " + long], large=False)
        screen.keys("Enter")
        self.ends_with_weekday(screen, "friday-3/9/2029")
        # 25 due: 21 lines and what is left.
        drive = self.reminder_drive(records(*[("r%d" % i, 3, 10) for i in range(25)]))
        screen = self.start(drive, "2029-03-09", ["--warn", "1"])
        self.see_coming_up(screen, ["tomorrow, saturday-3/10/2029: r%d" % i for i in range(21)]
                           + ["and 4 more"], large=False)
        screen.keys("Enter")
        self.ends_with_weekday(screen, "friday-3/9/2029")

    def test_it_waits_for_enter_as_the_reminder_screen_does(self):
        drive = self.reminder_drive(records(("bins", 3, 10)))
        screen = self.start(drive, "2029-03-09", ["--warn", "1"])
        self.see_coming_up(screen, ["tomorrow, saturday-3/10/2029: bins"])
        screen.type("typed")
        screen.wait_for(lambda rows: rows[0] == "typed")
        screen.keys("Enter")
        self.ends_with_weekday(screen, "friday-3/9/2029")
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)
        # Ctrl-C ends it with 255 and no weekday line.
        screen = self.start(drive, "2029-03-09", ["--warn", "1"])
        self.see_coming_up(screen, ["tomorrow, saturday-3/10/2029: bins"])
        screen.keys("C-c")
        self.assertEqual(screen.exit_code(), 255)
        self.assertNotIn("friday", "\n".join(screen.lines()))
        # Without a driver file: "graphics error" and exit 1.
        screen = self.start(self.reminder_drive(records(("bins", 3, 10)), drivers=()),
                            "2029-03-09", ["--warn", "1"])
        self.ends_with_weekday(screen, "graphics error", code=1)

    def test_with_catch_up_a_later_start_shows_it_only_for_something_new(self):
        drive = self.reminder_drive(records(("today", 3, 9), ("bins", 3, 10),
                                            ("later", 3, 13)))
        args = ["--catch-up", "--warn", "3"]
        bins = "tomorrow, saturday-3/10/2029: bins"

        def run(when, today, lines, weekday):
            screen = self.start(drive, when, args)
            for message in today:
                self.see_reminder(screen, message)
                screen.keys("Enter")
            if lines:
                self.see_coming_up(screen, lines)
                screen.keys("Enter")
            self.ends_with_weekday(screen, weekday)

        # A start ended by Ctrl-C on the screen does not count: the next one shows it again.
        screen = self.start(drive, "2029-03-09", args)
        self.see_reminder(screen, "today")
        screen.keys("Enter")
        self.see_coming_up(screen, [bins])
        screen.keys("C-c")
        self.assertEqual(screen.exit_code(), 255)
        run("2029-03-09", ["today"], [bins], "friday-3/9/2029")
        # Nothing new: neither screen again.
        run("2029-03-09", [], [], "friday-3/9/2029")
        # A reminder added in the window: the whole list again.
        with open(drive.file("data.dat"), "ab") as f:
            f.write(records(("party", 3, 12)))
        run("2029-03-09", [], [bins, "in 3 days, monday-3/12/2029: party"], "friday-3/9/2029")
        # The next day: bins in full on its day, and a day entered the window.
        later = ["in 2 days, monday-3/12/2029: party", "in 3 days, tuesday-3/13/2029: later"]
        run("2029-03-10", ["bins"], later, "saturday-3/10/2029")
        run("2029-03-10", [], [], "saturday-3/10/2029")
        # Plain --warn shows it at every start.
        for _ in range(2):
            screen = self.start(drive, "2029-03-10", ["--warn", "3"])
            self.see_reminder(screen, "bins")
            screen.keys("Enter")
            self.see_coming_up(screen, later)
            screen.keys("Enter")
            self.ends_with_weekday(screen, "saturday-3/10/2029")

    def test_a_teletype_gets_the_lines_in_order_and_no_escape_sequence(self):
        drive = self.reminder_drive(records(("today", 3, 9), ("party", 3, 12), ("bins", 3, 10)),
                                    drivers=("HERC.BGI",))
        gate = drive.file("go")
        env = {"TERM": "dumb", "LD_PRELOAD": faketime_library(),
               "FAKETIME": "@2029-03-09 12:00:00"}
        screen = TmuxScreen(launcher(drive.path, [program("daymind"), "--warn", "3"], env, gate),
                            drive=drive.path)
        self.addCleanup(screen.close)
        output = drive.file("output")
        screen.pipe_output(output)
        open(gate, "w").close()
        screen.wait_text("today")
        screen.keys("Enter")
        screen.wait_text("coming up")
        screen.type("ok")
        screen.wait_text("ok")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        expected = (b"today\r\n\r\ncoming up\r\ntomorrow, saturday-3/10/2029: bins\r\n"
                    b"in 3 days, monday-3/12/2029: party\r\nok\r\nfriday-3/9/2029\r\n")
        written = screen.piped(output, expected)
        self.assertNotIn(b"\x1b", written)
        self.assertIn(expected, written)

    def test_warn_7_added_to_the_login_line_as_the_manual_says(self):
        # daymind-setup --login writes the line; --warn 7 goes after --catch-up in it.
        home = tempfile.mkdtemp(prefix="home-")
        self.addCleanup(shutil.rmtree, home, True)
        drive = os.path.join(home, "drive-c")
        env = {"HOME": home, "SHELL": "/bin/sh", "PATH": "/usr/bin:/bin"}
        setup = subprocess.run([program("daymind-setup"), "--login", drive], env=env,
                               capture_output=True, stdin=subprocess.DEVNULL, timeout=20)
        self.assertEqual(setup.returncode, 0, setup)
        profile = os.path.join(home, ".profile")
        with open(profile) as f:
            text = f.read()
        self.assertEqual(text.count(" --catch-up)"), 1, text)
        with open(profile, "w") as f:
            f.write(text.replace(" --catch-up)", " --catch-up --warn 7)"))
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(records(("dentist", 3, 9), ("party", 3, 16), ("too late", 3, 17)))
        start = os.path.join(home, "start.sh")
        # A sanitizer build's options go along, so that its run time can follow faketime.
        sanitizers = "".join(" %s=%s" % (name, shlex.quote(os.environ[name]))
                             for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if name in os.environ)
        with open(start, "w") as f:
            f.write("#!/bin/sh\ncd /\nexec env -i HOME=%s PATH=/usr/bin:/bin TERM=xterm-256color "
                    "LANG=C.UTF-8 XDG_STATE_HOME=%s LD_PRELOAD=%s FAKETIME='@2029-03-09 12:00:00'%s "
                    "sh -l -i\n" % (shlex.quote(home), shlex.quote(self.state_home),
                                    faketime_library(), sanitizers))
        os.chmod(start, 0o755)
        screen = TmuxScreen(start, drive=home)
        self.addCleanup(screen.close)
        screen.wait_text(fullwidth("dentist"), timeout=15)
        screen.keys("Enter")
        self.see_coming_up(screen, ["in 7 days, friday-3/16/2029: party"])
        screen.keys("Enter")
        screen.wait_text("friday-3/9/2029", timeout=15)
        # --remove still finds the line as daymind-setup's own.
        removed = subprocess.run([program("daymind-setup"), "--remove", drive], env=env,
                                 capture_output=True, stdin=subprocess.DEVNULL, timeout=20)
        self.assertEqual(removed.returncode, 0, removed)
        with open(profile) as f:
            self.assertNotIn("daymind", f.read())

    def test_usage_errors_open_nothing(self):
        # data.dat is a FIFO: a run that opened it would wait there.
        drive = self.drive()
        os.mkfifo(drive.file("data.dat"))
        env = dict(os.environ, XDG_STATE_HOME=self.state_home)
        for args in (["--warn", "3", "--ahead", "2"], ["--ahead=2", "--warn=3"],
                     ["--warn", "3", "--calendar", "2"], ["--calendar=1", "--warn=1"],
                     ["--warn", "0"], ["--warn=32"], ["--warn"], ["--warn="], ["--warn", "+3"],
                     ["--warn", " 3"], ["--warn", "3.0"], ["--warn", "0x3"], ["--warn", "-1"],
                     ["--warn", "1", "--warn", "2"]):
            with self.subTest(args):
                result = drive.run("daymind", args, when="2029-03-09 12:00:00", env=env,
                                   timeout=10)
                self.assertEqual((result.code, result.out), (2, b""), result)
                self.assertRegex(result.err, rb"\Adaymind: [^\n]*--warn[^\n]*\nUsage: daymind")
        self.assertEqual(os.listdir(self.state_home), [])


if __name__ == "__main__":
    unittest.main()
