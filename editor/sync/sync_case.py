"""What the sync tests share: one server for each test class, a new calendar, address book
and home for each test, the sync run as a person runs it, and what the phone sees."""
import os
import re
import subprocess
import tempfile

from program_test import DriveMixin

SUMMARY = re.compile(rb"^pushed (\d+), pulled (\d+), removed here (\d+), removed there (\d+), "
                     rb"skipped (\d+)$", re.M)


def ics(uid, summary, start="19800704", rule="RRULE:FREQ=YEARLY", extra=""):
    """A phone's event: all-day from start, yearly unless told otherwise."""
    when = f"DTSTART;VALUE=DATE:{start}" if len(start) == 8 else f"DTSTART:{start}"
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//phone//EN", "BEGIN:VEVENT", f"UID:{uid}",
             "DTSTAMP:20260101T000000Z", when, rule, f"SUMMARY:{summary}", extra, "END:VEVENT",
             "END:VCALENDAR"]
    return "\r\n".join(line for line in lines if line) + "\r\n"


def vcard(uid, name, birthday):
    return (f"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:{uid}\r\nFN:{name}\r\nN:;{name};;;\r\n"
            f"BDAY:{birthday}\r\nEND:VCARD\r\n")


class SyncCase(DriveMixin):
    """One server for the class; a new calendar, address book and home for each test."""
    server_class = None

    @classmethod
    def setUpClass(cls):
        cls.server = cls.server_class()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.home])
        self.password_file = os.path.join(self.home, "password")
        with open(self.password_file, "w") as f:
            f.write(self.server.password + "\nsecond line, not the password\n")
        name = re.sub(r"[^a-z]", "", self.id().split(".")[-1].lower())[5:30]
        self.calendar, self.book = self.server.make_collections(name)
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=self.home + "/config",
                        XDG_STATE_HOME=self.home + "/state", LC_ALL="C.UTF-8")

    def sync(self, drive, *args, env=None, **kwargs):
        return drive.run("daymedit", ["sync", *args], env=env or self.env, timeout=120, **kwargs)

    def set_up(self, drive, *extra, calendar=None):
        result = self.sync(drive, "--setup", calendar or self.calendar, "--user", self.server.user,
                           "--password-command", f"cat '{self.password_file}'", *extra)
        self.assertRun(result, 0)
        return result

    def synced(self, drive, *args, counts=None):
        """A sync that ends well; its summary's numbers."""
        result = self.sync(drive, *args)
        self.assertRun(result, 0)
        found = SUMMARY.search(result.out)
        self.assertIsNotNone(found, result)
        numbers = tuple(int(n) for n in found.groups())
        if counts is not None:
            self.assertEqual(numbers, counts, result)
        return result

    def events(self):
        """(summary, start, rule) of each event on the server, as the phone reads them."""
        return sorted((e["summary"], e["start"], e["rrule"])
                      for e in self.server.phone("events", calendar=self.calendar))

    def put(self, name, text, collection=None):
        answer = self.server.phone("put", url=(collection or self.calendar) + name, text=text)
        self.assertIn(answer["status"], (201, 204))

    def delete(self, name, collection=None):
        self.server.phone("delete", url=(collection or self.calendar) + name)

    def edit(self, uid, summary):
        self.server.phone("edit", calendar=self.calendar, uid=uid, summary=summary)


def export_uid(message, month, day, copy):
    """The UID daymedit's export (and a push) gives copy `copy` of a record."""
    h = 14695981039346656037
    for byte in f"{month}/{day}/{copy}/{message}".encode("latin-1"):
        h = ((h ^ byte) * 1099511628211) % (1 << 64)
    return "%016x-%d-%d-%d@daymedit" % (h, month, day, copy)


def records_of(drive):
    data = drive.get("data.dat") or b""
    lines = data.split(b"\r\n")
    return [tuple(lines[i:i + 3]) for i in range(0, len(lines) - 1, 3)]


def drive_state_path(home, drive, suffix, folder="state"):
    """Where the drive's state (or config) file with that suffix is: named by the FNV-1a
    hash of the drive's resolved path."""
    h = 14695981039346656037
    for byte in os.path.realpath(drive.path).encode():
        h = ((h ^ byte) * 1099511628211) % (1 << 64)
    return os.path.join(home, folder, "daymind", "%016x%s" % (h, suffix))


def state_file(home, suffix):
    """The drive's one file with that suffix under the test's state or config directory."""
    for root, _, files in os.walk(home):
        for name in files:
            if name.endswith(suffix):
                return os.path.join(root, name)
    raise AssertionError(f"no {suffix} file under {home}")


