"""The real programs killed (SIGKILL, by strace's fault injection) on entering each system
call of an append to a file whose Ctrl-Z has bytes behind it: whenever the kill comes, the
file's data (its bytes before the Ctrl-Z, as the reader stops there) is the old data or the
old data and the new text, never the bytes that stood behind the Ctrl-Z."""
import re
import subprocess
import unittest

from program_test import DriveMixin, program

NEEDS = ("strace",)

OLD = b"dentist\r\n3\r\n9\r\n"
# Behind the Ctrl-Z: bytes that would read as a record of garbage if they became data.
BEFORE = OLD + b"\x1agarbage\r\n5\r\n5\r\n"
CALL = re.compile(r"^\d+\s+(\w+)\((.*)")

PROGRAMS = [
    # name, file, standard input, what the append adds
    ("daymedit", "data.dat", b"2\nagain\n4\n1\n3\n", b"again\r\n4\r\n1\r\n"),
    ("dayminst", "autoexec.bat", b"", b"\r\ndaymind\r\n"),
]


def data(file_bytes):
    return file_bytes.split(b"\x1a", 1)[0]


class KillDuringTheAppendTest(DriveMixin, unittest.TestCase):
    def strace(self, drive, name, keys, *options):
        return subprocess.run(["strace", "-f", "-qq", *options, program(name)], cwd=drive.path,
                              input=keys, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=20)

    def append_calls(self, name, file, keys):
        """Each system call from the first that names the file to the close of the file, as
        (name, how many calls of that name the program had made by then)."""
        drive = self.drive()
        drive.put(file, BEFORE)
        log = drive.file("trace.log")
        self.assertEqual(self.strace(drive, name, keys, "-o", log).returncode, 0)
        with open(log) as f:
            lines = f.read().splitlines()
        counts, calls, fd = {}, [], None
        for line in lines:
            match = CALL.match(line)
            if not match:
                continue
            call, args = match.groups()
            counts[call] = counts.get(call, 0) + 1
            if not calls and f'"{file}"' not in args.lower():
                continue
            calls.append((call, counts[call]))
            opened = re.search(r'"%s".*\) = (\d+)$' % re.escape(file), args, re.I)
            if call == "openat" and opened:
                fd = opened.group(1)
            if call == "close" and fd is not None and args.startswith(fd + ")"):
                break
        self.assertIn("ftruncate", [c for c, _ in calls])
        self.assertEqual(calls[-1][0], "close")
        return calls

    def test_every_kill_leaves_old_data_or_old_data_and_the_record(self):
        for name, file, keys, added in PROGRAMS:
            for call, nth in self.append_calls(name, file, keys):
                with self.subTest(program=name, call=call, nth=nth):
                    drive = self.drive()
                    drive.put(file, BEFORE)
                    result = self.strace(drive, name, keys, "-o", "/dev/null", "-e",
                                         f"inject={call}:signal=SIGKILL:when={nth}")
                    self.assertEqual(result.returncode, -9,  # strace dies by the same signal
                                     result.stderr)
                    self.assertIn(data(drive.get(file)), (OLD, OLD + added))


if __name__ == "__main__":
    unittest.main()
