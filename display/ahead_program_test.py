"""daymind --ahead: the reminders of the next days as text for other programs, run without a
terminal or a driver file, on a temporary drive at a date fixed by faketime."""

import datetime
import os
import unittest

from program_test import REPORT, DriveMixin, records

NEEDS = ("faketime",)
NOON = " 12:00:00"
UTF8 = {"LC_ALL": "C.UTF-8"}


def line(date, message):
    """A line as daymind --ahead writes it, the weekday named by Python's calendar."""
    weekday = date.strftime("%A").lower()
    return "%s-%d/%d/%d\t%s\n" % (weekday, date.month, date.day, date.year, message)


def day(text):
    return datetime.date.fromisoformat(text)


class AheadTest(DriveMixin, unittest.TestCase):
    def ahead(self, data, when, *args, env=None):
        drive = self.drive(data)
        before = drive.snapshot()
        result = drive.run("daymind", list(args), when=when + NOON,
                           env=dict(os.environ, **(env or UTF8)))
        self.assertEqual(drive.snapshot(), before)  # nothing written on the drive
        return result

    def test_dates_around_month_ends_year_ends_and_leap_days(self):
        leap = records(("leap", 2, 29), ("eve", 2, 28), ("march", 3, 1))
        impossible = records(("13/1", 13, 1), ("2/30", 2, 30), ("0/5", 0, 5), ("4/31", 4, 31),
                             ("-1/9", -1, 9), ("3/0", 3, 0), ("65539 is 3", 65539, 10),
                             ("-65533 is 3", -65533, 10), ("3/110", 3, 110))
        cases = [
            ("month end", records(("b", 2, 1), ("a", 1, 31)), "2029-01-31", ["--ahead", "2"],
             [("2029-01-31", "a"), ("2029-02-01", "b")]),
            ("year end", records(("new", 1, 1), ("old", 12, 31)), "2029-12-31", ["--ahead=2"],
             [("2029-12-31", "old"), ("2030-01-01", "new")]),
            ("leap year", leap, "2028-02-28", ["--ahead", "3"],
             [("2028-02-28", "eve"), ("2028-02-29", "leap"), ("2028-03-01", "march")]),
            ("leap year, a rule changes nothing", leap, "2028-02-28",
             ["--ahead", "3", "--leap-day=mar1"],
             [("2028-02-28", "eve"), ("2028-02-29", "leap"), ("2028-03-01", "march")]),
            ("other year", leap, "2029-02-28", ["--ahead", "2"],
             [("2029-02-28", "eve"), ("2029-03-01", "march")]),
            ("other year, feb28: in file order", leap, "2029-02-28",
             ["--leap-day", "feb28", "--ahead", "2"],
             [("2029-02-28", "leap"), ("2029-02-28", "eve"), ("2029-03-01", "march")]),
            ("other year, mar1", leap, "2029-02-28", ["--ahead", "2", "--leap-day=mar1"],
             [("2029-02-28", "eve"), ("2029-03-01", "leap"), ("2029-03-01", "march")]),
            ("1900 has no 29 February", leap, "1900-02-28", ["--ahead", "2"],
             [("1900-02-28", "eve"), ("1900-03-01", "march")]),
            ("2000 has", leap, "2000-02-29", ["--ahead", "1"], [("2000-02-29", "leap")]),
            ("impossible dates never listed, 16-bit fields as the display reads them",
             impossible, "2029-03-09", ["--ahead", "366"], [("2029-03-10", "65539 is 3"), ("2029-03-10", "-65533 is 3")]),
            ("the same in a week, where the records not due are passed over", impossible,
             "2029-03-09", ["--ahead", "7"],
             [("2029-03-10", "65539 is 3"), ("2029-03-10", "-65533 is 3")]),
            ("N = 1 is today only", records(("tomorrow", 3, 10), ("today", 3, 9)),
             "2029-03-09", ["--ahead", "1"], [("2029-03-09", "today")]),
            ("nothing due", records(("later", 5, 1)), "2029-03-09", ["--ahead", "7"], []),
            ("empty file", b"", "2029-03-09", ["--ahead", "7"], []),
        ]
        for what, data, when, args, expected in cases:
            with self.subTest(what):
                result = self.ahead(data, when, *args)
                text = "".join(line(day(d), m) for d, m in expected)
                self.assertRun(result, 0, text.encode())
                self.assertEqual(result.err, b"")

    def test_366_days_list_a_date_of_both_years_and_sort_by_date_then_file_order(self):
        entries = [("m%d" % i, 1 + i % 12, 1 + i * 7 % 31) for i in range(400)]
        entries += [("first of two", 3, 9), ("leap", 2, 29), ("second of two", 3, 9)]
        for when in ("2029-03-09", "2027-03-09", "2028-01-01"):
            with self.subTest(when):
                start = day(when)
                expected = []
                for offset in range(366):
                    date = start + datetime.timedelta(days=offset)
                    expected += [line(date, m) for m, mo, d in entries
                                 if (mo, d) == (date.month, date.day)]
                result = self.ahead(records(*entries), when, "--ahead", "366")
                self.assertRun(result, 0, "".join(expected).encode())
        # 9 March of both years from 9 March 2029 on: 365 days lie between them.
        self.assertEqual(result.out.count(b"first of two"), 1)

    def test_messages_in_the_locale_charset_controls_in_caret_form(self):
        message = b"caf\x82 \x1b[2J\tx\x7f\xb0"
        cases = [(UTF8, "caf\u00e9 ^[[2J^Ix^?\u2591".encode()),
                 ({"LC_ALL": "C"}, b"caf? ^[[2J^Ix^??")]
        for env, text in cases:
            with self.subTest(env):
                result = self.ahead(records((message, 3, 9)), "2029-03-09", "--ahead", "1",
                                    env=env)
                self.assertRun(result, 0, b"friday-3/9/2029\t" + text + b"\n")

    def test_a_file_that_cannot_be_read_prints_nothing_and_reports_on_standard_error(self):
        cases = [
            ("bad number after a due record", records(("due", 3, 9)) + b"b\r\nmarch\r\n9\r\n",
             106),
            ("no data.dat", None, 2),
        ]
        for what, data, code in cases:
            with self.subTest(what):
                result = self.ahead(data, "2029-03-09", "--ahead", "7")
                self.assertRun(result, code, b"")
                self.assertRegex(result.err.decode(), "^" + REPORT % code + "\n$")

    def test_bad_numbers_of_days_are_usage_errors(self):
        for args in (["--ahead", "0"], ["--ahead=367"], ["--ahead", "-1"], ["--ahead", "7d"],
                     ["--ahead"], ["--ahead", "3", "--ahead", "4"], ["--leap-day=feb29"]):
            with self.subTest(args):
                result = self.ahead(records(("due", 3, 9)), "2029-03-09", *args)
                self.assertRun(result, 2, b"")
                self.assertIn(b"Usage: daymind [", result.err)

    def test_output_that_cannot_be_written_fails(self):
        drive = self.drive(records(("due", 3, 9)))
        with open("/dev/full", "wb") as full:
            result = drive.run("daymind", ["--ahead", "1"], when="2029-03-09" + NOON,
                               stdout=full)
        self.assertRun(result, 1)
        self.assertEqual(result.err, b"daymind: cannot write to standard output (error 101)\n")


if __name__ == "__main__":
    unittest.main()
