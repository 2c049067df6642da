"""Helpers for the tests of the real programs: a scratch drive inside the build directory,
reminder records as bytes, a program run without a terminal, and a fixed date.

Every test directory is made under the scratch directory the test runner sets up (TMPDIR,
inside the build directory), so a test run writes nothing outside the build.
"""
import atexit
import ctypes
import glob
import os
import secrets
import shutil
import signal
import subprocess
import tempfile
import time

BIN = os.environ.get("DAYMIND_BIN", "build/bin")
REPORT = r"Runtime error %03d at [0-9A-F]{4}:[0-9A-F]{4}\."

_FAKETIME_PLACES = ("/usr/lib/*/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1",
                    "/usr/lib64/faketime/libfaketime.so.1",
                    "/usr/local/lib/faketime/libfaketime.so.1")


def program(name):
    """The absolute path of a built program or driver file."""
    return os.path.abspath(os.path.join(BIN, name))


def faketime_library():
    """The libfaketime library to preload, or None when it is not installed."""
    for pattern in _FAKETIME_PLACES:
        found = sorted(glob.glob(pattern))
        if found:
            return found[0]
    return None


def fixed_date(when):
    """The variables that make a program see the clock start at `when` ("2029-03-09
    12:00:00") and run on. The library is preloaded into the program itself: no wrapper
    process stands in between."""
    return {"LD_PRELOAD": faketime_library() or "libfaketime.so.1", "FAKETIME": "@" + when}


def at_date(when, env=None):
    """The environment (this process's by default) with the clock fixed at `when`."""
    return dict(os.environ if env is None else env, **fixed_date(when))


def wait_until(predicate, timeout=5.0):
    """Waits until predicate() holds; False when it did not within the timeout."""
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.03)
    return True


def end_session(sid):
    """Ends every process still in the session sid: a program a test started in a session of
    its own (setsid, a terminal's) and whatever that program started and left running."""
    if sid <= 1 or sid == os.getsid(0):
        return
    found = subprocess.run(["pgrep", "-s", str(sid)], capture_output=True, text=True)
    for pid in found.stdout.split():
        try:
            os.kill(int(pid), signal.SIGKILL)
        except ProcessLookupError:
            pass


def start_in_session(test, command, **kwargs):
    """Starts the command in a session of its own, as setsid would, for a test that waits
    for it itself; whatever is left in that session ends when the test does."""
    process = subprocess.Popen(command, start_new_session=True, **kwargs)
    test.addCleanup(end_session, process.pid)
    return process


def run_in_session(command, input=None, capture_output=False, timeout=20, **kwargs):
    """Runs the command to its end in a session of its own (so without a controlling
    terminal), as subprocess.run would with setsid; whatever it left running in that
    session ends with it."""
    if capture_output:
        kwargs.setdefault("stdout", subprocess.PIPE)
        kwargs.setdefault("stderr", subprocess.PIPE)
    if input is not None:
        kwargs["stdin"] = subprocess.PIPE
    with subprocess.Popen(command, start_new_session=True, **kwargs) as process:
        try:
            out, err = process.communicate(input, timeout=timeout)
        finally:
            end_session(process.pid)
    return subprocess.CompletedProcess(command, process.returncode, out, err)


def children(pid):
    """The process ids whose parent is pid."""
    found = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True)
    return [int(p) for p in found.stdout.split()]


def share_faketime_state():
    """Gives every preloaded program of this test run one semaphore and one 8-byte counter
    (FAKETIME_SHARED), removed when the run ends.

    Without them the library makes a pair named after each process id in /dev/shm and
    leaves it behind when the process ends without exit() (our exit sequence, a signal);
    a later process with the same id then fails at start or writes a warning on the
    terminal. The clock still starts anew in each process."""
    if "FAKETIME_SHARED" in os.environ:
        return
    tag = f"daymind_test_{os.getpid()}_{secrets.token_hex(4)}"
    sem_name, shm_name = f"/{tag}_sem", f"/{tag}_shm"
    libc = ctypes.CDLL(None, use_errno=True)
    libc.sem_open.restype = ctypes.c_void_p
    libc.sem_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
    sem = libc.sem_open(sem_name.encode(), os.O_CREAT | os.O_EXCL, 0o600, 1)
    if sem is None or sem == ctypes.c_void_p(-1).value:
        raise OSError(ctypes.get_errno(), "sem_open " + sem_name)
    fd = os.open("/dev/shm" + shm_name, os.O_CREAT | os.O_EXCL | os.O_RDWR, 0o600)
    os.write(fd, bytes(8))
    os.close(fd)

    def remove():
        libc.sem_unlink(sem_name.encode())
        try:
            os.unlink("/dev/shm" + shm_name)
        except FileNotFoundError:
            pass

    atexit.register(remove)
    os.environ["FAKETIME_SHARED"] = f"{sem_name} {shm_name}"


def records(*entries):
    """Reminder file bytes: three CR LF lines a reminder (message, month, day)."""
    return b"".join(b"%s\r\n%d\r\n%d\r\n" % (m.encode("latin-1") if isinstance(m, str) else m,
                                           mo, d) for m, mo, d in entries)


class Result:
    """What a program run left: exit code, standard output and standard error."""

    def __init__(self, completed):
        self.code = completed.returncode
        self.out = completed.stdout
        self.err = completed.stderr if completed.stderr is not None else b""

    def __repr__(self):
        return f"exit {self.code}, stdout {self.out!r}, stderr {self.err!r}"


class Drive:
    """A scratch directory playing drive C (in the test run's scratch directory, or in
    `parent`); removed by cleanup()."""

    def __init__(self, data=None, drivers=(), parent=None):
        self.path = tempfile.mkdtemp(prefix="drive-", dir=parent)
        for name in drivers:
            shutil.copy(program(name), self.path)
        if data is not None:
            self.put("data.dat", data)

    def file(self, name):
        return os.path.join(self.path, name)

    def put(self, name, data):
        with open(self.file(name), "wb") as f:
            f.write(data)

    def get(self, name):
        """The file's bytes, or None when there is no such file."""
        try:
            with open(self.file(name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def snapshot(self):
        """Every file on the drive with its bytes and mode, to show that nothing changed."""
        found = {}
        for root, dirs, files in os.walk(self.path):
            for name in dirs + files:
                path = os.path.join(root, name)
                st = os.lstat(path)
                data = None
                if os.path.isfile(path) and not os.path.islink(path):
                    with open(path, "rb") as f:
                        data = f.read()
                found[os.path.relpath(path, self.path)] = (st.st_mode, data)
        return found

    def cleanup(self):
        for root, dirs, _ in os.walk(self.path):
            for name in dirs:
                os.chmod(os.path.join(root, name), 0o755)
        shutil.rmtree(self.path, ignore_errors=True)

    def run(self, name, args=(), stdin=b"", when=None, terminal=False, timeout=20, **kwargs):
        """Runs a program on this drive. Without `terminal` it runs in a new session, so it
        has no controlling terminal and sees plain standard input and output."""
        command = [program(name), *args]
        env = at_date(when, kwargs.pop("env", None)) if when else kwargs.pop("env", None)
        if isinstance(stdin, bytes):
            kwargs["input"] = stdin
        else:
            kwargs["stdin"] = stdin
        kwargs.setdefault("stdout", subprocess.PIPE)
        run = subprocess.run if terminal else run_in_session
        return Result(run(command, cwd=self.path, env=env, stderr=subprocess.PIPE,
                          timeout=timeout, **kwargs))


class DriveMixin:
    """For unittest.TestCase: self.drive() makes a drive removed after the test."""

    def drive(self, data=None, drivers=(), parent=None):
        made = Drive(data, drivers, parent)
        self.addCleanup(made.cleanup)
        return made

    def assertRun(self, result, code, out=None):
        """The exit code (and standard output), with standard error shown when they differ."""
        self.assertEqual(result.code, code, result)
        if out is not None:
            self.assertEqual(result.out, out, result)
