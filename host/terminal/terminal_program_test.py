"""Terminals of every kind, as the real programs meet them in tmux: one that cannot place
the cursor (TERM=dumb) gets no escape sequence at all; one without colours, or NO_COLOR,
gets the monochrome adapter; a locale whose charset is not UTF-8 gets every glyph in that
charset. What the program wrote is read byte for byte through pipe-pane."""
import shlex
import time
import unittest

from program_test import Drive, fixed_date, program, records
from tmux_screen import TmuxScreen, launcher

NEEDS = ("tmux", "faketime")
FRIDAY = "2029-03-09 12:00:00"
BLUE = 44
MENU_PROMPT = "Please enter your choice:"


class Run:
    """A program started in tmux with the environment given, its output recorded."""

    def __init__(self, test, name, env, data=None, drivers=("EGAVGA.BGI", "HERC.BGI")):
        self.drive = Drive(data, drivers=drivers)
        test.addCleanup(self.drive.cleanup)
        self.output = self.drive.file(".output")
        gate = self.drive.file(".go")
        script = launcher(self.drive.path, [program(name)], dict(env, **fixed_date(FRIDAY)), gate)
        self.screen = TmuxScreen(script, drive=self.drive.path)
        test.addCleanup(self.screen.close)
        self.screen._tmux("pipe-pane", "-o", "cat > %s" % shlex.quote(self.output))
        time.sleep(0.1)
        open(gate, "w").close()

    def written(self):
        """Every byte the program sent to the terminal so far."""
        time.sleep(0.2)  # pipe-pane passes output on as it comes
        with open(self.output, "rb") as f:
            return f.read()

    def end(self, test, code):
        test.assertEqual(self.screen.exit_code(), code)
        before, after = self.screen.terminal_modes()
        test.assertEqual(before, after, "terminal settings not restored")


class DumbTerminalTest(unittest.TestCase):
    def test_editor_writes_plain_bytes_and_reads_keys_raw(self):
        run = Run(self, "daymedit", {"TERM": "dumb"}, data=b"")
        run.screen.wait_text(MENU_PROMPT)
        run.screen.type("2x")
        run.screen.keys("BSpace", "Enter")
        run.screen.wait_text("It can be up to 40 characters")
        run.screen.answer("dentist")
        run.screen.answer("3")
        run.screen.answer("9")
        run.screen.wait_for(lambda lines: sum(MENU_PROMPT in l for l in lines) == 2)
        run.screen.answer("3")
        run.end(self, 0)
        written = run.written()
        self.assertNotIn(b"\x1b", written)
        # The echo as typed, Backspace as BS blank BS; lines end in CR LF.
        self.assertIn(MENU_PROMPT.encode() + b"2x\b \b\r\n", written)
        self.assertIn(b"please enter your message\r\n", written)
        self.assertEqual(run.drive.get("data.dat"), records(("dentist", 3, 9)))

    def test_dumb_is_monochrome_whatever_colorterm_says(self):
        # Only the monochrome driver on the drive: choosing the colour one would end in
        # "graphics error".
        run = Run(self, "daymind", {"TERM": "dumb", "COLORTERM": "truecolor"},
                  data=records(("Dentist", 3, 9)), drivers=("HERC.BGI",))
        run.screen.wait_text("Dentist")
        run.screen.keys("Enter")
        run.end(self, 0)
        written = run.written()
        self.assertNotIn(b"graphics error", written)
        self.assertNotIn(b"\x1b", written)


class ColoursTest(unittest.TestCase):
    def test_terminals_without_colours_get_the_monochrome_adapter(self):
        cases = [
            ("NO_COLOR", {"TERM": "xterm-256color", "NO_COLOR": "1"}),
            ("vt100, COLORTERM set", {"TERM": "vt100", "COLORTERM": "truecolor"}),
            ("xterm-mono", {"TERM": "xterm-mono"}),
        ]
        for what, env in cases:
            with self.subTest(what):
                # The colour driver alone: the monochrome adapter finds no driver file.
                run = Run(self, "daymind", env, data=records(("Dentist", 3, 9)),
                          drivers=("EGAVGA.BGI",))
                run.end(self, 1)
                self.assertEqual(run.screen.lines()[0], "graphics error")
                # With its driver the reminder shows, in no colour at all.
                run = Run(self, "daymind", env, data=records(("Dentist", 3, 9)))
                run.screen.wait_text("\uff24\uff45\uff4e")
                cells = run.screen.cells()
                self.assertTrue(all(c.bg is None for row in cells for c in row), what)
                run.screen.keys("Enter")
                run.end(self, 0)

    def test_empty_no_color_leaves_the_colours(self):
        run = Run(self, "daymind", {"TERM": "xterm-256color", "NO_COLOR": ""},
                  data=records(("Dentist", 3, 9)), drivers=("EGAVGA.BGI",))
        run.screen.wait_text("\uff24\uff45\uff4e")
        self.assertEqual(run.screen.cells()[0][0].bg, BLUE)
        run.screen.keys("Enter")
        run.end(self, 0)


class LocaleTest(unittest.TestCase):
    def test_ascii_locale_gets_no_byte_above_127(self):
        # LANG=C: the charset is ASCII. The message's glyphs that ASCII lacks become "?",
        # and fullwidth forms give way to a character and a blank.
        run = Run(self, "daymind", {"TERM": "xterm-256color", "LANG": "C", "LC_ALL": "C"},
                  data=records((b"Caf\x82 \x01", 3, 9)))
        run.screen.wait_text("C a f ?")
        cells = run.screen.cells()
        row = "".join(c.ch for c in cells[6])
        self.assertTrue(row.startswith("C a f ?   ? "), row)
        self.assertEqual(cells[6][0].bg, BLUE)
        # Typed in UTF-8, which is no ASCII: only the "a" is a key.
        run.screen.type("\u00e9a")
        run.screen.type("b")
        run.screen.wait_for(lambda lines: lines[0] == "ab")
        run.screen.keys("Enter")
        run.end(self, 0)
        written = run.written()
        self.assertEqual([b for b in written if b > 127], [])
        self.assertIn(b"friday-3/9/2029", written)


if __name__ == "__main__":
    unittest.main()
