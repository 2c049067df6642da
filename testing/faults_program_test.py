"""The real programs under faults: the calls on the file they append to fail one by one
(a preloaded library), standard descriptors closed, standard output that cannot be
written, and a break while a file blocks or never ends."""
import errno
import os
import re
import signal
import subprocess
import threading
import time
import unittest

from program_test import DriveMixin, program, run_in_session, start_in_session

SHIM = os.environ.get("FAULT_SHIM", "")
REPORT = re.compile(rb"Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n")

# A file whose Ctrl-Z is followed by more than either program writes: a clean append
# locks the file, cuts it at the Ctrl-Z, writes, syncs and closes.
BEFORE = b"rem first\r\n\x1a" + b"t" * 60 + b"\r\n"

PROGRAMS = [
    # name, file, standard input, bytes after a clean append
    ("dayminst", "AUTOEXEC.BAT", b"", b"rem first\r\n\r\ndaymind\r\n"),
    ("daymedit", "data.dat", b"2\ntake out the bins\n3\n9\n3\n",
     b"rem first\r\ntake out the bins\r\n3\r\n9\r\n"),
]


class AppendFaultsTest(DriveMixin, unittest.TestCase):
    def run_with_faults(self, name, file, keys, **faults):
        drive = self.drive()
        drive.put(file, BEFORE)
        env = dict(os.environ, LD_PRELOAD=SHIM, FAULT_FILE=file,
                   FAULT_LOG=drive.file("calls.log"),
                   ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
        env.update({"FAULT_" + key.upper(): str(value) for key, value in faults.items()})
        result = drive.run(name, stdin=keys, env=env, timeout=10)
        calls = (drive.get("calls.log") or b"").decode().split()
        return result, drive.get(file), calls

    def test_clean_append_is_synced_and_closed(self):
        for name, file, keys, after in PROGRAMS:
            with self.subTest(name):
                result, data, calls = self.run_with_faults(name, file, keys)
                self.assertRun(result, 0)
                self.assertEqual(data, after)
                self.assertEqual(calls, ["flock", "ftruncate", "write", "fsync", "close"])

    def test_each_call_failing_leaves_the_file_as_it_was(self):
        cases = [("write", errno.EIO, 162), ("write", errno.ENOSPC, 101),
                 ("ftruncate", errno.EIO, 162), ("fsync", errno.EIO, 162),
                 ("fsync", errno.EDQUOT, 101), ("close", errno.EIO, 162),
                 ("close", errno.ENOSPC, 101), ("close", errno.EROFS, 150)]
        for name, file, keys, _ in PROGRAMS:
            for call, err, number in cases:
                with self.subTest(program=name, call=call, errno=err):
                    result, data, _ = self.run_with_faults(name, file, keys, call=call, nth=1,
                                                           errno=err)
                    self.assertEqual(result.code, number, result)
                    self.assertEqual(data, BEFORE)
                    self.assertEqual([int(n) for n in REPORT.findall(result.out)], [number], result)

    def test_rollback_that_keeps_failing_is_reported(self):
        # The cut fails, then every truncate of the rollback: tried, then reported.
        name, file, keys, _ = PROGRAMS[1]
        result, _, calls = self.run_with_faults(name, file, keys, call="ftruncate", nth=1,
                                                times=99, errno=errno.EIO)
        self.assertEqual(result.code, 162, result)
        self.assertGreater(calls.count("ftruncate"), 1)
        self.assertIn(b"File data.dat not put back: error 162.\r\n", result.err)


    def test_signal_during_the_append_waits_for_its_end(self):
        """A signal raised right after one call of the append waits until the append is
        complete; then the program ends as the signal asks: 255 for a break, a hang-up or
        a termination request, death by the signal for the others. One right after the
        lock comes before the change begins, which it may end with the file untouched."""
        ending = {signal.SIGINT: 255, signal.SIGTERM: 255, signal.SIGHUP: 255,
                  signal.SIGUSR1: -signal.SIGUSR1, signal.SIGALRM: -signal.SIGALRM}
        for name, file, keys, after in PROGRAMS:
            for call in ("flock", "ftruncate", "write", "fsync", "close"):
                for number, code in ending.items():
                    with self.subTest(program=name, call=call, signal=number):
                        result, data, _ = self.run_with_faults(name, file, keys, call=call,
                                                               signal=int(number))
                        self.assertEqual(result.code, code, result)
                        self.assertIn(data, (BEFORE, after) if call == "flock" else (after,))


class StandardHandlesTest(DriveMixin, unittest.TestCase):
    def test_closed_standard_descriptors_never_take_the_boot_script(self):
        drive = self.drive()
        drive.put("autoexec.bat", b"echo\r\n")
        closing = [(0, 1), (1,), (0, 1, 2)]
        for fds in closing:
            with self.subTest(closed=fds):
                def close_them(fds=fds):
                    for fd in fds:
                        os.close(fd)
                before = drive.get("autoexec.bat")
                code = run_in_session([program("dayminst")], cwd=drive.path,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, preexec_fn=close_them,
                                      timeout=10).returncode
                self.assertEqual(code, 0)
                self.assertEqual(drive.get("autoexec.bat"), before + b"\r\ndaymind\r\n")

    def test_output_that_cannot_be_written_is_an_error(self):
        runs = [("daymind", b"", b"x\r\n1\r\n1\r\n"), ("daymedit", b"3\n", None),
                ("dayminst", b"", None)]
        for name, keys, data in runs:
            with self.subTest(name):
                drive = self.drive(data)
                drive.put("autoexec.bat", b"keep\r\n")
                with open("/dev/full", "wb") as full:
                    result = drive.run(name, stdin=keys, stdout=full, timeout=10)
                self.assertEqual(result.code, 101, result)
                self.assertEqual([int(n) for n in REPORT.findall(result.err)], [101], result)
                self.assertEqual(drive.get("autoexec.bat"), b"keep\r\n")


def proc_file(pid, name):
    try:
        with open(f"/proc/{pid}/{name}") as f:
            return f.read()
    except OSError:
        return ""


def wait_until(predicate, timeout=10.0):
    end = time.monotonic() + timeout
    while not predicate() and time.monotonic() < end:
        time.sleep(0.02)


def catches_sigint(pid):
    for line in proc_file(pid, "status").splitlines():
        if line.startswith("SigCgt:"):
            return int(line.split()[1], 16) & (1 << (signal.SIGINT - 1)) != 0
    return False


class BreakTest(DriveMixin, unittest.TestCase):
    def start(self, drive, name):
        return start_in_session(self, [program(name)], cwd=drive.path,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def test_break_while_an_open_blocks(self):
        # A FIFO without a writer: the open for reading waits until the break comes, which
        # the console shows as at the end of a write.
        drive = self.drive()
        os.mkfifo(drive.file("data.dat"))
        proc = self.start(drive, "daymind")
        # Waiting in the open of the FIFO (Linux names the wait; elsewhere a pause).
        wait_until(lambda: proc_file(proc.pid, "wchan") == "wait_for_partner", timeout=5)
        proc.send_signal(signal.SIGINT)
        stdout, stderr = proc.communicate(timeout=10)
        self.assertEqual((proc.returncode, stdout), (255, b"^C\r\n"), stderr)

    def test_break_while_reading_a_file_that_never_ends(self):
        drive = self.drive()
        os.mkfifo(drive.file("data.dat"))
        proc = self.start(drive, "daymind")
        stop = threading.Event()

        def feed():
            try:
                with open(drive.file("data.dat"), "wb") as writer:
                    while not stop.is_set():
                        writer.write(b"\0" * 65536)
            except (BrokenPipeError, OSError):
                pass

        feeder = threading.Thread(target=feed)
        feeder.start()
        try:
            wait_until(lambda: catches_sigint(proc.pid))
            time.sleep(0.2)  # reading by now
            proc.send_signal(signal.SIGINT)
            stdout, stderr = proc.communicate(timeout=10)
        finally:
            stop.set()
            if proc.poll() is None:
                proc.kill()
            feeder.join(timeout=10)
        self.assertEqual((proc.returncode, stdout), (255, b"^C\r\n"), stderr)


if __name__ == "__main__":
    unittest.main()
