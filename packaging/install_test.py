"""The install tree: exactly the programs, the driver files, the manual pages and what a
desktop reads (menu entries, icon, metainfo), into a scratch prefix or a DESTDIR; the installed set-up makes a drive the installed programs work
on, and its login line runs daymind only on a terminal."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from program_test import DriveMixin, Result, faketime_library, program, records, run_in_session
from tmux_screen import TmuxScreen

NEEDS = ("tmux", "faketime")
BUILD = os.environ.get("DAYMIND_BUILD", "build")
SOURCE = os.environ.get("DAYMIND_SOURCE", ".")
CMAKE = os.environ.get("CMAKE", "cmake")
DRIVERS = ("EGAVGA.BGI", "CGA.BGI", "HERC.BGI", "PC3270.BGI")
PROGRAMS = ("daymind", "daymedit", "dayminst", "daymind-setup")
PAGES = ("man1/daymind.1", "man1/daymedit.1", "man1/dayminst.1", "man1/daymind-setup.1",
         "man5/data.dat.5")
# daymedit's import and export, its sync, and its bash completion
HELPERS = ("libexec/daymind/daymedit-calendar", "libexec/daymind/daymedit-sync",
           "share/bash-completion/completions/daymedit")
# The icon's PNG sizes, drawn at build time where rsvg-convert is found.
ICON_SIZES = [int(n) for n in os.environ.get("DAYMIND_ICON_SIZES", "").split(",") if n]
ICONS = ["share/icons/hicolor/scalable/apps/daymind.svg"] + [
    "share/icons/hicolor/%dx%d/apps/daymind.png" % (n, n) for n in ICON_SIZES]
DESKTOP = (["share/applications/daymind.desktop", "share/applications/daymedit.desktop",
            "share/metainfo/%s.metainfo.xml" % os.environ.get("DAYMIND_APPSTREAM_ID")] + ICONS)
TREE = sorted(["bin/" + p for p in PROGRAMS] + ["share/daymind/" + d for d in DRIVERS]
              + ["share/man/" + p for p in PAGES] + DESKTOP + list(HELPERS))
FRIDAY = "2029-03-09 12:00:00"
WEEKDAY_LINE = re.compile(r"^[a-z]+day-\d{1,2}/\d{1,2}/\d{4}$")


def files_under(root):
    found = []
    for directory, _, files in os.walk(root):
        found += [os.path.relpath(os.path.join(directory, f), root) for f in files]
    return sorted(found)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def install(prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], env=env, check=True,
                   capture_output=True)


def run(command, **kwargs):
    """The command run to its end in a session of its own, without a terminal."""
    kwargs.setdefault("stdin", subprocess.DEVNULL)
    return Result(run_in_session(command, capture_output=True, timeout=20, **kwargs))


class InstalledTree:
    """One install into a scratch prefix, shared by the tests of this file."""
    prefix = None

    @classmethod
    def get(cls):
        if cls.prefix is None:
            cls.prefix = tempfile.mkdtemp(prefix="prefix-")
            install(cls.prefix)
        return cls.prefix


def tearDownModule():
    if InstalledTree.prefix:
        shutil.rmtree(InstalledTree.prefix, ignore_errors=True)


class InstallTreeTest(DriveMixin, unittest.TestCase):
    def test_prefix_holds_exactly_programs_driver_files_and_pages(self):
        prefix = InstalledTree.get()
        self.assertEqual(files_under(prefix), TREE)
        for name in PROGRAMS:
            self.assertTrue(os.access(os.path.join(prefix, "bin", name), os.X_OK), name)
        for name in DRIVERS:
            self.assertEqual(read(os.path.join(prefix, "share/daymind", name)), read(program(name)))
        for page in PAGES:
            self.assertEqual(read(os.path.join(prefix, "share/man", page)),
                             read(os.path.join(SOURCE, "man", os.path.basename(page))))

    def test_destdir_stages_the_same_tree_under_the_prefix(self):
        stage = tempfile.mkdtemp(prefix="stage-")
        self.addCleanup(shutil.rmtree, stage)
        install("/opt/daymind", destdir=stage)
        self.assertEqual(files_under(stage), ["opt/daymind/" + f for f in TREE])

    def test_set_up_drive_runs_the_installed_programs(self):
        bin_dir = os.path.join(InstalledTree.get(), "bin")
        home = self.drive()
        target = os.path.join(home.path, "drive c")
        env = dict(os.environ, HOME=home.path)
        result = run([os.path.join(bin_dir, "daymind-setup"), target], env=env)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(sorted(os.listdir(target)), sorted(DRIVERS + ("data.dat",)))
        self.assertEqual(read(os.path.join(target, "data.dat")), b"")
        self.assertFalse(os.path.exists(os.path.join(home.path, ".profile")))

        # The editor adds a reminder, the installer a boot line, daymind reads the file.
        editor = run([os.path.join(bin_dir, "daymedit")], cwd=target,
                     input=b"2\ndentist\n3\n9\n3\n", stdin=None)
        self.assertEqual(editor.code, 0, editor)
        self.assertEqual(read(os.path.join(target, "data.dat")), records(("dentist", 3, 9)))
        with open(os.path.join(target, "autoexec.bat"), "wb") as f:
            f.write(b"@echo off\r\n")
        self.assertEqual(run([os.path.join(bin_dir, "dayminst")], cwd=target).code, 0)
        self.assertEqual(read(os.path.join(target, "autoexec.bat")), b"@echo off\r\n\r\ndaymind\r\n")
        daymind = run([os.path.join(bin_dir, "daymind")], cwd=target,
                      env=dict(env, LD_PRELOAD=faketime_library(), FAKETIME="@2029-03-10 12:00:00"))
        self.assertEqual((daymind.code, daymind.out), (0, b"saturday-3/10/2029\r\n"), daymind)

        # On a terminal the due reminder shows, from the driver file the set-up copied.
        start = os.path.join(target, ".start.sh")
        with open(start, "w") as f:
            f.write("#!/bin/sh\nTERM=xterm-256color LD_PRELOAD=%s FAKETIME='@%s' exec %s\n"
                    % (faketime_library(), FRIDAY, os.path.join(bin_dir, "daymind")))
        os.chmod(start, 0o755)
        screen = TmuxScreen(start, drive=target)
        self.addCleanup(screen.close)
        screen.wait_text("ｄｅｎｔｉｓｔ")
        self.assertEqual(screen.cells()[6][0].bg, 44)
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")

    def test_set_up_again_keeps_the_reminders(self):
        setup = os.path.join(InstalledTree.get(), "bin", "daymind-setup")
        home = self.drive()
        target = os.path.join(home.path, "drive")
        os.mkdir(target)
        with open(os.path.join(target, "DATA.DAT"), "wb") as f:
            f.write(records(("keep", 1, 2)))
        with open(os.path.join(target, "HERC.BGI"), "wb") as f:
            f.write(b"old")
        for _ in range(2):
            result = run([setup, target], env=dict(os.environ, HOME=home.path))
            self.assertEqual(result.code, 0, result)
        self.assertEqual(sorted(os.listdir(target)), sorted(DRIVERS + ("DATA.DAT",)))
        self.assertEqual(read(os.path.join(target, "DATA.DAT")), records(("keep", 1, 2)))
        self.assertEqual(read(os.path.join(target, "HERC.BGI")), read(program("HERC.BGI")))

    def test_set_up_without_home_or_with_a_file_in_the_way(self):
        setup = os.path.join(InstalledTree.get(), "bin", "daymind-setup")
        scratch = self.drive()
        blocker = scratch.file("plain file")
        scratch.put("plain file", b"x")
        env = {k: v for k, v in os.environ.items() if k != "HOME"}
        for args, env_used, code in [([], env, 1), ([blocker], os.environ, 1),
                                     (["--login", scratch.file("d")], env, 1)]:
            with self.subTest(args=args):
                result = run([setup, *args], env=env_used)
                self.assertEqual(result.code, code, result)
                self.assertRegex(result.err.decode(), "^daymind-setup: ")
        self.assertEqual(scratch.get("plain file"), b"x")


class LoginLineTest(DriveMixin, unittest.TestCase):
    """The line --login adds to ~/.profile, in a scratch HOME."""

    def set_up(self, profile=None, drive_name="it's my drive", prefix=None):
        home = self.drive()
        if profile is not None:
            home.put(".profile", profile)
        target = os.path.join(home.path, drive_name)
        setup = os.path.join(prefix or InstalledTree.get(), "bin", "daymind-setup")
        for _ in range(2):  # twice: the line goes in once
            result = run([setup, "--login", target],
                         env=dict(os.environ, HOME=home.path, SHELL="/bin/sh"))
            self.assertEqual(result.code, 0, result)
        return home, target

    def test_added_once_after_what_was_there(self):
        home, target = self.set_up(b"export EDITOR=vi")  # no line end at the end
        lines = home.get(".profile").decode().split("\n")
        self.assertEqual(lines[0], "export EDITOR=vi")
        self.assertEqual(lines[2:], [""])
        self.assertIn("[ -t 0 ] && [ -t 1 ]", lines[1])
        self.assertIn(os.path.join(InstalledTree.get(), "bin", "daymind"), lines[1])

    def test_a_second_drive_takes_the_place_of_the_first(self):
        home, first = self.set_up(b"export EDITOR=vi\n")
        before = home.get(".profile").decode().split("\n")
        mode = os.stat(home.file(".profile")).st_mode
        second = os.path.join(home.path, "second")
        setup = os.path.join(InstalledTree.get(), "bin", "daymind-setup")
        result = run([setup, "--login", second],
                     env=dict(os.environ, HOME=home.path, SHELL="/bin/sh"))
        self.assertEqual(result.code, 0, result)
        lines = home.get(".profile").decode().split("\n")
        self.assertEqual(lines[0], "export EDITOR=vi")
        self.assertEqual(len(lines), len(before))  # still one login line, in its place
        self.assertIn("'%s'" % second, lines[1])
        self.assertNotIn(first.replace("'", "'\\''"), lines[1])
        self.assertEqual(os.stat(home.file(".profile")).st_mode, mode)
        self.assertEqual(sorted(os.listdir(home.path)).count(".profile"), 1)
        self.assertFalse([n for n in os.listdir(home.path) if "daymind-setup" in n])

    def test_non_interactive_login_prints_only_its_own_output(self):
        home, _ = self.set_up(b"")
        clean = {k: v for k, v in os.environ.items() if not k.startswith("BASH")}
        result = run(["bash", "-lc", "echo ok"], env=dict(clean, HOME=home.path),
                     cwd=home.path)
        self.assertEqual((result.code, result.out, result.err), (0, b"ok\n", b""))

    def test_login_on_a_terminal_shows_the_day(self):
        prefix = tempfile.mkdtemp(prefix="prefix-")  # its own: the program is removed below
        self.addCleanup(shutil.rmtree, prefix)
        install(prefix)
        home, target = self.set_up(prefix=prefix)
        # An interactive login with input and output on the terminal: daymind runs. Either
        # one elsewhere, or the program or the drive gone: nothing runs.
        cases = [("", True), ("< /dev/null", False), ("| cat", False),
                 ("program gone", False), ("drive gone", False)]
        for redirect, shows in cases:
            with self.subTest(redirect=redirect):
                if redirect == "program gone":
                    os.remove(os.path.join(prefix, "bin", "daymind"))
                elif redirect == "drive gone":
                    shutil.rmtree(target)
                redirect = redirect if redirect.startswith(("<", "|")) else ""
                start = home.file(".login.sh")
                with open(start, "w") as f:
                    f.write("#!/bin/sh\nHOME='%s' TERM=xterm-256color bash -l -i -c 'echo ok' %s\n"
                            % (home.path.replace("'", "'\\''"), redirect))
                os.chmod(start, 0o755)
                screen = TmuxScreen(start, drive=home.path)
                self.addCleanup(screen.close)
                self.assertEqual(screen.exit_code(), 0)
                lines = [line for line in screen.lines() if line]
                if shows:
                    self.assertRegex(lines[0], WEEKDAY_LINE)
                    self.assertEqual(lines[1:], ["ok"])
                else:
                    self.assertEqual(lines, ["ok"])


if __name__ == "__main__":
    unittest.main()
