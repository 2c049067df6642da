"""The installer run as a user runs it, in a scratch directory that plays drive C."""

import os
import re
import signal
import subprocess
import unittest

from program_test import DriveMixin
NOTICE = (b"This program will put daymind in your autoexec.bat\r\n"
          b"make sure that all of the daymind programs are in\r\n"
          b"the same directory as autoexec.bat\r\n")
ADDED = b"\r\ndaymind\r\n"
REPORT = re.compile(rb"^Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n$")


class InstallerTest(DriveMixin, unittest.TestCase):
    def setUp(self):
        self.scratch = self.drive()
        self.dir = self.scratch.path
        self.put, self.get = self.scratch.put, self.scratch.get

    def run_installer(self, stdout=subprocess.PIPE, preexec_fn=None):
        return self.scratch.run("dayminst", stdin=subprocess.DEVNULL, stdout=stdout,
                                terminal=True, timeout=10, preexec_fn=preexec_fn)

    def test_boot_script_grows_by_the_command(self):
        cases = [
            ("ends in CR LF", b"@echo off\r\npath c:\\\r\n", b"@echo off\r\npath c:\\\r\n" + ADDED),
            ("no last line end", b"@echo off\r\nprompt $p$g", b"@echo off\r\nprompt $p$g" + ADDED),
            ("ends in Ctrl-Z", b"@echo off\r\n\x1a", b"@echo off\r\n" + ADDED),
            ("text behind a late Ctrl-Z", b"a\r\n\x1ajunk", b"a\r\n" + ADDED),
            ("empty", b"", ADDED),
        ]
        for what, before, after in cases:
            with self.subTest(what):
                self.put("autoexec.bat", before)
                result = self.run_installer()
                self.assertRun(result, 0, NOTICE)
                self.assertEqual(self.get("autoexec.bat"), after)

    def test_twice_appends_twice_and_upper_case_name_is_found(self):
        self.put("AUTOEXEC.BAT", b"echo\r\n")
        self.assertRun(self.run_installer(), 0)
        self.assertRun(self.run_installer(), 0)
        self.assertEqual(os.listdir(self.dir), ["AUTOEXEC.BAT"])
        self.assertEqual(self.get("AUTOEXEC.BAT"), b"echo\r\n" + ADDED + ADDED)

    def test_failures_report_after_the_notice(self):
        self.put("readonly.bat", b"")
        cases = [("missing", None, 2), ("read-only", 0o444, 5), ("a directory", "dir", 5)]
        for what, setup, number in cases:
            with self.subTest(what):
                path = os.path.join(self.dir, "autoexec.bat")
                if setup == "dir":
                    os.mkdir(path)
                elif setup is not None:
                    self.put("autoexec.bat", b"keep\r\n")
                    os.chmod(path, setup)
                result = self.run_installer()
                self.assertRun(result, number)
                self.assertTrue(result.out.startswith(NOTICE), result)
                report = REPORT.match(result.out[len(NOTICE):])
                self.assertIsNotNone(report, result)
                self.assertEqual(int(report.group(1)), number)
                if setup is None:
                    self.assertFalse(os.path.exists(path))
                elif setup == "dir":
                    os.rmdir(path)
                else:
                    self.assertEqual(self.get("autoexec.bat"), b"keep\r\n")
                    os.chmod(path, 0o644)
                    os.remove(path)

    def test_output_redirected_to_a_file(self):
        self.put("autoexec.bat", b"")
        with open(os.path.join(self.dir, "notice.txt"), "wb") as out:
            result = self.run_installer(stdout=out)
        self.assertRun(result, 0)
        self.assertEqual(self.get("notice.txt"), NOTICE)

    def test_disk_full_leaves_the_script_as_it_was(self):
        before = b"x" * 2000 + b"\r\n\x1a"
        self.put("autoexec.bat", before)

        def small_limit():
            import resource
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (len(before) + 4, len(before) + 4))

        result = self.run_installer(preexec_fn=small_limit)
        self.assertRun(result, 101)
        self.assertRegex(result.out, rb"Runtime error 101 at ")
        self.assertEqual(self.get("autoexec.bat"), before)


if __name__ == "__main__":
    unittest.main()
