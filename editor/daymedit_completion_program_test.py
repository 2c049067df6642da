"""The bash completion of daymedit, as bash runs it: the commands, their options, the numbers
that remove takes from the list of the drive, the files that import reads."""
import os
import subprocess
import unittest

from program_test import DriveMixin, program, records

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "daymedit.bash")


class CompletionTest(DriveMixin, unittest.TestCase):
    def complete(self, drive, *words):
        """What bash offers for the last of the words (daymedit first)."""
        line = " ".join("'%s'" % w for w in (program("daymedit"), *words))
        script = ('source "$1"; COMP_WORDS=(%s); COMP_CWORD=%d; _daymedit; '
                  'printf "%%s\\n" "${COMPREPLY[@]}"' % (line, len(words)))
        done = subprocess.run(["bash", "--norc", "-c", script, "bash", SCRIPT], cwd=drive.path,
                              capture_output=True, text=True, check=True)
        return sorted(filter(None, done.stdout.splitlines()))

    def test_offers_what_each_command_takes(self):
        drive = self.drive(records(("a", 1, 1), ("b", 2, 2), ("c", 3, 3)))
        drive.put("family.ics", b"BEGIN:VCALENDAR\r\n")
        cases = [
            ([""], ["--help", "--version", "add", "export", "import", "list", "remove"]),
            (["re"], ["remove"]),
            (["remove", ""], ["1", "2", "3"]),
            (["remove", "--"], ["--dry-run", "--help"]),
            (["import", "fam"], ["family.ics"]),
            (["import", "--"], ["--dry-run", "--help", "--yearly"]),
            (["export", "--leap"], ["--leap-day=feb28", "--leap-day=mar1"]),
            (["list", "-"], ["--help"]),
            (["bogus", ""], []),
        ]
        for words, offered in cases:
            with self.subTest(words=words):
                self.assertEqual(self.complete(drive, *words), offered)


if __name__ == "__main__":
    unittest.main()
