"""make bench's rows of daymedit sync, on a Radicale started here with a scratch storage,
against vdirsyncer (its peer) on the same server: the first push of N reminders against
vdirsyncer's first upload of the same events (export's, one file each in its vdir), a sync
with nothing to do against `vdirsyncer sync` with nothing to do, and the requests a sync with
nothing to do makes, counted in the server's log."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
import dav_servers  # noqa: E402

import make_reminders  # noqa: E402


def timed(argv, cwd, env):
    """Seconds of one run, which must end well."""
    start = time.monotonic()
    done = subprocess.run(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, start_new_session=True)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        raise SystemExit("bench: %s exited %d: %s" % (" ".join(argv), done.returncode,
                                                      done.stderr.decode(errors="replace")))
    return seconds


def split_events(calendar):
    """export's one calendar as one calendar an event, as a vdir holds them."""
    head, _, rest = calendar.partition("BEGIN:VEVENT\r\n")
    events = ("BEGIN:VEVENT\r\n" + rest).split("END:VEVENT\r\n")[:-1]
    return [head + event + "END:VEVENT\r\nEND:VCALENDAR\r\n" for event in events]


def vdirsyncer_setup(work, server, calendar, events):
    """A vdir holding the events and a pair from it to the calendar; the environment to run
    vdirsyncer with."""
    vdir = os.path.join(work, "vdir")
    os.makedirs(vdir)
    for i, event in enumerate(events):
        with open(os.path.join(vdir, "event%06d.ics" % i), "w", newline="") as f:
            f.write(event)
    config = os.path.join(work, "vdirsyncer.conf")
    with open(config, "w") as f:
        f.write('[general]\nstatus_path = "%s/vdirsyncer-status/"\n\n'
                '[pair bench]\na = "here"\nb = "there"\ncollections = null\n\n'
                '[storage here]\ntype = "filesystem"\npath = "%s"\nfileext = ".ics"\n\n'
                '[storage there]\ntype = "caldav"\nurl = "%s"\nusername = "%s"\npassword = "%s"\n'
                % (work, vdir, calendar, server.user, server.password))
    return dict(os.environ, VDIRSYNCER_CONFIG=config, HOME=work)


def fill_collection(server, calendar, text):
    """The calendar's events put in at once, as one calendar PUT on the collection (Radicale
    takes that as the whole collection): pushed one by one, each PUT costs Radicale a look at
    every event already there (its check that no other holds the UID)."""
    answer = server.phone("request", url=calendar, method="PUT", body=text,
                          headers={"Content-Type": "text/calendar; charset=utf-8"})
    if answer["status"] not in (200, 201, 204):
        raise SystemExit("bench: Radicale took no calendar PUT (%d)" % answer["status"])


def bench_sync(s, table, work, bin_dir, hyperfine, ms):
    daymedit = os.path.abspath(os.path.join(bin_dir, "daymedit"))
    helper = os.path.join(bin_dir, "..", "libexec", "daymind", "daymedit-sync")
    missing = [name for name, there in (("the sync helper", os.path.exists(helper)),
                                        ("vdirsyncer", shutil.which("vdirsyncer")),
                                        ("radicale", os.path.exists("/usr/bin/radicale")))
               if not there]
    if missing:
        table.notes.append("The sync rows are missing: %s not here." % " and ".join(missing))
        return
    path = os.path.join(work, "sync")
    shutil.rmtree(path, ignore_errors=True)
    home = os.path.join(path, "home")
    os.makedirs(home)
    server = dav_servers.Radicale()
    try:
        with open(os.path.join(home, "password"), "w") as f:
            f.write(server.password + "\n")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
                   XDG_STATE_HOME=home + "/state")
        first_push(s, table, os.path.join(path, "push"), server, daymedit, env)
        nothing_to_do(s, table, os.path.join(path, "idle"), server, daymedit, env, hyperfine, ms)
        table.notes.append(
            "The sync rows run against one Radicale on 127.0.0.1 (password authentication, its "
            "log at info level, which counts the requests); vdirsyncer syncs a vdir holding "
            "export's events, one file each. The first push is of %s reminders, each tool on a "
            "calendar of its own: Radicale 3.1's PUT looks at every event already in the "
            "calendar (no other may hold the UID), so a push of 10,000 one by one takes it close "
            "to an hour. The calendar of %s reminders is put in by one PUT of the whole "
            "collection; each tool then takes it (daymedit into an empty data.dat, vdirsyncer "
            "into an empty vdir) before the syncs with nothing to do are timed."
            % (f"{s.sync_push:,}", f"{s.sync_records:,}"))
    finally:
        server.stop()


def drive_of(path, count, daymedit, server, calendar, env):
    """A drive of `count` reminders set up to sync with the calendar; export's calendar of
    them."""
    drive = os.path.join(path, "drive")
    os.makedirs(drive)
    make_reminders.write_all(drive, count)
    timed([daymedit, "sync", "--setup", calendar, "--user", server.user,
           "--password-command", "cat " + os.path.join(env["HOME"], "password")], drive, env)
    export = subprocess.run([daymedit, "export"], cwd=drive, capture_output=True, check=True)
    return drive, export.stdout.decode("utf-8")


def first_push(s, table, path, server, daymedit, env):
    ours_calendar, _ = server.make_collections("push-daymedit")
    peer_calendar, _ = server.make_collections("push-vdirsyncer")
    drive, calendar = drive_of(path, s.sync_push, daymedit, server, ours_calendar, env)
    peer_env = vdirsyncer_setup(path, server, peer_calendar, split_events(calendar))
    timed(["vdirsyncer", "discover", "bench"], path, peer_env)
    ours = timed([daymedit, "sync"], drive, env)
    peer = timed(["vdirsyncer", "sync"], path, peer_env)
    table.add("sync: first push of %s reminders: vdirsyncer / daymedit" % f"{s.sync_push:,}",
              "%.2f s" % ours, "%.2f s" % peer, "%.1fx faster" % (peer / ours),
              "no slower", ours <= peer)


def nothing_to_do(s, table, path, server, daymedit, env, hyperfine, ms):
    calendar_url, _ = server.make_collections("idle")
    drive, calendar = drive_of(path, s.sync_records, daymedit, server, calendar_url, env)
    fill_collection(server, calendar_url, calendar)
    os.remove(os.path.join(drive, "data.dat"))
    peer_env = vdirsyncer_setup(path, server, calendar_url, [])
    timed(["vdirsyncer", "discover", "bench"], path, peer_env)
    timed(["vdirsyncer", "sync"], path, peer_env)  # takes the calendar into the empty vdir
    timed([daymedit, "sync"], drive, env)  # and into the empty data.dat
    if len(os.listdir(os.path.join(path, "vdir"))) != s.sync_records:
        raise SystemExit("bench: vdirsyncer did not take the calendar")

    before = server.requests()
    timed([daymedit, "sync"], drive, env)
    requests = server.requests() - before
    table.add("sync with nothing to do: requests", str(requests), "1 (the goal)",
              "%.0fx" % requests, "1", requests == 1)

    saved = dict(os.environ)
    try:  # hyperfine passes its environment on: each command's own, one at a time
        os.environ.clear()
        os.environ.update(env)
        (ours,) = hyperfine([[daymedit, "sync"]], drive, s.sync_plan, path)
        os.environ.clear()
        os.environ.update(peer_env)
        (peer,) = hyperfine([["vdirsyncer", "sync"]], path, s.sync_peer_plan, path)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    table.add("sync with nothing to do, %s reminders: vdirsyncer / daymedit"
              % f"{s.sync_records:,}", ms(ours), ms(peer), "%.1fx faster" % (peer / ours),
              ">= 10x faster", peer >= 10 * ours)
