"""Runs one program test file (unittest) as one ctest test.

The test module names the tools it needs in NEEDS; when one is missing the whole file is
skipped (ctest's skip code), except in CI. Scratch files go to TMPDIR, inside the build
directory; tmux puts its sockets there too. Programs preloaded with libfaketime share one
state for the whole run (see share_faketime_state).
"""
import importlib
import os
import sys
import unittest

import needs
from program_test import faketime_library, share_faketime_state


def main(script):
    # The programs would open a desktop window where a desktop is named; the window tests
    # start an X server of their own and name it to the programs they run.
    for variable in ("DISPLAY", "WAYLAND_DISPLAY"):
        os.environ.pop(variable, None)
    scratch = os.environ.get("TMPDIR")
    if scratch:
        os.makedirs(scratch, exist_ok=True)
        # A socket path has room for about 100 bytes; a deeper build keeps tmux's default.
        if len(scratch) < 64:
            os.environ.setdefault("TMUX_TMPDIR", scratch)
    if faketime_library():
        share_faketime_state()
    name = os.path.splitext(os.path.basename(script))[0]
    sys.path.insert(0, os.path.dirname(os.path.abspath(script)))
    module = importlib.import_module(name)  # the test file, found beside itself on the path
    code = needs.verdict(getattr(module, "NEEDS", ()), name)
    if code is not None:
        return code
    run = unittest.main(module=module, argv=[script, "-v"], exit=False)
    return 0 if run.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
