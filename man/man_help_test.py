"""Each manual page holds to the program's --help, which is written from the program's table
of options: the same options in its SYNOPSIS and its OPTIONS (for a command of daymedit, its
SYNOPSIS line and its entry under COMMANDS), each with the values the help gives it; the
same commands; and a help that fits a terminal of 80 columns."""
import os
import re
import subprocess
import unittest

from program_test import program

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = ("daymind", "dayminst", "daymind-setup", "daymedit")
MACRO = re.compile(r"^\.(B|I|BI|IB|BR|RB|IR|RI)(?:\s+(.*))?$")


def roff_text(line):
    """What a line of the page shows: the text of a font macro or of a plain line, None for
    any other request."""
    m = MACRO.match(line)
    if m:
        words = [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', m.group(2) or "")]
        text = ("" if len(m.group(1)) == 2 else " ").join(words)
    elif line.startswith("."):
        return None
    else:
        text = line
    text = re.sub(r"\\f[BIRP]", "", text)
    return text.replace("\\-", "-").replace("\\(aq", "'").replace("\\e", "\\")


def page_sections(name):
    """The page's sections: each a list of its source lines."""
    sections, current = {}, None
    with open(os.path.join(HERE, name + ".1")) as f:
        for line in f.read().splitlines():
            if line.startswith(".SH "):
                current = sections.setdefault(line[4:].strip('"'), [])
            elif current is not None:
                current.append(line)
    return sections


def synopsis_lines(sections):
    """The SYNOPSIS as the lines it shows, split at .br."""
    lines, words = [], []
    for line in sections["SYNOPSIS"] + [".br"]:
        if line == ".br":
            lines.append(" ".join(words))
            words = []
        elif roff_text(line) is not None:
            words.append(roff_text(line))
    return lines


def tags(lines):
    """The tag of each entry (.TP) of a section, as it shows."""
    return [roff_text(lines[i + 1]) for i, line in enumerate(lines[:-1]) if line == ".TP"]


def names(text):
    return set(re.findall(r"--[a-z][a-z-]*", text))


def run_help(*words):
    result = subprocess.run([program(words[0]), *words[1:], "--help"], capture_output=True,
                            text=True)
    assert result.returncode == 0, result
    return result.stdout


def help_options(text):
    """The options of a --help, each as it shows there: "--ahead=N", "--notify[=fallback]"."""
    return re.findall(r"(?m)^  (--\S+)", text)


def help_commands(text):
    return re.findall(r"(?m)^  ([a-z]\S*)", text)


class ManualHelpTest(unittest.TestCase):
    def assertValuesShown(self, options, tag_of):
        """Each option's values as its help gives them are in its entry of the page."""
        for option in options:
            m = re.fullmatch(r"(--[a-z-]+)(?:\[?=([^]]+)\]?)?", option)
            name, value = m.groups()
            if value is None or name in ("--help", "--version"):
                continue
            tag = tag_of(name)
            if re.search("[A-Z]", value):  # a value of its own kind, named
                self.assertRegex(tag, re.escape(name) + "[= ]" + re.escape(value), option)
            else:
                for word in value.split("|"):
                    self.assertRegex(tag, r"\b%s\b" % re.escape(word), option)

    def test_each_program_has_the_options_of_its_help(self):
        for name in PROGRAMS:
            with self.subTest(program=name):
                options = help_options(run_help(name))
                given = {re.match(r"--[a-z-]+", o).group(0) for o in options}
                sections = page_sections(name)
                own = [line for line in synopsis_lines(sections)
                       if line.split()[0] == name and (
                           len(line.split()) == 1 or line.split()[1] not in
                           help_commands(run_help(name)))]
                self.assertEqual(set().union(*map(names, own)), given)
                entries = tags(sections["OPTIONS"])
                self.assertEqual(set().union(*map(names, entries)), given)
                self.assertValuesShown(options, lambda option: next(
                    tag for tag in entries if option in names(tag)))

    def test_each_command_of_daymedit_has_its_line_and_entry(self):
        sections = page_sections("daymedit")
        synopsis = {line.split()[1]: line for line in synopsis_lines(sections)
                    if len(line.split()) > 1 and re.fullmatch("[a-z]+", line.split()[1])}
        entries = {tag.split()[0]: tag for tag in tags(sections["COMMANDS"])}
        commands = help_commands(run_help("daymedit"))
        self.assertEqual(set(commands), set(synopsis))
        self.assertEqual(set(commands), set(entries))
        for command in commands:
            with self.subTest(command=command):
                options = help_options(run_help("daymedit", command))
                given = {re.match(r"--[a-z-]+", o).group(0) for o in options} - {"--help"}
                self.assertEqual(names(synopsis[command]), given)
                self.assertEqual(names(entries[command]), given)
                self.assertValuesShown(options, lambda option: entries[command])

    def test_every_help_fits_80_columns(self):
        words = [[name] for name in PROGRAMS] + [
            ["daymedit", command] for command in help_commands(run_help("daymedit"))]
        for each in words:
            with self.subTest(command=each):
                for line in run_help(*each).splitlines():
                    self.assertLessEqual(len(line), 80, line)


if __name__ == "__main__":
    unittest.main()
