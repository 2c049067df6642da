"""daymind on a desktop whose display library crashes, hangs or aborts as it comes up: the
reminder is shown in the terminal instead and daymind ends as the terminal run does. The
library is a stand-in built by the tests and found first on the loader's path, and, for a
real crash, SDL2 itself under weston's headless backend, where it dies in its init. daymind
runs in tmux."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from program_test import fixed_date, program, records
from tmux_screen import TmuxScreen, fullwidth, launcher

NEEDS = ("tmux", "faketime")
HAS_WINDOW = os.environ.get("DAYMIND_WINDOW") == "ON"
NO_WINDOW = "this build has no desktop window: no display library is ever loaded"
DOUBLE_DIR = os.environ.get("SDL_DOUBLE_DIR", "")
FRIDAY = "2029-03-09 12:00:00"
# The probe's time limit is 5 s; a hang costs that, and a loaded machine more.
WAIT = 30.0
MESSAGE = fullwidth("Still here")


class DesktopCrashTest(unittest.TestCase):
    def start(self, environment):
        """daymind in tmux at a fixed Friday, on a drive with one reminder due, with the
        variables given and no other desktop named."""
        drive = tempfile.mkdtemp(prefix="drive-")
        self.addCleanup(shutil.rmtree, drive, True)
        shutil.copy(program("EGAVGA.BGI"), drive)
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(records(("Still here", 3, 9)))
        env = dict(environment, TERM="xterm-256color", **fixed_date(FRIDAY))
        start = launcher(drive, [program("daymind")], env, before=["unset DISPLAY WAYLAND_DISPLAY"])
        screen = TmuxScreen(start, drive=drive)
        self.addCleanup(screen.close)
        return screen

    def assert_reminder_in_the_terminal(self, screen):
        screen.wait_text(MESSAGE, timeout=WAIT)
        self.assertEqual(screen.cells()[6][0].bg, 44)  # the blue of the reminder screen
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)

    @unittest.skipUnless(HAS_WINDOW and DOUBLE_DIR, NO_WINDOW)
    def test_a_library_that_fails_in_its_init_leaves_the_reminder_in_the_terminal(self):
        for how in ("crash", "hang", "abort"):
            with self.subTest(how):
                screen = self.start({"DISPLAY": ":99", "SDL_DOUBLE": how,
                                     "LD_LIBRARY_PATH": DOUBLE_DIR})
                self.assert_reminder_in_the_terminal(screen)

    @unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
    def test_sdl_that_crashes_under_weston_headless_leaves_the_reminder_in_the_terminal(self):
        if not shutil.which("weston"):
            if os.environ.get("CI") == "true":
                self.fail("weston is not installed; CI installs every tool")
            self.skipTest("weston is not installed")
        runtime = tempfile.mkdtemp(prefix="xdg-")
        self.addCleanup(shutil.rmtree, runtime, True)
        os.chmod(runtime, 0o700)
        socket = "wayland-daymind-test"
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env.pop("DISPLAY", None)
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={socket}",
                                   "--idle-time=0"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(weston.wait, 10)
        self.addCleanup(weston.terminate)
        deadline = time.monotonic() + WAIT
        while not os.path.exists(os.path.join(runtime, socket)):
            if weston.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("weston did not start")
            time.sleep(0.05)
        screen = self.start({"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": socket})
        self.assert_reminder_in_the_terminal(screen)


if __name__ == "__main__":
    unittest.main()
