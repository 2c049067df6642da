"""What every way out of every program leaves in the terminal's input: nothing. Each program
runs from an interactive shell in tmux and ends by an error, a break, a signal or normally;
the command typed next at the shell's prompt then runs exactly as typed, with no byte of a
terminal's answer (a cursor position report) before it."""
import datetime
import os
import pty
import re
import select
import shlex
import signal
import time
import unittest

from program_test import Drive, program, records
from tmux_screen import ShellScreen, fullwidth

NEEDS = ("tmux", "pgrep")
TODAY = datetime.date.today()
DUE = records(("Dentist", TODAY.month, TODAY.day))
NOT_DUE = records(("Dentist", TODAY.month % 12 + 1, 1))
MENU = "Please enter your choice:"
ADD = "It can be up to"
SHELLS = (("sh",), ("bash", "--norc", "--noprofile"))
COMMAND = "echo typed-$((6*7))"

# Program, drive contents (data.dat, or autoexec.bat for dayminst), what is done while it
# runs, exit code. A step is text to wait for, keys to send (a tuple of tmux key names),
# or a signal sent to the program.
CASES = [
    ("daymind", None, [], 2),                        # no data.dat
    ("daymind", b"a\r\nx\r\n1\r\n", [], 106),        # a month line that is no number
    ("daymind", b"", [], 0),                         # nothing at all: the date line alone
    ("daymind", NOT_DUE, [], 0),
    ("daymind", DUE, [fullwidth("Dentist"), ("Enter",)], 0),
    ("daymind", DUE, [fullwidth("Dentist"), ("C-c",)], 255),
    ("daymind", DUE, [fullwidth("Dentist"), signal.SIGTERM], 255),
    ("daymind", DUE, [fullwidth("Dentist"), signal.SIGHUP], 255),
    ("daymedit", DUE, [MENU, ("3", "Enter")], 0),
    ("daymedit", DUE, [MENU, ("C-c",)], 255),
    ("daymedit", DUE, [MENU, signal.SIGTERM], 255),
    ("daymedit", None, [MENU, ("2", "Enter"), ADD, ("x", "Enter"), "month", ("3", "Enter"),
                        "day", ("9", "Enter")], 2),
    ("daymedit", DUE, [MENU, ("2", "Enter"), ADD, ("x", "Enter"), "month", ("y", "Enter")], 106),
    ("dayminst", None, [], 2),                       # no autoexec.bat
    ("dayminst", b"echo\r\n", [], 0),
]


class CursorReplyTest(unittest.TestCase):
    def check(self, shell, name, data, steps, code):
        drive = Drive(drivers=("EGAVGA.BGI", "HERC.BGI"))
        self.addCleanup(drive.cleanup)
        if data is not None:
            drive.put("autoexec.bat" if name == "dayminst" else "data.dat", data)
        screen = ShellScreen(shell, drive=drive.path)
        self.addCleanup(screen.close)
        screen.start(shlex.quote(program(name)))
        for step in steps:
            if isinstance(step, str):
                screen.wait_text(step)
            elif isinstance(step, tuple):
                screen.keys(*step)
            else:
                os.kill(screen.program_pid(), step)
        self.assertEqual(screen.ended(), code, "\n".join(screen.lines()))
        screen.answer(COMMAND)
        lines = screen.wait_for(lambda ls: "typed-42" in ls or any("not found" in l for l in ls))
        self.assertIn("typed-42", lines, "\n".join(lines))
        self.assertEqual(lines[lines.index("typed-42") - 1], "$ " + COMMAND, "\n".join(lines))

    def test_every_way_out_leaves_the_shell_a_clean_line(self):
        for case in CASES:
            for shell in SHELLS:
                with self.subTest(program=case[0], steps=case[2], code=case[3], shell=shell[0]):
                    self.check(shell, *case)


class SlowTerminal:
    """A terminal played through a pseudo-terminal that answers a cursor query only when
    told: a shell shows the program's process id and runs it, then reads one line and
    shows it."""

    def __init__(self, test, name, drive):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(TERM="xterm-256color", LANG="C.UTF-8")
        run = "sh -c 'echo \"pid=$$;\"; exec \"$0\"' %s" % shlex.quote(program(name))
        script = '%s; echo "exit=$?"; read line; echo "got:$line"' % run
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(drive)
            os.execvpe("sh", ["sh", "-c", script], env)
        test.addCleanup(self.close)
        self.seen = b""

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)

    def wait_for(self, wanted, timeout=5.0):
        deadline = time.monotonic() + timeout
        while wanted not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                raise AssertionError("never came: %r; seen %r" % (wanted, self.seen))
            try:
                self.seen += os.read(self.fd, 4096)
            except OSError:
                raise AssertionError("terminal closed; seen %r" % self.seen)

    def program_pid(self):
        self.wait_for(b";")
        return int(re.search(rb"pid=(\d+);", self.seen).group(1))


# The program waits this long for an answer (kCursorAnswerMs). A run shows nothing when
# the test itself took longer than part of it (a loaded machine), or when the program took
# the answer before it saw the request (the answer was used: the cursor moved to it); such
# a run is repeated.
ANSWER_MS = 250
ANSWER = b"\x1b[5;1R"
USED = b"\x1b[5;1H"
TRIES = 5


class CutShortTest(unittest.TestCase):
    def cut_short(self, sig):
        """One run: the request comes while the answer is awaited, the answer after it.
        False when the run showed nothing."""
        drive = Drive(data=b"")
        self.addCleanup(drive.cleanup)
        terminal = SlowTerminal(self, "daymind", drive.path)
        pid = terminal.program_pid()
        terminal.wait_for(b"\x1b[6n")
        seen = time.monotonic()
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return False
        time.sleep(0.03)  # the program sees the request first
        os.write(terminal.fd, ANSWER)
        late = (time.monotonic() - seen) * 1000 > ANSWER_MS / 2
        terminal.wait_for(b"exit=255")
        os.write(terminal.fd, b"hello\n")
        if late or USED in terminal.seen:
            return False
        terminal.wait_for(b"got:hello\r\n")  # no byte of the answer before the line
        return True

    def test_an_answer_awaited_when_a_request_comes_is_read_before_the_end(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sig.name):
                self.assertTrue(any(self.cut_short(sig) for _ in range(TRIES)),
                                "no run in which the program still waited for the answer")


if __name__ == "__main__":
    unittest.main()
