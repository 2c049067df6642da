"""daymind --watch --notify as a desktop session runs it (no terminal, no display named), on
the tests' notification server under dbus-run-session: each new day's reminders as the date
moves (libfaketime's timestamp file) across midnight and across a gap of days, and each
reminder added to data.dat while it watches, however data.dat changes."""

import os
import time
import unittest

from notification_bus import NotificationBus
from program_test import DriveMixin, records, wait_until
from watching import Clock, Watcher, watcher_env

NEEDS = ("faketime", "dbus-run-session", "dbus-send", "python3-dbus")
ACTIONS = ["tomorrow", "Tomorrow", "done", "Done"]
STATE_FORMAT = b"daymind catch-up 1\n"


def sent(body, due=None):
    """A Notify call as daymind sends a reminder: critical, never expiring."""
    return {"app_name": "daymind", "replaces_id": 0, "app_icon": "daymind",
            "summary": "daymind" + (": due " + due if due else ""), "body": body,
            "actions": [], "hints": {"urgency": ["byte", 2]}, "expire_timeout": 0}


def offered(call):
    """A Notify call that offered Tomorrow and Done."""
    return dict(call, actions=ACTIONS)


class WatchNotifyTest(DriveMixin, unittest.TestCase):
    def setUp(self):
        self.bus = NotificationBus(*(("--actions",) if "actions" in self._testMethodName else ()))
        self.addCleanup(self.bus.close)

    def watch(self, drive, when, *args):
        self.clock = Clock(when)
        self.addCleanup(self.clock.close)
        env = watcher_env(drive, self.clock)
        env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.address
        watcher = Watcher(drive, ("--notify", *args), env)
        self.addCleanup(watcher.close)
        return watcher

    def wait_calls(self, count, timeout=10.0):
        if not wait_until(lambda: len(self.bus.calls()) >= count, timeout):
            raise AssertionError("%d notifications, %d wanted: %r"
                                 % (len(self.bus.calls()), count, self.bus.calls()))
        return self.bus.calls()

    def test_each_new_day_across_midnight_and_a_gap_of_days(self):
        drive = self.drive(records(*[("on the %d" % day, 3, day) for day in range(8, 15)]))
        # A login start on the 8th; the watcher starts on the 9th just before midnight.
        env = dict(watcher_env(drive), DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        login = drive.run("daymind", ["--catch-up", "--notify"], when="2029-03-08 12:00:00",
                          env=env)
        self.assertEqual(login.code, 0, login)
        self.assertEqual(self.bus.calls(), [sent("on the 8")])
        watcher = self.watch(drive, "2029-03-09 23:59:57")
        watcher.wait_out(b"friday-3/9/2029\r\n")
        # Past midnight: the 10th's reminder within a few seconds, and its weekday line.
        watcher.wait_out(b"saturday-3/10/2029\r\n")
        self.assertEqual(self.bus.calls(), [sent("on the 8"), sent("on the 9"),
                                            sent("on the 10")])
        # Three days on (a resume, the clock set): within a minute, the two missed as late
        # ones, oldest first, then the day's own.
        self.clock.set("2029-03-13 09:00:00")
        watcher.wait_out(b"tuesday-3/13/2029\r\n", timeout=60)
        self.assertEqual(self.bus.calls()[3:], [
            sent("on the 11", "sunday-3/11/2029"), sent("on the 12", "monday-3/12/2029"),
            sent("on the 13")])
        self.assertEqual(watcher.end(), 0)
        self.assertEqual(watcher.err(), b"")
        self.assertEqual(len(self.bus.calls()), 6)  # none twice

    def test_each_new_day_comes_with_what_is_coming_up(self):
        drive = self.drive(records(("on the 9", 3, 9), ("on the 10", 3, 10),
                                   ("on the 11", 3, 11)))
        watcher = self.watch(drive, "2029-03-09 23:59:58", "--warn", "1")
        watcher.wait_out(b"saturday-3/10/2029\r\n")
        coming_up = [dict(sent(body), summary="daymind: coming up") for body in (
            "tomorrow, saturday-3/10/2029: on the 10", "tomorrow, sunday-3/11/2029: on the 11")]
        self.assertEqual(self.wait_calls(4), [sent("on the 9"), coming_up[0], sent("on the 10"),
                                              coming_up[1]])
        self.assertEqual(watcher.end(), 0)

    def test_data_dat_added_to_replaced_removed_and_damaged(self):
        drive = self.drive(records(("first", 3, 9), ("tomorrow's", 3, 10)))
        watcher = self.watch(drive, "2029-03-09 12:00:00")
        self.assertEqual([c["body"] for c in self.wait_calls(1)], ["first"])

        def append(*entries):
            with open(drive.file("data.dat"), "ab") as f:
                f.write(records(*entries))

        def replace(data):  # as a sync or an import writes it: beside, then renamed over
            drive.put("data.new", data)
            os.rename(drive.file("data.new"), drive.file("data.dat"))

        # Appended (as daymedit add does): only the new one, within 10 seconds.
        append(("added", 3, 9), ("not today", 4, 1))
        self.assertEqual([c["body"] for c in self.wait_calls(2)], ["first", "added"])
        replace(drive.get("data.dat") + records(("renamed in", 3, 9)))
        self.assertEqual(self.wait_calls(3)[2], sent("renamed in"))
        # Removed: said once; back with one more, which alone is sent.
        whole = drive.get("data.dat")
        os.remove(drive.file("data.dat"))
        self.assertTrue(wait_until(lambda: watcher.err() != b"", 10))
        replace(whole + records(("back", 3, 9)))
        self.assertEqual(self.wait_calls(4)[3], sent("back"))
        self.assertEqual(watcher.err(),
                         b"daymind: data.dat: runtime error 002; waiting for it to change\r\n")
        # A month that is no number while someone edits it: said once for each version,
        # nothing sent; the version that mends it is read whole.
        for damaged in (whole + b"half\r\n3x\r\n", whole + b"half\r\n3\r\n9y\r\n"):
            before = watcher.err()
            replace(damaged)
            self.assertTrue(wait_until(lambda: watcher.err() != before, 10))
            self.assertEqual(watcher.err()[len(before):],
                             b"daymind: data.dat: runtime error 106; waiting for it to change\r\n")
        replace(whole + records(("half", 3, 9)))
        self.assertEqual(self.wait_calls(5)[4], sent("half"))
        self.assertEqual(watcher.end(), 0)
        self.assertEqual(len(self.bus.calls()), 5)
        self.assertEqual(watcher.err().count(b"\n"), 3)


    def state(self, drive):
        """The catch-up state's lines after the drive's path."""
        folder = drive.file("state/daymind")
        names = os.listdir(folder) if os.path.isdir(folder) else []
        names = [n for n in names if n.endswith(".state")]
        if not names:
            return []
        with open(os.path.join(folder, names[0]), "rb") as f:
            return f.read().split(b"\n")[1:-1]

    def test_with_actions_tomorrow_comes_the_next_day_across_a_restart(self):
        drive = self.drive(records(("put off", 3, 9), ("done", 3, 9), ("dismissed", 3, 9),
                                   ("expired", 3, 9), ("next day", 3, 10)))
        watcher = self.watch(drive, "2029-03-09 12:00:00")
        self.assertEqual(self.wait_calls(4), [offered(sent(m)) for m in
                                              ("put off", "done", "dismissed", "expired")])
        self.bus.close_notification(99, 2)  # not one of its own
        self.bus.act(1, "tomorrow")  # then closed, reason 2, as desktop shells do
        self.bus.act(2, "done")
        self.bus.close_notification(3, 2)
        self.bus.close_notification(4, 1)
        self.bus.act(1, "tomorrow")  # decided already
        self.assertTrue(wait_until(lambda: any(line.startswith(b"again ")
                                               for line in self.state(drive)), 10),
                        self.state(drive))
        time.sleep(1)  # what came after the first Tomorrow is heard too, and changes nothing
        again = [line for line in self.state(drive) if line.startswith(b"again ")]
        self.assertEqual(len(again), 1, self.state(drive))
        self.assertTrue(again[0].startswith(b"again 2029-03-10 2029-03-09 "), again)
        self.assertEqual(watcher.end(), 0)
        # A new watcher the next day: the one put off first, as a late one, then the day's.
        watcher = self.watch(drive, "2029-03-10 09:00:00")
        self.assertEqual(self.wait_calls(6)[4:], [offered(sent("put off", "friday-3/9/2029")),
                                                  offered(sent("next day"))])
        self.assertEqual(watcher.end(), 0)
        self.assertEqual([l for l in self.state(drive) if l.startswith(b"again ")], [])
        # A login start that day has nothing left to send.
        env = dict(watcher_env(drive), DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        login = drive.run("daymind", ["--catch-up", "--notify"], when="2029-03-10 18:00:00",
                          env=env)
        self.assertEqual((login.code, login.err), (0, b""), login)
        self.assertEqual(len(self.bus.calls()), 6)

    def test_with_actions_tomorrow_comes_at_a_catch_up_start_without_them(self):
        drive = self.drive(records(("put off", 3, 9)))
        watcher = self.watch(drive, "2029-03-09 12:00:00")
        self.wait_calls(1)
        self.bus.act(1, "tomorrow")
        self.assertTrue(wait_until(lambda: any(line.startswith(b"again ")
                                               for line in self.state(drive)), 10))
        self.assertEqual(watcher.end(), 0)
        # A plain start offers no actions, and shows the one put off once.
        env = dict(watcher_env(drive), DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        for when in ("2029-03-10 08:00:00", "2029-03-10 09:00:00"):
            login = drive.run("daymind", ["--catch-up", "--notify"], when=when, env=env)
            self.assertEqual((login.code, login.err), (0, b""), login)
        self.assertEqual(self.bus.calls()[1:], [sent("put off", "friday-3/9/2029")])


if __name__ == "__main__":
    unittest.main()
