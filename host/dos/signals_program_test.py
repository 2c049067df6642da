"""Every catchable signal at every wait of the real programs, in a real terminal: the
terminal's settings are the same after the program as before, data.dat is unchanged, and
the program ends, stops or goes on as the signal asks.

The waits: daymedit's menu, message, month and day prompts; daymind's reminder screen; and
daymind's open of a data.dat that is a FIFO without a writer (the open blocks).
"""
import concurrent.futures
import os
import shlex
import signal
import subprocess
import time
import unittest

from program_test import Drive, children, faketime_library, program, records, wait_until
from tmux_screen import TmuxScreen

NEEDS = ("tmux", "pgrep", "faketime")
FRIDAY = "2029-03-09 12:00:00"
DENTIST = records(("dentist", 3, 9))

# What a signal does to a program waiting for the user.
BREAK = "break"          # exit code 255 (INT, TERM, HUP)
DIES = "dies"            # the terminal put back, then death by that signal
GOES_ON = "goes on"      # ignored: the wait goes on
STOPS = "stops"          # the terminal given back, stopped; raw again after SIGCONT

_FAULTS = ("SIGILL", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGFPE", "SIGSEGV", "SIGSYS")
_ENDING = ("SIGQUIT", "SIGUSR1", "SIGUSR2", "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGIO",
           "SIGXCPU", "SIGPWR", "SIGSTKFLT")


def expected(sig):
    name = sig.name
    if name in ("SIGINT", "SIGTERM", "SIGHUP"):
        return BREAK
    if name in ("SIGTSTP", "SIGTTIN", "SIGTTOU"):
        return STOPS
    if name in ("SIGPIPE", "SIGXFSZ", "SIGCHLD", "SIGURG", "SIGWINCH", "SIGCONT"):
        return GOES_ON
    return DIES


def catchable_signals():
    names = _FAULTS + _ENDING + ("SIGINT", "SIGTERM", "SIGHUP", "SIGTSTP", "SIGTTIN",
                                 "SIGTTOU", "SIGPIPE", "SIGXFSZ", "SIGCHLD", "SIGURG",
                                 "SIGWINCH", "SIGCONT")
    found = [getattr(signal, n) for n in names if hasattr(signal, n)]
    # The real-time signals are handled as one range: its ends and one inside.
    found += [signal.SIGRTMIN, signal.SIGRTMIN + 5, signal.SIGRTMAX]
    return [Sig(int(s)) for s in found]


class Sig(int):
    """A signal number that names itself, real-time signals included."""

    @property
    def name(self):
        try:
            return signal.Signals(self).name
        except ValueError:
            return "SIGRTMIN+%d" % (self - signal.SIGRTMIN)


class Wait:
    """A program brought to one of its waits."""

    def __init__(self, name, program_name, answers=(), prompt=None, fifo=False):
        self.name, self.program_name = name, program_name
        self.answers, self.prompt, self.fifo = answers, prompt, fifo


WAITS = [
    Wait("menu", "daymedit", prompt="Please enter your choice:"),
    Wait("message", "daymedit", ["2"], "It can be up to 40 characters"),
    Wait("month", "daymedit", ["2", "dentist"], "what is the month?:"),
    Wait("day", "daymedit", ["2", "dentist", "3"], "what is the day"),
    Wait("reminder", "daymind", prompt="\uff44\uff45\uff4e\uff54\uff49\uff53\uff54"),
    Wait("blocked open", "daymind", fifo=True),
]


def launcher(drive, wait, job_control):
    """A script that starts the program on Friday the 9th, without core files. Under job
    control (a shell of its own that runs it as a job, as an interactive shell does) a stop
    returns to the script, which records the terminal's settings then and continues the
    job with fg."""
    # Under AddressSanitizer the faults are its own to watch; a fault sent from outside is
    # then the program's, as in the shipped build.
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""),
                                  "handle_segv=0:handle_sigbus=0:handle_sigfpe=0"]))
    env = "FAKETIME=%s LD_PRELOAD=%s ASAN_OPTIONS=%s" % (
        shlex.quote("@" + FRIDAY), shlex.quote(faketime_library()), shlex.quote(asan))
    command = "env %s %s" % (env, shlex.quote(program(wait.program_name)))
    lines = ["#!/bin/sh", "ulimit -c 0"]
    if job_control:
        lines += ["set -m", command, "echo $? > stop_code", "stty -a > stty_stopped", "fg"]
    else:
        lines += ["exec " + command]
    path = drive.file(".start.sh")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.chmod(path, 0o755)
    return path


def program_pid(screen, job_control):
    """The program's process: the pane shell's child, or under job control its grandchild."""
    pid = screen.program_pid()
    if not job_control:
        return pid
    found = []
    if not wait_until(lambda: found.extend(children(pid)) or found):
        raise AssertionError("no job started by the launcher")
    return found[0]


def pane_modes(screen):
    """`stty -a` of the pane's terminal now, read from outside."""
    tty = screen._tmux("display-message", "-p", "#{pane_tty}").strip()
    return subprocess.run(["stty", "-a", "-F", tty], capture_output=True, text=True).stdout


def blocked(pid):
    """The process sleeps in a system call (the open of the FIFO)."""
    try:
        with open("/proc/%d/wchan" % pid) as f:
            return f.read() not in ("", "0")
    except OSError:
        return False


def data_dat(drive):
    path = drive.file("data.dat")
    return "fifo" if os.path.exists(path) and not os.path.isfile(path) else drive.get("data.dat")


def check(wait, sig):
    """Runs one case; returns None when it behaved, else what went wrong."""
    what = expected(sig)
    drive = Drive(None, drivers=("EGAVGA.BGI",))
    if wait.fifo:
        os.mkfifo(drive.file("data.dat"))
    else:
        drive.put("data.dat", DENTIST)
    before_data = data_dat(drive)
    screen = TmuxScreen(launcher(drive, wait, what == STOPS), drive=drive.path)
    try:
        if wait.program_name == "daymedit":
            screen.wait_text("Please enter your choice:")
        for answer in wait.answers:
            screen.answer(answer)
        if wait.prompt:
            screen.wait_text(wait.prompt)
        pid = program_pid(screen, what == STOPS)
        if wait.fifo:
            if not wait_until(lambda: blocked(pid)):
                return "the open never blocked"
            time.sleep(0.1)
        raw_modes = pane_modes(screen)
        os.kill(pid, sig)
        if what == STOPS:
            code_file = os.path.join(drive.path, "stop_code")
            if not wait_until(lambda: os.path.exists(os.path.join(drive.path, "stty_stopped")) and
                              os.path.getsize(os.path.join(drive.path, "stty_stopped")) > 0):
                return "did not stop"
            with open(code_file) as f:
                stop_code = int(f.read())
            if stop_code != 128 + sig:
                return "stopped with %d" % stop_code
            with open(os.path.join(screen.state, "stty_before")) as f:
                before = f.read()
            with open(os.path.join(drive.path, "stty_stopped")) as f:
                if f.read() != before:
                    return "terminal not given back while stopped"
            # fg continues it: raw mode again.
            if not wait_until(lambda: pane_modes(screen) == raw_modes):
                return "raw mode not taken again after fg"
        elif what == GOES_ON:
            time.sleep(0.3)
            if not screen.running():
                return "ended (%d)" % screen.exit_code()
            if pane_modes(screen) != raw_modes:
                return "terminal settings changed"
        if what in (STOPS, GOES_ON):
            if wait.prompt and wait.program_name == "daymedit":
                screen.type("ab")  # keys still arrive, Enter as Enter
                if not wait_until(lambda: any(l.endswith("ab") for l in screen.lines())):
                    return "typed keys not shown"
            screen.keys("C-c")
            what = BREAK
        code = screen.exit_code()
        want = 255 if what == BREAK else 128 + sig
        if code != want:
            return "exit code %d, wanted %d" % (code, want)
        before, after = screen.terminal_modes()
        if before != after:
            return "terminal settings not restored"
        if data_dat(drive) != before_data:
            return "data.dat changed"
        return None
    except AssertionError as e:
        return str(e).split("\n")[0]
    finally:
        screen.close()
        drive.cleanup()


class SignalTest(unittest.TestCase):
    def test_each_catchable_signal_at_each_wait(self):
        cases = [(w, s) for w in WAITS for s in catchable_signals()]
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            outcomes = list(pool.map(lambda c: check(*c), cases))
        failures = ["%s at %s (%s): %s" % (s.name, w.name, expected(s), o)
                    for (w, s), o in zip(cases, outcomes) if o is not None]
        self.assertEqual(failures, [], "\n" + "\n".join(failures))

    def test_stopped_editor_repaints_its_screen_after_fg(self):
        drive = Drive(DENTIST)
        self.addCleanup(drive.cleanup)
        screen = TmuxScreen(launcher(drive, WAITS[1], True), drive=drive.path)
        self.addCleanup(screen.close)
        screen.wait_text("Please enter your choice:")
        screen.answer("2")
        screen.wait_text("It can be up to 40 characters")
        screen.type("dent")
        screen.wait_text("dent")
        os.kill(program_pid(screen, True), signal.SIGTSTP)
        # The shell writes its own lines while the editor is stopped and as fg continues
        # it; the editor's screen comes back as it was, and Enter is Enter again.
        stopped = os.path.join(drive.path, "stop_code")
        self.assertTrue(wait_until(lambda: os.path.exists(stopped) and os.path.getsize(stopped)))
        with open(stopped) as f:
            self.assertEqual(int(f.read()), 128 + signal.SIGTSTP)
        lines = screen.wait_for(lambda l: l[0] == "please enter your message" and
                                not any("Stopped" in line or "env" in line for line in l))
        self.assertEqual(lines[3], "dent")
        screen.type("ist")
        screen.keys("Enter")
        screen.wait_text("what is the month?:")
        for answer in ("3", "9"):
            screen.answer(answer)
        screen.wait_text("Please enter your choice:")
        screen.answer("3")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(drive.get("data.dat"), DENTIST + DENTIST)
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)


class ClosedPipeTest(unittest.TestCase):
    def test_a_closed_pipe_is_a_failed_write_not_a_death_by_sigpipe(self):
        # Standard output a pipe nobody reads, SIGPIPE at its default as a shell leaves it:
        # the weekday line and then the report both fail to go there; the report goes to
        # standard error and the exit code says what failed.
        for name, stdin in (("daymind", b""), ("daymedit", b"3\n")):
            with self.subTest(name):
                drive = Drive(DENTIST)
                self.addCleanup(drive.cleanup)
                read_end, write_end = os.pipe()
                os.close(read_end)
                try:
                    result = drive.run(name, stdin=stdin, stdout=write_end)
                finally:
                    os.close(write_end)
                self.assertEqual(result.code, 162, result)
                self.assertRegex(result.err, rb"^Runtime error 162 at [0-9A-F]{4}:[0-9A-F]{4}\.")


if __name__ == "__main__":
    unittest.main()
