"""daymind --calendar: the months from the current one as Debian's cal draws them, then the
reminders of their days as --ahead lists them; compared byte for byte with cal and ncal in
each locale the tests can make, without a terminal and in one (tmux), at dates fixed by
faketime."""

import datetime
import os
import stat
import subprocess
import unittest

import locales
from program_test import REPORT, DriveMixin, fixed_date, program, records
from tmux_screen import TmuxScreen, launcher

NEEDS = ("faketime", "ncal", "tmux")
NOON = " 12:00:00"
YELLOW, BLUE = 93, 44
# The locales compared with ncal, their weeks beginning on Sunday or Monday.
LOCALES = ("C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "en_GB.UTF-8", "de_DE.ISO-8859-1",
           "ja_JP.UTF-8")
# Every month begins a page once, and every length of page from 1 to 12 months comes once;
# most cross a year's end, and leap and common Februaries are among them.
PAGES = [("2028-%02d-%02d" % (m, 2 * m), (5 * m) % 12 + 1) for m in range(1, 13)]
PAGES += [("2029-02-28", 1), ("2100-02-01", 1), ("2000-02-29", 2), ("2029-12-31", 2)]


def line(date, message):
    """A line as daymind --ahead writes it."""
    return "%s-%d/%d/%d\t%s\n" % (date.strftime("%A").lower(), date.month, date.day, date.year,
                                   message)


def drawn(program_name, when, months, env, *options):
    """The months as `cal` or `ncal -b` draws them from the month of `when` on."""
    date = datetime.date.fromisoformat(when)
    argv = [program_name, *options, "-A", str(months - 1), str(date.month), str(date.year)]
    return subprocess.run(argv, env=dict(os.environ, **env), capture_output=True,
                          check=True).stdout


def cal(when, months, env):
    """Debian's cal: weeks begin on Sunday whatever the locale."""
    return drawn("cal", when, months, env)


def ncal(when, months, env):
    """ncal -b: cal's layout, weeks beginning on the locale's first weekday."""
    return drawn("ncal", when, months, env, "-b")


class CalendarTest(DriveMixin, unittest.TestCase):
    def calendar(self, data, when, *args, env=None):
        drive = self.drive(data)
        before = drive.snapshot()
        result = drive.run("daymind", list(args), when=when + NOON,
                           env=dict(os.environ, **(env or {"LC_ALL": "C.UTF-8"})))
        self.assertEqual(drive.snapshot(), before)  # nothing written on the drive
        return result

    def test_months_as_cal_draws_them_where_weeks_begin_on_sunday(self):
        env = {"LC_ALL": "C.UTF-8"}
        for when, months in PAGES:
            with self.subTest(when=when, months=months):
                result = self.calendar(b"", when, "--calendar", str(months), env=env)
                self.assertRun(result, 0, cal(when, months, env))
                self.assertEqual(result.err, b"")

    def test_months_as_ncal_draws_them_in_each_locale(self):
        for name in LOCALES:
            with self.subTest(name):
                env = locales.require(self, name)
                for when, months in PAGES:
                    with self.subTest(when=when, months=months):
                        result = self.calendar(b"", when, "--calendar=%d" % months, env=env)
                        self.assertRun(result, 0, ncal(when, months, env))

    def test_a_week_that_begins_on_saturday_is_saturday_in_every_column(self):
        # ncal -b names the days from Saturday there but still places them from Monday.
        env = locales.require(self, "ar_EG.UTF-8")
        result = self.calendar(b"", "2028-01-15", "--calendar", "1", env=env)
        self.assertRun(result, 0)
        rows = result.out.decode().split("\n")
        self.assertEqual(rows[1], ncal("2028-01-15", 1, env).decode().split("\n")[1])
        self.assertEqual(rows[2], " 1  2  3  4  5  6  7  ")  # 1 January 2028 is a Saturday
        self.assertEqual(rows[6], "29 30 31              ")

    def test_the_reminders_of_every_day_shown_under_the_months(self):
        day = datetime.date.fromisoformat
        edges = records(("before", 2, 28), ("first", 3, 1), ("today", 3, 9), ("last", 4, 30),
                        ("4/31", 4, 31), ("after", 5, 1), ("also today", 3, 9))
        year_end = records(("next year", 1, 1), ("eve", 12, 31), ("feb", 2, 1), ("nov", 11, 30))
        leap = records(("leap", 2, 29), ("eve", 2, 28))
        cases = [
            ("this month's first day and the last month's last", edges, "2029-03-09", 2, [],
             [("2029-03-01", "first"), ("2029-03-09", "today"), ("2029-03-09", "also today"),
              ("2029-04-30", "last")]),
            ("one month", edges, "2029-03-31", 1, [],
             [("2029-03-01", "first"), ("2029-03-09", "today"), ("2029-03-09", "also today")]),
            ("a year's end", year_end, "2029-12-31", 2, [],
             [("2029-12-31", "eve"), ("2030-01-01", "next year")]),
            ("29 February, no rule", leap, "2029-02-10", 2, [], [("2029-02-28", "eve")]),
            ("29 February on the 28th", leap, "2029-02-10", 1, ["--leap-day=feb28"],
             [("2029-02-28", "leap"), ("2029-02-28", "eve")]),
            ("29 February on 1 March", leap, "2029-02-10", 2, ["--leap-day", "mar1"],
             [("2029-02-28", "eve"), ("2029-03-01", "leap")]),
            ("1 March beyond the page", leap, "2029-02-10", 1, ["--leap-day", "mar1"],
             [("2029-02-28", "eve")]),
            ("a leap year, whatever the rule", leap, "2028-02-29", 1, ["--leap-day=mar1"],
             [("2028-02-28", "eve"), ("2028-02-29", "leap")]),
            ("nothing due: the months alone", edges, "2029-06-09", 3, [], []),
        ]
        env = {"LC_ALL": "C.UTF-8"}
        for what, data, when, months, options, expected in cases:
            with self.subTest(what):
                result = self.calendar(data, when, "--calendar", str(months), *options, env=env)
                lines = "".join(line(day(d), m) for d, m in expected).encode()
                under = b"\n" + lines if lines else b""  # an empty line first, where any
                self.assertRun(result, 0, cal(when, months, env) + under)

    def test_names_and_messages_in_the_locale_charset(self):
        env = locales.require(self, "de_DE.ISO-8859-1")
        result = self.calendar(records((b"caf\x82 \x1b[2J", 3, 9)), "2029-03-09",
                               "--calendar", "1", env=env)
        self.assertRun(result, 0,
                       ncal("2029-03-09", 1, env) + b"\nfriday-3/9/2029\tcaf\xe9 ^[[2J\n")
        self.assertIn("März 2029".encode("latin-1"), result.out)

    def test_a_file_that_cannot_be_read_prints_nothing(self):
        cases = [
            ("bad number after a due record",
             records(("due", 3, 9)) + b"b\r\nmarch\r\n9\r\n", 106),
            ("no data.dat", None, 2),
        ]
        for what, data, code in cases:
            with self.subTest(what):
                result = self.calendar(data, "2029-03-09", "--calendar", "3")
                self.assertRun(result, code, b"")
                self.assertRegex(result.err.decode(), "^" + REPORT % code + "\n$")

    def test_usage_errors_open_nothing(self):
        drive = self.drive()
        # data.dat as a pipe without a writer: an open of it would wait, never return.
        os.mkfifo(drive.file("data.dat"))
        for args in (["--calendar", "0"], ["--calendar=13"], ["--calendar", "+1"],
                     ["--calendar", " 1"], ["--calendar", "1x"], ["--calendar="], ["--calendar"],
                     ["--calendar", "2", "--calendar", "3"], ["--calendar", "2", "--ahead", "7"],
                     ["--catch-up", "--calendar=2"], ["--calendar", "2", "--notify"],
                     ["--notify=fallback", "--calendar", "2"]):
            with self.subTest(args):
                result = drive.run("daymind", args, when="2029-03-09" + NOON, timeout=10)
                self.assertRun(result, 2, b"")
                self.assertIn(b"Usage: daymind [", result.err)
        self.assertTrue(stat.S_ISFIFO(os.lstat(drive.file("data.dat")).st_mode))

    def test_output_that_cannot_be_written_fails(self):
        drive = self.drive(records(("due", 3, 9)))
        with open("/dev/full", "wb") as full:
            result = drive.run("daymind", ["--calendar", "1"], when="2029-03-09" + NOON,
                               stdout=full)
        self.assertRun(result, 1)
        self.assertEqual(result.err, b"daymind: cannot write to standard output (error 101)\n")


class CalendarOnATerminalTest(DriveMixin, unittest.TestCase):
    """On a terminal the days with a reminder and today are marked; the text stays cal's."""

    WHEN = "2029-03-09"
    PLAIN = (None, None, False, False)  # a cell's (fg, bg, bold, reverse)

    def show(self, env, entries):
        drive = self.drive(records(*entries))
        script = launcher(drive.path, [program("daymind"), "--calendar", "2"],
                          dict(env, **fixed_date(self.WHEN + NOON)))
        screen = TmuxScreen(script, rows=20, columns=80, drive=drive.path)
        self.addCleanup(screen.close)
        self.assertEqual(screen.exit_code(), 0)
        lines = "".join(line(datetime.date(2029, m, d), message)
                        for message, m, d in sorted(entries, key=lambda e: e[1:]))
        expected = (cal(self.WHEN, 2, {"LC_ALL": "C.UTF-8"}).decode() + "\n" + lines).expandtabs()
        self.assertEqual(screen.lines()[:9 + len(entries)],
                         [text.rstrip() for text in expected.split("\n")[:9 + len(entries)]])
        return screen.cells()

    def marks(self, env, entries):
        """Each day of March and April 2029 with the (fg, bg, bold, reverse) of its two cells."""
        cells = self.show(env, entries)
        found = {}
        for row in range(2, 8):
            for block, month in ((0, 3), (1, 4)):
                for i in range(7):
                    column = 22 * block + 3 * i
                    pair = cells[row][column:column + 2]
                    text = "".join(c.ch for c in pair).strip()
                    if text:
                        looks = {(c.fg, c.bg, c.bold, c.reverse) for c in pair}
                        self.assertEqual(len(looks), 1, pair)
                        found[(month, int(text))] = looks.pop()
        self.assertEqual(len(found), 31 + 30)
        return found

    def assert_marks(self, env, reminder, today, both):
        # The first and last day of the page, a day between, and today with and without one.
        entries = [("first", 3, 1), ("later", 3, 20), ("last", 4, 30)]
        for today_too in (False, True):
            with self.subTest(today_has_reminder=today_too):
                shown = entries + [("today", 3, 9)] if today_too else entries
                want = {(3, 1): reminder, (3, 20): reminder, (4, 30): reminder,
                        (3, 9): both if today_too else today}
                found = self.marks(env, shown)
                self.assertEqual({d: looks for d, looks in found.items() if looks != self.PLAIN},
                                 {d: looks for d, looks in want.items() if looks != self.PLAIN})

    def test_colours_mark_the_reminders_and_reverse_video_today(self):
        self.assert_marks({"TERM": "xterm-256color"}, (YELLOW, BLUE, False, False),
                          (None, None, False, True), (YELLOW, BLUE, False, True))

    def test_without_colours_the_reminders_are_bold(self):
        self.assert_marks({"TERM": "xterm-256color", "NO_COLOR": "1"}, (None, None, True, False),
                          (None, None, False, True), (None, None, True, True))

    def test_a_terminal_without_cursor_addressing_gets_no_escape_sequence(self):
        self.assert_marks({"TERM": "dumb"}, self.PLAIN, self.PLAIN, self.PLAIN)


if __name__ == "__main__":
    unittest.main()
