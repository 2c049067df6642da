"""What `make run` and `make test` install: the missing packages of the sections asked for,
through apt-get as root or through `sudo -n`, else one apt-get line and a stop; nothing in a
package build or without apt-get. apt-get, dpkg-query, sudo and id are stand-ins on a PATH of
their own that log what they were asked."""
import os
import shutil
import subprocess
import tempfile
import unittest

NEEDS = ()
SCRIPT = os.path.join(os.environ.get("DAYMIND_SOURCE", "."), ".ci", "install_packages.sh")
LIST = b"""# the tools
[build]
g++   # the compiler
cmake

[test]
# the terminal
tmux
faketime
[fuzz]
clang
"""
# The real tools the script uses; everything else on its PATH is a stand-in.
SYSTEM_TOOLS = ("sh", "awk", "sed", "grep", "tr", "env", "dirname", "printf", "true")
STAND_INS = {
    # Installed are the packages named in INSTALLED; one unknown to dpkg gets no line.
    "dpkg-query": 'printf "%s\\n" "dpkg-query $*" >> "$LOG"\nfor p in $INSTALLED; do\n'
                  '  echo "installed $p"; done\nfor p in $DEINSTALLED; do\n'
                  '  echo "config-files $p"; done\nexit 1\n',
    "apt-get": 'echo "apt-get $*" >> "$LOG"\n',
    "id": 'echo "${FAKE_UID:-0}"\n',
    "sudo": '[ "$1" = -n ] || exit 9\nshift\n[ -n "$SUDO_OK" ] || exit 1\n'
            'echo "sudo $*" >> "$LOG"\nexec "$@"\n',
}


class InstallPackagesTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="packages-")
        self.addCleanup(shutil.rmtree, self.scratch)
        self.list = os.path.join(self.scratch, "packages")
        with open(self.list, "wb") as f:
            f.write(LIST)
        self.log = os.path.join(self.scratch, "log")

    def run_script(self, *sections, without=(), **env):
        bin_dir = tempfile.mkdtemp(dir=self.scratch)
        for tool in SYSTEM_TOOLS:
            os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
        for tool, body in STAND_INS.items():
            if tool not in without:
                path = os.path.join(bin_dir, tool)
                with open(path, "w") as f:
                    f.write("#!/bin/sh\n" + body)
                os.chmod(path, 0o755)
        env = dict(PATH=bin_dir, LOG=self.log, DAYMIND_PACKAGES=self.list, **env)
        result = subprocess.run(["sh", SCRIPT, *sections], env=env, capture_output=True,
                                text=True, timeout=20)
        try:
            with open(self.log) as f:
                log = f.read().splitlines()
            os.remove(self.log)
        except FileNotFoundError:
            log = []
        return result, log

    def test_installs_only_what_is_missing_from_the_sections_asked_for(self):
        quiet = "DEBIAN_FRONTEND=noninteractive"
        install = "apt-get install -y -qq --no-install-recommends"
        cases = [
            # sections, environment, exit code, the calls after dpkg-query, stderr's text
            (("build",), dict(INSTALLED="g++ cmake"), 0, [], ""),
            (("build", "test"), dict(INSTALLED="g++ faketime"), 0,
             ["apt-get update -qq", install + " cmake tmux"], ""),
            # A package whose files are gone but whose settings are kept is missing.
            (("build",), dict(INSTALLED="cmake", DEINSTALLED="g++"), 0,
             ["apt-get update -qq", install + " g++"], ""),
            (("fuzz",), dict(INSTALLED="", FAKE_UID="1000", SUDO_OK="yes"), 0,
             ["sudo true", f"sudo env {quiet} apt-get update -qq", "apt-get update -qq",
              f"sudo env {quiet} {install} clang", install + " clang"], ""),
            (("build", "test"), dict(INSTALLED="cmake tmux", FAKE_UID="1000"), 1, [],
             "    sudo apt-get install g++ faketime\n"),
        ]
        for sections, env, code, calls, err in cases:
            with self.subTest(sections=sections, env=env):
                result, log = self.run_script(*sections, **env)
                self.assertEqual(result.returncode, code, result)
                self.assertEqual([c.split()[0] for c in log].count("dpkg-query"), 1, log)
                self.assertEqual(log[1:], calls)
                self.assertTrue(result.stderr.endswith(err), result.stderr)

    def test_without_sudo_the_line_is_for_root(self):
        result, log = self.run_script("test", without=("sudo",), INSTALLED="", FAKE_UID="1000")
        self.assertEqual(result.returncode, 1, result)
        self.assertEqual(result.stderr.splitlines()[-1], "    apt-get install tmux faketime")
        self.assertEqual(len(log), 1)  # dpkg-query only

    def test_package_build_or_no_apt_get_installs_nothing(self):
        for env, without in [(dict(DEB_BUILD_OPTIONS="nocheck"), ()),
                             (dict(DEB_BUILD_OPTIONS=""), ()), ({}, ("apt-get",))]:
            with self.subTest(env=env, without=without):
                result, log = self.run_script("build", "test", without=without, INSTALLED="",
                                              **env)
                self.assertEqual((result.returncode, result.stdout, result.stderr, log),
                                 (0, "", "", []))

    def test_the_project_list_names_each_package_once_in_a_known_section(self):
        with open(os.path.join(os.path.dirname(SCRIPT), "packages")) as f:
            lines = [line.split("#")[0].strip() for line in f]
        sections = [line for line in lines if line.startswith("[")]
        packages = [line for line in lines if line and not line.startswith("[")]
        self.assertEqual(sections, ["[build]", "[test]", "[fuzz]"])
        self.assertEqual(len(packages), len(set(packages)), packages)
        self.assertTrue(all(" " not in p for p in packages), packages)


if __name__ == "__main__":
    unittest.main()
