"""daymind-setup's login line, desktop entries, --remove and --run, with HOME inside the build
directory: the files it writes byte for byte, and the line as bash, zsh and fish run it,
interactive or not, with a controlling terminal or without, from a terminal or a pipe."""
import os
import pwd
import select
import shlex
import shutil
import subprocess
import tempfile
import time
import unittest

import other_user
from program_test import Result, end_session, faketime_library, program, records, \
    run_in_session
from tmux_screen import TmuxScreen

NEEDS = ("tmux",)
SOURCE = os.environ.get("DAYMIND_SOURCE", ".")
DRIVERS = ("EGAVGA.BGI", "CGA.BGI", "HERC.BGI", "PC3270.BGI")
SHELLS = ("bash", "zsh", "fish")
MARK = "  # daymind reminders"
# The line the first version wrote to ~/.profile.
OLD_LINE = ("if [ -t 0 ] && [ -t 1 ] && [ -d '/old/drive' ] && [ -x '/usr/bin/daymind' ]; then "
            "(cd '/old/drive' && '/usr/bin/daymind'); fi" + MARK)
# What the login line passes to daymind.
LOGIN_ARGS = ["--catch-up"]
ENTRY_MARK = "# Written by daymind-setup; 'daymind-setup --remove' removes it."


def need(tool):
    """The tool's path; a test without it is skipped by name (in CI it fails)."""
    found = shutil.which(tool)
    if not found:
        if os.environ.get("CI") == "true":
            raise AssertionError(f"{tool} missing; CI installs every tool")
        raise unittest.SkipTest(f"{tool} not installed")
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# The fake programs record each run (terminal or not, directory, arguments) and print a
# line where the reminder screen would be.
FAKE = r"""#!/bin/sh
tty=no-tty
{ true </dev/tty; } 2>/dev/null && tty=tty
{ printf '%%s %%s' "$tty" "$(pwd -P)"; for a in "$@"; do printf ' [%%s]' "$a"; done; echo; } >> %s
echo "%s SCREEN"
"""


class Home:
    """A scratch HOME, and beside it a program folder holding a copy of the set-up, the
    driver files and fake programs; its name needs quoting everywhere."""

    def __init__(self, bin_name="bin's $dir", root=None):
        self.root = root or tempfile.mkdtemp(prefix="setup-")
        self.home = os.path.join(self.root, "home")
        self.bin = os.path.join(self.root, bin_name)
        self.record = os.path.join(self.root, "record")
        os.makedirs(self.home)
        os.makedirs(self.bin)
        for name in DRIVERS + ("daymind-setup",):
            shutil.copy(program(name), self.bin)
        for name in ("daymind", "daymedit"):
            path = os.path.join(self.bin, name)
            with open(path, "w") as f:
                f.write(FAKE % (shlex.quote(self.record), name.upper()))
            os.chmod(path, 0o755)
        self.drive = os.path.join(self.home, "it's my drive")

    def path(self, name):
        return os.path.join(self.home, name)

    def env(self, shell="/bin/sh", **extra):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "BASH")) and k not in ("ZDOTDIR", "ENV", "SHELL")}
        env.update(HOME=self.home)
        if shell:
            env["SHELL"] = shell
        env.update(extra)
        return env

    def setup(self, *args, shell="/bin/sh", env=None, **kwargs):
        command = [os.path.join(self.bin, "daymind-setup"), *args]
        return Result(subprocess.run(command, env=env or self.env(shell), capture_output=True,
                                     stdin=subprocess.DEVNULL, timeout=20, **kwargs))

    def runs(self):
        """The fake programs' runs so far."""
        try:
            with open(self.record) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def login_lines(self):
        """Every line of ours in every file under HOME, as (file, line)."""
        found = []
        for directory, _, files in os.walk(self.home):
            for name in files:
                path = os.path.join(directory, name)
                if os.path.islink(path):
                    continue  # its lines are counted in the file it leads to
                for line in read(path).decode("latin-1").splitlines():
                    if line.endswith(MARK):
                        found.append((os.path.relpath(path, self.home), line))
        return found

    def files(self):
        """Every file under HOME with its bytes (links as their target)."""
        found = {}
        for directory, _, files in os.walk(self.home):
            for name in files:
                path = os.path.join(directory, name)
                rel = os.path.relpath(path, self.home)
                found[rel] = ("->" + os.readlink(path)) if os.path.islink(path) else read(path)
        return found

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


class SetupTestCase(unittest.TestCase):
    def make_home(self, **kwargs):
        home = Home(**kwargs)
        self.addCleanup(home.cleanup)
        return home

    def assertSetup(self, result, code=0):
        self.assertEqual(result.code, code, result)
        return result.out.decode()


class LoginFileTest(SetupTestCase):
    """Where the line goes, and that one line stays across every file a login may read."""

    def test_the_file_the_login_shell_reads(self):
        cases = [  # shell, files there before, extra environment, the file with the line
            ("/bin/bash", {}, {}, ".profile"),
            ("/bin/bash", {".bash_profile": b"x\n", ".profile": b"p\n"}, {}, ".bash_profile"),
            ("/bin/bash", {".bash_login": b"x", ".profile": b"p\n"}, {}, ".bash_login"),
            ("/usr/bin/bash", {".profile": b"p"}, {}, ".profile"),
            ("/bin/zsh", {".profile": b"p\n"}, {}, ".zprofile"),
            ("/bin/zsh", {}, {"ZDOTDIR": "zdot"}, "zdot/.zprofile"),
            ("/usr/bin/fish", {}, {}, ".config/fish/conf.d/daymind.fish"),
            ("/usr/bin/fish", {}, {"XDG_CONFIG_HOME": "cfg"}, "cfg/fish/conf.d/daymind.fish"),
            ("/usr/bin/fish", {}, {"XDG_CONFIG_HOME": "relative"}, ".config/fish/conf.d/daymind.fish"),
            ("/bin/dash", {".bash_profile": b"x\n"}, {}, ".profile"),
            ("/bin/ksh", {}, {}, ".profile"),
        ]
        for shell, before, extra, target in cases:
            with self.subTest(shell=shell, before=sorted(before), extra=extra):
                home = self.make_home()
                for name, data in before.items():
                    write(home.path(name), data)
                env = home.env(shell, **{k: home.path(v) if v != "relative" else v
                                         for k, v in extra.items()})
                out = self.assertSetup(home.setup("--login", home.drive, env=env))
                self.assertIn(f"{home.path(target)}: daymind now runs in {home.drive}", out)
                again = self.assertSetup(home.setup("--login", home.drive, env=env))
                self.assertIn(f"{home.path(target)} already runs daymind", again)
                files = home.files()
                lines = home.login_lines()
                self.assertEqual([name for name, _ in lines], [target])
                old = before.get(target, b"")
                if old and not old.endswith(b"\n"):
                    old += b"\n"
                self.assertEqual(files[target], old + lines[0][1].encode() + b"\n")
                for name, data in before.items():
                    if name != target:
                        self.assertEqual(files[name], data, name)

    def test_passwd_entry_when_SHELL_is_not_set(self):
        home = self.make_home()
        write(home.path(".bash_profile"), b"")
        write(home.path(".zprofile"), b"")
        login = os.path.basename(pwd.getpwuid(os.getuid()).pw_shell)
        expected = {"bash": ".bash_profile", "zsh": ".zprofile",
                    "fish": ".config/fish/conf.d/daymind.fish"}.get(login, ".profile")
        self.assertSetup(home.setup("--login", home.drive, env=home.env(shell=None)))
        self.assertEqual([name for name, _ in home.login_lines()], [expected])

    def test_passwd_entry_of_another_user(self):
        # nobody's login shell is no shell the line knows: ~/.profile.
        need("setpriv")
        if os.getuid() != 0:
            self.skipTest("setpriv to nobody needs root")
        # Where nobody can reach it, whoever may reach the build directory.
        home = self.make_home(root=other_user.scratch("setup-"))
        nobody = pwd.getpwnam(other_user.USER)
        os.chmod(home.root, 0o755)
        os.chown(home.home, nobody.pw_uid, nobody.pw_gid)
        write(home.path(".bash_profile"), b"")
        env = home.env(shell=None)
        result = Result(subprocess.run(
            other_user.as_user([os.path.join(home.bin, "daymind-setup"), "--login", home.drive]),
            env=env, capture_output=True, stdin=subprocess.DEVNULL, timeout=20))
        self.assertSetup(result)
        self.assertNotIn(os.path.basename(nobody.pw_shell), SHELLS)
        self.assertEqual([name for name, _ in home.login_lines()], [".profile"])
        self.assertEqual(os.stat(home.path(".profile")).st_uid, nobody.pw_uid)

    def test_one_line_across_the_files_whatever_they_held(self):
        home = self.make_home()
        other_drive = OLD_LINE.replace("/old/drive", "/other")
        profile = ("# mine\r\n" + OLD_LINE + "\nexport A=1\n" + other_drive + "\nlast, no end").encode()
        write(home.path(".profile"), profile)
        write(home.path(".bash_profile"), (". ~/.profile\n" + OLD_LINE + "\n# end\n").encode())
        write(home.path(".zprofile"), (OLD_LINE + "\n").encode())
        fish = home.path(".config/fish/conf.d/daymind.fish")
        write(fish, (OLD_LINE + "\n").encode())
        out = self.assertSetup(home.setup("--login", home.drive, shell="/bin/bash"))
        lines = home.login_lines()
        self.assertEqual([name for name, _ in lines], [".bash_profile"])
        # The line takes the old one's place; everything else stays byte for byte.
        self.assertEqual(read(home.path(".bash_profile")),
                         (". ~/.profile\n" + lines[0][1] + "\n# end\n").encode())
        self.assertEqual(read(home.path(".profile")), b"# mine\r\nexport A=1\nlast, no end")
        self.assertEqual(read(home.path(".zprofile")), b"")
        self.assertFalse(os.path.exists(fish))
        for name in (".profile", ".zprofile", ".config/fish/conf.d/daymind.fish"):
            self.assertIn(f"{home.path(name)}: the earlier daymind line removed", out)
        self.assertIn("instead of before", out)
        self.assertFalse([n for n in os.listdir(home.home) if "daymind-setup" in n])

    def test_symbolic_links_stay_links(self):
        home = self.make_home()
        dotfiles = home.path("dotfiles")
        write(os.path.join(dotfiles, "profile"), ("export A=1\n" + OLD_LINE + "\n").encode())
        os.chmod(os.path.join(dotfiles, "profile"), 0o640)
        os.symlink("dotfiles/profile", home.path(".profile"))
        self.assertSetup(home.setup("--login", home.drive, shell="/bin/bash"))
        self.assertEqual(os.readlink(home.path(".profile")), "dotfiles/profile")
        ((name, line),) = home.login_lines()
        self.assertEqual(name, "dotfiles/profile")
        self.assertNotEqual(line, OLD_LINE)
        self.assertEqual(os.stat(home.path(".profile")).st_mode & 0o777, 0o640)
        # A ~/.bash_profile that is a link to ~/.profile is one file: the line stays once.
        os.symlink(".profile", home.path(".bash_profile"))
        self.assertSetup(home.setup("--login", home.home + "/other", shell="/bin/bash"))
        self.assertEqual(len(home.login_lines()), 1)
        self.assertSetup(home.setup("--remove", shell="/bin/bash"))
        self.assertEqual(os.readlink(home.path(".profile")), "dotfiles/profile")
        self.assertEqual(os.readlink(home.path(".bash_profile")), ".profile")
        self.assertEqual(read(os.path.join(dotfiles, "profile")), b"export A=1\n")


class RemoveTest(SetupTestCase):
    def test_remove_takes_back_only_what_is_ours(self):
        home = self.make_home()
        os.makedirs(home.drive)
        self.assertSetup(home.setup("--login", "--desktop", home.drive, shell="/bin/zsh"))
        kept = {
            ".profile": ("a\r\n" + OLD_LINE + "\n# mentions  # daymind reminders mid-line\nz")
                        .encode(),
            ".bash_login": (OLD_LINE.replace("/old/drive", "/x") + "\n").encode(),
        }
        for name, data in kept.items():
            write(home.path(name), data)
        mine = home.path(".local/share/applications/other.desktop")
        write(mine, b"[Desktop Entry]\n")
        # The state of the drive, named through a link, and what a write cut short left of
        # it; other drives' and other files kept.
        states = home.path(".local/state/daymind")
        resolved = os.path.realpath(home.drive)
        state_files = {"a.state": resolved + "\n2029-03-09\n", "b.state": "/other\n",
                       "c.state": resolved + "/sub\n", "d.txt": resolved + "\n",
                       "e.state": resolved, "a.state.tmp": resolved + "\ndaymind",
                       "f.state.tmp": resolved + "\n", "b.state.tmp": "/other\n"}
        for name, text in state_files.items():
            write(os.path.join(states, name), text.encode())
        os.symlink(home.drive, home.path("link"))
        out = self.assertSetup(home.setup("--remove", home.path("link")))
        self.assertEqual(home.login_lines(), [])
        self.assertEqual(read(home.path(".profile")),
                         b"a\r\n# mentions  # daymind reminders mid-line\nz")
        self.assertEqual(read(home.path(".bash_login")), b"")
        self.assertEqual(read(home.path(".zprofile")), b"")
        self.assertEqual(read(mine), b"[Desktop Entry]\n")
        self.assertEqual(sorted(os.listdir(states)), ["b.state", "b.state.tmp", "c.state", "d.txt"])
        for name in (".profile", ".bash_login", ".zprofile"):
            self.assertIn(f"{home.path(name)}: the daymind login line removed", out)
        for name in ("autostart/daymind.desktop",):
            self.assertIn(f"{home.path('.config/' + name)}: removed", out)
        for name in ("daymind.desktop", "daymedit.desktop"):
            path = home.path(".local/share/applications/" + name)
            self.assertFalse(os.path.exists(path))
            self.assertIn(f"{path}: removed", out)
        self.assertFalse(os.path.exists(home.path(".config/autostart/daymind.desktop")))
        self.assertIn(os.path.join(states, "a.state") + ": the catch-up state", out)
        self.assertTrue(os.path.isdir(home.drive))
        again = self.assertSetup(home.setup("--remove", home.drive))
        self.assertIn("nothing of daymind-setup's found", again)

    def test_state_of_a_drive_that_is_gone_and_under_XDG_STATE_HOME(self):
        home = self.make_home()
        states = home.path("st/daymind")
        write(os.path.join(states, "x.state"), b"/gone/drive\n")
        write(os.path.join(states, "y.state"), b"/gone/drive2\n")
        self.assertSetup(home.setup("--remove", "/gone/drive",
                                    env=home.env(XDG_STATE_HOME=home.path("st"))))
        self.assertEqual(os.listdir(states), ["y.state"])

    def test_usage_errors_touch_nothing(self):
        home = self.make_home()
        write(home.path(".profile"), (OLD_LINE + "\n").encode())
        for args in (["--remove", "--login"], ["--desktop", "--remove", "d"], ["--login", "--run"],
                     ["--run"], ["--run", "ls"], ["--run", "../daymind"], ["--run", "daymind-setup"],
                     ["--remove", "a", "b"]):
            with self.subTest(args=args):
                before = home.files()
                result = home.setup(*args)
                self.assertEqual(result.code, 2, result)
                self.assertEqual(result.out, b"")
                self.assertIn(b"Usage: daymind-setup [", result.err)
                self.assertEqual(home.files(), before)
                self.assertEqual(home.runs(), [])

    def test_a_drive_name_with_a_control_character_sets_up_nothing(self):
        # A name that ends in a line break was once taken as the name without it.
        home = self.make_home()
        for name in ("d\n", "d\r", "d\x1b[2J", "a\tb", "d\x7f"):
            for options in ([], ["--login"], ["--desktop"], ["--login", "--desktop"]):
                with self.subTest(name=name, options=options):
                    result = home.setup(*options, home.path(name))
                    self.assertEqual((result.code, result.out), (2, b""), result)
                    self.assertIn(b"daymind-setup: a directory name with a control character "
                                  b"cannot be a drive\nUsage: daymind-setup [", result.err)
                    self.assertEqual(os.listdir(home.home), [])
        # Nor from a current directory whose name has one.
        cwd = home.path("a\nb")
        os.mkdir(cwd)
        result = home.setup("--login", "d", cwd=cwd)
        self.assertEqual((result.code, result.out), (1, b""), result)
        self.assertEqual((os.listdir(cwd), os.listdir(home.home)), ([], ["a\nb"]))

    def test_login_line_is_plain_sh_that_shellcheck_passes(self):
        # The line is shell code of ours in the user's own file: checked as a script would be.
        shellcheck = need("shellcheck")
        home = self.make_home()
        for drive in (home.drive, home.path(DesktopTest.ODD)):
            with self.subTest(drive=drive):
                self.assertSetup(home.setup("--login", drive))
                ((_, line),) = home.login_lines()
                script = os.path.join(home.root, "line.sh")
                with open(script, "w") as f:
                    f.write("#!/bin/sh\n" + line + "\n")
                # SC2016: a $ in a name stays itself in single quotes, as meant.
                check = subprocess.run([shellcheck, "-s", "sh", "-e", "SC2016", script],
                                       capture_output=True, text=True)
                self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))

    def test_help_and_manual_page_list_every_option(self):
        home = self.make_home()
        out = self.assertSetup(home.setup("--help"))
        with open(os.path.join(SOURCE, "man", "daymind-setup.1")) as f:
            page = f.read().replace("\\-", "-")
        for option in ("--login", "--desktop", "--remove", "--run"):
            self.assertIn(option, out)
            self.assertIn(f".B {option}", page)


class LoginShellTest(SetupTestCase):
    """The line as each shell runs it at login: only an interactive login with a controlling
    terminal shows the reminders."""

    def home_for(self, shell):
        path = need(shell)
        home = self.make_home()
        self.assertSetup(home.setup("--login", home.drive, shell=path))
        # fish's first interactive start would set up its configuration and leave a
        # completion generator running in the background, writing into HOME after the test:
        # this HOME has had its first start, and its generated completions.
        write(home.path(".config/fish/fish_variables"),
              b"# VERSION: 3.0\nSETUVAR __fish_initialized:3400\n")
        os.makedirs(home.path(".local/share/fish/generated_completions"))
        return home, path

    def shell_env(self, home, shell):
        return {"HOME": home.home, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                "TERM": "xterm-256color", "LANG": "C.UTF-8", "SHELL": shell,
                "fish_greeting": ""}

    def start_script(self, home, body):
        path = os.path.join(home.root, "start.sh")
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body)
        os.chmod(path, 0o755)
        return path

    def env_prefix(self, home, shell):
        return "env -i " + " ".join(shlex.quote(f"{k}={v}")
                                    for k, v in self.shell_env(home, shell).items())

    def test_interactive_login_on_a_terminal_shows_the_reminders(self):
        for name in SHELLS:
            with self.subTest(shell=name):
                home, shell = self.home_for(name)
                start = self.start_script(
                    home, f"cd /\nexec {self.env_prefix(home, shell)} {shell} -l -i\n")
                screen = TmuxScreen(start, drive=home.root)
                self.addCleanup(screen.close)
                screen.wait_text("DAYMIND SCREEN", timeout=15)
                screen.type("exit")
                screen.keys("Enter")
                self.assertEqual(screen.exit_code(timeout=15), 0)
                expected = "tty " + os.path.realpath(home.drive) + "".join(
                    f" [{a}]" for a in LOGIN_ARGS)
                self.assertEqual(home.runs(), [expected])

    def test_logins_that_are_not_interactive_on_a_terminal_run_only_their_command(self):
        # bash -lc, su -c (a login shell by its name, with a command), an scp-like pipe.
        for name in SHELLS:
            with self.subTest(shell=name):
                home, shell = self.home_for(name)
                env = self.env_prefix(home, shell)
                su = ("python3 -c 'import os, sys; os.execv(sys.argv[1], "
                      "[\"-\" + os.path.basename(sys.argv[1]), \"-c\", \"echo ok-su\"])' ")
                start = self.start_script(home, "\n".join([
                    "cd /",
                    f"{env} {shell} -l -c 'echo ok-c'",
                    f"{env} {su}{shell}",
                    f"printf 'echo ok-pipe\\n' | {env} {shell} -l",
                    f"{env} {shell} -l -c 'echo ok-out' | cat",
                    f"{env} {shell} -l -i -c 'echo ok-null' < /dev/null", ""]))
                screen = TmuxScreen(start, drive=home.root)
                self.addCleanup(screen.close)
                self.assertEqual(screen.exit_code(timeout=20), 0)
                self.assertEqual([line for line in screen.lines() if line],
                                 ["ok-c", "ok-su", "ok-pipe", "ok-out", "ok-null"])
                self.assertEqual(home.runs(), [])

    def test_without_a_controlling_terminal_nothing_runs(self):
        # Standard input and output a terminal, but the session has none (setsid, and the
        # shell no session leader, so it cannot make the terminal its own): interactive or
        # su -c style, the line does nothing. fish will not start interactive so.
        for name in SHELLS:
            for argv0, args, typed in [(name, ["-l", "-i"], b"echo ok\nexit\n"),
                                       ("-" + name, ["-c", "echo ok"], b"")]:
                if name == "fish" and "-i" in args:
                    continue
                with self.subTest(shell=name, argv0=argv0, args=args):
                    home, shell = self.home_for(name)
                    child = ("python3 -c 'import os, sys; os.execv(sys.argv[1], sys.argv[2:])' "
                             "\"$@\"; exit $?")
                    output = self.run_on_terminal_without_session(
                        ["sh", "-c", child, "sh", shell, argv0, *args], "/bin/sh",
                        self.shell_env(home, shell), typed)
                    self.assertIn(b"ok\r\n", output)
                    self.assertNotIn(b"SCREEN", output)
                    self.assertEqual(home.runs(), [])

    def test_pipes_without_a_terminal(self):
        # As sshd runs scp: no terminal at all, commands on a pipe or after -c.
        for name in SHELLS:
            for args, stdin in [(["-l"], b"echo ok\n"), (["-l", "-c", "echo ok"], b"")]:
                with self.subTest(shell=name, args=args):
                    home, shell = self.home_for(name)
                    result = Result(run_in_session(
                        [shell, *args], input=stdin, capture_output=True,
                        env=self.shell_env(home, shell), cwd="/"))
                    self.assertEqual((result.code, result.out, result.err), (0, b"ok\n", b""))
                    self.assertEqual(home.runs(), [])

    def run_on_terminal_without_session(self, argv, shell, env, typed, timeout=15):
        master, slave = os.openpty()
        try:
            process = subprocess.Popen(argv, executable=shell, stdin=slave, stdout=slave,
                                       stderr=slave, env=env, cwd="/", start_new_session=True)
        finally:
            os.close(slave)
        output = b""
        deadline = time.monotonic() + timeout
        try:
            if typed:
                time.sleep(0.5)
                os.write(master, typed)
            while time.monotonic() < deadline:
                ready, _, _ = select.select([master], [], [], 0.2)
                if ready:
                    try:
                        chunk = os.read(master, 4096)
                    except OSError:  # every end of the terminal closed
                        break
                    if not chunk:
                        break
                    output += chunk
                elif process.poll() is not None:
                    break
            else:
                raise AssertionError(f"the shell did not end: {output!r}")
        finally:
            os.close(master)
            end_session(process.pid)
            process.wait()
        return output


class RealProgramTest(SetupTestCase):
    def test_interactive_login_shows_the_real_reminder_screen(self):
        faketime = faketime_library()
        if not faketime:
            self.skipTest("faketime not installed")
        home = self.make_home()
        env = home.env("/bin/bash")
        result = Result(subprocess.run([program("daymind-setup"), "--login", home.drive],
                                       env=env, capture_output=True, stdin=subprocess.DEVNULL))
        self.assertSetup(result)
        write(os.path.join(home.drive, "data.dat"), records(("dentist", 3, 9)))
        start = os.path.join(home.root, "start.sh")
        # A sanitizer build's options go along, so that its run time can follow faketime.
        sanitizers = "".join(" %s=%s" % (name, shlex.quote(os.environ[name]))
                             for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS") if name in os.environ)
        with open(start, "w") as f:
            f.write("#!/bin/sh\ncd /\nexec env -i HOME=%s PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 "
                    "LD_PRELOAD=%s FAKETIME='@2029-03-09 12:00:00'%s bash -l -i\n"
                    % (shlex.quote(home.home), faketime, sanitizers))
        os.chmod(start, 0o755)
        screen = TmuxScreen(start, drive=home.root)
        self.addCleanup(screen.close)
        screen.wait_text("ｄｅｎｔｉｓｔ", timeout=15)
        screen.keys("Enter")
        screen.wait_text("friday-3/9/2029", timeout=15)


    def test_remove_deletes_the_state_daymind_wrote_for_the_drive(self):
        faketime = faketime_library()
        if not faketime:
            self.skipTest("faketime not installed")
        home = self.make_home()
        env = home.env(LD_PRELOAD=faketime, FAKETIME="@2029-03-09 12:00:00")
        drives = [home.path("one"), home.path("two")]
        for drive in drives:
            self.assertSetup(Result(subprocess.run([program("daymind-setup"), drive], env=env,
                                                   capture_output=True)))
            shown = Result(run_in_session([program("daymind"), "--catch-up"], cwd=drive, env=env,
                                          capture_output=True, stdin=subprocess.DEVNULL))
            self.assertEqual((shown.code, shown.out), (0, b"friday-3/9/2029\r\n"), shown)
        states = home.path(".local/state/daymind")

        def state_drives():
            return sorted(read(os.path.join(states, name)).split(b"\n")[0].decode()
                          for name in os.listdir(states) if name.endswith(".state"))

        self.assertEqual(state_drives(), drives)
        os.symlink(drives[0], home.path("link"))
        self.assertSetup(home.setup("--remove", home.path("link")))
        self.assertEqual(state_drives(), drives[1:])


class DesktopTest(SetupTestCase):
    ODD = "drive \"one\" it's $HOME `x` \\n %u ;a"

    def entries(self, home):
        return {"autostart": home.path(".config/autostart/daymind.desktop"),
                "daymind": home.path(".local/share/applications/daymind.desktop"),
                "daymedit": home.path(".local/share/applications/daymedit.desktop")}

    def test_entries_valid_and_run_in_the_drive_whatever_its_name(self):
        validate = need("desktop-file-validate")
        gio = need("gio")
        # The program's folder goes into Exec, quoted; the drive's into Path. (GLib finds no
        # program whose path holds a %, written %% in Exec as it must be.)
        home = self.make_home(bin_name="bin's \"$dir\" `x` \\ ;a")
        drive = home.path(self.ODD)
        out = self.assertSetup(home.setup("--desktop", drive))
        entries = self.entries(home)
        self.assertIn(f"{entries['autostart']}: daymind starts in {drive}", out)
        for name, path in entries.items():
            with self.subTest(entry=name):
                check = subprocess.run([validate, path], capture_output=True, text=True)
                self.assertEqual((check.returncode, check.stdout + check.stderr), (0, ""))
                self.assertEqual(read(path).split(b"\n")[0].decode(), ENTRY_MARK)
                keys = dict(line.split("=", 1) for line in read(path).decode().splitlines()
                            if "=" in line)
                self.assertEqual(keys["Icon"], "daymind")
                self.assertEqual(keys["Terminal"], "true" if name == "daymedit" else "false")
                self.assertEqual(keys["TryExec"].replace("\\\\", "\\"),
                                 os.path.join(home.bin, "daymedit" if name == "daymedit"
                                              else "daymind"))
        # GLib's launcher runs them: in the drive, with exactly the arguments of the entry.
        launched = [("autostart", ["--watch", "--notify=fallback"]),
                    ("daymind", ["--notify=fallback"])]
        for name, args in launched:
            subprocess.run([gio, "launch", entries[name]], env=home.env(), check=True,
                           capture_output=True, timeout=20)
        deadline = time.monotonic() + 10
        while len(home.runs()) < len(launched) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(sorted(home.runs()), sorted(
            "no-tty " + drive + "".join(f" [{a}]" for a in args) for _, args in launched))
        self.assertSetup(home.setup("--remove", drive))
        for path in entries.values():
            self.assertFalse(os.path.exists(path))

    def test_entries_take_the_place_of_the_packaged_ones(self):
        home = self.make_home()
        env = home.env(XDG_CONFIG_HOME=home.path("cfg"), XDG_DATA_HOME=home.path("data"))
        out = self.assertSetup(home.setup("--desktop", env=env))
        self.assertIn(f"{home.path('cfg/autostart/daymind.desktop')}: daymind starts in "
                      f"{home.path('drive-c')}", out)
        for name in ("daymind", "daymedit"):
            ours = read(home.path(f"data/applications/{name}.desktop")).decode()
            packaged = [os.path.join(d, f) for d, _, files in os.walk(SOURCE) if "build" not in d
                        for f in files if f == f"{name}.desktop"]
            self.assertTrue(packaged, f"no packaged {name}.desktop")
            for path in packaged:
                with open(path) as f:
                    theirs = f.read()
                for key in ("Name=", "Icon=", "Terminal=", "Categories="):
                    self.assertEqual([l for l in ours.splitlines() if l.startswith(key)],
                                     [l for l in theirs.splitlines() if l.startswith(key)], path)

    def test_a_users_own_entry_is_not_overwritten(self):
        home = self.make_home()
        own = home.path(".local/share/applications/daymedit.desktop")
        write(own, b"[Desktop Entry]\nName=mine\n")
        result = home.setup("--desktop", home.drive)
        self.assertEqual(result.code, 1, result)
        self.assertIn(b"is not one of daymind-setup's", result.err)
        self.assertEqual(read(own), b"[Desktop Entry]\nName=mine\n")
        self.assertFalse(os.path.exists(self.entries(home)["autostart"]))
        self.assertSetup(home.setup("--remove"))
        self.assertEqual(read(own), b"[Desktop Entry]\nName=mine\n")


class RunTest(SetupTestCase):
    def test_run_sets_up_the_default_drive_quietly_and_runs_there(self):
        home = self.make_home()
        drive = home.path("drive-c")
        result = home.setup("--run", "daymedit", "a b", "--x", "")
        self.assertEqual((result.code, result.out, result.err), (0, b"DAYMEDIT SCREEN\n", b""))
        self.assertEqual(home.runs(), ["no-tty " + drive + " [a b] [--x] []"])
        self.assertEqual(sorted(os.listdir(drive)), sorted(DRIVERS + ("data.dat",)))
        self.assertEqual(read(os.path.join(drive, "data.dat")), b"")
        # A drive that is there is used as it is.
        write(os.path.join(drive, "DATA.DAT"), records(("keep", 1, 2)))
        os.remove(os.path.join(drive, "data.dat"))
        write(os.path.join(drive, "HERC.BGI"), b"mine")
        result = home.setup("--run", "daymind", "--help")
        self.assertEqual((result.code, result.out), (0, b"DAYMIND SCREEN\n"), result)
        self.assertEqual(read(os.path.join(drive, "DATA.DAT")), records(("keep", 1, 2)))
        self.assertEqual(read(os.path.join(drive, "HERC.BGI")), b"mine")
        self.assertEqual(home.runs()[1], "no-tty " + drive + " [--help]")

    def test_run_execs_the_real_program(self):
        faketime = faketime_library()
        if not faketime:
            self.skipTest("faketime not installed")
        home = self.make_home()
        env = home.env(LD_PRELOAD=faketime, FAKETIME="@2029-03-09 12:00:00")
        result = Result(run_in_session([program("daymind-setup"), "--run", "daymind"], env=env,
                                       capture_output=True, stdin=subprocess.DEVNULL))
        self.assertEqual((result.code, result.out, result.err), (0, b"friday-3/9/2029\r\n", b""))


if __name__ == "__main__":
    unittest.main()
