"""daymedit in a real terminal: its screens row by row, the file it leaves, its exit codes."""
import os
import re
import signal
import unittest

from program_test import Drive, DriveMixin, program, records
from tmux_screen import TmuxScreen

NEEDS = ("tmux", "pgrep")

MENU = [
    "This program will create your data file",
    "",
    "",
    "1:  create new file",
    "2:  add to file",
    "3:  exit",
    "Please enter your choice:",
]
ADD = [
    "please enter your message",
    "",
    "It can be up to 40 characters",
]
DENTIST = b"dentist\r\n3\r\n9\r\n"
REPORT = re.compile(r"Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.")


def record(message, month, day):
    return records((message, month, day))


class EditorTest(DriveMixin, unittest.TestCase):
    def start(self, data=None):
        screen = TmuxScreen("daymedit")
        self.addCleanup(screen.close)
        if data is not None:
            with open(os.path.join(screen.drive, "data.dat"), "wb") as f:
                f.write(data)
        self.wait_menu(screen)
        return screen

    def wait_menu(self, screen, answer=""):
        lines = screen.wait_for(lambda l: l[:7] == MENU[:6] + [MENU[6] + answer])
        screen.wait_cursor(6, len(MENU[6]) + len(answer))
        self.assertEqual(lines[7:], [""] * 18)
        return lines

    def wait_add(self, screen):
        screen.wait_for(lambda l: l[:3] == ADD)
        screen.wait_cursor(3, 0)

    def assert_ended(self, screen, code):
        self.assertEqual(screen.exit_code(), code)
        before, after = screen.terminal_modes()
        self.assertEqual(before, after, "terminal settings not restored")

    def test_screens_row_by_row_and_the_record_written(self):
        screen = self.start()
        self.assertEqual(screen.cells()[0][0].fg, None)  # attribute 7: default colours
        screen.answer("1")
        lines = screen.wait_text("new file created")
        self.assertEqual(lines[0], "new file created, press <enter> to continue")
        self.assertEqual(lines[1:], [""] * 24)
        screen.wait_cursor(1, 0)
        self.assertEqual(screen.file("data.dat"), b"")
        screen.answer("whatever")
        self.wait_menu(screen)
        screen.answer("2")
        self.wait_add(screen)
        screen.answer("dentist")
        screen.wait_text("what is the month?:")
        screen.answer("3")
        screen.wait_text("what is the day (ex. 01")
        self.assertIsNone(None if screen.running() else True)
        self.assertEqual(screen.file("data.dat"), b"")  # untouched until all three answers
        screen.keys("9")
        lines = screen.wait_for(lambda l: l[9] == "9")
        self.assertEqual(lines[:10], ADD + ["dentist", "", "what is the month?:", "3", "",
                                            "what is the day (ex. 01", "9"])
        screen.keys("Enter")
        self.wait_menu(screen)
        self.assertEqual(screen.file("data.dat"), DENTIST)
        screen.answer("3")
        self.assert_ended(screen, 0)
        lines = screen.lines()
        self.assertEqual(lines[:7], MENU[:6] + [MENU[6] + "3"])
        self.assertEqual(screen.cursor(), (7, 0))
        self.assertEqual(screen.file("data.dat"), DENTIST)

    def test_menu_blanks_what_the_terminal_showed_before(self):
        drive = self.drive()
        start = drive.file(".start.sh")
        with open(start, "w") as f:
            f.write("#!/bin/sh\nfor i in $(seq 30); do echo 'shell output X X X X X X X X X X'; done\n"
                    "exec %s\n" % program("daymedit"))
        os.chmod(start, 0o755)
        screen = TmuxScreen(start, drive=drive.path)
        self.addCleanup(screen.close)
        lines = self.wait_menu(screen)
        self.assertEqual(lines[:7], MENU)

    def test_create_empties_a_file_with_records(self):
        screen = self.start(DENTIST * 3)
        screen.answer("1")
        screen.wait_text("new file created")
        self.assertEqual(screen.file("data.dat"), b"")
        screen.answer("")
        self.wait_menu(screen)
        screen.answer("3")
        self.assert_ended(screen, 0)

    def test_answers_read_as_numbers(self):
        screen = self.start(b"")
        for answer in ["0", "4", "-1"]:  # no action: the menu again
            screen.answer(answer)
            self.wait_menu(screen)
        screen.answer("")  # Enter alone is skipped: the prompt waits on the next row
        screen.wait_cursor(7, 0)
        screen.answer("65537")  # low 16 bits: 1
        screen.wait_text("new file created")
        screen.answer("")
        self.wait_menu(screen)
        screen.answer("  2 and more")
        self.wait_add(screen)
        screen.answer("")  # no empty message: the prompt waits on the next row
        screen.wait_cursor(4, 0)
        screen.answer("call mum")
        screen.wait_text("what is the month?:")
        screen.answer("")
        screen.answer("12 december")
        screen.wait_text("what is the day (ex. 01")
        lines = screen.lines()
        self.assertEqual(lines[3:9], ["", "call mum", "", "what is the month?:", "", "12 december"])
        screen.answer("01")
        self.wait_menu(screen)
        screen.answer("2")
        self.wait_add(screen)
        for answer in ["x", "-2", "65535"]:
            screen.answer(answer)
        self.wait_menu(screen)
        self.assertEqual(screen.file("data.dat"), record(b"call mum", 12, 1) + record(b"x", -2, -1))
        screen.answer("65539")  # low 16 bits: 3
        self.assert_ended(screen, 0)

    def test_invalid_numbers_end_with_106_and_leave_the_file(self):
        cases = [
            (["2x"], "Please enter your choice:2x"),
            (["4294967296"], "Please enter your choice:4294967296"),
            (["2", "dentist", "march"], "march"),
            (["2", "dentist", "3", "9th"], "9th"),
        ]
        for answers, last_row in cases:
            with self.subTest(answers=answers):
                screen = self.start(DENTIST)
                for answer in answers:
                    screen.answer(answer)
                self.assert_ended(screen, 106)
                lines = screen.lines()
                row = lines.index(last_row)
                self.assertRegex(lines[row + 1], "^" + REPORT.pattern + "$")
                self.assertEqual(REPORT.search(lines[row + 1]).group(1), "106")
                self.assertEqual(screen.file("data.dat"), DENTIST)

    def test_editing_keys(self):
        screen = self.start(b"")
        screen.answer("2")
        self.wait_add(screen)
        screen.type("abcdef")
        screen.keys("BSpace", "BSpace")           # abcd
        screen.keys("C-s")                        # abc
        screen.keys("Left", "Up", "F1", "Home")   # ignored
        screen.keys("Tab", "C-z", "C-\\")         # ignored
        screen.wait_for(lambda l: l[3] == "abc")
        screen.keys("Escape")                     # whole line removed
        screen.wait_for(lambda l: l[3] == "")
        screen.keys("C-d", "C-d")                 # ab, recalled
        screen.wait_for(lambda l: l[3] == "ab")
        screen.keys("C-f")                        # abcdef, recalled to the end
        screen.wait_for(lambda l: l[3] == "abcdef")
        screen.type("-caf\u00e9")
        screen.wait_for(lambda l: l[3] == "abcdef-caf\u00e9")
        screen.keys("Enter")
        screen.wait_text("what is the month?:")
        screen.answer("3")
        screen.answer("9")
        self.wait_menu(screen)
        self.assertEqual(screen.file("data.dat"), record(b"abcdef-caf\x82", 3, 9))
        # 126 characters are taken, the 127th is ignored, and a full line wraps.
        screen.answer("2")
        self.wait_add(screen)
        screen.type("m" * 80 + "n" * 46 + "xyz")
        lines = screen.wait_for(lambda l: l[4] == "n" * 46)
        self.assertEqual(lines[3], "m" * 80)
        screen.wait_cursor(4, 46)
        screen.answer("")
        screen.wait_text("what is the month?:")
        self.assertEqual(screen.lines()[5:7], ["", "what is the month?:"])
        screen.answer("1")
        screen.answer("2")
        self.wait_menu(screen)
        self.assertEqual(screen.file("data.dat"),
                         record(b"abcdef-caf\x82", 3, 9) + record(b"m" * 80 + b"n" * 46, 1, 2))

    def test_ctrl_c_at_each_prompt(self):
        cases = [
            ([], DENTIST),
            (["2"], DENTIST),
            (["2", "dentist"], DENTIST),
            (["2", "dentist", "3"], DENTIST),
            (["1"], b""),  # the file was emptied before the wait
        ]
        for answers, data in cases:
            with self.subTest(answers=answers):
                screen = self.start(DENTIST)
                for answer in answers:
                    screen.answer(answer)
                prompt = "new file created" if answers == ["1"] else (
                    "what is the day" if len(answers) == 4 else
                    "what is the month?:" if len(answers) == 3 else
                    "It can be up to" if answers else "Please enter your choice:")
                screen.wait_text(prompt)
                screen.type("ab")
                screen.wait_for(lambda l: any(line.endswith("ab") for line in l))
                screen.keys("C-c")
                self.assert_ended(screen, 255)
                lines = screen.lines()
                typed = [i for i, line in enumerate(lines) if line.endswith("ab^C")]
                self.assertEqual(len(typed), 1, lines)
                self.assertEqual(screen.cursor(), (typed[0] + 1, 0))
                self.assertNotRegex("\n".join(lines), REPORT.pattern)
                self.assertEqual(screen.file("data.dat"), data)

    def test_termination_signals_restore_the_terminal(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                screen = self.start(DENTIST)
                screen.answer("2")
                screen.wait_text("It can be up to")
                os.kill(screen.program_pid(), sig)
                self.assert_ended(screen, 255)
                self.assertEqual(screen.file("data.dat"), DENTIST)

    def test_missing_file_when_adding(self):
        screen = self.start()
        for answer in ["2", "dentist", "3", "9"]:
            screen.answer(answer)
        self.assert_ended(screen, 2)
        lines = screen.lines()
        self.assertEqual(lines[9], "9")
        self.assertEqual(REPORT.match(lines[10]).group(1), "002")
        self.assertIsNone(screen.file("data.dat"))


class WithoutTerminalTest(DriveMixin, unittest.TestCase):
    """Standard input and output as plain bytes when there is no terminal (setsid)."""

    def run_editor(self, keys, data=None):
        drive = self.drive(data)
        return drive.run("daymedit", stdin=keys, timeout=10), drive.get("data.dat")

    def test_scripted_run(self):
        result, content = self.run_editor(b"1\n\n2\ndentist\n3\n9\n3\n")
        self.assertRun(result, 0)
        self.assertEqual(content, DENTIST)
        out = result.out
        self.assertNotIn(b"\x1b", out)
        self.assertIn(b"Please enter your choice:1\r\nnew file created, press <enter> to continue\r\n", out)
        self.assertTrue(out.endswith(b"Please enter your choice:3\r\n"))

    def test_end_of_input_ends_the_program(self):
        # A last line without its line end still counts; the file is never touched.
        for keys in [b"", b"2\ndentist\n3", b"2\ncaf\xc3\xa9\n3\n"]:
            with self.subTest(keys=keys):
                result, content = self.run_editor(keys, DENTIST)
                self.assertRun(result, 100)
                self.assertRegex(result.out.decode("utf-8", "replace"),
                                 r"Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")
                self.assertEqual(content, DENTIST)


if __name__ == "__main__":
    unittest.main()
