"""daymedit import and export on real sample files (editor/testdata): a calendar with yearly,
weekly and one-off events, a card file, a second data.dat; each imported twice, the file
checked byte for byte; the export read back by an independent iCalendar reader."""
import json
import os
import resource
import shutil
import subprocess
import unittest

from program_test import REPORT, DriveMixin, program, records

NEEDS = ("libical", "icalendar")
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "testdata")
UTF8 = {"LC_ALL": "C.UTF-8"}
FAMILY = records(("Mum's birthday", 5, 17), ("Anniversary dinner at Caf\x82 M\x81ller", 6, 20),
                 ("Call grandpa, Sydney", 12, 31), ("Leo's leap-day birthday", 2, 29))
CONTACTS = records(("Ngozi Okafor's birthday", 8, 14), ("Jos\x82 Alvarez's birthday", 11, 3),
                   ("Jos\x82 Alvarez's anniversary (2012)", 9, 15),
                   ("Karin Berg's birthday (1990)", 2, 28), ("Karin Berg's anniversary (2015)", 5, 1),
                   ("Wilhelmina Constance Featherstonehaugh's birthday (1944)", 2, 29),
                   ("Google Contact's birthday (1985)", 4, 12))
ADDRESS_BOOK = records(("J\x81rgen M\x81ller's birthday (1961)", 7, 2),
                       ("Ren\x82e's anniversary (1990)", 6, 16),
                       ("Evo Lution's anniversary (2001)", 10, 20),
                       ("Kay Dee's anniversary (1999)", 12, 24),
                       ("Abe Apple's anniversary (2008)", 8, 8),
                       ("Both Ways's anniversary (2005)", 5, 5))
FAMILY_REPORT = ("4 added, 1 already there, 7 skipped (not yearly), "
                 "1 skipped (no code page 437 form), 1 skipped (too long)")

# Reads a calendar with Python's icalendar and prints its events as JSON.
READER = r"""
import datetime, json, sys, icalendar
from dateutil.rrule import rrulestr
calendar = icalendar.Calendar.from_ical(sys.stdin.buffer.read())
events = []
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    rule = event["RRULE"].to_ical().decode()
    midnight = datetime.datetime.combine(start, datetime.time())
    in_2001 = [d.date().isoformat() for d in rrulestr(rule, dtstart=midnight).between(
        datetime.datetime(2001, 1, 1), datetime.datetime(2001, 12, 31), inc=True)]
    events.append({"uid": str(event["UID"]), "summary": str(event["SUMMARY"]),
                   "start": start.isoformat(), "all_day": type(start).__name__ == "date",
                   "rule": rule, "stamp": event.decoded("DTSTAMP").isoformat(),
                   "in_2001": in_2001})
print(json.dumps({"version": str(calendar["VERSION"]), "events": events}))
"""


def read_calendar(text):
    done = subprocess.run(["/usr/bin/python3", "-c", READER], input=text, capture_output=True,
                          check=True)
    return json.loads(done.stdout)


class CalendarTest(DriveMixin, unittest.TestCase):
    def edit(self, drive, *args, **kwargs):
        return drive.run("daymedit", args, env=dict(os.environ, **UTF8), **kwargs)

    def sample(self, name):
        return os.path.join(DATA, name)

    def test_each_sample_imported_twice_adds_once(self):
        cases = [  # (sample, the records added to a file holding dentist, the first report)
            ("family.ics", FAMILY, FAMILY_REPORT),
            ("contacts.vcf", CONTACTS, "7 added, 0 already there, 1 skipped (no date)"),
            ("other.dat", records(("dentist", 3, 9), ("Stadtfest in M\x81nchen", 7, 14),
                                  ("Mum's birthday", 5, 17)), "3 added, 1 already there"),
        ]
        for name, added, report in cases:
            with self.subTest(sample=name):
                start = records(("dentist", 3, 9))
                drive = self.drive(start)
                path = self.sample(name)
                first = self.edit(drive, "import", path)
                self.assertRun(first, 0, f"{path}: {report}\n".encode())
                self.assertEqual(first.err, b"")
                self.assertEqual(drive.get("data.dat"), start + added)
                second = self.edit(drive, "import", path)
                self.assertRun(second, 0)
                self.assertRegex(second.out.decode(), r": 0 added, \d+ already there")
                self.assertEqual(drive.get("data.dat"), start + added)

    def test_all_samples_at_once_from_files_and_standard_input(self):
        drive = self.drive()  # no data.dat: import creates it
        with open(self.sample("contacts.vcf"), "rb") as cards:
            result = self.edit(drive, "import", self.sample("family.ics"), "-",
                               self.sample("other.dat"), stdin=cards)
        self.assertRun(result, 0)
        self.assertEqual(result.out.decode().splitlines()[1],
                         "standard input: 7 added, 0 already there, 1 skipped (no date)")
        self.assertTrue(result.out.decode().splitlines()[2].endswith(
            "other.dat: 3 added, 1 already there"), result)
        self.assertEqual(drive.get("data.dat"), FAMILY + CONTACTS + records(
            ("dentist", 3, 9), ("dentist", 3, 9), ("Stadtfest in M\x81nchen", 7, 14)))

    def test_dry_run_reports_the_same_and_changes_nothing(self):
        for data in (None, records(("dentist", 3, 9)) + b"\x1atail"):
            with self.subTest(data=data):
                drive = self.drive(data)
                before = drive.snapshot()
                result = self.edit(drive, "import", "--dry-run", self.sample("family.ics"))
                self.assertRun(result, 0, f"{self.sample('family.ics')}: {FAMILY_REPORT}\n".encode())
                self.assertEqual(drive.snapshot(), before)

    def test_yearly_takes_all_day_events_that_do_not_repeat(self):
        drive = self.drive(b"")
        result = self.edit(drive, "import", "--yearly", self.sample("family.ics"))
        self.assertRun(result, 0)
        self.assertIn(b"5 added, 1 already there, 6 skipped (not yearly)", result.out)
        self.assertEqual(drive.get("data.dat"), FAMILY + records(("Dentist", 3, 12)))

    def test_bad_files_are_refused_before_anything_changes(self):
        drive = self.drive(records(("dentist", 3, 9)))
        drive.put("bad.dat", b"x\r\nmarch\r\n1\r\n")
        before = drive.snapshot()
        for args, reason in ((["missing.ics"], "missing.ics: No such file or directory"),
                             ([drive.file("bad.dat")], "neither a calendar, nor a card"),
                             ([self.sample("family.ics"), "missing.ics"], "missing.ics"),
                             ([], "Usage: daymedit import"), (["--all", "x"], "unknown option")):
            with self.subTest(args=args):
                result = self.edit(drive, "import", *args)
                self.assertRun(result, 2, b"")
                self.assertIn(reason, result.err.decode())
                self.assertEqual(drive.snapshot(), before)

    def test_a_read_only_or_linked_data_dat_is_refused(self):
        for how, code in (("read-only", 5), ("link", 3)):
            with self.subTest(how=how):
                drive = self.drive(records(("dentist", 3, 9)))
                if how == "read-only":
                    os.chmod(drive.file("data.dat"), 0o444)
                else:
                    os.rename(drive.file("data.dat"), drive.file("real.dat"))
                    os.symlink("real.dat", drive.file("data.dat"))
                before = drive.snapshot()
                result = self.edit(drive, "import", self.sample("contacts.vcf"))
                self.assertRun(result, code, b"")
                self.assertRegex(result.err, rb"^Runtime error %03d at " % code)
                self.assertEqual(drive.snapshot(), before)

    def export(self, data, *args):
        drive = self.drive(data)
        result = self.edit(drive, "export", *args)
        self.assertEqual(result.code, 0, result)
        self.assertEqual(drive.get("data.dat"), data)
        return result

    def test_export_reads_back_event_by_event(self):
        kept = [("dentist", 3, 9), ("caf\x82, \xab; back\\slash", 2, 29), ("  spaced  ", 12, 31),
                ("dentist", 3, 9), ("\x01 smile \x7f", 1, 1)]
        data = records(*kept[:3]) + records(("no such day", 2, 30)) + records(*kept[3:]) + \
            records(("month 13", 13, 1)) + b"\x1atail"
        result = self.export(data)
        self.assertEqual(result.err.decode(), "daymedit export: left out, no such date: "
                         "4\t2/30\tno such day\t(impossible date)\n"
                         "daymedit export: left out, no such date: "
                         "7\t13/1\tmonth 13\t(impossible date)\n")
        self.assertEqual(self.export(data).out, result.out)  # the same every run
        calendar = read_calendar(result.out)
        self.assertEqual(calendar["version"], "2.0")
        events = calendar["events"]
        self.assertEqual(len(events), len(kept))
        self.assertEqual(len({e["uid"] for e in events}), len(kept))
        for event, (message, month, day) in zip(events, kept):
            with self.subTest(message=message):
                glyphs = bytes(message, "latin-1").decode("cp437")
                glyphs = glyphs.replace("\x01", "\u263a").replace("\x7f", "\u2302")
                self.assertEqual(event["summary"], glyphs)
                self.assertEqual(event["start"], f"2000-{month:02d}-{day:02d}")
                self.assertTrue(event["all_day"])
                self.assertEqual(event["rule"], "FREQ=YEARLY")
                self.assertEqual(event["stamp"], "2000-01-01T00:00:00+00:00")
        leap = [e for e in events if e["start"] == "2000-02-29"][0]
        self.assertEqual(leap["in_2001"], [])  # a calendar shows it in leap years only

    def test_leap_day_options_put_29_february_on_a_day_of_other_years(self):
        data = records(("leap", 2, 29), ("plain", 2, 28))
        for option, day_in_2001 in (("--leap-day=feb28", "2001-02-28"), ("--leap-day=mar1", "2001-03-01")):
            with self.subTest(option=option):
                events = read_calendar(self.export(data, option).out)["events"]
                self.assertEqual(events[0]["start"], "2000-02-29")
                self.assertEqual(events[0]["in_2001"], [day_in_2001])
                self.assertEqual(events[1]["rule"], "FREQ=YEARLY")
                self.assertEqual(events[1]["in_2001"], ["2001-02-28"])
        drive = self.drive(data)
        for bad in ("--leap-day=feb29", "--leap-day=", "--leap-day", "out.ics"):
            self.assertRun(self.edit(drive, "export", bad), 2, b"")

    def test_export_then_import_into_an_empty_drive_gives_the_same_file(self):
        source = self.drive()
        for message, month, day in (("dentist", "3", "9"), ("café, ½; x\\y", "2", "29"),
                                    ("  two blanks either end  ", "12", "31"), ("é" * 126, "7", "4"),
                                    ("░▒▓ ⌂ ß", "1", "1")):
            self.assertRun(self.edit(source, "add", message, month, day), 0)
        for args in ((), ("--leap-day=feb28",), ("--leap-day=mar1",)):
            with self.subTest(args=args):
                exported = self.export(source.get("data.dat"), *args).out
                target = self.drive()
                result = self.edit(target, "import", "-", stdin=exported)
                self.assertRun(result, 0, b"standard input: 5 added, 0 already there\n")
                self.assertEqual(target.get("data.dat"), source.get("data.dat"))

    def test_without_libical_import_and_export_say_so(self):
        drive = self.drive(records(("dentist", 3, 9)))
        os.makedirs(drive.file("lib"))
        drive.put("lib/libical.so.3", b"not a library")  # found first, and no library
        env = dict(os.environ, LD_LIBRARY_PATH=drive.file("lib"), **UTF8)
        before = drive.snapshot()
        for args in (["export"], ["import", self.sample("family.ics")]):
            with self.subTest(args=args):
                result = drive.run("daymedit", args, env=env)
                self.assertRun(result, 1, b"")
                self.assertIn(b"libical.so.3 (Debian package libical3) cannot be loaded", result.err)
                self.assertEqual(drive.snapshot(), before)
        # Cards and another data.dat need no calendar library.
        self.assertRun(drive.run("daymedit", ["import", self.sample("contacts.vcf")], env=env), 0)

    def test_export_of_a_file_that_ends_in_an_error_prints_nothing(self):
        drive = self.drive(records(("fine", 1, 1)) + b"bad\r\nmarch\r\n1\r\n")
        result = self.edit(drive, "export")
        self.assertRun(result, 106, b"")
        self.assertRegex(result.err, rb"^Runtime error 106 at ")




def event(summary, start="20020428", rule="RRULE:FREQ=YEARLY\r\n", more=""):
    return ("BEGIN:VEVENT\r\nUID:%d@example.com\r\nDTSTART;VALUE=DATE:%s\r\n%s%sSUMMARY:%s\r\n"
            "END:VEVENT\r\n" % (len(summary), start, rule, more, summary))


def calendar(*events, end=True):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + "".join(events) +
            ("END:VCALENDAR\r\n" if end else ""))


CARD = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nBDAY:--0412\r\nEND:VCARD\r\n"


def limited(kib):
    """Bounds the address space of the program and of the helper it starts."""
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (kib * 1024, kib * 1024))


# A sanitizer's run time reserves terabytes of address space and owns the allocator: a bound
# on memory means nothing there (make test runs these; make test-sanitize cannot).
UNBOUNDED = os.environ.get("DAYMIND_SANITIZE") == "ON"


class ImportTest(DriveMixin, unittest.TestCase):
    """What import takes of files as they are found: cut short, with NULs, written by
    address books, exported by daymedit, or not what they seem."""

    def edit(self, drive, *args, **kwargs):
        return drive.run("daymedit", args, env=dict(os.environ, **UTF8), **kwargs)

    def imported(self, content, data=b"", name="in.ics", code=0):
        """Imports the content from a file: the report without the file's name, data.dat."""
        drive = self.drive(data)
        drive.put(name, content if isinstance(content, bytes) else content.encode())
        result = self.edit(drive, "import", name)
        self.assertEqual(result.code, code, result)
        return result.out.decode().removeprefix(name + ": ").rstrip("\n"), drive.get("data.dat")

    def test_a_file_cut_short_gives_its_complete_entries_and_says_so(self):
        whole = event("first", "20010101")
        cut = event("x").removesuffix("END:VEVENT\r\n")
        first = records(("first", 1, 1))
        ann = records(("Ann's birthday", 4, 12))
        for content, report, data in (
                (calendar(cut, end=False), "0 added, 0 already there, 1 cut short", b""),
                (calendar(whole, cut, end=False), "1 added, 0 already there, 1 cut short", first),
                (calendar(whole, cut), "1 added, 0 already there, 1 cut short", first),
                (calendar(whole, end=False),
                 "1 added, 0 already there, the file ends before the end of its calendar", first),
                (CARD + "BEGIN:VCARD\r\nFN:Bo\r\nBDAY:--0101\r\n",
                 "1 added, 0 already there, 1 cut short", ann),
                # A card begun inside another: the first is cut short, the second whole.
                ("BEGIN:VCARD\r\nFN:Bo\r\n" + CARD, "1 added, 0 already there, 1 cut short", ann),
                (records(("a", 1, 1)) + b"b\r\n2\r\n", "1 added, 0 already there, 1 cut short",
                 records(("a", 1, 1)))):
            with self.subTest(content=content):
                self.assertEqual(self.imported(content), (report, data))

    def test_a_nul_is_a_control_byte_like_any_other(self):
        content = calendar(event("before", "20010101"), event("n\0ul", "20010102"),
                           event("after", "20010103", more="DESCRIPTION:a\0b\r\n"),
                           event("\x01 too", "20010104"), event("last", "20010105"))
        self.assertEqual(self.imported(content), (
            "3 added, 0 already there, 2 skipped (no code page 437 form)",
            records(("before", 1, 1), ("after", 1, 3), ("last", 1, 5))))

    def test_every_entry_is_counted(self):
        cards = (CARD + "begin:vcard \r\nFN:Trailing Blank\r\nBDAY:19800101\r\nend:vcard \r\n" +
                 "BEGIN:VCARD\r\nFN:No Date\r\nEND:VCARD\r\n" + CARD)
        self.assertEqual(self.imported(cards, name="in.vcf"), (
            "2 added, 1 already there, 1 skipped (no date)",
            records(("Ann's birthday", 4, 12), ("Trailing Blank's birthday (1980)", 1, 1))))

    def test_cards_as_address_books_write_them(self):
        self.assertEqual(self.imported(open(os.path.join(DATA, "addressbook.vcf"), "rb").read(),
                                       name="book.vcf"),
                         ("6 added, 0 already there", ADDRESS_BOOK))

    def test_a_single_event_is_a_calendar_and_other_text_is_refused(self):
        self.assertEqual(self.imported("\ufeff" + event("bare")),
                         ("1 added, 0 already there", records(("bare", 4, 28))))
        for content in ("hello world\n", "Dear Ann,\r\nhow are you?\r\nBob\r\n", "\x89PNG\r\n\x1a\n"):
            with self.subTest(content=content):
                drive = self.drive(records(("dentist", 3, 9)))
                drive.put("letter.txt", content.encode("latin-1"))
                before = drive.snapshot()
                result = self.edit(drive, "import", "letter.txt")
                self.assertRun(result, 2, b"")
                self.assertEqual(result.err, b"daymedit import: letter.txt: neither a calendar, "
                                             b"nor a card, nor a reminder file\n")
                self.assertEqual(drive.snapshot(), before)

    def test_a_merge_takes_only_what_add_takes(self):
        other = (records(("fine", 2, 29), ("month 13", 13, 1), ("month -3", -3, 5), ("day 0", 4, 0),
                         ("no 31 April", 4, 31), ("x" * 127, 1, 1), ("x" * 126, 1, 2),
                         ("nul\0byte", 1, 3), ("line\nfeed", 1, 4), ("fine", 2, 29)))
        self.assertEqual(self.imported(other, name="other.dat"), (
            "3 added, 0 already there, 1 skipped (too long), 4 skipped (no such date), "
            "2 skipped (control character)",
            records(("fine", 2, 29), ("x" * 126, 1, 2), ("fine", 2, 29))))

    def test_the_round_trip_keeps_every_copy(self):
        kept = records(("dentist", 3, 9), ("dentist", 3, 9), ("leap", 2, 29), ("dentist", 3, 9),
                       ("once", 1, 1))
        source = self.drive(kept)
        exported = self.edit(source, "export").out
        for data, report, after in (
                (None, "5 added, 0 already there", kept),
                (records(("dentist", 3, 9)), "4 added, 1 already there",
                 records(("dentist", 3, 9)) + records(("dentist", 3, 9), ("leap", 2, 29),
                                                      ("dentist", 3, 9), ("once", 1, 1))),
                (kept, "0 added, 5 already there", kept)):
            with self.subTest(data=data):
                target = self.drive(data)
                result = self.edit(target, "import", "-", stdin=exported)
                self.assertRun(result, 0, ("standard input: %s\n" % report).encode())
                self.assertEqual(target.get("data.dat"), after)
        # Events whose summary was changed elsewhere: their UIDs name copies of another
        # record, so the rule for other UIDs holds.
        changed = exported.replace(b"SUMMARY:dentist", b"SUMMARY:doctor")
        self.assertEqual(self.imported(changed), ("3 added, 2 already there", records(
            ("doctor", 3, 9), ("leap", 2, 29), ("once", 1, 1))))

    @unittest.skipIf(UNBOUNDED, "a sanitizer build runs under no bound on memory")
    def test_memory_grows_with_the_events_not_the_file(self):
        # 40 MB of weekly events, which give no reminder: a few MB of memory at most, where
        # a reader that holds the file or its parse needs many times 40 MB.
        drive = self.drive(b"")
        weekly = event("stand-up meeting", rule="RRULE:FREQ=WEEKLY\r\n",
                       more="DESCRIPTION:" + "agenda " * 20 + "\r\n")
        with open(drive.file("big.ics"), "w", newline="") as f:
            f.write(calendar(*[weekly] * (40_000_000 // len(weekly))))
        result = self.edit(drive, "import", "big.ics", preexec_fn=limited(120_000), timeout=120)
        self.assertRun(result, 0)
        self.assertRegex(result.out.decode(), r"^big.ics: 0 added, 0 already there, "
                                              r"\d+ skipped \(not yearly\)\n$")

    @unittest.skipIf(UNBOUNDED, "a sanitizer build runs under no bound on memory")
    def test_no_memory_is_run_time_error_203(self):
        drive = self.drive(records(("dentist", 3, 9)))
        before = drive.snapshot()
        result = self.edit(drive, "import", "/dev/zero", preexec_fn=limited(400_000), timeout=60)
        self.assertRun(result, 203, b"")
        self.assertRegex(result.err.decode(), "^" + REPORT % 203 + "\n$")
        self.assertEqual(drive.snapshot(), before)
        # A long summary runs the calendar helper, and at some length libical, out of memory.
        for megabytes in (40, 60, 80, 100):
            with self.subTest(megabytes=megabytes):
                with open(drive.file("long.ics"), "w", newline="") as f:
                    f.write(calendar(event("x" * (megabytes << 20))))
                result = self.edit(drive, "import", "long.ics", preexec_fn=limited(300_000),
                                   timeout=120)
                # Either the summary was read whole (and is too long), or no memory ended
                # the run: never a summary lost to a failed allocation.
                if result.code == 203:
                    self.assertRegex(result.err.decode(), "^" + REPORT % 203 + "\n$")
                else:
                    self.assertRun(result, 0, b"long.ics: 0 added, 0 already there, "
                                              b"1 skipped (too long)\n")
                self.assertEqual(drive.get("data.dat"), records(("dentist", 3, 9)))

    def test_cards_and_reminder_files_need_no_calendar_helper(self):
        drive = self.drive(records(("dentist", 3, 9)))
        alone = drive.file("bin")
        os.makedirs(alone)
        shutil.copy(program("daymedit"), alone)  # no libexec beside it
        env = dict(os.environ, **UTF8)
        for sample, report in (("contacts.vcf", "7 added, 0 already there, 1 skipped (no date)"),
                               ("other.dat", "3 added, 1 already there")):
            with self.subTest(sample=sample):
                result = subprocess.run([os.path.join(alone, "daymedit"), "import",
                                         os.path.join(DATA, sample)], cwd=drive.path, env=env,
                                        capture_output=True, stdin=subprocess.DEVNULL)
                self.assertEqual(result.returncode, 0, result)
                self.assertTrue(result.stdout.decode().endswith(": %s\n" % report), result)
        before = drive.snapshot()
        result = subprocess.run([os.path.join(alone, "daymedit"), "import",
                                 os.path.join(DATA, "family.ics")], cwd=drive.path, env=env,
                                capture_output=True, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 1, result)
        self.assertIn(b"family.ics: an iCalendar file, and its reader ", result.stderr)
        self.assertIn(b"cannot run: No such file or directory", result.stderr)
        self.assertEqual(drive.snapshot(), before)


if __name__ == "__main__":
    unittest.main()
