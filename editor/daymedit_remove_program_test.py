"""daymedit remove on files as people keep them (a Ctrl-Z tail, bytes after the end of the data,
impossible dates), its refusals with the file untouched, and 50 writers at the same moment."""
import os
import re
import subprocess
import unittest

from program_test import DriveMixin, program, records

UTF8 = {"LC_ALL": "C.UTF-8"}
REPORT = re.compile(rb"^Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.\n$")
A, B, C = records(("a", 1, 2)), records(("feb", 2, 30)), b"c\r\n  \r\n3\r\n4 x\r\n"


class RemoveTest(DriveMixin, unittest.TestCase):
    def edit(self, drive, *args, **kwargs):
        return drive.run("daymedit", args, env=dict(os.environ, **UTF8), **kwargs)

    def test_takes_out_the_records_and_keeps_every_other_byte(self):
        cases = [  # (file, numbers, file after, what remove prints)
            (A + B + C + b"\x1atail\r\n", ["2"], A + C + b"\x1atail\r\n",
             b"2\t2/30\tfeb\t(impossible date)\n"),
            (A + B + C + b"\r\nafter the end\r\n7\r\n", ["3", "1"], B + b"\r\nafter the end\r\n7\r\n",
             b"1\t1/2\ta\n3\t3/4\tc\n"),
            (A + B + C, ["1", "2", "3"], b"",
             b"1\t1/2\ta\n2\t2/30\tfeb\t(impossible date)\n3\t3/4\tc\n"),
            (A + records((b"esc\x1b", 0, 0)), ["2", "2"], A, b"2\t0/0\tesc^[\t(impossible date)\n"),
        ]
        for data, numbers, after, printed in cases:
            with self.subTest(data=data, numbers=numbers):
                drive = self.drive(data)
                os.chmod(drive.file("data.dat"), 0o640)
                dry = self.edit(drive, "remove", "--dry-run", *numbers)
                self.assertRun(dry, 0, printed)
                self.assertEqual(drive.get("data.dat"), data)
                result = self.edit(drive, "remove", *numbers)
                self.assertRun(result, 0, printed)
                self.assertEqual(result.err, b"")
                self.assertEqual(drive.get("data.dat"), after)
                self.assertEqual(os.stat(drive.file("data.dat")).st_mode & 0o7777, 0o640)
                self.assertEqual(sorted(os.listdir(drive.path)), ["data.dat"])

    def test_refusals_write_nothing(self):
        glued = b"a\r\n1\r\n2\rb\r\n3\r\n4\r\n\nc\r\n5\r\n6\r\n"
        cases = [  # (file, how to make it, numbers, exit code, part of the message)
            (A + B, None, ["3"], 2, b"there is no reminder 3"),
            (A + B + b"x\r\nmarch\r\n1\r\n", None, ["1"], 106, None),
            (glued, None, ["2"], 2, b"would join the lines"),
            (A + B, "read-only", ["1"], 5, None),
            (A + B, "link", ["1"], 3, None),
            (None, None, ["1"], 2, None),
        ]
        for data, how, numbers, code, message in cases:
            for dry in ([], ["--dry-run"]):
                with self.subTest(data=data, how=how, dry=dry):
                    drive = self.drive(data)
                    if how == "read-only":
                        os.chmod(drive.file("data.dat"), 0o444)
                    if how == "link":
                        os.rename(drive.file("data.dat"), drive.file("real.dat"))
                        os.symlink("real.dat", drive.file("data.dat"))
                    before = drive.snapshot()
                    result = self.edit(drive, "remove", *dry, *numbers)
                    self.assertRun(result, code, b"")
                    if message:
                        self.assertIn(message, result.err)
                    else:
                        self.assertRegex(result.err, REPORT)
                    self.assertEqual(drive.snapshot(), before)

    def test_output_that_cannot_be_written_leaves_the_file_as_it_was(self):
        # What remove prints is the only record of what went: a removal that cannot print
        # it removes nothing.
        for dry in ([], ["--dry-run"]):
            with self.subTest(dry=dry):
                drive = self.drive(A + B)
                before = drive.snapshot()
                with open("/dev/full", "wb") as full:
                    result = self.edit(drive, "remove", *dry, "1", stdout=full)
                self.assertRun(result, 1)
                self.assertIn(b"cannot write to standard output", result.err)
                self.assertEqual(drive.snapshot(), before)

    def test_dry_run_reads_a_write_protected_drive(self):
        # The drive mounted read-only in a mount namespace of this test's own; the real
        # removal is refused there as write-protected (150), the dry run prints.
        drive = self.drive(A + B)
        mount = ("mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && "
                 "cd \"$0\" && exec \"$@\"")
        probe = subprocess.run(["unshare", "-rm", "sh", "-c", mount, drive.path, "true"],
                               capture_output=True)
        if probe.returncode != 0:
            why = "no mount namespace here: " + probe.stderr.decode(errors="replace")
            if os.environ.get("CI") == "true":
                self.fail(why)
            self.skipTest(why)
        before = drive.snapshot()
        for dry, code, out in (([], 150, b""), (["--dry-run"], 0, b"1\t1/2\ta\n")):
            with self.subTest(dry=dry):
                result = subprocess.run(
                    ["unshare", "-rm", "sh", "-c", mount, drive.path, "setsid",
                     program("daymedit"), "remove", *dry, "1"],
                    env=dict(os.environ, **UTF8), capture_output=True, stdin=subprocess.DEVNULL)
                self.assertEqual(result.returncode, code, result)
                self.assertEqual(result.stdout, out, result)
                self.assertEqual(drive.snapshot(), before)

    def test_list_then_remove_then_list(self):
        drive = self.drive(A + B + C + b"\x1a")
        self.assertRun(self.edit(drive, "list"), 0,
                       b"1\t1/2\ta\n2\t2/30\tfeb\t(impossible date)\n3\t3/4\tc\n")
        self.assertRun(self.edit(drive, "remove", "2"), 0)
        self.assertRun(self.edit(drive, "list"), 0, b"1\t1/2\ta\n2\t3/4\tc\n")

    def test_fifty_writers_at_once_lose_nothing(self):
        olds = [("old %02d" % i, 1, i + 1) for i in range(25)]
        drive = self.drive(records(*olds))
        env = dict(os.environ, **UTF8)
        # 25 removes of the first record and 25 adds at the end, all at once: the removes
        # take the 25 old records whatever the order, and every new one stays.
        commands = [["remove", "1"] if i % 2 else ["add", "new %02d" % (i // 2), "2", "1"]
                    for i in range(50)]
        running = [subprocess.Popen([program("daymedit"), *args], cwd=drive.path, env=env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, start_new_session=True)
                   for args in commands]
        printed = []
        for process in running:
            out, err = process.communicate(timeout=60)
            self.assertEqual(process.returncode, 0, err)
            printed += out.decode().splitlines()
        self.assertEqual(sorted(line.split("\t", 1)[1] for line in printed),
                         sorted("%d/%d\t%s" % (m, d, text) for text, m, d in olds))
        listed = self.edit(drive, "list").out.decode().splitlines()
        self.assertEqual(sorted(line.split("\t", 1)[1] for line in listed),
                         ["2/1\tnew %02d" % i for i in range(25)])


if __name__ == "__main__":
    unittest.main()
