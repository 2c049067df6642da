"""daymedit sync's main paths against both servers started here on 127.0.0.1 with a scratch
storage, Radicale (with password authentication) and Xandikos; python3-caldav plays a phone
on the same calendar. Each case checks both sides: data.dat byte for byte, and the events as
the phone reads them."""
import re
import unittest

import dav_servers
from program_test import records
from sync_case import SyncCase, ics, records_of, state_file, vcard

NEEDS = ("sync", "libical", "radicale", "xandikos", "caldav")
UID = re.compile(r"^[0-9a-f]{16}-(\d+)-(\d+)-(\d+)@daymedit$")


class MainPaths(SyncCase):
    """What every calendar server must give the same."""

    def test_first_sync_from_each_side(self):
        here = records(("Mum's birthday", 5, 17), ("Leo's leap-day birthday", 2, 29),
                       ("Caf\x82", 12, 31), ("Caf\x82", 12, 31))
        drive = self.drive(here)
        self.set_up(drive)
        self.synced(drive, counts=(4, 0, 0, 0, 0))
        self.assertEqual(drive.get("data.dat"), here)
        self.assertEqual(self.events(), [
            ("Café", "2000-12-31", "FREQ=YEARLY"), ("Café", "2000-12-31", "FREQ=YEARLY"),
            ("Leo's leap-day birthday", "2000-02-29", "FREQ=YEARLY"),
            ("Mum's birthday", "2000-05-17", "FREQ=YEARLY")])
        uids = sorted(e["uid"] for e in self.server.phone("events", calendar=self.calendar))
        self.assertEqual(sorted(UID.match(u).group(3) for u in uids), ["0", "0", "0", "1"])
        self.synced(drive, counts=(0, 0, 0, 0, 0))

        # From the other side: a drive without data.dat takes the calendar's events.
        other = self.drive()
        self.set_up(other)
        self.synced(other, counts=(0, 4, 0, 0, 0))
        self.assertEqual(sorted(records_of(other)), sorted(records_of(drive)))

    def test_a_second_machine_from_a_copy_duplicates_nothing(self):
        here = records(("dentist", 3, 9), ("dentist", 3, 9), ("Ana", 7, 4))
        first = self.drive(here)
        self.set_up(first)
        self.synced(first, counts=(3, 0, 0, 0, 0))
        second = self.drive(here)
        self.set_up(second)
        self.synced(second, counts=(0, 0, 0, 0, 0))
        self.assertEqual(len(self.events()), 3)
        self.assertEqual(second.get("data.dat"), here)
        # What one machine adds and removes reaches the other.
        self.assertRun(first.run("daymedit", ["add", "Bo", "8", "1"]), 0)
        self.assertRun(first.run("daymedit", ["remove", "1"], env=self.env), 0)
        self.synced(first, counts=(1, 0, 0, 1, 0))
        self.synced(second, counts=(0, 1, 1, 0, 0))
        self.assertEqual(sorted(records_of(second)), sorted(records_of(first)))
        self.assertEqual(len(self.events()), 3)

    def test_additions_and_deletions_on_each_side(self):
        drive = self.drive(records(("a", 1, 2), ("b", 3, 4)))
        self.set_up(drive)
        self.synced(drive, counts=(2, 0, 0, 0, 0))
        self.put("phone-c.ics", ics("phone-c", "c", "20010506"))
        a = next(e for e in self.server.phone("events", calendar=self.calendar) if e["summary"] == "a")
        self.server.phone("delete", url=a["href"])
        self.assertRun(drive.run("daymedit", ["add", "d", "7", "8"]), 0)
        self.assertRun(drive.run("daymedit", ["remove", "2"], env=self.env), 0)  # b
        self.synced(drive, counts=(1, 1, 1, 1, 0))
        self.assertEqual(drive.get("data.dat"), records(("d", 7, 8), ("c", 5, 6)))
        self.assertEqual([e[0] for e in self.events()], ["c", "d"])
        self.synced(drive, counts=(0, 0, 0, 0, 0))

    def test_an_edit_by_another_client_takes_the_old_records_place(self):
        drive = self.drive(records(("Mum", 5, 17), ("Dad", 6, 1)))
        self.set_up(drive)
        self.synced(drive)
        uid = next(e["uid"] for e in self.server.phone("events", calendar=self.calendar)
                   if e["summary"] == "Mum")
        self.edit(uid, "Mum's birthday")
        self.synced(drive, counts=(0, 1, 1, 0, 0))
        self.assertEqual(drive.get("data.dat"), records(("Dad", 6, 1), ("Mum's birthday", 5, 17)))
        self.assertEqual([e[0] for e in self.events()], ["Dad", "Mum's birthday"])

    def test_removed_here_while_changed_there_comes_back(self):
        drive = self.drive(records(("Mum", 5, 17), ("Dad", 6, 1)))
        self.set_up(drive)
        self.synced(drive)
        uid = next(e["uid"] for e in self.server.phone("events", calendar=self.calendar)
                   if e["summary"] == "Mum")
        self.edit(uid, "Mum's 70th")
        self.assertRun(drive.run("daymedit", ["remove", "1"], env=self.env), 0)
        result = self.synced(drive, counts=(0, 1, 0, 0, 0))
        self.assertIn(b"brought back (removed here, changed on the server): 5/17 Mum's 70th\n",
                      result.out)
        self.assertEqual(drive.get("data.dat"), records(("Dad", 6, 1), ("Mum's 70th", 5, 17)))
        self.assertEqual([e[0] for e in self.events()], ["Dad", "Mum's 70th"])

    def test_a_refused_token_lists_the_calendar_whole(self):
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive)
        self.synced(drive)
        status = state_file(self.home, ".sync-status")
        with open(status, encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"^token\t.*$", "token\thttp://example.org/ns/sync/no-such-token", text,
                      flags=re.M)
        with open(status, "w", encoding="utf-8") as f:
            f.write(text)
        self.put("phone-b.ics", ics("phone-b", "b", "20010304"))
        self.synced(drive, counts=(0, 1, 0, 0, 0))
        self.assertEqual(drive.get("data.dat"), records(("a", 1, 2), ("b", 3, 4)))
        self.synced(drive, counts=(0, 0, 0, 0, 0))

    def test_a_weekly_event_is_left_alone(self):
        drive = self.drive(records(("a", 1, 2)))
        self.set_up(drive)
        weekly = ics("weekly", "Team meeting", "20260105T090000Z", "RRULE:FREQ=WEEKLY")
        self.put("weekly.ics", weekly)
        before = [e["data"] for e in self.server.phone("events", calendar=self.calendar)]
        result = self.synced(drive, counts=(1, 0, 0, 0, 1))
        self.assertIn(b"skipped: Team meeting (weekly.ics): not yearly\n", result.out)
        self.synced(drive, "--force", counts=(0, 0, 0, 0, 0))
        self.assertRun(drive.run("daymedit", ["remove", "1"], env=self.env), 0)
        self.synced(drive, "--force", counts=(0, 0, 0, 1, 0))
        self.assertEqual(drive.get("data.dat"), b"")
        after = [e["data"] for e in self.server.phone("events", calendar=self.calendar)]
        self.assertEqual(after, before)

    def test_an_address_books_cards_come_and_go(self):
        drive = self.drive(records(("a", 1, 2)))
        self.put("ana.vcf", vcard("ana", "Ana", "1990-07-04"), self.book)
        self.put("bo.vcf", vcard("bo", "Bo", "--08-01"), self.book)
        self.set_up(drive, "--addressbook", self.book)
        self.synced(drive, counts=(1, 2, 0, 0, 0))
        ana, bo = ("Ana's birthday (1990)", 7, 4), ("Bo's birthday", 8, 1)
        self.assertEqual(drive.get("data.dat"), records(("a", 1, 2), ana, bo))
        self.assertEqual([e[0] for e in self.events()], ["a"])  # never pushed
        # Removed here: it stays removed while its card stays as it is.
        self.assertRun(drive.run("daymedit", ["remove", "3"], env=self.env), 0)
        self.synced(drive, counts=(0, 0, 0, 0, 0))
        self.assertEqual(drive.get("data.dat"), records(("a", 1, 2), ana))
        # A changed card brings its new date; a removed one takes its own away.
        self.put("bo.vcf", vcard("bo", "Bo", "--08-02"), self.book)
        self.delete("ana.vcf", self.book)
        self.synced(drive, counts=(0, 1, 1, 0, 0))
        self.assertEqual(drive.get("data.dat"), records(("a", 1, 2), ("Bo's birthday", 8, 2)))
        self.assertEqual([e[0] for e in self.events()], ["a"])


class RadicaleMainPaths(MainPaths, unittest.TestCase):
    server_class = dav_servers.Radicale


class XandikosMainPaths(MainPaths, unittest.TestCase):
    server_class = dav_servers.Xandikos
