"""daymind on a Wayland desktop: the reminder screen in a full-screen window on a real
compositor (sway on its headless backend with the pixman renderer, no GPU needed), keys
typed with wtype, the screen read back with grim and compared pixel for pixel with the
picture the driver's fonts make. daymind runs without a terminal, as a desktop starts it,
with WAYLAND_DISPLAY named and DISPLAY unset.

sway refuses to run as root: a root test runs it, and daymind, as the unprivileged user
nobody (setpriv), in a private runtime directory owned by that user, inside a scratch
directory that user can reach with a copy of daymind, whoever may reach the build."""

import json
import os
import pwd
import shutil
import subprocess
import tempfile
import time
import unittest

from daymind_window_test import HAS_WINDOW, NO_WINDOW, WAIT, differences, \
    expected_picture, expected_screen
import other_user
from program_test import faketime_library, records

NEEDS = ("faketime", "sway", "swaymsg", "grim", "wtype", "setpriv")
FRIDAY = "2029-03-09 12:00:00"
# The headless output's size, set in the compositor's configuration: the 640 x 480 picture
# fits once (scale 1), centred.
SCREEN_W, SCREEN_H = 1024, 768
SCALE, LEFT, TOP = 1, 192, 144
ROOT = os.geteuid() == 0
USER = other_user.USER


def screen_of(picture):
    return expected_screen(picture, SCREEN_W, SCREEN_H, SCALE, LEFT, TOP)


class Compositor:
    """sway on its headless backend in a runtime directory of its own."""

    def __init__(self):
        self.dir = other_user.scratch("wayland-") if ROOT else tempfile.mkdtemp(prefix="wayland-")
        self.server = None
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def as_user(self, command):
        """The command as the compositor's user: nobody when the test is root."""
        return other_user.as_user(command) if ROOT else command

    def own(self, path):
        if ROOT:
            entry = pwd.getpwnam(USER)
            os.chown(path, entry.pw_uid, entry.pw_gid)

    def _start(self):
        os.chmod(self.dir, 0o711)  # the user passes through to what it owns inside
        self.daymind, self.driver = other_user.copy_programs(self.dir, "daymind", "EGAVGA.BGI")
        self.runtime = os.path.join(self.dir, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.own(self.runtime)
        config = os.path.join(self.dir, "sway.conf")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {SCREEN_W}x{SCREEN_H}\n")
        os.chmod(config, 0o644)
        base = {"PATH": os.environ["PATH"], "HOME": self.dir, "LANG": "C.UTF-8",
                "XDG_RUNTIME_DIR": self.runtime}
        self.log = open(os.path.join(self.dir, "sway.log"), "wb")
        self.server = subprocess.Popen(
            self.as_user(["sway", "-c", config]), stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=self.log, env=dict(base, WLR_BACKENDS="headless", WLR_RENDERER="pixman",
                                      WLR_LIBINPUT_NO_DEVICES="1"))

        def sockets():
            names = os.listdir(self.runtime)
            display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return (display[0], ipc[0]) if display and ipc else None

        display, ipc = self.wait(sockets, "sway never opened its sockets")
        self.env = dict(base, WAYLAND_DISPLAY=display,
                        SWAYSOCK=os.path.join(self.runtime, ipc), **self.sanitizer_options())

    def sanitizer_options(self):
        """A sanitizer build's options, passed on; its reports written where the user may
        write, and handed on to the folder they were meant for when the compositor closes."""
        self.reports, options = [], {}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            value = os.environ.get(name)
            if value is None:
                continue
            fields = value.split(":")
            for i, field in enumerate(fields):
                if field.startswith("log_path=") and ROOT:
                    folder = os.path.join(self.dir, name.lower())
                    os.mkdir(folder, 0o700)
                    self.own(folder)
                    self.reports.append((folder, field[len("log_path="):]))
                    fields[i] = "log_path=" + os.path.join(folder, "report")
            options[name] = ":".join(fields)
        return options

    def close(self):
        for folder, meant in getattr(self, "reports", ()):
            for name in os.listdir(folder):  # "report.PID" becomes "MEANT.PID"
                shutil.copy(os.path.join(folder, name), meant + name[len("report"):])
        if self.server is not None:
            self.server.terminate()
            self.server.wait(timeout=10)
            self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def wait(self, predicate, what, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if self.server.poll() is not None:
                raise AssertionError(f"{what}: sway ended with {self.server.returncode}")
            if time.monotonic() > deadline:
                raise AssertionError(what)
            time.sleep(0.05)

    def run(self, *command):
        return subprocess.run(self.as_user(list(command)), env=self.env, capture_output=True)

    def type(self, *keys):
        """Keys typed with wtype. It sends a keymap of its own first: the wait lets the
        window take it before the first key, which it would otherwise lose."""
        self.run("wtype", "-s", "300", *keys)

    def daymind_windows(self):
        """The daymind windows in sway's tree, each as (focused, fullscreen)."""
        done = self.run("swaymsg", "-t", "get_tree", "-r")
        if done.returncode != 0:
            return []
        found, nodes = [], [json.loads(done.stdout)]
        while nodes:
            node = nodes.pop()
            if node.get("app_id") == "daymind":
                found.append((node.get("focused"), node.get("fullscreen_mode")))
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def screen(self):
        """The whole output as raw RGB bytes (grim's PPM without its header)."""
        ppm = self.run("grim", "-t", "ppm", "-").stdout
        header = b"P6\n%d %d\n255\n" % (SCREEN_W, SCREEN_H)
        return ppm[len(header):] if ppm.startswith(header) else ppm

    def wait_screen(self, want):
        deadline = time.monotonic() + WAIT
        while True:
            got = self.screen()
            if got == want:
                return
            if time.monotonic() > deadline:
                seen = os.path.join(os.environ.get("TMPDIR", "."), f"wayland-seen-{os.getpid()}.png")
                with open(seen, "wb") as f:
                    f.write(self.run("grim", "-").stdout)
                raise AssertionError(f"the screen never showed the picture (seen: {seen}): "
                                     + differences(got, want, SCREEN_W))
            time.sleep(0.1)


class WaylandWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not HAS_WINDOW:
            raise unittest.SkipTest(NO_WINDOW)
        cls.wayland = Compositor()
        cls.addClassCleanup(cls.wayland.close)

    def start(self, data):
        """daymind at a fixed Friday without a terminal, on a drive of the compositor's
        user with data.dat and EGAVGA.BGI, the Wayland display named and no X display."""
        drive = tempfile.mkdtemp(prefix="drive-", dir=self.wayland.dir)
        shutil.copy(self.wayland.driver, drive)
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(data)
        for path in (drive, *(os.path.join(drive, n) for n in os.listdir(drive))):
            self.wayland.own(path)
        env = dict(self.wayland.env, LD_PRELOAD=faketime_library(), FAKETIME="@" + FRIDAY)
        shared = os.environ.get("FAKETIME_SHARED")
        if shared:  # the run's clock state, which the compositor's user must open too
            sem, shm = shared.split()
            for path in ("/dev/shm/sem." + sem[1:], "/dev/shm/" + shm[1:]):
                self.wayland.own(path)
            env["FAKETIME_SHARED"] = shared
        run = subprocess.Popen(self.wayland.as_user(["setsid", self.wayland.daymind]), cwd=drive,
                               env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        self.addCleanup(run.wait, 10)
        self.addCleanup(run.kill)


        def shown():
            if run.poll() is not None:
                raise AssertionError(f"daymind ended before its window showed: exit "
                                     f"{run.returncode}, {run.communicate()}")
            return (True, 1) in self.wayland.daymind_windows()

        self.wayland.wait(shown, "no focused full-screen daymind window")
        return run

    def wait_picture(self, message, echo=b""):
        self.wayland.wait_screen(screen_of(expected_picture(message, echo)))

    def ended(self, run):
        """Exit code, standard output and standard error, once the window has gone."""
        out, err = run.communicate(timeout=WAIT)
        self.wayland.wait(lambda: not self.wayland.daymind_windows() or None,
                          "the daymind window outlived daymind")
        return run.returncode, out, err

    def test_reminders_keys_and_enter_in_the_window(self):
        run = self.start(records(("Call the dentist", 3, 9), ("not today", 3, 10),
                                 ("Water the plants", 3, 9)))
        self.wait_picture(b"Call the dentist")
        # The keys come through the compositor's keyboard. Only ASCII: SDL 2.26's Wayland
        # keyboard crashes inside libxkbcommon on wtype's keymap for é.
        self.wayland.type("-d", "30", "Hello!")
        self.wait_picture(b"Call the dentist", b"Hello!")
        self.wayland.type("-k", "BackSpace")
        self.wait_picture(b"Call the dentist", b"Hello")
        self.wayland.type("-k", "Return")
        self.wait_picture(b"Water the plants")
        self.wayland.type("-k", "KP_Enter")
        self.assertEqual(self.ended(run), (0, b"friday-3/9/2029\r\n", b""))

    def test_closing_the_window_ends_with_255(self):
        run = self.start(records(("Close me", 3, 9)))
        self.wait_picture(b"Close me")
        self.assertEqual(self.wayland.run("swaymsg", "[app_id=daymind]", "kill").returncode, 0)
        code, out, _ = self.ended(run)
        self.assertEqual((code, out), (255, b""))


if __name__ == "__main__":
    unittest.main()
