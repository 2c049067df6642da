"""daymedit's command line: the table of commands, `add` and `list`, run as a script runs
them (no terminal), the file checked byte for byte."""
import os
import re
import unittest

from program_test import DriveMixin, records

UTF8 = {"LC_ALL": "C.UTF-8"}
LATIN1 = {"LC_ALL": "en_US.ISO-8859-1"}  # named, so its charset counts without the locale
COMMANDS = ("add", "list", "remove", "import", "export")
REPORT = re.compile(rb"^Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.\n$")
TAILED = records(("dentist", 3, 9)) + b"\x1a" + b"old tail\r\n"


class CommandsTest(DriveMixin, unittest.TestCase):
    def run_edit(self, drive, *args, env=None, **kwargs):
        return drive.run("daymedit", args, env=dict(os.environ, **(env or UTF8)), **kwargs)

    def assertReport(self, result, code):
        self.assertEqual(result.code, code, result)
        self.assertEqual(result.out, b"", result)
        self.assertRegex(result.err, REPORT)
        self.assertEqual(REPORT.match(result.err).group(1), b"%03d" % code)

    def test_help_lists_every_command_and_each_command_has_its_own(self):
        drive = self.drive()
        result = self.run_edit(drive, "--help")
        self.assertRun(result, 0)
        for name in COMMANDS:
            self.assertRegex(result.out.decode(), rf"\n  {name} ")
            own = self.run_edit(drive, name, "--help")
            self.assertRun(own, 0)
            self.assertTrue(own.out.decode().startswith(f"Usage: daymedit {name}"), own)
        self.assertEqual(drive.snapshot(), {})

    def test_bad_command_or_argument_is_a_usage_error_touching_nothing(self):
        cases = [["bogus"], ["ADD", "x", "1", "1"], ["add"], ["add", "x", "1"],
                 ["add", "x", "1", "1", "1"], ["add", "x", "march", "1"], ["add", "x", "3", "9th"],
                 ["list", "extra"], ["list", "--all"], ["export", "--leap"], ["import"], ["remove"], ["remove", "--force", "1"], ["remove", "x"],  ["add", "--help", "x"], ["-x"]]
        for args in cases:
            with self.subTest(args=args):
                drive = self.drive(TAILED)
                before = drive.snapshot()
                result = self.run_edit(drive, *args)
                self.assertRun(result, 2, b"")
                self.assertRegex(result.err.decode(), r"^daymedit.*: .*\nUsage: daymedit ")
                self.assertEqual(drive.snapshot(), before)

    def test_add_refuses_what_no_date_or_no_message_is(self):
        cases = [  # (message, month, day, part of the reason, environment)
            ("x", "13", "1", "month 13 is outside 1-12", UTF8),
            ("x", "0", "1", "month 0 is outside 1-12", UTF8),
            ("x", "-2", "1", "month -2 is outside 1-12", UTF8),
            ("x", "65539", "1", "month 65539 is outside 1-12", UTF8),
            ("x", "2", "30", "February has no day 30", UTF8),
            ("x", "4", "31", "April has no day 31", UTF8),
            ("x", "1", "0", "January has no day 0", UTF8),
            ("", "1", "1", "empty", UTF8),
            ("two\nlines", "1", "1", "line break", UTF8),
            ("two\rlines", "1", "1", "line break", UTF8),
            ("end\x1a", "1", "1", "Ctrl-Z", UTF8),
            ("x" * 127, "1", "1", "127 characters long; at most 126", UTF8),
            ("é" * 127, "1", "1", "127 characters long; at most 126", UTF8),
            ("price 5 €", "1", "1", "'€' (U+20AC), which code page 437 lacks", UTF8),
            ("Œuvre".encode("iso-8859-15"), "1", "1", "not valid", UTF8),
            ("ÿ€", "1", "1", "'€' (U+20AC), which code page 437 lacks",
             {"LC_ALL": "en_US.ISO-8859-15"}),
        ]
        for message, month, day, reason, env in cases:
            for data in (None, TAILED):
                with self.subTest(message=message, month=month, day=day, data=data):
                    drive = self.drive(data)
                    before = drive.snapshot()
                    if isinstance(message, str) and env is not UTF8:
                        message = message.encode(env["LC_ALL"].split(".")[1])
                    words = [message, month, day] if month.startswith("-") else ["--", message, month, day]
                    result = self.run_edit(drive, "add", *words, env=env)
                    self.assertRun(result, 2, b"")
                    charset = env["LC_ALL"].split(".")[1]
                    self.assertIn(reason, result.err.decode(charset), result)
                    self.assertNotIn(b"Usage", result.err)
                    self.assertEqual(drive.snapshot(), before)

    def test_add_appends_as_the_menu_does_and_creates_a_missing_file(self):
        drive = self.drive()
        self.assertRun(self.run_edit(drive, "add", "dentist", "3", "9"), 0, b"")
        self.assertEqual(drive.get("data.dat"), b"dentist\r\n3\r\n9\r\n")
        self.assertRun(self.run_edit(drive, "add", "leap", "02", "$1D"), 0, b"")
        self.assertRun(self.run_edit(drive, "add", "--", "-5 degrees", "12", "31"), 0, b"")
        self.assertEqual(drive.get("data.dat"),
                         records(("dentist", 3, 9), ("leap", 2, 29), ("-5 degrees", 12, 31)))
        tailed = self.drive(TAILED)  # the Ctrl-Z and what follows it go, as the menu's append
        self.assertRun(self.run_edit(tailed, "add", "x" * 126, "1", "1"), 0)
        self.assertEqual(tailed.get("data.dat"), records(("dentist", 3, 9), ("x" * 126, 1, 1)))

    def test_add_takes_the_message_in_the_locales_charset(self):
        for env, message in ((UTF8, "café ½ ░".encode()),
                             (LATIN1, "café ½".encode("latin-1")),
                             ({"LC_ALL": "C"}, b"plain")):
            with self.subTest(env=env):
                drive = self.drive()
                self.assertRun(self.run_edit(drive, "add", message, "5", "1", env=env), 0)
                expected = message.decode(env["LC_ALL"].split(".")[-1] if "." in env["LC_ALL"]
                                          else "ascii").encode("cp437")
                self.assertEqual(drive.get("data.dat"), records((expected, 5, 1)))

    def test_add_that_fails_reports_on_standard_error_and_leaves_the_file(self):
        drive = self.drive(TAILED)
        os.chmod(drive.file("data.dat"), 0o444)
        result = self.run_edit(drive, "add", "x", "1", "1")
        self.assertReport(result, 5)
        self.assertEqual(drive.get("data.dat"), TAILED)
        os.chmod(drive.file("data.dat"), 0o644)
        os.rename(drive.file("data.dat"), drive.file("real.dat"))
        os.symlink("real.dat", drive.file("data.dat"))
        self.assertReport(self.run_edit(drive, "add", "x", "1", "1"), 3)
        self.assertEqual(drive.get("real.dat"), TAILED)

    def test_list_shows_the_records_the_display_program_reads(self):
        cases = [  # (file, what list prints)
            (b"", b""),
            (TAILED, b"1\t3/9\tdentist\n"),
            (records(("a", 1, 2)) + b"\r\n" + records(("after the end", 4, 5)), b"1\t1/2\ta\n"),
            (records(("feb", 2, 30), ("leap", 2, 29), ("nought", 0, 0), ("neg", -1, 13),
                     ("april", 4, 31)) + b"x\r\n3\r\n",
             b"1\t2/30\tfeb\t(impossible date)\n2\t2/29\tleap\n"
             b"3\t0/0\tnought\t(impossible date)\n4\t-1/13\tneg\t(impossible date)\n"
             b"5\t4/31\tapril\t(impossible date)\n6\t3/0\tx\t(impossible date)\n"),
            (records((b"esc \x1b[31m red\x07\tdel\x7f \x82t\xe9", 7, 4)),
             "1\t7/4\tesc ^[[31m red^G^Idel^? étΘ\n".encode()),
            (b"lf\nonly\n1\n2\n", b"1\t0/0\tlf^Jonly^J1^J2^J\t(impossible date)\n"),
        ]
        for data, listed in cases:
            with self.subTest(data=data):
                drive = self.drive(data)
                result = self.run_edit(drive, "list")
                self.assertRun(result, 0, listed)
                self.assertEqual(result.err, b"")
                self.assertEqual(drive.get("data.dat"), data)

    def test_list_in_a_charset_without_some_glyphs_writes_a_question_mark(self):
        drive = self.drive(records((b"caf\x82 \xb0 \x1b", 1, 1)))
        result = self.run_edit(drive, "list", env=LATIN1)
        self.assertRun(result, 0, b"1\t1/1\tcaf\xe9 ? ^[\n")

    def test_list_that_ends_in_an_error_prints_nothing_on_standard_output(self):
        drive = self.drive(records(("fine", 1, 1)) + b"bad\r\nmarch\r\n9\r\n")
        self.assertReport(self.run_edit(drive, "list"), 106)
        self.assertReport(self.run_edit(self.drive(), "list"), 2)
        os.symlink("elsewhere.dat", drive.file("link.dat"))
        linked = self.drive(records(("x", 1, 1)))
        os.rename(linked.file("data.dat"), linked.file("real.dat"))
        os.symlink("real.dat", linked.file("data.dat"))
        self.assertReport(self.run_edit(linked, "list"), 3)
        readonly = self.drive(TAILED)
        os.chmod(readonly.file("data.dat"), 0o444)
        self.assertRun(self.run_edit(readonly, "list"), 0, b"1\t3/9\tdentist\n")

    def test_list_that_cannot_write_fails(self):
        drive = self.drive(TAILED)
        with open("/dev/full", "wb") as full:
            result = self.run_edit(drive, "list", stdout=full)
        self.assertRun(result, 1)
        self.assertEqual(result.err, b"daymedit: cannot write to standard output (error 101)\n")


if __name__ == "__main__":
    unittest.main()
