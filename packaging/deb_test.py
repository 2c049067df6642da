"""The Debian package: built from the build tree, unpacked into a scratch root (dpkg-deb -x),
it holds the install tree under /usr (and the licence as Debian's copyright file) and its
programs run from there."""
import gzip
import os
import shutil
import subprocess
import tempfile
import unittest

from install_test import DRIVERS, TREE, files_under, read, run
from program_test import DriveMixin, faketime_library, records

NEEDS = ("dpkg-deb", "faketime")
BUILD = os.environ.get("DAYMIND_BUILD", "build")
CPACK = os.environ.get("CPACK", "cpack")
VERSION = os.environ.get("DAYMIND_VERSION", "")
SOURCE = os.environ.get("DAYMIND_SOURCE", ".")


class DebianPackageTest(DriveMixin, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="deb-")
        subprocess.run([CPACK, "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                        "-B", cls.scratch], check=True, capture_output=True)
        found = [f for f in os.listdir(cls.scratch) if f.endswith(".deb")]
        assert len(found) == 1, found
        cls.deb = os.path.join(cls.scratch, found[0])
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True,
                              text=True, check=True).stdout.strip()

    def test_package_names_itself_and_holds_the_tree_under_usr(self):
        architecture = self.field("Architecture")
        self.assertEqual(os.path.basename(self.deb), f"daymind_{VERSION}_{architecture}.deb")
        self.assertEqual((self.field("Package"), self.field("Version")), ("daymind", VERSION))
        self.assertIn("libc6", self.field("Depends"))
        # Manual pages compressed, as Debian keeps them.
        packaged = [f + ".gz" if f.startswith("share/man/") else f for f in TREE]
        self.assertEqual(files_under(self.root),
                         sorted(["usr/" + f for f in packaged] + ["usr/share/doc/daymind/copyright"]))
        for page in (f for f in TREE if f.startswith("share/man/")):
            name = os.path.basename(page)
            with open(os.path.join(SOURCE, "man", name), "rb") as f:
                self.assertEqual(gzip.decompress(read(os.path.join(self.root, "usr", page + ".gz"))),
                                 f.read(), name)
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as f:
            self.assertEqual(read(os.path.join(self.root, "usr/share/doc/daymind/copyright")),
                             f.read())

    def test_unpacked_programs_run(self):
        bin_dir = os.path.join(self.root, "usr/bin")
        for name in ("daymind", "daymedit", "dayminst", "daymind-setup"):
            result = run([os.path.join(bin_dir, name), "--version"])
            self.assertEqual((result.code, result.out), (0, f"{name} {VERSION}\n".encode()), result)
        home = self.drive()
        target = os.path.join(home.path, "drive")
        result = run([os.path.join(bin_dir, "daymind-setup"), target],
                     env=dict(os.environ, HOME=home.path))
        self.assertEqual(result.code, 0, result)
        for name in DRIVERS:
            self.assertEqual(read(os.path.join(target, name)),
                             read(os.path.join(self.root, "usr/share/daymind", name)))
        with open(os.path.join(target, "data.dat"), "wb") as f:
            f.write(records(("not today", 1, 1)))
        daymind = run(["setsid", os.path.join(bin_dir, "daymind")], cwd=target,
                      env=dict(os.environ, LD_PRELOAD=faketime_library(),
                               FAKETIME="@2029-03-09 12:00:00"))
        self.assertEqual((daymind.code, daymind.out), (0, b"friday-3/9/2029\r\n"), daymind)
        with open(os.path.join(target, "autoexec.bat"), "wb") as f:
            f.write(b"")
        self.assertEqual(run([os.path.join(bin_dir, "dayminst")], cwd=target).code, 0)
        self.assertEqual(read(os.path.join(target, "autoexec.bat")), b"\r\ndaymind\r\n")


if __name__ == "__main__":
    unittest.main()
