"""daymind on a desktop: the reminder screen in a full-screen window on a real X server (Xvfb
with the openbox window manager), keys sent with xdotool, the screen read back with
ImageMagick's import and compared pixel for pixel with the picture the driver's fonts make.
daymind itself runs in tmux, as from a terminal on that desktop."""

import ctypes
import os
import secrets
import shutil
import subprocess
import tempfile
import time
import unittest

from program_test import fixed_date, program, records, start_in_session
from tmux_screen import TmuxScreen, fullwidth, launcher

NEEDS = ("tmux", "pgrep", "faketime", "Xvfb", "xauth", "openbox", "xdotool", "import")
HAS_WINDOW = os.environ.get("DAYMIND_WINDOW") == "ON"
# How long a wait for the server, the window manager, a window or a picture may take: long,
# since a loaded machine (several test runs at once) slows all of them down.
WAIT = 30.0
NO_WINDOW = ("this build has no desktop window (SDL2's headers were not found at configure "
             "time, or DAYMIND_WINDOW=OFF)")
FRIDAY = "2029-03-09 12:00:00"

# The screen the test's X server has, and where the 640 x 480 picture lands on it: the
# largest whole scale that fits (2), centred.
SCREEN_W, SCREEN_H = 1400, 1050
SCALE, LEFT, TOP = 2, 60, 45
BLACK, BLUE, YELLOW, GREY = b"\0\0\0", b"\0\0\xaa", b"\xff\xff\x55", b"\xaa\xaa\xaa"


def driver_fonts():
    """The 8 x 8 and 8 x 16 fonts from EGAVGA.BGI: after a 20-byte header, 8 bytes a mode
    and the 16-byte palette."""
    with open(program("EGAVGA.BGI"), "rb") as f:
        data = f.read()
    start = 20 + 8 * data[18] + 16
    return data[start:start + 2048], data[start + 2048:start + 2048 + 4096]


def expected_picture(message, echo=b""):
    """The reminder screen as 480 rows of 640 RGB pixels: blue, the message in the 8 x 8 font
    at twice its size in yellow from (0, 100), the echo in the 8 x 16 font in grey on blue
    from the top left."""
    font8, font16 = driver_fonts()
    rows = [[BLUE] * 640 for _ in range(480)]
    for i, ch in enumerate(message):
        for y in range(16):
            bits = font8[ch * 8 + y // 2]
            for x in range(16):
                if bits & (0x80 >> (x // 2)):
                    rows[100 + y][i * 16 + x] = YELLOW
    for i, ch in enumerate(echo):
        for y in range(16):
            bits = font16[ch * 16 + y]
            for x in range(8):
                rows[y][i * 8 + x] = GREY if bits & (0x80 >> x) else BLUE
    return rows


def expected_screen(picture, width=SCREEN_W, height=SCREEN_H, scale=SCALE, left=LEFT, top=TOP):
    """The whole screen as raw RGB: the picture scaled and placed, black around it."""
    lines = []
    blank = BLACK * width
    for y in range(height):
        py = (y - top) // scale
        if y < top or py >= 480:
            lines.append(blank)
            continue
        scaled = b"".join(pixel * scale for pixel in picture[py])
        lines.append(BLACK * left + scaled + BLACK * (width - left - len(scaled) // 3))
    return b"".join(lines)


def differences(got, want, width=SCREEN_W):
    """A few of the pixels where two raw RGB screens differ, as text."""
    found = []
    for i in range(0, min(len(got), len(want)), 3):
        if got[i:i + 3] != want[i:i + 3]:
            y, x = divmod(i // 3, width)
            found.append(f"({x},{y}) {got[i:i + 3].hex()} not {want[i:i + 3].hex()}")
            if len(found) == 5:
                break
    return ", ".join(found) or f"{len(got)} bytes, not {len(want)}"


# é gets a key of its own (F13's): xdotool would otherwise bind a spare key to it for a
# moment, and a window that reads the key after the binding is gone sees no key at all.
SPARE_KEYCODE, XK_EACUTE = 191, 0xE9


def bind_key(env, keycode, keysym):
    """Binds the keysym to the keycode on the X server, as xmodmap would."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    saved = os.environ.get("XAUTHORITY")
    os.environ["XAUTHORITY"] = env["XAUTHORITY"]  # Xlib reads it from this process
    try:
        display = x11.XOpenDisplay(env["DISPLAY"].encode())
    finally:
        if saved is None:
            del os.environ["XAUTHORITY"]
        else:
            os.environ["XAUTHORITY"] = saved
    if not display:
        raise AssertionError("cannot reach the X server")
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XChangeKeyboardMapping(display, keycode, 1, (ctypes.c_ulong * 1)(keysym), 1)
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XSync(display, 0)
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay(display)


class Desktop:
    """A private X server with a window manager, reachable only with its cookie."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="desktop-")
        self.auth = os.path.join(self.dir, "Xauthority")
        self.server = self.wm = None
        try:
            self._start()
        except BaseException:
            self.close()  # no server or window manager outlives a failed start
            raise

    def _start(self):
        cookie = secrets.token_hex(16)
        # The server takes every cookie in its file; the clients look one up by display.
        self._xauth("add", ":0", ".", cookie)
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-auth", self.auth, "-nolisten", "tcp",
             "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.display = ":" + number
        self._xauth("add", self.display, ".", cookie)
        self.env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=self.auth)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait(lambda: self.windows("--class", "openbox"), "openbox never started")
        bind_key(self.env, SPARE_KEYCODE, XK_EACUTE)

    def _xauth(self, *args):
        subprocess.run(["xauth", "-q", "-f", self.auth, *args], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        for process in (self.wm, self.server):
            if process is not None:
                process.terminate()
                process.wait(timeout=10)
        shutil.rmtree(self.dir, ignore_errors=True)

    @staticmethod
    def wait(predicate, what, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(what)
            time.sleep(0.05)

    def xdotool(self, *args, quiet=False):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if done.stderr and not quiet:
            print("xdotool", *args, ":", done.stderr)
        return done

    def windows(self, *match):
        # Quiet: a window that goes while the search looks at it is an X error to xdotool.
        return self.xdotool("search", *match, quiet=True).stdout.split()

    def daymind_window(self):
        """The daymind window, once it is shown and has the keyboard focus."""
        window = self.wait(lambda: self.windows("--onlyvisible", "--name", "^daymind$"),
                           "no daymind window")[0]
        self.wait(lambda: self.xdotool("getactivewindow").stdout.strip() == window,
                  "the daymind window never got the focus")
        return window

    def screen(self):
        """The whole screen as raw RGB bytes."""
        return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                              env=self.env, check=True, capture_output=True).stdout

    def wait_screen(self, want, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            got = self.screen()
            if got == want:
                return
            if time.monotonic() > deadline:
                seen = os.path.join(os.environ.get("TMPDIR", "."), f"window-seen-{os.getpid()}.png")
                self.save_png(seen)
                raise AssertionError(f"the screen never showed the picture (seen: {seen}): "
                                     + differences(got, want))
            time.sleep(0.1)

    def save_png(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.addClassCleanup(cls.desktop.close)

    def start(self, data, display=True, extra=None, driver=True):
        """daymind in tmux at a fixed Friday, on a drive with data.dat and EGAVGA.BGI, with
        the desktop named to it (or not)."""
        drive = tempfile.mkdtemp(prefix="drive-")
        self.addCleanup(shutil.rmtree, drive, True)
        if driver:
            shutil.copy(program("EGAVGA.BGI"), drive)
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(data)
        env = {"DISPLAY": self.desktop.display, "XAUTHORITY": self.desktop.auth} if display else {}
        env.update(extra or {}, TERM="xterm-256color", **fixed_date(FRIDAY))
        start = launcher(drive, [program("daymind")], env, before=["unset DISPLAY WAYLAND_DISPLAY"])
        # After the terminal goes, the next test starts only once this window has gone too.
        self.addCleanup(self.desktop.wait, lambda: not self.desktop.windows("--name", "^daymind$"),
                        "a daymind window outlived its terminal")
        screen = TmuxScreen(start, drive=drive)
        self.addCleanup(screen.close)
        return screen

    def wait_picture(self, message, echo=b""):
        """Waits until the screen shows the reminder screen with the message and the echo."""
        self.desktop.wait_screen(expected_screen(expected_picture(message, echo)))

    def assert_ended(self, screen, code):
        """daymind ended with the code, the terminal's settings as before, the window gone."""
        self.assertEqual(screen.exit_code(), code)
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)
        self.assertEqual(self.desktop.windows("--name", "^daymind$"), [])

    @unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
    def test_reminders_echo_and_enter_in_the_window(self):
        screen = self.start(records(("Call the dentist", 3, 9), ("not today", 3, 10),
                                    ("Water the plants", 3, 9)))
        self.desktop.daymind_window()
        self.wait_picture(b"Call the dentist")
        self.desktop.save_png(os.path.join(os.environ.get("TMPDIR", "."), "window.png"))
        # Typed in the window (é is 0x82 in code page 437), and in the terminal.
        self.desktop.xdotool("type", "--delay", "30", "Héllo")
        self.wait_picture(b"Call the dentist", b"H\x82llo")
        screen.type("!")
        self.wait_picture(b"Call the dentist", b"H\x82llo!")
        self.desktop.xdotool("key", "BackSpace", "BackSpace")
        self.wait_picture(b"Call the dentist", b"H\x82ll")
        self.desktop.xdotool("key", "Return")
        self.wait_picture(b"Water the plants")
        self.desktop.xdotool("key", "KP_Enter")
        # Graphics over: the window closes and the weekday line goes to the terminal.
        self.assert_ended(screen, 0)
        self.assertEqual(screen.lines()[0], "friday-3/9/2029")

    @unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
    def test_ctrl_c_in_the_window_and_closing_it_end_with_255(self):
        cases = (("Ctrl-C", ("key", "ctrl+c")),
                 ("the window manager's close", ("key", "alt+F4")),
                 # What Xlib would end with exit code 1 and the terminal left raw:
                 ("the window destroyed by another client", ("windowclose",)),
                 ("the connection to the X server cut", ("windowkill",)))
        for what, command in cases:
            with self.subTest(what):
                screen = self.start(records(("Wait for me", 3, 9)))
                window = self.desktop.daymind_window()
                self.wait_picture(b"Wait for me")
                if command[0] == "key":
                    self.desktop.xdotool(*command)
                else:
                    self.desktop.xdotool(command[0], window)
                self.assert_ended(screen, 255)
                self.assertNotIn("friday", "\n".join(screen.lines()))

    @unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
    def test_without_a_terminal_the_window_takes_the_keys(self):
        # Started from a desktop's menu: no terminal, standard input at its end. The window
        # takes the keys, and the weekday line goes to standard output.
        drive = tempfile.mkdtemp(prefix="drive-")
        self.addCleanup(shutil.rmtree, drive, True)
        shutil.copy(program("EGAVGA.BGI"), drive)
        with open(os.path.join(drive, "data.dat"), "wb") as f:
            f.write(records(("No terminal", 3, 9)))
        env = dict(self.desktop.env, **fixed_date(FRIDAY))
        run = start_in_session(self, [program("daymind")], cwd=drive, env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        self.desktop.daymind_window()
        self.wait_picture(b"No terminal")
        self.desktop.xdotool("type", "ok")
        self.wait_picture(b"No terminal", b"ok")
        self.desktop.xdotool("key", "Return")
        out, err = run.communicate(timeout=10)
        self.assertEqual((run.returncode, out, err), (0, b"friday-3/9/2029\r\n", b""))

    @unittest.skipUnless(HAS_WINDOW, NO_WINDOW)
    def test_graphics_error_on_a_desktop_shows_no_window(self):
        # Detection opens the window hidden; a driver file that then fails never shows it.
        screen = self.start(records(("due", 3, 9)), driver=False)
        seen = []
        while screen.running():
            seen += self.desktop.windows("--onlyvisible", "--name", "^daymind$")
        self.assertEqual(screen.exit_code(), 1)
        self.assertEqual(screen.lines()[0], "graphics error")
        self.assertEqual(seen, [])
        before, after = screen.terminal_modes()
        self.assertEqual(before, after)

    def test_terminal_view_without_a_real_desktop(self):
        cases = [("no DISPLAY", False, None),
                 ("SDL_VIDEODRIVER=offscreen", True, {"SDL_VIDEODRIVER": "offscreen"}),
                 ("SDL_VIDEODRIVER=dummy", True, {"SDL_VIDEODRIVER": "dummy"})]
        for what, display, extra in cases:
            with self.subTest(what):
                screen = self.start(records(("In the terminal", 3, 9)), display, extra)
                message = fullwidth("In the terminal")
                screen.wait_text(message)
                self.assertTrue(screen.cells()[6][0].bg == 44)  # the blue the terminal shows
                self.assertEqual(self.desktop.windows("--name", "^daymind$"), [])
                screen.keys("Enter")
                self.assertEqual(screen.exit_code(), 0)
                self.assertEqual(screen.lines()[0], "friday-3/9/2029")


if __name__ == "__main__":
    unittest.main()
