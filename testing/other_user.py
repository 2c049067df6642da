"""Programs run as another user (nobody) by a test that runs as root: that user gets a
scratch directory it can reach and copies of what it runs there, since the checkout and its
build directory may be private to their owner (a clone under /root, or in a home directory
of mode 0700)."""
import os
import pwd
import shutil
import subprocess
import tempfile

from program_test import program

USER = "nobody"


def ids(user=USER):
    """The user's id and group id."""
    entry = pwd.getpwnam(user)
    return entry.pw_uid, entry.pw_gid


def as_user(command, user=USER):
    """The command run as the user, with no other group (setpriv)."""
    uid, gid = ids(user)
    return ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", *command]


def can_reach(path, user=USER):
    """Whether the user can pass through every directory down to path and into it."""
    done = subprocess.run(as_user(["test", "-x", path], user), env={"PATH": os.environ["PATH"]})
    return done.returncode == 0


def scratch(prefix, user=USER):
    """A new directory of mode 0711 that the user can reach: in the test run's scratch
    directory where it can, else in /tmp. The caller removes it (shutil.rmtree)."""
    parent = tempfile.gettempdir()
    if not can_reach(parent, user):
        parent = "/tmp"
    path = tempfile.mkdtemp(prefix=prefix, dir=parent)
    os.chmod(path, 0o711)
    return path


def copy_programs(directory, *names):
    """Copies of built programs or driver files in directory, which every user may read
    (and run); their paths."""
    copies = []
    for name in names:
        copy = os.path.join(directory, name)
        shutil.copy(program(name), copy)
        os.chmod(copy, 0o755)
        copies.append(copy)
    return copies
