"""The shipped programs load only what they use: with the static C++ run time (the default
build) libc alone, and never the PNG library, terminfo or a window library, which the
programs reach only through tests or load when they need them (terminfo on a terminal)."""
import os
import shutil
import subprocess
import unittest

from program_test import program

NEEDS = ()
PROGRAMS = ("daymind", "daymedit", "dayminst")
STATIC = os.environ.get("DAYMIND_STATIC_RUNTIME") == "ON"
# What a build without the static run time may load besides libc.
RUN_TIME = {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"}
# A sanitizer build's programs load the sanitizers' run times too.
if os.environ.get("DAYMIND_SANITIZE") == "ON":
    RUN_TIME |= {"libasan.so.8", "libubsan.so.1"}


def needed(path):
    """The shared libraries an ELF file names (DT_NEEDED), from binutils' readelf."""
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True)
    names = {line.split("[", 1)[1].split("]", 1)[0]
             for line in out.stdout.splitlines() if "(NEEDED)" in line}
    # The loader itself, mapped for every dynamic program, may be named too.
    return {n for n in names if not n.startswith("ld-linux")}


class ProgramLibrariesTest(unittest.TestCase):
    def test_programs_need_only_the_c_library(self):
        self.assertTrue(shutil.which("readelf"), "readelf (binutils, installed with g++)")
        for name in PROGRAMS:
            with self.subTest(name):
                libraries = needed(program(name))
                self.assertIn("libc.so.6", libraries)
                if STATIC:
                    self.assertEqual(libraries, {"libc.so.6"})
                else:
                    # A sanitizer build also loads the sanitizers' run times.
                    others = {n for n in libraries if not n.startswith(("libasan", "libubsan"))}
                    self.assertLessEqual(others, RUN_TIME)


if __name__ == "__main__":
    unittest.main()
