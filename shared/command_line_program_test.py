"""The command line of every program: --help and --version answer and exit 0, anything else is
a usage error (exit 2); either way no file on the drive changes and the terminal is left
alone."""
import os
import re
import unittest

from program_test import DriveMixin, program, records
from tmux_screen import TmuxScreen

NEEDS = ("tmux",)
VERSION = os.environ.get("DAYMIND_VERSION", "")
PROGRAMS = ("daymind", "daymedit", "dayminst", "daymind-setup")
BAD = [["-h"], ["--helpx"], ["--Help"], ["data.dat"], [""], ["-"], ["--"], ["--help", "x"],
       ["--version", "--help"], ["--version", "extra"]]


class CommandLineTest(DriveMixin, unittest.TestCase):
    def full_drive(self):
        """A drive with every file a program might touch, read-write."""
        drive = self.drive(records(("due any day", 3, 9)), drivers=("EGAVGA.BGI", "HERC.BGI"))
        drive.put("autoexec.bat", b"@echo off\r\n")
        os.mkdir(drive.file("home"))
        return drive

    def run_on(self, drive, name, args, **kwargs):
        env = dict(os.environ, HOME=drive.file("home"))
        return drive.run(name, args, env=env, **kwargs)

    def test_help_version_and_usage_errors_leave_every_file(self):
        cases = [(["--help"], 0), (["--version"], 0)] + [(args, 2) for args in BAD]
        for name in PROGRAMS:
            for args, code in cases:
                if name == "daymind-setup" and args in (["data.dat"], ["--"]):
                    continue  # the set-up takes a directory, which "--" may come before
                with self.subTest(program=name, args=args):
                    drive = self.full_drive()
                    before = drive.snapshot()
                    result = self.run_on(drive, name, args, stdin=b"")  # as </dev/null
                    self.assertRun(result, code)
                    usage = f"Usage: {name} ["
                    if args == ["--help"]:
                        self.assertTrue(result.out.decode().startswith(usage), result)
                        self.assertIn(f"{name}(1)", result.out.decode())
                        self.assertEqual(result.err, b"")
                    elif args == ["--version"]:
                        self.assertEqual(result.out.decode(), f"{name} {VERSION}\n")
                        self.assertEqual(result.err, b"")
                    else:
                        self.assertEqual(result.out, b"", result)
                        self.assertIn(usage, result.err.decode())
                    self.assertEqual(drive.snapshot(), before)

    def test_one_wording_for_an_unknown_option_everywhere(self):
        # As the command is named; the usage follows; nothing on standard output.
        commands = [[name] for name in PROGRAMS] + [
            ["daymedit", command] for command in ("add", "list", "remove", "import", "export")]
        for words in commands:
            for bad in ("--x", "--x=1", "-x"):
                with self.subTest(command=words, option=bad):
                    drive = self.full_drive()
                    before = drive.snapshot()
                    result = self.run_on(drive, words[0], words[1:] + [bad, "1"], stdin=b"")
                    self.assertRun(result, 2, b"")
                    lines = result.err.decode().splitlines()
                    self.assertEqual(lines[0], f"{' '.join(words)}: unknown option '{bad}'")
                    self.assertTrue(lines[1].startswith(f"Usage: {' '.join(words)}"), result)
                    self.assertEqual(drive.snapshot(), before)

    def test_version_is_the_projects(self):
        self.assertRegex(VERSION, r"^\d+\.\d+\.\d+$")

    def test_help_that_cannot_be_written_fails(self):
        for name in ("daymind", "daymedit", "dayminst"):
            with self.subTest(program=name):
                drive = self.full_drive()
                with open("/dev/full", "wb") as full:
                    result = self.run_on(drive, name, ["--help"], stdout=full)
                self.assertEqual(result.code, 1, result)
                self.assertIn(b"cannot write", result.err)

    def test_in_a_terminal_only_the_answer_shows(self):
        # The editor would clear the screen and wait for a key; with --help it only prints.
        for name, args, code in [("daymedit", "--help", 0), ("daymind", "--version", 0),
                                 ("daymedit", "-x", 2)]:
            with self.subTest(program=name, args=args):
                drive = self.full_drive()
                start = drive.file(".start.sh")
                with open(start, "w") as f:
                    f.write("#!/bin/sh\necho shell was here\nexec %s %s\n" % (program(name), args))
                os.chmod(start, 0o755)
                before = drive.snapshot()
                screen = TmuxScreen(start, drive=drive.path)
                self.addCleanup(screen.close)
                self.assertEqual(screen.exit_code(), code)
                settings_before, settings_after = screen.terminal_modes()
                self.assertEqual(settings_before, settings_after)
                lines = [line for line in screen.lines() if line]
                self.assertEqual(lines[0], "shell was here")
                shown = "\n".join(lines[1:])
                if args == "--version":
                    self.assertEqual(shown, f"{name} {VERSION}")
                else:
                    self.assertRegex(shown, "^" + re.escape(f"Usage: {name} [") if code == 0
                                     else re.escape(f"{name}: unknown option '-x'"))
                self.assertTrue(all(c.bg is None for row in screen.cells() for c in row))
                self.assertEqual(drive.snapshot(), before)


if __name__ == "__main__":
    unittest.main()
