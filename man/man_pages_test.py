"""The manual pages lint clean, carry the sections a manual page has, and name the project's
version."""
import os
import re
import subprocess
import unittest

NEEDS = ("mandoc",)
HERE = os.path.dirname(os.path.abspath(__file__))
VERSION = os.environ.get("DAYMIND_VERSION", "")
PAGES = {"daymind.1": 1, "daymedit.1": 1, "dayminst.1": 1, "daymind-setup.1": 1, "data.dat.5": 5}
SECTIONS = {1: ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS",
                "EXAMPLES", "SEE ALSO"],
            5: ["NAME", "DESCRIPTION", "FILES", "EXAMPLES", "SEE ALSO"]}


class ManualPagesTest(unittest.TestCase):
    def test_pages_lint_clean_with_their_sections(self):
        for name, section in PAGES.items():
            with self.subTest(page=name):
                path = os.path.join(HERE, name)
                lint = subprocess.run(["mandoc", "-T", "lint", "-W", "style", path],
                                      capture_output=True, text=True)
                self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, ""))
                with open(path) as f:
                    text = f.read()
                title = re.search(r'^\.TH (\S+) (\d) \S+ "daymind ([^"]+)"', text, re.M)
                self.assertIsNotNone(title, "no .TH line")
                self.assertEqual(title.group(1), name.rsplit(".", 1)[0].upper())
                self.assertEqual((int(title.group(2)), title.group(3)), (section, VERSION))
                found = re.findall(r"^\.SH (.+)$", text, re.M)
                self.assertEqual([s for s in found if s in SECTIONS[section]], SECTIONS[section])

    def test_rendered_page_reads_as_text(self):
        # What `man -l` shows: the NAME line and no stray request.
        rendered = subprocess.run(["mandoc", "-T", "utf8", "-O", "width=78",
                                   os.path.join(HERE, "data.dat.5")],
                                  capture_output=True, text=True, check=True).stdout
        plain = re.sub(r".\x08", "", rendered)
        self.assertIn("data.dat - the reminder file of daymind", plain)
        self.assertIn("64 65 6e 74 69 73 74 0d 0a 33 0d 0a 39 0d 0a", plain)
        self.assertNotRegex(plain, r"(?m)^\s*\.[A-Z]{2}\b")


if __name__ == "__main__":
    unittest.main()
