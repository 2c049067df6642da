"""daymind --watch run as a desktop session or a terminal runs it, for the tests and the
bench: its clock read from libfaketime's timestamp file, which the test moves (FAKETIME_
TIMESTAMP_FILE, read anew at each look: FAKETIME_NO_CACHE), its state in a folder of the
test's own."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from program_test import end_session, faketime_library, program, wait_until


class Clock:
    """The timestamp file: `set("2029-03-09 23:59:58")` starts the watcher's clock there,
    running on from the moment it next reads it. It stands in a folder of its own, so that
    moving the clock is no change in the drive's directory, which would wake the watcher."""

    def __init__(self, when):
        self.folder = tempfile.mkdtemp(prefix="clock-")
        self.path = os.path.join(self.folder, "timestamp")
        self.set(when)

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def set(self, when):
        with open(self.path + ".part", "w") as f:
            f.write("@%s\n" % when)
        os.rename(self.path + ".part", self.path)

    def env(self):
        return {"LD_PRELOAD": faketime_library() or "libfaketime.so.1",
                "FAKETIME_TIMESTAMP_FILE": self.path, "FAKETIME_NO_CACHE": "1"}


def watcher_env(drive, clock=None, env=None, state_home=None):
    """The environment of a watcher on drive: no desktop named, its own state folder."""
    env = dict(os.environ if env is None else env)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "FAKETIME"):
        env.pop(name, None)
    env["XDG_STATE_HOME"] = state_home or drive.file("state")
    if clock:
        env.update(clock.env())
    return env


class Watcher:
    """daymind --watch (and args) on drive with no terminal, in a session of its own; what it
    writes goes to files that out() and err() read."""

    def __init__(self, drive, args=(), env=None):
        self.drive = drive
        tag = str(time.monotonic_ns())
        self.out_path = drive.file("watch-%s.out" % tag)
        self.err_path = drive.file("watch-%s.err" % tag)
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.process = subprocess.Popen(
                [program("daymind"), "--watch", *args], cwd=drive.path, env=env,
                stdin=subprocess.DEVNULL, stdout=out, stderr=err, start_new_session=True)
        self.pid = self.process.pid

    def _read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def out(self):
        return self._read(self.out_path)

    def err(self):
        return self._read(self.err_path)

    def wait_out(self, text, timeout=10.0):
        """Waits until standard output holds text (bytes); fails with what it holds."""
        if not wait_until(lambda: text in self.out(), timeout):
            raise AssertionError("%r never came; stdout %r, stderr %r"
                                 % (text, self.out(), self.err()))

    def running(self):
        return self.process.poll() is None

    def end(self, signum=signal.SIGTERM, timeout=1.0):
        """Sends the signal; the exit code once it ended, None when it did not in time."""
        self.process.send_signal(signum)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        end_session(self.pid)
