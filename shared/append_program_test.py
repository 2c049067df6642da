"""The real programs changing the same file at once: every writer of data.dat and
autoexec.bat waits for the others (an exclusive lock held for the whole change), opens the
file again when it was replaced while it waited, and goes on where no lock can be had."""
import fcntl
import os
import subprocess
import time
import unittest

from program_test import DriveMixin, program, records, start_in_session

DENTIST = records(("dentist", 3, 9))
WRITERS = 20


def start(test, drive, name, stdin=subprocess.PIPE, env=None):
    return start_in_session(test, [program(name)], cwd=drive.path, stdin=stdin,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)


def parse(data):
    """The records of a reminder file written by appends alone, as (message, month, day)."""
    lines = data.split(b"\r\n")
    assert lines[-1] == b"", data[-40:]
    lines = lines[:-1]
    assert len(lines) % 3 == 0, len(lines)
    return [(lines[i], int(lines[i + 1]), int(lines[i + 2])) for i in range(0, len(lines), 3)]


def waiting_for_input(pid):
    """Whether the process waits in a read of its standard input."""
    try:
        with open(f"/proc/{pid}/wchan") as f:
            return f.read().startswith(("pipe_read", "pipe_wait", "wait_woken",
                                        "poll_schedule_timeout", "do_select"))
    except OSError:
        return True  # no /proc: the pause below has to do


class ConcurrentWritersTest(DriveMixin, unittest.TestCase):
    def test_editors_and_installers_at_once_lose_nothing(self):
        drive = self.drive(DENTIST)
        drive.put("autoexec.bat", b"echo\r\n")
        wanted = [(b"writer %d %s" % (i, b"x" * (i * 3)), 1 + i % 12, 1 + i % 28)
                  for i in range(WRITERS)]
        editors = [start(self, drive, "daymedit") for _ in wanted]
        for editor, (message, month, _) in zip(editors, wanted):
            editor.stdin.write(b"2\n%s\n%d\n" % (message, month))
            editor.stdin.flush()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not all(waiting_for_input(e.pid) for e in editors):
            time.sleep(0.01)
        # The day's Enter for every editor at once, the installers started with them.
        installers = [start(self, drive, "dayminst", stdin=subprocess.DEVNULL) for _ in range(WRITERS)]
        for editor, (_, _, day) in zip(editors, wanted):
            editor.stdin.write(b"%d\n3\n" % day)
            editor.stdin.flush()
        for proc in editors + installers:
            if proc.stdin:
                proc.stdin.close()
            self.assertEqual(proc.wait(timeout=30), 0, proc.stderr.read())
            proc.stderr.close()
        got = parse(drive.get("data.dat"))
        self.assertEqual(got[0], (b"dentist", 3, 9))
        self.assertEqual(sorted(got[1:]), sorted(wanted))
        self.assertEqual(drive.get("autoexec.bat"), b"echo\r\n" + b"\r\ndaymind\r\n" * WRITERS)

    def test_create_waits_for_the_writer_that_holds_the_file(self):
        drive = self.drive(DENTIST)
        with open(drive.file("data.dat"), "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            editor = start(self, drive, "daymedit")
            editor.stdin.write(b"1\n\n3\n")
            editor.stdin.close()
            time.sleep(0.3)
            self.assertIsNone(editor.poll())
            self.assertEqual(drive.get("data.dat"), DENTIST)  # not cut before it is locked
        self.assertEqual(editor.wait(timeout=10), 0)
        editor.stderr.close()
        self.assertEqual(drive.get("data.dat"), b"")


class ReplacedWhileWaitingTest(DriveMixin, unittest.TestCase):
    def test_the_file_now_under_the_name_gets_the_record(self):
        """A program that replaces the file whole (write beside, rename over) holds the old
        one's lock; the editor waiting for it appends to the new file, not the old."""
        for name, keys, file, added in [
                ("daymedit", b"2\nagain\n4\n1\n3\n", "data.dat", records(("again", 4, 1))),
                ("dayminst", b"", "autoexec.bat", b"\r\ndaymind\r\n")]:
            with self.subTest(name):
                drive = self.drive()
                drive.put(file, DENTIST)
                with open(drive.file(file), "rb") as old:
                    fcntl.flock(old, fcntl.LOCK_EX)
                    proc = start(self, drive, name)
                    proc.stdin.write(keys)
                    proc.stdin.close()
                    time.sleep(0.3)
                    drive.put(file + ".new", b"new\r\n1\r\n1\r\n")
                    os.rename(drive.file(file + ".new"), drive.file(file))
                    old_inode = os.fstat(old.fileno())
                self.assertEqual(proc.wait(timeout=10), 0, proc.stderr.read())
                proc.stderr.close()
                self.assertEqual(drive.get(file), b"new\r\n1\r\n1\r\n" + added)
                self.assertEqual(old_inode.st_nlink, 0)


class NoLocksTest(DriveMixin, unittest.TestCase):
    def test_a_file_system_without_locks_stops_nobody(self):
        shim = os.environ.get("FAULT_SHIM")
        if not shim:
            self.skipTest("FAULT_SHIM not set")
        for err in ("ENOLCK", "EOPNOTSUPP"):
            with self.subTest(err):
                drive = self.drive(DENTIST)
                env = dict(os.environ, LD_PRELOAD=shim, FAULT_FILE="data.dat", FAULT_CALL="flock",
                           FAULT_TIMES="99", FAULT_ERRNO=str(getattr(__import__("errno"), err)),
                           FAULT_LOG=drive.file("calls.log"),
                           ASAN_OPTIONS="verify_asan_link_order=0:"
                           + os.environ.get("ASAN_OPTIONS", ""))
                result = drive.run("daymedit", stdin=b"2\nagain\n4\n1\n3\n", env=env)
                self.assertEqual(result.code, 0, result)
                self.assertEqual(drive.get("data.dat"), DENTIST + records(("again", 4, 1)))
                self.assertIn("flock", drive.get("calls.log").decode().split())


if __name__ == "__main__":
    unittest.main()
