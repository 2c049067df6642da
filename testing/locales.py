"""Locales for the tests that compare text with another program's in the same locale.

C.UTF-8 is the C library's own. Any other is made by localedef from the C library's locale
sources (Debian package locales) into a folder of the build, once a build, and reached
through LOCPATH: nothing outside the build changes, and no root is needed.
"""
import os
import shutil
import subprocess
import tempfile

SOURCES = "/usr/share/i18n/locales"


def _folder():
    return os.path.join(os.path.abspath(os.environ.get("DAYMIND_BUILD", "build")), "locales")


def _make(name):
    """Makes locale `name` ("de_DE.ISO-8859-1") in the folder; None, or why it could not."""
    folder = _folder()
    if os.path.isdir(os.path.join(folder, name)):
        return None
    source, _, charset = name.partition(".")
    if not shutil.which("localedef"):
        return "localedef is not installed"
    if not os.path.exists(os.path.join(SOURCES, source)):
        return "no locale source %s (Debian package locales)" % source
    os.makedirs(folder, exist_ok=True)
    # Made beside, then renamed in place: a test run beside this one never sees half of it.
    scratch = tempfile.mkdtemp(dir=folder, prefix=".making-")
    made = subprocess.run(["localedef", "-c", "-i", source, "-f", charset,
                           os.path.join(scratch, name)], capture_output=True, text=True)
    if not os.path.isdir(os.path.join(scratch, name)):
        shutil.rmtree(scratch, ignore_errors=True)
        return "localedef failed: " + (made.stderr.strip() or "exit %d" % made.returncode)
    try:
        os.rename(os.path.join(scratch, name), os.path.join(folder, name))
    except OSError:
        pass  # made meanwhile by another test
    shutil.rmtree(scratch, ignore_errors=True)
    return None


def environment(name):
    """The variables that put a program in locale `name`, and None; or None and why not."""
    if name == "C.UTF-8":
        return {"LC_ALL": name}, None
    why = _make(name)
    if why:
        return None, why
    return {"LC_ALL": name, "LOCPATH": _folder()}, None


def require(test, name):
    """For a unittest.TestCase: the variables of locale `name`; without it the test is
    skipped, saying why, but fails in CI, where every locale can be made."""
    env, why = environment(name)
    if env is None:
        message = "locale %s cannot be made here: %s" % (name, why)
        if os.environ.get("CI") == "true":
            test.fail(message + "; CI makes every locale, so this fails")
        test.skipTest(message)
    return env
