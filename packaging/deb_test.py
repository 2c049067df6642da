"""The Debian package: built from the build tree, unpacked into a scratch root (dpkg-deb -x),
it holds the install tree under /usr (and in its documentation folder the copyright file in
Debian's machine-readable format, the changelog and the README), its maintainer and home
page are the build's one setting of each, and its programs run from there."""
import email.utils
import gzip
import os
import re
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
DOC = "usr/share/doc/daymind/"
DOCS = [DOC + name for name in ("copyright", "changelog.gz", "README.md")]


def build_package(scratch):
    """The .deb that `make deb` writes, written into scratch; its path."""
    subprocess.run([CPACK, "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                    "-B", scratch], check=True, capture_output=True)
    found = [f for f in os.listdir(scratch) if f.endswith(".deb")]
    assert len(found) == 1, found
    return os.path.join(scratch, found[0])


def cached(name):
    """A setting of the build, as CMake keeps it."""
    with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.rstrip("\n").split("=", 1)[1]
    raise KeyError(name)


class DebianPackageTest(DriveMixin, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="deb-")
        cls.deb = build_package(cls.scratch)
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
        depends = [d.split()[0] for d in self.field("Depends").split(", ")]
        self.assertIn("libc6", depends)
        self.assertIn("libtinfo6", depends)  # loaded on a terminal: no tool finds it
        # Loaded when needed: the window's library and the notifications' bus library.
        recommends = {r.split()[0] for r in self.field("Recommends").split(", ")}
        self.assertLessEqual({"libsdl2-2.0-0", "libsystemd0", "libical3", "libcurl4", "libxml2"},
                             recommends)
        for loaded in ("libical", "libcurl", "libxml2"):  # loaded by daymedit's helpers
            self.assertNotIn(loaded, self.field("Depends"))
        # Manual pages compressed, as Debian keeps them.
        packaged = [f + ".gz" if f.startswith("share/man/") else f for f in TREE]
        self.assertEqual(files_under(self.root), sorted(["usr/" + f for f in packaged] + DOCS))
        for page in (f for f in TREE if f.startswith("share/man/")):
            name = os.path.basename(page)
            with open(os.path.join(SOURCE, "man", name), "rb") as f:
                self.assertEqual(gzip.decompress(read(os.path.join(self.root, "usr", page + ".gz"))),
                                 f.read(), name)
        self.assertEqual(read(os.path.join(self.root, DOC, "README.md")),
                         read(os.path.join(SOURCE, "README.md")))

    def test_maintainer_and_home_page_come_from_the_one_setting(self):
        maintainer, homepage = cached("DAYMIND_MAINTAINER"), cached("DAYMIND_HOMEPAGE")
        self.assertEqual(self.field("Maintainer"), maintainer)
        self.assertEqual(self.field("Homepage"), homepage)
        name, address = email.utils.parseaddr(maintainer)
        self.assertTrue(name and re.fullmatch(r"[^@\s]+@[^@\s]+\.[a-z]+", address), maintainer)
        self.assertRegex(homepage, r"^https://[^/\s]+/")
        changelog = gzip.decompress(read(os.path.join(self.root, DOC, "changelog.gz"))).decode()
        self.assertRegex(changelog.splitlines()[0],
                         r"^daymind \(%s\) unstable; urgency=\w+$" % re.escape(VERSION))
        trailer = re.search(r"^ -- (.*)  (.*)$", changelog, re.M)
        self.assertEqual(trailer.group(1), maintainer)
        self.assertIsNotNone(email.utils.parsedate_tz(trailer.group(2)), trailer.group(2))
        copyright_file = read(os.path.join(self.root, DOC, "copyright")).decode()
        fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", copyright_file.split("\n\n")[0], re.M))
        self.assertEqual(fields["Upstream-Contact"], maintainer)
        self.assertEqual(fields["Source"], homepage)

    def test_copyright_file_is_machine_readable_and_holds_the_licence(self):
        text = read(os.path.join(self.root, DOC, "copyright")).decode()
        paragraphs = text.rstrip("\n").split("\n\n")
        self.assertEqual(paragraphs[0].splitlines()[0],
                         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        files = [p for p in paragraphs if p.startswith("Files: ")]
        self.assertTrue(files[0].startswith("Files: *\nCopyright: "), files)
        # The licence's own paragraph: its text is LICENSE's below the copyright line.
        licence = [p for p in paragraphs if p.startswith("License: Expat\n")]
        self.assertEqual(len(licence), 1, paragraphs)
        body = "\n".join("" if line == " ." else line[1:]
                         for line in licence[0].splitlines()[1:])
        with open(os.path.join(SOURCE, "LICENSE")) as f:
            own = f.read()
        holder = re.search(r"^Copyright \(c\) (.*)$", own, re.M)
        self.assertIn("\nCopyright: %s\n" % holder.group(1), files[0] + "\n")
        self.assertEqual(body, own[holder.end():].strip())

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
        daymind = run([os.path.join(bin_dir, "daymind")], cwd=target,
                      env=dict(os.environ, LD_PRELOAD=faketime_library(),
                               FAKETIME="@2029-03-09 12:00:00"))
        self.assertEqual((daymind.code, daymind.out), (0, b"friday-3/9/2029\r\n"), daymind)
        with open(os.path.join(target, "autoexec.bat"), "wb") as f:
            f.write(b"")
        self.assertEqual(run([os.path.join(bin_dir, "dayminst")], cwd=target).code, 0)
        self.assertEqual(read(os.path.join(target, "autoexec.bat")), b"\r\ndaymind\r\n")


if __name__ == "__main__":
    unittest.main()
