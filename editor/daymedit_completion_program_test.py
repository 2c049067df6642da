"""The bash completion of daymedit, as bash runs it: the commands and options that daymedit's
own --help lists (so a new command or option needs no change to the completion), the numbers
that remove takes from the list of the drive, the files that import reads."""
import os
import re
import subprocess
import unittest

from program_test import DriveMixin, program, records

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "daymedit.bash")
KNOWN = {"add", "list", "remove", "import", "export"}


def help_items(*words):
    """The commands and options a --help lists: the first word of each line that starts with
    two blanks."""
    out = subprocess.run([program("daymedit"), *words, "--help"], capture_output=True,
                         text=True, check=True).stdout
    return [m.group(1) for m in re.finditer(r"(?m)^  (\S+)", out)]


def offered_for(option):
    """What typing an option offers: each of its values, or its name to go on from."""
    m = re.fullmatch(r"(--[a-z-]+)(\[=([^]]+)\]|=(.+))?", option)
    name, optional, words = m.group(1), m.group(3), m.group(4) or m.group(3)
    if words is None:
        return [name]
    if re.search("[A-Z]", words):
        return [name + "="]
    return ([name] if optional else []) + [f"{name}={w}" for w in words.split("|")]


class CompletionTest(DriveMixin, unittest.TestCase):
    def complete(self, drive, *words):
        """What bash offers for the last of the words (daymedit first)."""
        line = " ".join("'%s'" % w for w in (program("daymedit"), *words))
        script = ('source "$1"; COMP_WORDS=(%s); COMP_CWORD=%d; _daymedit; '
                  'printf "%%s\\n" "${COMPREPLY[@]}"' % (line, len(words)))
        done = subprocess.run(["bash", "--norc", "-c", script, "bash", SCRIPT], cwd=drive.path,
                              capture_output=True, text=True, check=True)
        return sorted(filter(None, done.stdout.splitlines()))

    def test_offers_the_commands_and_options_daymedit_lists(self):
        drive = self.drive(records(("a", 1, 1)))
        top = help_items()
        commands = [item for item in top if not item.startswith("-")]
        self.assertLessEqual(KNOWN, set(commands))
        self.assertEqual(self.complete(drive, ""), sorted(top))
        self.assertIn("--version", top)
        for command in commands:
            with self.subTest(command=command):
                options = help_items(command)
                self.assertIn("--help", options)
                expected = sorted(w for option in options for w in offered_for(option))
                self.assertEqual(self.complete(drive, command, "-"), expected)

    def test_offers_what_each_command_takes(self):
        drive = self.drive(records(("a", 1, 1), ("b", 2, 2), ("c", 3, 3)))
        drive.put("family.ics", b"BEGIN:VCALENDAR\r\n")
        cases = [
            (["re"], ["remove"]),
            (["remove", ""], ["1", "2", "3"]),
            (["remove", "--"], ["--dry-run", "--help"]),
            (["remove", "--dry-run", "2"], ["2"]),
            (["import", "fam"], ["family.ics"]),
            (["import", "--"], ["--dry-run", "--help", "--yearly"]),
            (["export", "--leap"], ["--leap-day=feb28", "--leap-day=mar1"]),
            (["export", ""], []),
            (["add", ""], []),
            (["list", "-"], ["--help"]),
            (["bogus", ""], []),
        ]
        for words, offered in cases:
            with self.subTest(words=words):
                self.assertEqual(self.complete(drive, *words), offered)


if __name__ == "__main__":
    unittest.main()
