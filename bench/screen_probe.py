"""A program run on a pseudo-terminal of a given size: what it writes there and when.

The probe plays the terminal: it answers the cursor position query, records every byte with
the time it arrived, and calls the screen painted once the output has been quiet for a
while (daymind then waits for Enter). Times are from just before the fork.
"""
import fcntl
import os
import re
import select
import struct
import termios
import time

CURSOR_QUERY = b"\x1b[6n"
QUIET = 0.25  # seconds without output after which the screen counts as painted


class Capture:
    def __init__(self):
        self.data = b""
        self.last = None  # seconds from the start to the last byte


def _child(slave, rows, columns, argv, cwd, env):
    os.setsid()
    fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    if slave > 2:
        os.close(slave)
    os.chdir(cwd)
    os.execve(argv[0], argv, env)


def run(argv, cwd, rows, columns, env, answer=b"\r", timeout=20):
    """Runs argv on a rows x columns terminal; returns (Capture until painted, exit status).
    Once painted, `answer` is typed (Enter dismisses the reminder); None types nothing and
    waits for the end of the program instead."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        try:
            os.close(master)
            _child(slave, rows, columns, argv, cwd, env)
        finally:
            os._exit(127)
    os.close(slave)
    shown = Capture()
    pending = b""
    deadline = start + timeout
    done = False
    while not done and time.perf_counter() < deadline:
        ready, _, _ = select.select([master], [], [], QUIET)
        if not ready:
            if shown.data and answer is not None:
                break
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the slave side closed: the program ended
            chunk = b""
        if not chunk:
            done = True
            break
        shown.last = time.perf_counter() - start
        shown.data += chunk
        pending = (pending + chunk)[-len(CURSOR_QUERY):]
        if CURSOR_QUERY in chunk or pending == CURSOR_QUERY:
            os.write(master, b"\x1b[1;1R")
    if answer is not None and not done:
        os.write(master, answer)
    # Read to the end so the program is not blocked on a full terminal.
    while True:
        ready, _, _ = select.select([master], [], [], 5)
        if not ready:
            break
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    _, status = os.waitpid(pid, 0)
    os.close(master)
    return shown, status


def reference_frame(rows, columns, message, row=6):
    """A repaint of every cell in the final colours: blue blanks, the message in yellow
    fullwidth characters from the left of `row`, a cursor move at the start of each row."""
    wide = "".join("\u3000" if c == " " else chr(ord(c) + 0xFEE0) for c in message)
    out = ["\x1b[44m"]
    for r in range(rows):
        out.append("\x1b[%d;1H" % (r + 1))
        if r == row:
            text = wide[:columns // 2]
            out.append("\x1b[93m" + text + "\x1b[39m" + " " * (columns - 2 * len(text)))
        else:
            out.append(" " * columns)
    out.append("\x1b[0m")
    return "".join(out).encode()


def count_writes(trace_text):
    """The write calls in an strace log, with their bytes (strace -xx)."""
    writes = []
    for m in re.finditer(r'write\(\d+, "((?:\\x[0-9a-f]{2})*)"', trace_text):
        writes.append(bytes.fromhex(m.group(1).replace("\\x", "")))
    return writes
