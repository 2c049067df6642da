"""The Debian package as Debian checks it: lintian reports no error and no warning on the
.deb that `make deb` writes (a tag kept on purpose would be overridden in the package's
lintian overrides, with its reason)."""
import os
import shutil
import subprocess
import tempfile
import unittest

from deb_test import build_package

NEEDS = ("lintian", "dpkg-deb")


class LintianTest(unittest.TestCase):
    def test_no_error_and_no_warning(self):
        scratch = tempfile.mkdtemp(prefix="lintian-")
        self.addCleanup(shutil.rmtree, scratch)
        deb = build_package(scratch)
        result = subprocess.run(["lintian", "--fail-on", "error,warning",
                                 "--no-tag-display-limit", deb], capture_output=True,
                                text=True, timeout=240)
        found = [line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))]
        self.assertEqual(found, [], result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
