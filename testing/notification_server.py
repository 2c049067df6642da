"""A notification server for the tests, on a private session bus: it owns
org.freedesktop.Notifications and writes each Notify call's arguments as one JSON line to a
file, each hint's value with its D-Bus type. Run by the system's /usr/bin/python3 (Debian's
python3-dbus and python3-gi) under dbus-run-session:

    dbus-run-session --config-file=CONF -- /usr/bin/python3 notification_server.py \\
        RECORD READY [--fail] [--nameless] [--actions]

READY gets the bus's address once the server is there. --fail answers every Notify with an
error; --nameless owns no name, for a bus without a notification server. --actions lists
"actions" in the capabilities; the test then plays the person on the test's interface
(org.daymind.Test): Act(id, key) emits ActionInvoked and then NotificationClosed with reason
2, as GNOME Shell and Plasma do when a button is pressed; Close(id, reason) emits
NotificationClosed alone (1 expired, 2 dismissed, 3 closed by a call)."""

import json
import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
TEST = "org.daymind.Test"
DISMISSED = 2


def plain(value):
    """A D-Bus value as JSON: the hint's type kept beside it."""
    if isinstance(value, dbus.Byte):
        return ["byte", int(value)]
    if isinstance(value, dbus.Boolean):
        return ["boolean", bool(value)]
    if isinstance(value, (dbus.String, str)):
        return ["string", str(value)]
    return [type(value).__name__, str(value)]


class Server(dbus.service.Object):
    def __init__(self, bus, record, fail, actions):
        super().__init__(bus, PATH)
        self.record, self.fail, self.actions, self.last = record, fail, actions, 0

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        call = {"app_name": str(app_name), "replaces_id": int(replaces_id),
                "app_icon": str(app_icon), "summary": str(summary), "body": str(body),
                "actions": [str(a) for a in actions],
                "hints": {str(k): plain(v) for k, v in hints.items()},
                "expire_timeout": int(timeout)}
        with open(self.record, "a", encoding="utf-8") as f:
            f.write(json.dumps(call, ensure_ascii=False) + "\n")
        if self.fail:
            raise dbus.exceptions.DBusException("refused by the test",
                                                name="org.freedesktop.DBus.Error.Failed")
        self.last += 1
        return dbus.UInt32(self.last)

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body", "actions"] if self.actions else ["body"]

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, notification_id, action_key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, notification_id, reason):
        pass

    @dbus.service.method(TEST, in_signature="us", out_signature="")
    def Act(self, notification_id, action_key):
        self.ActionInvoked(notification_id, action_key)
        self.NotificationClosed(notification_id, DISMISSED)

    @dbus.service.method(TEST, in_signature="uu", out_signature="")
    def Close(self, notification_id, reason):
        self.NotificationClosed(notification_id, reason)

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["daymind-test", "daymind", "1", "1.2"]


def main(record, ready, *flags):
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    if "--nameless" not in flags:
        name = dbus.service.BusName(NAME, bus, do_not_queue=True)  # kept while it runs
        server = Server(bus, record, "--fail" in flags, "--actions" in flags)
    with open(ready + ".part", "w") as f:
        f.write(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    os.rename(ready + ".part", ready)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main(*sys.argv[1:])
