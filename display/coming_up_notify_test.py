"""daymind --warn N with --notify and --notify=fallback: "coming up" as one notification
after today's, sent to the tests' own notification server on a private session bus, which
records every Notify call; with --catch-up sent again the same day only for something new,
and once between two starts at once. daymind runs as a desktop session starts it: no
terminal (setsid), no display named."""

import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

from daymind_notify_test import FRIDAY, WEEKDAY, notification
from notification_bus import NotificationBus
from program_test import DriveMixin, end_session, faketime_library, program, records

NEEDS = ("faketime", "dbus-run-session", "python3-dbus", "dex")
COMING_UP = "daymind: coming up"


class ComingUpNotifyTest(DriveMixin, unittest.TestCase):
    def bus(self):
        bus = NotificationBus()
        self.addCleanup(bus.close)
        return bus

    @staticmethod
    def start(drive, bus, args, when=FRIDAY):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, XDG_STATE_HOME=drive.file("state"))
        return drive.run("daymind", args, when=when, env=env, timeout=60)

    def run_daymind(self, drive, bus, args, when=FRIDAY, weekday=WEEKDAY):
        result = self.start(drive, bus, args, when)
        self.assertEqual((result.code, result.out, result.err), (0, weekday, b""), result)

    def test_one_notification_a_line_a_reminder_after_todays(self):
        data = records(("in three days", 3, 12), ("today", 3, 9), ("Caf\x82 & <tea>", 3, 10),
                       ("too late", 3, 13), ("also tomorrow", 3, 10))
        for option in ("--notify", "--notify=fallback"):
            with self.subTest(option):
                bus = self.bus()
                self.run_daymind(self.drive(data), bus, [option, "--warn", "3"])
                self.assertEqual(bus.calls(), [
                    notification("today"),
                    notification("tomorrow, saturday-3/10/2029: Café &amp; &lt;tea&gt;\n"
                                 "tomorrow, saturday-3/10/2029: also tomorrow\n"
                                 "in 3 days, monday-3/12/2029: in three days", COMING_UP)])

    def test_nothing_coming_up_sends_nothing_more(self):
        bus = self.bus()
        self.run_daymind(self.drive(records(("today", 3, 9), ("later", 3, 16))), bus,
                         ["--warn=6", "--notify"])
        self.assertEqual(bus.calls(), [notification("today")])

    def test_with_catch_up_again_only_for_something_new(self):
        drive = self.drive(records(("bins", 3, 10)))
        bus = self.bus()
        args = ["--catch-up", "--notify", "--warn", "2"]
        bins = "tomorrow, saturday-3/10/2029: bins"
        self.run_daymind(drive, bus, args)
        self.run_daymind(drive, bus, args)
        self.assertEqual(bus.calls(), [notification(bins, COMING_UP)])
        with open(drive.file("data.dat"), "ab") as f:
            f.write(records(("party", 3, 11)))
        self.run_daymind(drive, bus, args)
        # The next day: bins in full on its day, then what is coming.
        self.run_daymind(drive, bus, args, when="2029-03-10 12:00:00",
                         weekday=b"saturday-3/10/2029\r\n")
        self.assertEqual(bus.calls()[1:], [
            notification(bins + "\nin 2 days, sunday-3/11/2029: party", COMING_UP),
            notification("bins"),
            notification("tomorrow, sunday-3/11/2029: party", COMING_UP)])

    def test_two_starts_at_once_send_it_once(self):
        for option in ("--notify", "--notify=fallback"):
            with self.subTest(option):
                drive = self.drive(records(("bins", 3, 10)))
                bus = self.bus()
                results = []
                starts = [threading.Thread(target=lambda: results.append(
                    self.start(drive, bus, ["--catch-up", option, "--warn=1"])))
                          for _ in range(2)]
                for thread in starts:
                    thread.start()
                for thread in starts:
                    thread.join()
                self.assertEqual([(r.code, r.out, r.err) for r in results],
                                 [(0, WEEKDAY, b"")] * 2, results)
                self.assertEqual(bus.calls(),
                                 [notification("tomorrow, saturday-3/10/2029: bins", COMING_UP)])

    def test_warn_7_added_to_the_autostart_entry_as_the_manual_says(self):
        # daymind-setup --desktop writes the entry; --warn 7 goes at the end of its Exec line.
        # The session runs it (dex) with no display: its reminders are notifications.
        home = tempfile.mkdtemp(prefix="home-")
        self.addCleanup(shutil.rmtree, home, True)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_STATE_HOME=os.path.join(home, "state"),
                   XDG_CONFIG_DIRS=os.path.join(home, "no-system-config"))
        drive = os.path.join(home, "drive-c")
        setup = subprocess.run([program("daymind-setup"), "--desktop", drive], env=env,
                               capture_output=True, stdin=subprocess.DEVNULL, timeout=20)
        self.assertEqual(setup.returncode, 0, setup)
        entry = os.path.join(env["XDG_CONFIG_HOME"], "autostart", "daymind.desktop")
        with open(entry) as f:
            text = f.read()
        exec_line = "Exec=%s --watch --notify=fallback\n" % program("daymind")
        self.assertIn(exec_line, text)
        with open(entry, "w") as f:
            f.write(text.replace(exec_line, exec_line[:-1] + " --warn 7\n"))
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(records(("dentist", 3, 9), ("party", 3, 16)))
        bus = self.bus()
        env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, LD_PRELOAD=faketime_library(),
                   FAKETIME="@" + FRIDAY)
        # The watcher the entry starts outlives dex; it ends with the test.
        session = subprocess.Popen(["dex", "-a", "-e", "Openbox"], env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(end_session, session.pid)
        self.assertEqual(session.wait(timeout=30), 0)
        deadline = time.monotonic() + 30
        while len(bus.calls()) < 2 and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(bus.calls(), [
            notification("dentist"),
            notification("in 7 days, friday-3/16/2029: party", COMING_UP)])


if __name__ == "__main__":
    unittest.main()
