"""A value after = or as the next word, in every program and command that takes one: the same
bytes out either way, and an optional value only after =."""
import os
import unittest

from program_test import DriveMixin, records

NEEDS = ("libical", "faketime")  # daymedit export runs in the calendar helper
LEAP = records(("leap", 2, 29), ("dentist", 3, 9))
FORMS = [  # (program, one form, the other)
    ("daymind", ["--ahead=3"], ["--ahead", "3"]),
    ("daymind", ["--ahead", "366", "--leap-day=mar1"], ["--ahead=366", "--leap-day", "mar1"]),
    ("daymedit", ["export", "--leap-day=feb28"], ["export", "--leap-day", "feb28"]),
    ("daymedit", ["export", "--leap-day=mar1"], ["export", "--leap-day", "mar1"]),
]


class OptionFormsTest(DriveMixin, unittest.TestCase):
    def run_in(self, drive, name, args):
        return drive.run(name, args, when="2029-03-07 12:00:00",
                         env=dict(os.environ, LC_ALL="C.UTF-8"))

    def test_either_form_gives_the_same_output(self):
        for name, one, other in FORMS:
            with self.subTest(program=name, args=one):
                drive = self.drive(LEAP)
                first, second = self.run_in(drive, name, one), self.run_in(drive, name, other)
                self.assertRun(first, 0)
                self.assertNotEqual(first.out, b"")
                self.assertEqual((second.code, second.out, second.err), (0, first.out, first.err))

    def test_the_rule_of_each_value_is_kept(self):
        drive = self.drive(LEAP)
        plain = self.run_in(drive, "daymedit", ["export"])
        for rule in ("feb28", "mar1"):
            with self.subTest(rule=rule):
                ruled = self.run_in(drive, "daymedit", ["export", "--leap-day", rule])
                self.assertRun(ruled, 0)
                self.assertNotEqual(ruled.out, plain.out)
        result = self.run_in(drive, "daymind", ["--notify", "fallback"])
        self.assertRun(result, 2, b"")
        self.assertTrue(result.err.startswith(b"daymind: unknown argument 'fallback'\n"), result)


if __name__ == "__main__":
    unittest.main()
