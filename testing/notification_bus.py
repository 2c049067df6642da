"""A private session bus (dbus-run-session with a configuration of its own: no service is
ever started on demand, so no notification daemon of the machine answers) with the tests'
notification server on it (notification_server.py, run by /usr/bin/python3)."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

SYSTEM_PYTHON = "/usr/bin/python3"
SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "notification_server.py")
WAIT = 30.0

CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def has_python_dbus():
    """Whether the system's Python has Debian's dbus and gi modules."""
    if not os.access(SYSTEM_PYTHON, os.X_OK):
        return False
    return subprocess.run([SYSTEM_PYTHON, "-c", "import dbus.service, dbus.mainloop.glib; "
                           "from gi.repository import GLib"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


class NotificationBus:
    """The bus and its server; `address` names the bus to a client, `calls()` are the Notify
    calls the server took, in order (the nth has the id n). flags: "--fail" (every call
    refused), "--nameless" (a bus without a notification server), "--actions" (a server that
    shows actions; act() and close_notification() play the person)."""

    def __init__(self, *flags):
        self.dir = tempfile.mkdtemp(prefix="bus-")
        self.record = os.path.join(self.dir, "calls.jsonl")
        ready = os.path.join(self.dir, "address")
        config = os.path.join(self.dir, "session.conf")
        with open(config, "w") as f:
            f.write(CONFIG.format(dir=self.dir))
        env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "PYTHONHOME")}
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        with open(os.path.join(self.dir, "server.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["dbus-run-session", f"--config-file={config}", "--", SYSTEM_PYTHON, SERVER,
                 self.record, ready, *flags],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                start_new_session=True)
        deadline = time.monotonic() + WAIT
        while not os.path.exists(ready):
            if self.process.poll() is not None or time.monotonic() > deadline:
                log = self.log()
                self.close()
                raise AssertionError("the test's notification server did not start: " + log)
            time.sleep(0.05)
        with open(ready) as f:
            self.address = f.read()

    def _tell(self, method, *arguments):
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        subprocess.run(["dbus-send", "--session", "--print-reply",
                        "--dest=org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                        "org.daymind.Test." + method, *arguments], env=env, check=True,
                       stdout=subprocess.DEVNULL, timeout=WAIT)

    def act(self, notification_id, key):
        """The button `key` of the notification pressed: ActionInvoked, then closed."""
        self._tell("Act", "uint32:%d" % notification_id, "string:" + key)

    def close_notification(self, notification_id, reason):
        """The notification closed without an action (1 expired, 2 dismissed, ...)."""
        self._tell("Close", "uint32:%d" % notification_id, "uint32:%d" % reason)

    def log(self):
        with open(os.path.join(self.dir, "server.log"), errors="replace") as f:
            return f.read()

    def calls(self):
        try:
            with open(self.record, encoding="utf-8") as f:
                return [json.loads(line) for line in f]
        except FileNotFoundError:
            return []

    def close(self):
        # dbus-run-session ended by a signal leaves its bus daemon and the server behind:
        # the whole process group goes, so no run of the tests leaves a bus running.
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)
