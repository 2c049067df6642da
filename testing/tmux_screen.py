"""A program run in a real terminal: a private tmux server, keys sent, the screen read back.

The program runs in a temporary drive directory inside `sh`, which records the terminal's
settings before and after it and its exit code, then keeps the pane open so the last
screen can still be read.
"""
import itertools
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time
import unicodedata

from program_test import children, end_session, program as program_path, wait_until

_counter = itertools.count()



def _environment():
    """The test's environment as it is now, in a UTF-8 locale."""
    env = dict(os.environ, LANG="C.UTF-8")
    env.pop("LC_ALL", None)
    return env


def launcher(directory, argv, env=None, gate=None, before=()):
    """A script in `directory` (`.start.sh`) that runs argv as the terminal's program, the
    variables of env set for it; with gate, only once that file exists; `before`: shell
    lines run first. The script ends by exec: no shell stands between the terminal and the
    program. Its path, for TmuxScreen."""
    lines = ["#!/bin/sh", *before]
    if gate:
        lines.append("while [ ! -e %s ]; do sleep 0.02; done" % shlex.quote(gate))
    assignments = [shlex.quote("%s=%s" % kv) for kv in (env or {}).items()]
    lines.append(" ".join(["exec", *(["env", *assignments] if assignments else []),
                           *map(shlex.quote, argv)]))
    path = os.path.join(directory, ".start.sh")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.chmod(path, 0o755)
    return path


def fullwidth(text):
    """Text as the reminder screen shows it in a terminal: each character in its fullwidth
    form, a blank as the ideographic space."""
    return "".join("\u3000" if c == " " else chr(ord(c) + 0xFEE0) for c in text)


_SGR = re.compile(r"\x1b\[([0-9;]*)m")


class Cell:
    __slots__ = ("ch", "fg", "bg", "bold", "reverse")

    def __init__(self, ch, fg, bg, bold=False, reverse=False):
        self.ch, self.fg, self.bg = ch, fg, bg
        self.bold, self.reverse = bold, reverse

    def __repr__(self):
        return (f"Cell({self.ch!r}, fg={self.fg}, bg={self.bg}"
                + (", bold" if self.bold else "") + (", reverse" if self.reverse else "") + ")")


def parse_cells(capture, columns):
    """Rows of Cells from `capture-pane -p -e -N`; SGR state carries across rows.
    fg and bg are None for the default colours, else the SGR code (30-37, 90-97, 40-47...);
    bold and reverse say whether SGR 1 and 7 are in force."""
    fg = bg = None
    bold = reverse = False
    rows = []
    for line in capture.split("\n"):
        cells = []
        pos = 0
        while pos < len(line):
            m = _SGR.match(line, pos)
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                i = 0
                while i < len(params):
                    p = params[i]
                    if p == 0:
                        fg = bg = None
                        bold = reverse = False
                    elif p in (1, 22):
                        bold = p == 1
                    elif p in (7, 27):
                        reverse = p == 7
                    elif 30 <= p <= 37 or 90 <= p <= 97:
                        fg = p
                    elif p == 39:
                        fg = None
                    elif 40 <= p <= 47 or 100 <= p <= 107:
                        bg = p
                    elif p == 49:
                        bg = None
                    elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                        if p == 38:
                            fg = ("256", params[i + 2])
                        else:
                            bg = ("256", params[i + 2])
                        i += 2
                    i += 1
                pos = m.end()
                continue
            ch = line[pos]
            pos += 1
            cells.append(Cell(ch, fg, bg, bold, reverse))
            if unicodedata.east_asian_width(ch) in ("W", "F"):
                cells.append(Cell("", fg, bg, bold, reverse))  # the padding cell tmux skips
        while len(cells) < columns:
            cells.append(Cell(" ", None, None))
        rows.append(cells)
    return rows


class TmuxScreen:
    def __init__(self, name, rows=25, columns=80, drive=None):
        self._make_server(rows, columns, drive)
        exe = shlex.quote(program_path(name))
        st = shlex.quote(self.state)
        # The shell survives the interrupt key; the program gets the default disposition.
        script = (f"trap : INT; stty -a > {st}/stty_before; {exe}; echo $? > {st}/exit.tmp; "
                  f"mv {st}/exit.tmp {st}/exit; stty -a > {st}/stty_after; exec sleep 600")
        self._tmux("new-session", "-d", "-x", str(columns), "-y", str(rows),
                   "-c", self.drive, "sh", "-c", script)

    def _make_server(self, rows, columns, drive):
        self.socket = f"daymind-test-{os.getpid()}-{next(_counter)}"
        self.rows, self.columns = rows, columns
        self.state = tempfile.mkdtemp(prefix="tmux-state-")
        self.drive = drive or tempfile.mkdtemp(prefix="drive-")
        self._own_drive = drive is None

    def _tmux(self, *args):
        # -u: UTF-8 whatever the locale of the test run, so glyphs come back as themselves.
        return subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null", *args],
                              check=True, capture_output=True, text=True, env=_environment()).stdout

    def close(self):
        # Each pane is a session of its own: what its programs left running ends with it.
        panes = subprocess.run(["tmux", "-L", self.socket, "list-panes", "-a", "-F", "#{pane_pid}"],
                               capture_output=True, text=True).stdout.split()
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        for pane in panes:
            end_session(int(pane))
        shutil.rmtree(self.state, ignore_errors=True)
        if self._own_drive:
            shutil.rmtree(self.drive, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Typing.
    def type(self, text):
        """Literal text, UTF-8 as a terminal sends it."""
        self._tmux("send-keys", "-l", "--", text)

    def keys(self, *names):
        """tmux key names: Enter, Escape, BSpace, Left, C-c, C-d, ..."""
        self._tmux("send-keys", *names)

    def answer(self, text):
        if text:
            self.type(text)
        self.keys("Enter")

    # Reading.
    def capture(self, colors=False):
        args = ["capture-pane", "-p", "-N"] + (["-e"] if colors else [])
        return self._tmux(*args)

    def lines(self):
        """The rows as text, trailing blanks removed."""
        return [line.rstrip() for line in self.capture().split("\n")[: self.rows]]

    def cells(self):
        return parse_cells(self.capture(colors=True), self.columns)[: self.rows]

    def cursor(self):
        out = self._tmux("display-message", "-p", "#{cursor_y} #{cursor_x}")
        y, x = out.split()
        return int(y), int(x)

    def wait_for(self, predicate, timeout=5.0):
        """Waits until predicate(lines) holds; returns the lines (fails with them shown)."""
        deadline = time.monotonic() + timeout
        while True:
            lines = self.lines()
            if predicate(lines):
                return lines
            if time.monotonic() > deadline:
                raise AssertionError("screen never matched:\n" + "\n".join(lines))
            time.sleep(0.03)

    def wait_text(self, text, timeout=5.0):
        return self.wait_for(lambda lines: any(text in line for line in lines), timeout)

    def wait_cursor(self, row, column, timeout=5.0):
        deadline = time.monotonic() + timeout
        while self.cursor() != (row, column):
            if time.monotonic() > deadline:
                raise AssertionError(f"cursor at {self.cursor()}, wanted {(row, column)}:\n"
                                     + "\n".join(self.lines()))
            time.sleep(0.03)

    def exit_code(self, timeout=5.0):
        path = os.path.join(self.state, "exit")
        deadline = time.monotonic() + timeout
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise AssertionError("program did not end:\n" + "\n".join(self.lines()))
            time.sleep(0.03)
        with open(path) as f:
            return int(f.read())

    def program_pid(self, timeout=5.0):
        """The process id of the program, a child of the pane's shell."""
        shell = int(self._tmux("display-message", "-p", "#{pane_pid}").strip())
        found = []
        if not wait_until(lambda: found.extend(children(shell)) or found, timeout):
            raise AssertionError("no program running in the pane")
        return found[0]

    def running(self):
        return not os.path.exists(os.path.join(self.state, "exit"))

    def terminal_modes(self, timeout=5.0):
        """`stty -a` before the program and after it ended."""
        self.exit_code(timeout)
        after = os.path.join(self.state, "stty_after")
        deadline = time.monotonic() + timeout
        while not os.path.exists(after) or os.path.getsize(after) == 0:
            if time.monotonic() > deadline:
                raise AssertionError("no stty after the program")
            time.sleep(0.03)
        time.sleep(0.05)
        with open(os.path.join(self.state, "stty_before")) as f:
            before = f.read()
        with open(after) as f:
            return before, f.read()

    def pipe_output(self, path):
        """From now on, every byte the terminal gets goes into the file at path too."""
        self._tmux("pipe-pane", "-o", "cat > %s" % shlex.quote(path))
        while self._tmux("display-message", "-p", "#{pane_pipe}").strip() != "1":
            time.sleep(0.02)

    @staticmethod
    def piped(path, expected, timeout=5.0):
        """What pipe_output put into the file, once it holds expected (or the time is up)."""
        deadline = time.monotonic() + timeout
        while True:
            written = b""
            if os.path.exists(path):
                with open(path, "rb") as f:
                    written = f.read()
            if expected in written or time.monotonic() > deadline:
                return written
            time.sleep(0.02)

    def file(self, name):
        path = os.path.join(self.drive, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()


class ShellScreen(TmuxScreen):
    """An interactive shell at its prompt in a real terminal, as a person has it: commands
    typed into it, programs run from it, what they leave behind seen by the next command.
    The prompt is `$ `; `shell` is the command line that starts the shell."""

    PROMPT = "$ "

    def __init__(self, shell=("sh",), rows=25, columns=80, drive=None):
        self._make_server(rows, columns, drive)
        self._tmux("new-session", "-d", "-x", str(columns), "-y", str(rows), "-c", self.drive,
                   "env", "PS1=" + self.PROMPT, "ENV=/dev/null", *shell)
        self.wait_for(lambda lines: any(line.startswith(self.PROMPT.rstrip()) for line in lines))

    def start(self, command):
        """Types the command line and Enter; its exit code shows as `exit=N` when it ends."""
        self.answer(command + "; printf '\\nexit=%s\\n' \"$?\"")

    def ended(self, timeout=5.0):
        """The exit code of the command started last, once the shell showed it."""
        pattern = re.compile(r"^exit=(\d+)$")
        lines = self.wait_for(lambda ls: any(pattern.match(l) for l in ls), timeout)
        return int(next(pattern.match(l).group(1) for l in reversed(lines) if pattern.match(l)))
