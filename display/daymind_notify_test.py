"""daymind --notify and --notify=fallback: each due reminder as a desktop notification, sent
to the tests' own notification server on a private session bus, which records every Notify
call. daymind runs as a desktop session starts it: no terminal (setsid), no display named."""

import os
import threading
import unittest

from notification_bus import NotificationBus
from program_test import DriveMixin, faketime_library, program, records
from tmux_screen import TmuxScreen

NEEDS = ("faketime", "dbus-run-session", "python3-dbus", "tmux")
FRIDAY = "2029-03-09 12:00:00"
NO_BUS_LIBRARY = os.path.join(os.environ.get("DAYMIND_BUILD", "build"), "no_bus_library")
WEEKDAY = b"friday-3/9/2029\r\n"


def notification(body, summary="daymind"):
    """A Notify call's arguments as daymind sends them: critical, never expiring."""
    return {"app_name": "daymind", "replaces_id": 0, "app_icon": "daymind",
            "summary": summary, "body": body, "actions": [],
            "hints": {"urgency": ["byte", 2]}, "expire_timeout": 0}


def no_session_bus(drive):
    """An environment that reaches no session bus: no address, an empty runtime directory."""
    env = {k: v for k, v in os.environ.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
    env["XDG_RUNTIME_DIR"] = drive.file("no-runtime")
    return env


class NotifyTest(DriveMixin, unittest.TestCase):
    def bus(self, *flags):
        bus = NotificationBus(*flags)
        self.addCleanup(bus.close)
        return bus

    def run_daymind(self, drive, option, env):
        env = {k: v for k, v in env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        return drive.run("daymind", [option], when=FRIDAY, env=env)

    def on_bus(self, bus):
        return dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address)

    def assert_one_error_line(self, result, what):
        """Exit 1, nothing on standard output, one line on standard error saying what."""
        self.assertEqual((result.code, result.out), (1, b""), result)
        self.assertRegex(result.err, rb"\Adaymind: [^\n]*" + what + rb"[^\n]*\n\Z")

    def test_each_due_reminder_is_a_notification_in_file_order(self):
        # No driver file: notifications need none. The body is the message in UTF-8 with
        # markup escaped (0x82 is é in code page 437; ESC shows as its glyph, an arrow).
        data = records(("Caf\x82 & <b>tea</b>", 3, 9), ("not today", 3, 10),
                       ("\x1b[31mred", 3, 9), ("&amp;", 3, 9))
        for option in ("--notify", "--notify=fallback"):
            with self.subTest(option):
                bus = self.bus()
                drive = self.drive(data)
                result = self.run_daymind(drive, option, self.on_bus(bus))
                self.assertRun(result, 0, WEEKDAY)
                self.assertEqual(result.err, b"")
                self.assertEqual(bus.calls(), [
                    notification("Café &amp; &lt;b&gt;tea&lt;/b&gt;"),
                    notification("\u2190[31mred"),
                    notification("&amp;amp;")])

    def test_nothing_due_needs_no_bus(self):
        drive = self.drive(records(("not today", 3, 10)))
        self.assertRun(self.run_daymind(drive, "--notify", no_session_bus(drive)), 0, WEEKDAY)

    def test_a_notification_that_fails_ends_with_one_line_and_exit_1(self):
        due = records(("first", 3, 9), ("second", 3, 9))
        cases = (("no server on the bus", "--notify", ("--nameless",)),
                 ("the server refuses", "--notify", ("--fail",)),
                 ("fallback: no server on the bus", "--notify=fallback", ("--nameless",)),
                 ("fallback: the server refuses", "--notify=fallback", ("--fail",)))
        for what, option, flags in cases:
            with self.subTest(what):
                bus = self.bus(*flags)
                drive = self.drive(due)
                self.assert_one_error_line(self.run_daymind(drive, option, self.on_bus(bus)),
                                           b"not shown")
                # The first failure ends the run: the second reminder is never sent.
                self.assertLessEqual(len(bus.calls()), 1)

    def test_no_session_bus_or_no_library(self):
        drive = self.drive(records(("due", 3, 9)), drivers=("EGAVGA.BGI",))
        bus = self.bus()
        no_library = dict(self.on_bus(bus), LD_LIBRARY_PATH=NO_BUS_LIBRARY)
        with self.subTest("--notify, no bus"):
            self.assert_one_error_line(self.run_daymind(drive, "--notify",
                                                        no_session_bus(drive)), b"no session bus")
        with self.subTest("--notify, no library"):
            self.assert_one_error_line(self.run_daymind(drive, "--notify", no_library),
                                       b"no D-Bus library")
        # Where neither a screen nor a bus is there, the fallback ends as plain daymind does.
        for what, env in (("no bus", no_session_bus(drive)), ("no library", no_library)):
            with self.subTest("--notify=fallback, " + what):
                result = self.run_daymind(drive, "--notify=fallback", env)
                self.assertEqual((result.code, result.out, result.err),
                                 (1, b"graphics error\r\n", b""))
        self.assertEqual(bus.calls(), [])

    def test_fallback_with_a_terminal_shows_the_screen(self):
        bus = self.bus()
        drive = self.drive(records(("On screen", 3, 9)), drivers=("EGAVGA.BGI",))
        launcher = drive.file("start.sh")
        with open(launcher, "w") as f:
            f.write("#!/bin/sh\nunset DISPLAY WAYLAND_DISPLAY\n"
                    f"DBUS_SESSION_BUS_ADDRESS='{bus.address}' TERM=xterm-256color "
                    f"LD_PRELOAD={faketime_library()} FAKETIME='@{FRIDAY}' "
                    f"exec {program('daymind')} --notify=fallback\n")
        os.chmod(launcher, 0o755)
        screen = TmuxScreen(launcher, drive=drive.path)
        self.addCleanup(screen.close)
        screen.wait_text("".join(chr(ord(c) + 0xFEE0) if c != " " else "\u3000"
                                 for c in "On screen"))
        screen.keys("Enter")
        self.assertEqual(screen.exit_code(), 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")
        self.assertEqual(bus.calls(), [])

    def catch_up_env(self, bus, drive):
        """On the bus, with a catch-up state folder of the test's own."""
        return dict(self.on_bus(bus), XDG_STATE_HOME=drive.file("state"))

    def catch_up(self, drive, env, when):
        return drive.run("daymind", ["--catch-up", "--notify"], when=when, env=env)

    def test_catch_up_sends_the_late_ones_first_with_their_due_date(self):
        drive = self.drive(records(("today", 3, 9), ("on wednesday", 3, 7),
                                   ("on thursday", 3, 8)))
        bus = self.bus()
        env = self.catch_up_env(bus, drive)
        # The first start in the drive sends today's only (none on the Tuesday).
        self.assertRun(self.catch_up(drive, env, "2029-03-06 12:00:00"), 0)
        self.assertEqual(bus.calls(), [])
        self.assertRun(self.catch_up(drive, env, FRIDAY), 0, WEEKDAY)
        self.assertEqual(bus.calls(), [
            notification("on wednesday", "daymind: due wednesday-3/7/2029"),
            notification("on thursday", "daymind: due thursday-3/8/2029"),
            notification("today")])
        # What a completed start sent is not sent again.
        self.assertRun(self.catch_up(drive, env, FRIDAY), 0, WEEKDAY)
        self.assertEqual(len(bus.calls()), 3)

    def test_catch_up_state_is_not_written_when_a_notification_fails(self):
        drive = self.drive(records(("on thursday", 3, 8)))
        bus = self.bus()
        env = self.catch_up_env(bus, drive)
        self.assertRun(self.catch_up(drive, env, "2029-03-06 12:00:00"), 0)
        before = drive.snapshot()
        for flags in (("--nameless",), ("--fail",)):
            with self.subTest(flags):
                failing = self.bus(*flags)
                self.assert_one_error_line(
                    self.catch_up(drive, self.catch_up_env(failing, drive), FRIDAY),
                    b"not shown")
                self.assertEqual(drive.snapshot(), before)
        # The missed reminder is still sent by the next start that can send it.
        self.assertRun(self.catch_up(drive, env, FRIDAY), 0, WEEKDAY)
        self.assertEqual(bus.calls(),
                         [notification("on thursday", "daymind: due thursday-3/8/2029")])

    def test_two_notifying_starts_at_once_send_each_reminder_once(self):
        # As a login and a desktop autostart start them at the same moment: 25 reminders on
        # each of the three days missed and today, one of them twice (both copies are sent).
        days = [(3, 6, "tuesday"), (3, 7, "wednesday"), (3, 8, "thursday"), (3, 9, "friday")]
        entries = [("%s %d" % (name, i), month, day)
                   for month, day, name in days for i in range(25)]
        entries.append(("friday 0", 3, 9))
        data = records(*entries)
        expected = []
        for month, day, name in days:
            summary = "daymind" if day == 9 else "daymind: due %s-%d/%d/2029" % (name, month, day)
            expected += [notification(m, summary) for m, mo, d in entries if (mo, d) == (month, day)]
        for option in ("--notify", "--notify=fallback"):
            with self.subTest(option):
                drive = self.drive(data)
                bus = self.bus()
                env = {k: v for k, v in self.catch_up_env(bus, drive).items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                self.assertRun(drive.run("daymind", ["--catch-up", option],
                                         when="2029-03-05 12:00:00", env=env), 0)
                results = [None, None]

                def start(i):
                    results[i] = drive.run("daymind", ["--catch-up", option], when=FRIDAY,
                                           env=env, timeout=60)
                starts = [threading.Thread(target=start, args=(i,)) for i in range(2)]
                for thread in starts:
                    thread.start()
                for thread in starts:
                    thread.join()
                for result in results:
                    self.assertRun(result, 0, WEEKDAY)
                    self.assertEqual(result.err, b"")
                self.assertEqual(bus.calls(), expected)
                # Both completed: the next start has nothing to send.
                self.assertRun(drive.run("daymind", ["--catch-up", option], when=FRIDAY,
                                         env=env), 0, WEEKDAY)
                self.assertEqual(len(bus.calls()), len(expected))

    def test_usage_errors(self):
        drive = self.drive(records(("due", 3, 9)))
        for args in (["--notify", "--ahead", "3"], ["--ahead=3", "--notify=fallback"],
                     ["--notify=always"], ["--notify="], ["--notify", "--notify"]):
            with self.subTest(args):
                result = drive.run("daymind", args, when=FRIDAY, env=no_session_bus(drive))
                self.assertEqual((result.code, result.out), (2, b""), result)
                self.assertIn(b"Usage: daymind", result.err)


if __name__ == "__main__":
    unittest.main()
