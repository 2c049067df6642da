"""A desktop login, end to end: `daymind-setup --desktop DRIVE` writes its autostart entry, a
session on a private X server (Xvfb, openbox) runs the autostart entries as a session does
(dex -a, over a private XDG_CONFIG_HOME and no system entries), and the reminder comes up
from that entry alone: in the window, and, where the display library is missing, as a
notification to the tests' notification server on a private session bus."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from daymind_window_test import HAS_WINDOW, NO_WINDOW, WAIT, Desktop, expected_picture, \
    expected_screen
from notification_bus import NotificationBus
from program_test import end_session, faketime_library, program, records

NEEDS = ("faketime", "Xvfb", "xauth", "openbox", "xdotool", "import", "dex",
         "dbus-run-session", "python3-dbus")
FRIDAY = "2029-03-09 12:00:00"
BUILD = os.environ.get("DAYMIND_BUILD", "build")
NO_SDL_LIBRARY = os.path.join(BUILD, "no_sdl_library")


class DesktopLoginTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.addClassCleanup(cls.desktop.close)

    def set_up_user(self, message):
        """A home of its own with a drive set up for the desktop by daymind-setup, one
        reminder due on the fixed Friday; the session's environment."""
        home = tempfile.mkdtemp(prefix="home-")
        self.addCleanup(shutil.rmtree, home, True)
        env = {k: v for k, v in self.desktop.env.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "LD_LIBRARY_PATH")}
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_STATE_HOME=os.path.join(home, "state"),
                   # No system autostart entry runs: only the user's.
                   XDG_CONFIG_DIRS=os.path.join(home, "no-system-config"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
        drive = os.path.join(home, "drive c")
        setup = subprocess.run([program("daymind-setup"), "--desktop", drive], env=env,
                               capture_output=True, timeout=WAIT)
        self.assertEqual(setup.returncode, 0, setup)
        self.assertTrue(os.path.isfile(os.path.join(env["XDG_CONFIG_HOME"], "autostart",
                                                    "daymind.desktop")), setup)
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(records((message, 3, 9), ("not today", 3, 10)))
        return env, drive

    def log_in(self, env):
        """The session's autostart, without a terminal, on the fixed Friday."""
        env = dict(env, LD_PRELOAD=faketime_library(), FAKETIME="@" + FRIDAY)
        # A file, not a pipe, for what they write: daymind outlives dex and keeps it open.
        log = os.path.join(env["HOME"], "session.log")
        with open(log, "wb") as out:
            session = subprocess.Popen(["dex", "-a", "-e", "Openbox"], env=env,
                                       start_new_session=True, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=out)
            # What the session started ends with the test.
            self.addCleanup(end_session, session.pid)
            done = subprocess.CompletedProcess(session.args, session.wait(timeout=WAIT))
        with open(log, errors="replace") as f:
            self.assertEqual(done.returncode, 0, f.read())

    def wait_completed_start(self, env, drive):
        """Waits for the catch-up state of the drive: written once a start has shown
        everything due and ended normally."""
        folder = os.path.join(env["XDG_STATE_HOME"], "daymind")
        resolved = os.path.realpath(drive)

        def written():
            for name in os.listdir(folder) if os.path.isdir(folder) else ():
                with open(os.path.join(folder, name), errors="replace") as f:
                    if name.endswith(".state") and f.readline().rstrip("\n") == resolved:
                        return True
            return False

        self.desktop.wait(written, "no completed start: the drive's catch-up state is missing")

    @unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
    def test_the_autostart_entry_shows_the_reminder_window(self):
        env, drive = self.set_up_user("Logged in")
        self.log_in(env)
        self.desktop.daymind_window()
        self.desktop.wait_screen(expected_screen(expected_picture(b"Logged in")))
        self.desktop.xdotool("key", "Return")
        self.desktop.wait(lambda: not self.desktop.windows("--name", "^daymind$"),
                          "the window stayed after Enter")
        self.wait_completed_start(env, drive)

    def test_without_a_display_library_the_reminder_is_a_notification(self):
        bus = NotificationBus()
        self.addCleanup(bus.close)
        env, drive = self.set_up_user("Logged in & notified")
        # The display library missing: a stand-in without its calls first on the path.
        env.update(LD_LIBRARY_PATH=NO_SDL_LIBRARY, DBUS_SESSION_BUS_ADDRESS=bus.address)
        self.log_in(env)
        self.desktop.wait(bus.calls, "no notification reached the server")
        self.wait_completed_start(env, drive)
        self.assertEqual(bus.calls(), [{
            "app_name": "daymind", "replaces_id": 0, "app_icon": "daymind",
            "summary": "daymind", "body": "Logged in &amp; notified", "actions": [],
            "hints": {"urgency": ["byte", 2]}, "expire_timeout": 0}])
        self.assertEqual(self.desktop.windows("--name", "^daymind$"), [])


if __name__ == "__main__":
    unittest.main()
