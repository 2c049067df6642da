"""daymedit sync against Radicale started here on 127.0.0.1 with a scratch storage and
password authentication: setup, the password, the transport's rules, failures, a sync cut
short, conflicts and daymind-setup --remove; python3-caldav plays a phone on the same
calendar, and a proxy stands between the sync and the server where the server must change,
fail or go away in the middle of a sync."""
import http.server
import os
import re
import signal
import socket
import ssl
import stat
import subprocess
import tempfile
import threading
import unittest

import dav_servers
from dav_proxy import Proxy
from program_test import DriveMixin, program, records, start_in_session
from sync_case import (SyncCase, drive_state_path, export_uid, ics, records_of, state_file,
                       vcard)

NEEDS = ("sync", "libical", "radicale", "caldav", "strace", "openssl")


class CertificateTest(SyncCase, unittest.TestCase):
    """https to a server whose certificate its own authority signed."""
    server_class = dav_servers.TlsRadicale

    def test_the_certificate_is_checked_and_a_private_authority_taken(self):
        drive = self.drive(records(("a", 1, 2)))
        result = self.sync(drive, "--setup", self.calendar, "--user", self.server.user,
                           "--password-command", f"cat '{self.password_file}'")
        self.assertRun(result, 1, b"")
        self.assertRegex(result.err, rb"certificate|SSL")
        self.set_up(drive, "--ca", self.server.certificate)
        self.synced(drive, counts=(1, 0, 0, 0, 0))
        self.assertEqual([e[0] for e in self.events()], ["a"])


class RadicaleOnly(SyncCase, unittest.TestCase):
    """Authentication, failures, interruptions and conflicts, on Radicale."""
    server_class = dav_servers.Radicale

    def test_setup_checks_the_calendar_and_keeps_no_password(self):
        drive = self.drive()
        base = self.server.base + "/"
        result = self.sync(drive, "--setup", base, "--user", "anna", "--password-command",
                           f"cat '{self.password_file}'")
        self.assertRun(result, 2, b"")
        self.assertIn(f"{base} is no calendar; the calendars found:\n".encode(), result.err)
        self.assertIn(f"\n  {self.calendar}  (Family)\n".encode(), result.err)
        result = self.sync(drive, "--setup", self.calendar, "--user", "anna", "--password-command",
                           f"cat '{self.password_file}'", "--addressbook", self.calendar)
        self.assertRun(result, 2, b"")
        self.assertIn(b"is no address book", result.err)
        self.set_up(drive, "--addressbook", self.book, "--yearly", "--leap-day=mar1")
        config = state_file(self.home, ".sync")
        self.assertEqual(stat.S_IMODE(os.stat(config).st_mode), 0o600)
        with open(config, encoding="utf-8") as f:
            text = f.read()
        self.assertNotIn(self.server.password, text)
        self.assertIn(self.book, text)
        self.assertEqual(text.splitlines()[0], os.path.realpath(drive.path))

    def test_no_configuration_and_bad_usage_change_nothing(self):
        drive = self.drive(records(("a", 1, 2)))
        before = drive.snapshot()
        for args, code, reason in (([], 2, b"no sync is set up for this drive"),
                                   (["--bogus"], 2, b"unknown option '--bogus'"),
                                   (["--user", "x"], 2, b"--user goes with --setup URL")):
            result = self.sync(drive, *args)
            self.assertRun(result, code, b"")
            self.assertIn(reason, result.err)
        self.assertEqual(drive.snapshot(), before)
        self.assertFalse(os.path.exists(self.home + "/state"))

    def test_a_wrong_password_is_refused_and_never_shown(self):
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive)
        with open(self.password_file, "w") as f:
            f.write("wrong password\n")
        before = drive.snapshot()
        result = self.sync(drive)
        self.assertRun(result, 1, b"")
        self.assertIn(b"401", result.err)
        self.assertNotIn(b"wrong password", result.err)
        self.assertEqual(drive.snapshot(), before)
        result = self.sync(drive, "--setup", self.calendar, "--password-command", "exit 3")
        self.assertRun(result, 1, b"")
        self.assertIn(b"the password command failed (exit status 3)", result.err)

    def test_the_password_is_on_no_command_line(self):
        drive = self.drive(records(("a", 1, 2)))
        trace = os.path.join(self.home, "trace")
        command = ["strace", "-f", "-qq", "-s", "4096", "-e", "trace=execve", "-o", trace,
                   program("daymedit"), "sync"]
        self.set_up(drive)
        done = subprocess.run(command, cwd=drive.path, env=self.env, capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, done)
        with open(trace, encoding="utf-8", errors="replace") as f:
            execs = f.read()
        self.assertIn("daymedit-sync", execs)  # the trace saw the helper and the command
        self.assertIn("/bin/sh", execs)
        self.assertNotIn(self.server.password, execs)
        for root, _, files in os.walk(self.home):
            for name in files:
                if name not in ("password", "trace"):
                    with open(os.path.join(root, name), "rb") as f:
                        self.assertNotIn(self.server.password.encode(), f.read(), name)
        self.assertNotIn(self.server.password.encode(), done.stdout + done.stderr)

    def test_a_server_down_or_answering_garbage_changes_nothing_here(self):
        proxy = Proxy(self.server.port)
        self.addCleanup(proxy.stop)
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive, calendar=self.calendar.replace(self.server.base, proxy.base))
        before = drive.snapshot()
        for hook, reason in (("garbage", b"no XML"), ("drop", b""), ("huge", b"larger than 64 MiB")):
            proxy.hooks = {len(proxy.seen) + 1: hook}
            proxy.answer = (lambda method, body: (207, b" " * (65 << 20))) if hook == "huge" else None
            result = self.sync(drive)
            self.assertRun(result, 1, b"")
            self.assertIn(reason, result.err)
            self.assertEqual(drive.snapshot(), before)
        proxy.answer = None
        proxy.stop()
        result = self.sync(drive)
        self.assertRun(result, 1, b"")
        self.assertIn(b"connect", result.err)
        self.assertEqual(self.events(), [])

    def test_plain_http_goes_only_to_this_machine(self):
        drive = self.drive(records(("a", 1, 2)))
        for url in ("http://dav.example.org/cal/", "http://192.0.2.1:5232/anna/"):
            result = self.sync(drive, "--setup", url)
            self.assertRun(result, 2, b"")
            self.assertIn(b"plain http goes only to this machine", result.err)
        self.set_up(drive)
        config = state_file(self.home, ".sync")
        with open(config, encoding="utf-8") as f:
            text = f.read()
        with open(config, "w", encoding="utf-8") as f:
            f.write(text.replace("http://127.0.0.1:", "http://dav.example.org:"))
        result = self.sync(drive)
        self.assertRun(result, 2, b"")
        self.assertIn(b"plain http goes only to this machine", result.err)

    def test_the_empty_side_guard(self):
        here = records(("a", 1, 2), ("b", 3, 4))
        drive = self.drive(here)
        self.set_up(drive)
        self.synced(drive)
        drive.put("data.dat", b"")
        result = self.sync(drive)
        self.assertRun(result, 1, b"")
        self.assertIn(b"data.dat holds no reminder", result.err)
        self.assertEqual(len(self.events()), 2)
        self.synced(drive, "--force", counts=(0, 0, 0, 2, 0))
        self.assertEqual(self.events(), [])
        # And the other way: an emptied calendar does not empty data.dat.
        drive.put("data.dat", here)
        self.synced(drive, counts=(2, 0, 0, 0, 0))
        for event in self.server.phone("events", calendar=self.calendar):
            self.server.phone("delete", url=event["href"])
        result = self.sync(drive)
        self.assertRun(result, 1, b"")
        self.assertIn(b"the calendar holds no event", result.err)
        self.assertEqual(drive.get("data.dat"), here)
        self.synced(drive, "--force", counts=(0, 0, 2, 0, 0))
        self.assertEqual(drive.get("data.dat"), b"")

    def test_a_dry_run_changes_nothing_and_nothing_to_do_is_one_request(self):
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive)
        self.put("phone-b.ics", ics("phone-b", "b", "20010304"))
        before = drive.snapshot()
        result = self.synced(drive, "--dry-run", counts=(1, 1, 0, 0, 0))
        self.assertIn(b"would push: 1/2 a\nwould pull: 3/4 b\n", result.out)
        self.assertEqual(drive.snapshot(), before)
        self.assertEqual([e[0] for e in self.events()], ["b"])
        self.synced(drive, counts=(1, 1, 0, 0, 0))
        self.synced(drive)
        requests = self.server.requests()
        self.synced(drive, counts=(0, 0, 0, 0, 0))
        self.assertEqual(self.server.requests() - requests, 1)

    def test_a_conflict_is_planned_again(self):
        """The server changes between the sync's reading and its writing: a create meets
        an event at its place (412), a deletion an event changed since (412)."""
        proxy = Proxy(self.server.port)
        self.addCleanup(proxy.stop)
        drive = self.drive(records(("a", 1, 2), ("b", 3, 4)))
        self.set_up(drive, calendar=self.calendar.replace(self.server.base, proxy.base))
        self.synced(drive, counts=(2, 0, 0, 0, 0))
        b = next(e for e in self.server.phone("events", calendar=self.calendar) if e["summary"] == "b")
        self.assertRun(drive.run("daymedit", ["remove", "2"], env=self.env), 0)  # b
        self.assertRun(drive.run("daymedit", ["add", "c", "5", "6"]), 0)
        first = len(proxy.seen) + 1

        def meanwhile():  # before the first write: b edited, c made by another machine
            self.edit(b["uid"], "b2")
            other = self.drive(records(("c", 5, 6)))
            self.set_up(other)
            self.synced(other)

        proxy.hooks = {first + 1: meanwhile}
        self.synced(drive, counts=(0, 1, 0, 0, 0))
        self.assertEqual(drive.get("data.dat"), records(("a", 1, 2), ("c", 5, 6), ("b2", 3, 4)))
        self.assertEqual([e[0] for e in self.events()], ["a", "b2", "c"])
        self.synced(drive, counts=(0, 0, 0, 0, 0))

    def test_the_password_from_netrc_and_an_address_book_added_later(self):
        with open(os.path.join(self.home, ".netrc"), "w") as f:
            f.write(f'machine 127.0.0.1 login {self.server.user} password "{self.server.password}"\n')
        os.chmod(os.path.join(self.home, ".netrc"), 0o600)
        drive = self.drive(records(("Ana's birthday", 7, 4)))
        self.assertRun(self.sync(drive, "--setup", self.calendar), 0)
        self.synced(drive, counts=(1, 0, 0, 0, 0))
        # Set up again with a book: what the last sync saw stays, so nothing is doubled.
        self.put("bo.vcf", vcard("bo", "Bo", "--08-01"), self.book)
        self.assertRun(self.sync(drive, "--setup", self.calendar, "--addressbook", self.book), 0)
        self.synced(drive, counts=(0, 1, 0, 0, 0))
        self.assertEqual(drive.get("data.dat"),
                         records(("Ana's birthday", 7, 4), ("Bo's birthday", 8, 1)))
        self.assertEqual([e[0] for e in self.events()], ["Ana's birthday"])

    def test_daymind_setup_remove_takes_the_sync_files_away(self):
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive)
        self.synced(drive)
        other = self.drive(records(("b", 3, 4)))
        self.set_up(other)
        kept = sorted(os.listdir(self.home + "/config/daymind"))
        files = [drive_state_path(self.home, drive, ".sync", "config")] + [
            drive_state_path(self.home, drive, suffix) for suffix in (".sync-status", ".sync-status-lock")]
        for path in files:
            self.assertTrue(os.path.exists(path), path)
        removed = subprocess.run([program("daymind-setup"), "--remove", drive.path], env=self.env,
                                 capture_output=True, text=True, timeout=60)
        self.assertEqual(removed.returncode, 0, removed)
        self.assertIn(": the sync configuration of " + os.path.realpath(drive.path) + " removed",
                      removed.stdout)
        self.assertIn(": the sync status of ", removed.stdout)
        for path in files:
            self.assertFalse(os.path.exists(path), path)
        self.assertEqual(len(os.listdir(self.home + "/config/daymind")), len(kept) - 1)
        result = self.sync(drive)
        self.assertRun(result, 2, b"")
        self.assertIn(b"no sync is set up for this drive", result.err)
        self.synced(other, counts=(1, 1, 0, 0, 0))  # the other drive's sync is kept
        self.assertEqual([e[0] for e in self.events()], ["a", "b"])  # and the calendar

    def test_a_server_without_sync_collection_is_listed_whole(self):
        proxy = Proxy(self.server.port)
        self.addCleanup(proxy.stop)
        refused = (b'<?xml version="1.0"?><D:error xmlns:D="DAV:"><D:supported-report/>'
                   b"</D:error>")
        proxy.answer = lambda method, body: (403, refused) if b"sync-collection" in body else None
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive, calendar=self.calendar.replace(self.server.base, proxy.base))
        self.put("phone-b.ics", ics("phone-b", "b", "20010304"))
        self.synced(drive, counts=(1, 1, 0, 0, 0))
        self.delete("phone-b.ics")
        self.synced(drive, counts=(0, 0, 1, 0, 0))
        asked = len(proxy.seen)
        self.synced(drive, counts=(0, 0, 0, 0, 0))
        self.assertEqual(len(proxy.seen) - asked, 1)  # the listing alone, no report refused
        self.assertEqual(drive.get("data.dat"), records(("a", 1, 2)))

    def test_an_add_during_the_sync_is_kept_and_a_uid_elsewhere_is_one_item(self):
        proxy = Proxy(self.server.port)
        self.addCleanup(proxy.stop)
        drive = self.drive(records(("a", 1, 2), ("d", 7, 8)))
        self.set_up(drive, calendar=self.calendar.replace(self.server.base, proxy.base))
        self.put("phone-b.ics", ics("phone-b", "b", "20010304"))

        def meanwhile():  # before the first write: an add here, d's event made elsewhere
            self.assertRun(drive.run("daymedit", ["add", "c", "5", "6"]), 0)
            self.put("elsewhere.ics", ics(export_uid("d", 7, 8, 0), "d", "20000708"))

        proxy.hooks = {len(proxy.seen) + 3: meanwhile}  # the report, the multiget, a write
        self.synced(drive, counts=(1, 1, 0, 0, 0))
        self.assertEqual(drive.get("data.dat"),
                         records(("a", 1, 2), ("d", 7, 8), ("c", 5, 6), ("b", 3, 4)))
        self.synced(drive, counts=(1, 0, 0, 0, 0))  # c
        self.assertEqual([e[0] for e in self.events()], ["a", "b", "c", "d"])
        self.synced(drive, counts=(0, 0, 0, 0, 0))

    def test_a_dropped_connection_in_the_middle_converges(self):
        proxy = Proxy(self.server.port)
        self.addCleanup(proxy.stop)
        here = [(b"r%d" % i, b"2", b"%d" % (1 + i)) for i in range(6)]
        drive = self.drive(records(*[(m.decode(), int(mo), int(d)) for m, mo, d in here]))
        self.set_up(drive, calendar=self.calendar.replace(self.server.base, proxy.base))
        first = len(proxy.seen) + 1  # the report, two pushes, then no answer (nor to a retry)
        proxy.hooks = {n: "drop" for n in range(first + 3, first + 8)}
        result = self.sync(drive)
        self.assertRun(result, 1, b"")
        self.assertEqual(len(self.events()), 2)
        proxy.hooks = {}
        self.assertConverges(drive, here)

    def assertConverges(self, drive, here):
        """Synced again: the calendar holds each record once, and a third sync does nothing."""
        self.synced(drive)
        self.synced(drive, counts=(0, 0, 0, 0, 0))
        self.assertEqual(sorted(records_of(drive)), sorted(here))
        self.assertEqual(sorted(e[0].encode() for e in self.events()), sorted(r[0] for r in here))

    def test_a_sync_cut_short_converges(self):
        """strace cuts the sync short at one system call on one file: killed, or the disk full."""
        log, status = ".sync-status-log", ".sync-status.tmp"
        for point, path, inject in (
                ("killed after writes to the server", log, "write:signal=KILL:when=3"),
                ("killed as data.dat is written", "data.dat.new", "fsync:signal=KILL:when=1"),
                ("a full disk for data.dat", "data.dat.new", "write:error=ENOSPC:when=1"),
                ("killed as the status is written", status, "fsync:signal=KILL:when=1")):
            with self.subTest(point=point):
                self.calendar, self.book = self.server.make_collections(
                    "cut" + re.sub(r"[^a-z]", "", point)[:12])
                here = [(b"r%d" % i, b"%d" % (1 + i), b"%d" % (1 + i)) for i in range(6)]
                drive = self.drive(records(*[(m.decode(), int(mo), int(d)) for m, mo, d in here]))
                self.set_up(drive)
                self.put("phone-x.ics", ics("phone-x", "x", "20010909"))
                watched = (os.path.join(drive.path, path) if path.startswith("data.dat")
                           else drive_state_path(self.home, drive, path))
                cut = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-P", watched,
                                      "-e", "inject=" + inject, program("daymedit"), "sync"],
                                     cwd=drive.path, env=self.env, capture_output=True, timeout=120)
                self.assertNotEqual(cut.returncode, 0, cut)
                self.assertConverges(drive, here + [(b"x", b"9", b"9")])

    def test_ctrl_c_in_the_middle_converges(self):
        proxy = Proxy(self.server.port)
        self.addCleanup(proxy.stop)
        here = [(b"r%d" % i, b"1", b"%d" % (1 + i)) for i in range(5)]
        drive = self.drive(records(*[(m.decode(), int(mo), int(d)) for m, mo, d in here]))
        self.set_up(drive, calendar=self.calendar.replace(self.server.base, proxy.base))
        holder = {}
        proxy.hooks = {len(proxy.seen) + 3: lambda: os.killpg(holder["process"].pid, signal.SIGINT)}
        process = start_in_session(self, [program("daymedit"), "sync"], cwd=drive.path,
                                   env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        holder["process"] = process
        out, err = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 255, err)
        self.assertIn(b"interrupted", err)
        self.assertConverges(drive, here)


class RedirectTest(DriveMixin, unittest.TestCase):
    """A server on https that sends the sync elsewhere: on to https is followed, to plain
    http never, not even to this machine, and the plain listener hears nothing."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="redirect-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.root])
        self.certificate = os.path.join(self.root, "cert.pem")
        key = os.path.join(self.root, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", self.certificate], check=True, capture_output=True)
        self.plain_heard = []
        self.asked = []
        self.location = None
        test = self

        class Plain(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def handle(self):
                test.plain_heard.append(self.client_address)

        class Front(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_PROPFIND(self):
                self.rfile.read(int(self.headers.get("Content-Length") or 0))
                test.asked.append(self.path)
                status, headers = (301, [("Location", test.location)]) if len(test.asked) == 1 \
                    else (404, [])
                self.send_response(status)
                for name, value in headers + [("Content-Length", "0")]:
                    self.send_header(name, value)
                self.end_headers()

        self.plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Plain)
        self.front = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Front)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.certificate, key)
        self.front.socket = context.wrap_socket(self.front.socket, server_side=True)
        for server in (self.plain, self.front):
            threading.Thread(target=server.serve_forever, daemon=True).start()
            self.addCleanup(server.server_close)
            self.addCleanup(server.shutdown)
        home = os.path.join(self.root, "home")
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
                        XDG_STATE_HOME=home + "/state", LC_ALL="C.UTF-8")

    def setup_through(self, location):
        self.location = location
        self.asked.clear()
        drive = self.drive(records(("a", 1, 2)))
        url = "https://127.0.0.1:%d/anna/family/" % self.front.server_address[1]
        return drive.run("daymedit", ["sync", "--setup", url, "--ca", self.certificate],
                         env=self.env, timeout=120)

    def test_https_is_never_sent_on_to_plain_http(self):
        plain = "http://127.0.0.1:%d/anna/family/" % self.plain.server_address[1]
        result = self.setup_through(plain)
        self.assertRun(result, 1, b"")
        self.assertIn(b"https to plain http", result.err)
        self.assertEqual(self.asked, ["/anna/family/"])
        self.assertEqual(self.plain_heard, [])
        # Sent on to https on the same server, it asks there.
        result = self.setup_through(
            "https://127.0.0.1:%d/moved/family/" % self.front.server_address[1])
        self.assertNotEqual(result.code, 0, result)
        self.assertEqual(self.asked[:2], ["/anna/family/", "/moved/family/"])
        self.assertEqual(self.plain_heard, [])


class ConnectTest(DriveMixin, unittest.TestCase):
    """A server that never takes the connection: the sync gives up after its connect
    time-out instead of waiting for ever, and changes nothing."""

    def test_a_connection_never_taken_times_out(self):
        # A listener whose queue is full: the kernel drops further connection requests.
        listener = socket.socket()
        self.addCleanup(listener.close)
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        port = listener.getsockname()[1]
        for _ in range(3):
            waiting = socket.socket()
            self.addCleanup(waiting.close)
            waiting.setblocking(False)
            waiting.connect_ex(("127.0.0.1", port))
        home = tempfile.mkdtemp(prefix="home-")
        self.addCleanup(subprocess.run, ["rm", "-rf", home])
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
                   XDG_STATE_HOME=home + "/state", LC_ALL="C.UTF-8")
        drive = self.drive(records(("a", 1, 2)))
        before = drive.snapshot()
        result = drive.run("daymedit", ["sync", "--setup", "http://127.0.0.1:%d/anna/family/" % port],
                           env=env, timeout=60)
        self.assertRun(result, 1, b"")
        self.assertRegex(result.err, rb"[Tt]ime ?out|timed out")
        self.assertEqual(drive.snapshot(), before)
        self.assertFalse(os.path.exists(os.path.join(home, "config")), os.listdir(home))


if __name__ == "__main__":
    unittest.main()
