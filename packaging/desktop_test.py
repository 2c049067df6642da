"""What a desktop reads from the install: the menu entries of daymind and daymedit, valid and
running the installed programs in the default drive ~/drive-c; the icon, yellow on blue, in
each size its folder names; the AppStream metainfo, valid with the installed entries and
icon, naming the build's one home page, screenshot and maintainer."""
import os
import shlex
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

from deb_test import cached
from install_test import DRIVERS, ICON_SIZES, InstalledTree, read, tearDownModule  # noqa: F401
from program_test import DriveMixin, faketime_library, records
from tmux_screen import TmuxScreen, fullwidth

NEEDS = ("desktop-file-validate", "appstreamcli", "tmux", "faketime")
SOURCE = os.environ.get("DAYMIND_SOURCE", ".")
VERSION = os.environ.get("DAYMIND_VERSION", "")
APPSTREAM_ID = os.environ.get("DAYMIND_APPSTREAM_ID", "")
BLUE, YELLOW = (0x00, 0x00, 0xAA), (0xFF, 0xFF, 0x55)  # the reminder screen's two colours


def entry_keys(path):
    with open(path) as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def png_pixels(data):
    """Width, height and the RGBA pixels of an 8-bit RGBA PNG (what rsvg-convert writes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    chunks, at = {}, 8
    while at < len(data):
        size = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + size]
        at += 12 + size
    header = chunks[b"IHDR"]
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    assert header[8:13] == bytes([8, 6, 0, 0, 0]), header[8:13]  # 8 bits, RGBA, no interlace
    raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                near = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                           (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + near) & 255
        rows.append(bytes(line))
        previous = line
    pixels = [tuple(row[x:x + 4]) for row in rows for x in range(0, stride, 4)]
    return width, height, pixels


class DesktopFilesTest(DriveMixin, unittest.TestCase):
    def setUp(self):
        self.prefix = InstalledTree.get()
        self.applications = os.path.join(self.prefix, "share/applications")
        self.metainfo = os.path.join(self.prefix, "share/metainfo",
                                     APPSTREAM_ID + ".metainfo.xml")

    def test_entries_and_metainfo_pass_the_validators(self):
        for name in ("daymind", "daymedit"):
            path = os.path.join(self.applications, name + ".desktop")
            check = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
            self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""), name)
            keys = entry_keys(path)
            self.assertEqual((keys["Name"], keys["Icon"]), (name, "daymind"))
            self.assertEqual(keys["Terminal"], "true" if name == "daymedit" else "false")
        # The metainfo alone, then with the entries and the icon it names, as installed.
        for command in (["validate", self.metainfo], ["validate-tree", self.prefix]):
            check = subprocess.run(["appstreamcli", *command, "--no-net"], capture_output=True,
                                   text=True, timeout=60)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
            self.assertFalse([line for line in check.stdout.splitlines()
                              if line.startswith(("E:", "W:"))], check.stdout)

    def test_metainfo_names_the_builds_one_home_page_screenshot_and_maintainer(self):
        component = ElementTree.parse(self.metainfo).getroot()
        self.assertEqual(component.findtext("id"), APPSTREAM_ID)
        self.assertEqual(component.findtext("url[@type='homepage']"), cached("DAYMIND_HOMEPAGE"))
        self.assertEqual(component.findtext("screenshots/screenshot/image"),
                         cached("DAYMIND_SCREENSHOT"))
        self.assertIn("<%s>" % component.findtext("update_contact"), cached("DAYMIND_MAINTAINER"))
        self.assertEqual(component.find("releases/release").get("version"), VERSION)
        self.assertGreaterEqual(len(component.findall("description/p")), 1)
        launchable = component.findtext("launchable[@type='desktop-id']")
        self.assertTrue(os.path.exists(os.path.join(self.applications, launchable)), launchable)

    def test_icon_is_yellow_on_blue_in_each_size_its_folder_names(self):
        icons = os.path.join(self.prefix, "share/icons/hicolor")
        self.assertEqual(read(os.path.join(icons, "scalable/apps/daymind.svg")),
                         read(os.path.join(SOURCE, "packaging/desktop/daymind.svg")))
        self.assertTrue(ICON_SIZES or os.environ.get("CI") != "true",
                        "no PNG sizes: rsvg-convert (librsvg2-bin) was missing at build time")
        for size in ICON_SIZES:
            with self.subTest(size=size):
                width, height, pixels = png_pixels(
                    read(os.path.join(icons, "%dx%d/apps/daymind.png" % (size, size))))
                self.assertEqual((width, height), (size, size))
                opaque = [p[:3] for p in pixels if p[3] == 255]
                blue, yellow = opaque.count(BLUE), opaque.count(YELLOW)
                # Edges blend the two; at 32 pixels and more the two colours fill most of it.
                self.assertGreater(blue, yellow)
                self.assertGreater(yellow, 0)
                if size >= 32:
                    self.assertGreater(blue + yellow, 0.7 * len(opaque))

    def run_entry(self, name, home):
        """The entry's command in a terminal, found on a PATH that leads to the install."""
        keys = entry_keys(os.path.join(self.applications, name + ".desktop"))
        path = os.path.join(self.prefix, "bin") + ":" + os.environ["PATH"]
        start = os.path.join(home.path, ".start.sh")
        with open(start, "w") as f:
            f.write("#!/bin/sh\ncd /\nHOME=%s PATH=%s TERM=xterm-256color LD_PRELOAD=%s "
                    "FAKETIME='@2029-03-09 12:00:00' exec %s\n"
                    % (shlex.quote(home.path), shlex.quote(path), faketime_library(),
                       " ".join(shlex.quote(word) for word in shlex.split(keys["Exec"]))))
        os.chmod(start, 0o755)
        self.assertTrue(os.access(os.path.join(self.prefix, "bin", keys["TryExec"]), os.X_OK))
        screen = TmuxScreen(start, drive=home.path)
        self.addCleanup(screen.close)
        return screen

    def test_menu_entries_run_the_programs_in_the_default_drive(self):
        home = self.drive()
        drive = os.path.join(home.path, "drive-c")
        # daymedit's entry sets the drive up first, as it is not there yet.
        screen = self.run_entry("daymedit", home)
        screen.wait_text("Please enter your choice:")
        screen.type("3")
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(sorted(os.listdir(drive)), sorted(DRIVERS + ("data.dat",)))
        # daymind's entry shows a reminder due today from that drive.
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(records(("dentist", 3, 9)))
        screen = self.run_entry("daymind", home)
        screen.wait_text(fullwidth("dentist"))
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")


if __name__ == "__main__":
    unittest.main()
