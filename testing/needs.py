"""The tools the tests need, each found by name.

Run as `needs.py NAME`: exit 0 when the tool is there, else a line naming it and ctest's skip
code 77; in CI (CI=true), where every tool is installed, a missing one fails instead.
"""
import os
import shutil
import subprocess
import sys

from notification_bus import has_python_dbus
from program_test import faketime_library

SKIP = 77

# What each need is, and how it is found.
_FIND = {
    "tmux": lambda: shutil.which("tmux"),
    "pgrep": lambda: shutil.which("pgrep"),
    "strace": lambda: shutil.which("strace"),
    "faketime": faketime_library,
    "mandoc": lambda: shutil.which("mandoc"),
    "dpkg-deb": lambda: shutil.which("dpkg-deb"),
    "Xvfb": lambda: shutil.which("Xvfb"),  # the X server the window tests start
    # The window test's desktop: its cookie, window manager, keys and screen capture.
    "xauth": lambda: shutil.which("xauth"),
    "openbox": lambda: shutil.which("openbox"),
    "xdotool": lambda: shutil.which("xdotool"),
    "import": lambda: shutil.which("import"),  # ImageMagick
    # The Wayland window's test: compositors, screenshots, keys.
    "weston": lambda: shutil.which("weston"),
    "sway": lambda: shutil.which("sway"),
    "grim": lambda: shutil.which("grim"),
    "wtype": lambda: shutil.which("wtype"),
    "swaymsg": lambda: shutil.which("swaymsg"),  # sway's control: the window tree, kill
    "setpriv": lambda: shutil.which("setpriv"),  # sway refuses root: run as nobody
    # The login shells the login line is written for.
    "zsh": lambda: shutil.which("zsh"),
    "fish": lambda: shutil.which("fish"),
    # The desktop login: autostart entries run as a session runs them, a private session bus.
    "dex": lambda: shutil.which("dex"),
    "dbus-run-session": lambda: shutil.which("dbus-run-session"),
    "dbus-send": lambda: shutil.which("dbus-send"),  # the tests' server told to act
    # The tests' notification server: Debian's dbus and gi modules in the system's Python.
    "python3-dbus": has_python_dbus,
    # The package checked as Debian checks it; its menu entries and metainfo validated.
    "lintian": lambda: shutil.which("lintian"),
    "desktop-file-validate": lambda: shutil.which("desktop-file-validate"),
    "appstreamcli": lambda: shutil.which("appstreamcli"),
    # The icon's PNG sizes, drawn at build time (the install test expects them in CI).
    "rsvg-convert": lambda: shutil.which("rsvg-convert"),
    # daymind-setup's desktop entries launched as GLib launches them.
    "gio": lambda: shutil.which("gio"),
    # make bench: hyperfine, the peers, and the reader's cases (built with libbenchmark-dev).
    "hyperfine": lambda: shutil.which("hyperfine"),
    "time": lambda: os.access("/usr/bin/time", os.X_OK),  # GNU time: peak memory
    "calendar": lambda: shutil.which("calendar"),
    # Debian's cal and ncal (package ncal): daymind --calendar is drawn as they draw months.
    "ncal": lambda: shutil.which("cal") and shutil.which("ncal"),
    "remind": lambda: shutil.which("remind"),
    "calcurse": lambda: shutil.which("calcurse"),  # the peer of daymedit import's bench row
    "benchmark": lambda: os.path.exists(
        os.path.join(os.environ.get("DAYMIND_BUILD", "build"), "bench", "reader_bench")),
    # daymedit import and export: the helper built with libical (libical-dev), and an
    # independent reader of their calendars (Debian's python3-icalendar, for /usr/bin/python3).
    "libical": lambda: os.path.exists(os.path.join(
        os.environ.get("DAYMIND_BUILD", "build"), "libexec", "daymind", "daymedit-calendar")),
    "icalendar": lambda: subprocess.run(["/usr/bin/python3", "-c", "import icalendar"],
                                        capture_output=True).returncode == 0,
    # daymedit sync: its helper (built with the headers of libcurl4-openssl-dev, libxml2-dev
    # and libical-dev); the servers it is tested against and the phone (python3-caldav), each
    # in the system's Python; vdirsyncer, its peer in make bench.
    "sync": lambda: os.path.exists(os.path.join(
        os.environ.get("DAYMIND_BUILD", "build"), "libexec", "daymind", "daymedit-sync")),
    "radicale": lambda: has_system_module("radicale"),
    "xandikos": lambda: has_system_module("xandikos"),
    "caldav": lambda: has_system_module("caldav"),
    "vdirsyncer": lambda: shutil.which("vdirsyncer"),
    "openssl": lambda: shutil.which("openssl"),  # the certificate of the https test server
}


def has_system_module(name):
    return subprocess.run(["/usr/bin/python3", "-c", f"import {name}"],
                          capture_output=True).returncode == 0


def missing(needs):
    """The needs from the list that this machine lacks."""
    return [name for name in needs if not _FIND[name]()]


def verdict(needs, what):
    """None when nothing is missing, else the exit code to end with (after saying why)."""
    absent = missing(needs)
    if not absent:
        return None
    names = " and ".join(absent) + (" (not installed)")
    if os.environ.get("CI") == "true":
        print(f"{what}: missing {names}; CI installs every tool, so this fails")
        return 1
    print(f"{what} skipped: missing {names}")
    return SKIP


def main(argv):
    code = verdict(argv[1:], "the tests that use " + " and ".join(argv[1:]))
    if code is None:
        print("found: " + ", ".join(argv[1:]))
    return 0 if code is None else code


if __name__ == "__main__":
    sys.exit(main(sys.argv))
