"""make bench: daymind measured against the floor and its peers, as ratios.

Generates the same reminders in each program's format (none due), then runs hyperfine over
the scan (daymind, wc -l, calendar, remind), the start-up with 30 records (daymind,
/bin/true, remind; and its system calls, counted by strace), the peak memory at 1M and 30 records, an append to a 1 GiB file and to
an empty one (dayminst), daymedit's list and remove against `cat -v` and a copy with
fsync, the reminder screen at 80x25 and 200x60 on a pseudo-terminal, daymedit import's
memory and time (against `calcurse -i`), daymedit sync's first push and a sync with nothing
to do (against vdirsyncer, on one Radicale), and the Google Benchmark cases of the reader. It prints ratios and writes a markdown table.

--tiny runs every step once at a small size, so that the test run keeps it working; its
figures mean nothing.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import time

import make_calendar
import make_reminders
import sync_bench

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from notification_bus import NotificationBus, has_python_dbus  # noqa: E402

GNU_TIME = "/usr/bin/time"  # Debian package time
import screen_probe

MESSAGE = "Today is the day"


class Settings:
    def __init__(self, tiny):
        self.tiny = tiny
        self.records = 2000 if tiny else 1_000_000
        self.year_records = 500 if tiny else 10_000  # the peers take minutes for a year of 1M
        self.small = 30
        self.big_file = (1 << 20) if tiny else (1 << 30)
        self.hyperfine = (1, 2) if tiny else (10, 3)  # rounds, runs a round
        self.startup = (1, 3) if tiny else (60, 25)
        self.screen_runs = 1 if tiny else 15
        self.benchmark_time = "0.001" if tiny else "0.5"
        self.idle_seconds = 3 if tiny else 120
        # daymedit import: a large calendar's peak memory, a calendar against calcurse (which
        # takes about 2 s a megabyte), and a long line against one four times as short.
        self.calendar = (2000, 400_000) if tiny else (240_000, 50_000_000)  # events, bytes
        self.peer_calendar = (200, 40_000) if tiny else (24_000, 5_000_000)
        self.peer_plan = (1, 1) if tiny else (3, 1)
        self.long_line = (1 << 16) if tiny else (5 << 20)
        # daymedit sync: the reminders of one Radicale calendar, and those of a first push
        self.sync_records = 100 if tiny else 10_000
        self.sync_push = 50 if tiny else 2_000
        self.sync_plan = (1, 2) if tiny else (3, 5)
        self.sync_peer_plan = (1, 1) if tiny else (1, 2)  # vdirsyncer takes about 30 s a sync


def log(*parts):
    print(*parts, flush=True)


def hyperfine(commands, cwd, plan, work, prepare=None):
    """Median seconds of each command (argv lists), measured without a shell and without a
    controlling terminal. plan is (rounds, runs a round): the commands take turns round by
    round, so a burst of load elsewhere on the machine falls on all of them alike, and the
    order turns too, as the first command of a hyperfine call runs measurably slower."""
    rounds, runs = plan
    out = os.path.join(work, "hyperfine.json")
    times = [[] for _ in commands]
    for r in range(rounds):
        order = [(i + r) % len(commands) for i in range(len(commands))]
        argv = ["hyperfine", "-N", "--style", "none", "--export-json", out,
                "--runs", str(runs), "--warmup", "3" if runs > 2 else "0"]
        if prepare:
            argv += ["--prepare", " ".join(prepare)]
        argv += [" ".join(commands[i]) for i in order]
        subprocess.run(argv, cwd=cwd, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, start_new_session=True)
        with open(out) as f:
            results = json.load(f)["results"]
        for i, result in zip(order, results):
            if any(code != 0 for code in result.get("exit_codes", [0])):
                raise SystemExit("bench: %s failed" % " ".join(commands[i]))
            times[i] += result["times"]
    return [median(t) for t in times]


def peak_kib(argv, cwd, work):
    """Peak resident memory of one run, in KiB, as GNU time reports it. The program is forked
    from time, a small C program: forked from this script, its peak would count the
    interpreter's memory too."""
    report = os.path.join(work, "peak.txt")
    done = subprocess.run([GNU_TIME, "-f", "%M", "-o", report, *argv], cwd=cwd,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          stdin=subprocess.DEVNULL, start_new_session=True)
    if done.returncode != 0:
        raise SystemExit("bench: %s exited %d" % (" ".join(argv), done.returncode))
    with open(report) as f:
        return int(f.read().split()[-1])


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


class Table:
    """Rows of the report: what, daymind, the reference, the ratio, the goal, met or not."""

    def __init__(self):
        self.rows = []
        self.notes = []

    def add(self, what, ours, reference, ratio, goal, met):
        verdict = "-" if met is None else "yes" if met else "**no**"
        self.rows.append((what, ours, reference, ratio, goal, verdict))
        log("%-50s %12s   goal %-18s %s" % (what, ratio, goal,
                                             "" if met is None else "met" if met else "NOT MET"))

    def markdown(self):
        lines = ["| measure | daymind | reference | ratio | goal | met |",
                 "|---|---|---|---|---|---|"]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def ms(seconds):
    return "%.2f ms" % (seconds * 1000)


def drive(work, name, count, bin_dir, due=None, drivers=()):
    path = os.path.join(work, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    make_reminders.write_all(path, count, due=due)
    for program in ("daymind", "dayminst", *drivers):
        shutil.copy(os.path.join(bin_dir, program), path)
    return path


def peers():
    """The peers installed here."""
    return [name for name in ("calendar", "remind") if shutil.which(name)]


def peer_command(name, today):
    if name == "calendar":
        return ["calendar", "-A", "0", "-B", "0", "-f", "calendar.txt", "-t",
                today.strftime("%Y%m%d")]
    return ["remind", "-q", "reminders.rem", today.strftime("%Y-%m-%d")]


def bench_scan(s, table, work, bin_dir, today):
    path = drive(work, "scan", s.records, bin_dir)
    size = os.path.getsize(os.path.join(path, "data.dat"))
    found = peers()
    commands = [["./daymind"], ["wc", "-l", "data.dat"]] + [peer_command(p, today) for p in found]
    times = hyperfine(commands, path, s.hyperfine, work)
    ours, wc = times[0], times[1]
    label = "scan of %s records (%.1f MB)" % (f"{s.records:,}", size / 1e6)
    table.add(label + " vs `wc -l`", ms(ours), ms(wc), "%.1fx" % (ours / wc), "<= 3x", ours <= 3 * wc)
    for name, t in zip(found, times[2:]):
        table.add("scan: %s / daymind" % name, ms(ours), ms(t), "%.1fx faster" % (t / ours),
                  ">= 15x faster", t >= 15 * ours)
    for name in ("calendar", "remind"):
        if name not in found:
            table.notes.append("%s is not installed here: its rows are missing." % name)
    table.notes.append("daymind's scan: %.0f ns a record, %.2f ns a byte; `wc -l`: %.2f ns a byte."
                       % (ours / s.records * 1e9, ours / size * 1e9, wc / size * 1e9))
    return path


def peer_ahead_command(name, today, days):
    """The peer listing the reminders of `days` days from today: calendar's look-ahead, remind's
    one-week calendar (a week) or its simple calendar of twelve months (a year)."""
    if name == "calendar":
        return ["calendar", "-A", str(days), "-B", "0", "-f", "calendar.txt", "-t",
                today.strftime("%Y%m%d")]
    form = "-c+1" if days <= 7 else "-s12"
    return ["remind", "-q", form, "reminders.rem", today.strftime("%Y-%m-%d")]


def bench_ahead(s, table, work, bin_dir, today, scan_path):
    """daymind --ahead: a week and a year on the big file against the peers and the plain
    scan (a year prints every record there), and a year on a smaller file against the peers;
    --calendar 12, which reads as a year's --ahead does, against it on the big file."""
    found = peers()
    week = [["./daymind", "--ahead", "7"]] + [peer_ahead_command(p, today, 7) for p in found]
    year = ["./daymind", "--ahead", "366"]
    calendar = ["./daymind", "--calendar", "12"]
    times = hyperfine(week + [year, ["./daymind"], calendar], scan_path, s.hyperfine, work)
    ours = times[0]
    for name, t in zip(found, times[1:]):
        table.add("--ahead 7, %s records: %s / daymind" % (f"{s.records:,}", name), ms(ours), ms(t),
                  "%.1fx faster" % (t / ours), ">= 15x faster", t >= 15 * ours)
    ours_year, scan, ours_calendar = times[-3], times[-2], times[-1]
    table.add("--ahead 366 (prints every record) vs the scan", ms(ours_year), ms(scan),
              "%.1fx" % (ours_year / scan), "<= 5x", ours_year <= 5 * scan)
    table.add("--calendar 12 vs --ahead 366, %s records" % f"{s.records:,}", ms(ours_calendar),
              ms(ours_year), "%.2fx" % (ours_calendar / ours_year), "<= 1.2x",
              ours_calendar <= 1.2 * ours_year)
    path = drive(work, "year", s.year_records, bin_dir)
    commands = [year] + [peer_ahead_command(p, today, 365) for p in found]
    times = hyperfine(commands, path, s.hyperfine, work)
    for name, t in zip(found, times[1:]):
        table.add("--ahead 366, %s records: %s / daymind" % (f"{s.year_records:,}", name),
                  ms(times[0]), ms(t), "%.1fx faster" % (t / times[0]), ">= 15x faster",
                  t >= 15 * times[0])
    table.notes.append("--ahead's peers: `calendar -A 7` and `remind -c+1` (a week), "
                       "`calendar -A 365` and `remind -s12` (a year), each from today.")


def bench_startup(s, table, work, bin_dir, today):
    path = drive(work, "startup", s.small, bin_dir)
    found = [p for p in peers() if p == "remind"]
    commands = [["./daymind"], ["/bin/true"]] + [peer_command(p, today) for p in found]
    times = hyperfine(commands, path, s.startup, work)
    ours, true = times[0], times[1]
    table.add("start-up, 30 records, vs `/bin/true`", ms(ours), ms(true), "%.2fx" % (ours / true),
              "<= 1.5x", ours <= 1.5 * true)
    if found:
        table.add("start-up, 30 records, vs `remind`", ms(ours), ms(times[2]),
                  "%.2fx" % (ours / times[2]), "< 1x (faster)", ours < times[2])
    if shutil.which("strace"):
        calls = [system_calls(c, path, work) for c in (["./daymind"], ["/bin/true"])]
        table.add("start-up, 30 records: system calls vs `/bin/true`", "%d" % calls[0],
                  "%d" % calls[1], "%.1fx" % (calls[0] / calls[1]), "none set", None)
    return path


def system_calls(command, cwd, work):
    """The system calls a run makes from its exec to its exit (strace, exec and exit included)."""
    log_path = os.path.join(work, "strace.txt")
    subprocess.run(["strace", "-qq", "-o", log_path, *command], cwd=cwd, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=60)
    with open(log_path) as f:
        return sum(1 for line in f if line.strip())


def bench_memory(s, table, work, scan_path, small_path):
    # The median of a few runs each: a run's peak varies by some pages from run to run.
    big = median([peak_kib(["./daymind"], scan_path, work) for _ in range(7)])
    small = median([peak_kib(["./daymind"], small_path, work) for _ in range(7)])
    table.add("peak memory, %s records vs 30" % f"{s.records:,}", "%d KiB" % big, "%d KiB" % small,
              "%+d KiB" % (big - small), "within 256 KiB", abs(big - small) <= 256)


def bench_append(s, table, work, bin_dir):
    big = drive(work, "append-big", 0, bin_dir)
    empty = drive(work, "append-empty", 0, bin_dir)
    with open(os.path.join(big, "autoexec.bat"), "wb") as f:
        f.truncate(s.big_file)  # sparse: reads as zeros
    open(os.path.join(empty, "autoexec.bat"), "wb").close()
    # Each append runs in its own drive; the two take turns round by round.
    rounds, runs = s.hyperfine
    times = {big: [], empty: []}
    for _ in range(rounds):
        for path in (big, empty):
            times[path].append(hyperfine([["./dayminst"]], path, (1, runs), work)[0])
    t_big, t_empty = median(times[big]), median(times[empty])
    size = "1 GiB" if s.big_file == 1 << 30 else "%d MiB" % (s.big_file >> 20)
    table.add("append to a %s file vs an empty one" % size, ms(t_big), ms(t_empty),
              "%.2fx" % (t_big / t_empty), "<= 1.2x", t_big <= 1.2 * t_empty)


def bench_editor(s, table, work, bin_dir, scan_path):
    """daymedit list of the big file against `cat -v` of it, and the removal of one record
    (a new file written beside, synced, renamed over) against a copy of it with an fsync."""
    daymedit = os.path.abspath(os.path.join(bin_dir, "daymedit"))
    size = os.path.getsize(os.path.join(scan_path, "data.dat"))
    ours, cat = hyperfine([[daymedit, "list"], ["cat", "-v", "data.dat"]], scan_path, s.hyperfine, work)
    table.add("daymedit list of %s records vs `cat -v`" % f"{s.records:,}", ms(ours), ms(cat),
              "%.1fx" % (ours / cat), "<= 3x", ours <= 3 * cat)
    path = os.path.join(work, "remove")
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    shutil.copy(os.path.join(scan_path, "data.dat"), os.path.join(path, "whole.dat"))
    restore = ["cp", "whole.dat", "data.dat"]
    ours, copy = hyperfine([[daymedit, "remove", "1"],
                            ["dd", "if=whole.dat", "of=copy.dat", "bs=1M", "conv=fsync", "status=none"]],
                           path, s.hyperfine, work, prepare=restore)
    table.add("daymedit remove of 1 of %s records vs a copy with fsync (%.1f MB)"
              % (f"{s.records:,}", size / 1e6), ms(ours), ms(copy), "%.1fx" % (ours / copy),
              "<= 3x", ours <= 3 * copy)


def screen_env():
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("NO_COLOR", None)
    return env


def bench_screen(s, table, work, bin_dir):
    path = drive(work, "screen", s.small, bin_dir, due=MESSAGE, drivers=("EGAVGA.BGI",))
    env = screen_env()
    daymind = os.path.join(path, "daymind")
    strace = shutil.which("strace")
    for rows, columns in ((25, 80), (60, 200)):
        frame = screen_probe.reference_frame(rows, columns, MESSAGE)
        shown, status = screen_probe.run([daymind], path, rows, columns, env)
        if status != 0 or MESSAGE.encode() not in shown.data and b"\xef\xbc" not in shown.data:
            raise SystemExit("bench: daymind showed no reminder at %dx%d (status %d)"
                             % (columns, rows, status))
        writes = None
        if strace:
            trace = os.path.join(work, "screen.trace")
            screen_probe.run([strace, "-f", "-qq", "-xx", "-s", "1000000", "-e", "trace=write",
                              "-e", "signal=none", "-o", trace, daymind], path, rows, columns, env)
            with open(trace) as f:
                traced = screen_probe.count_writes(f.read())
            # The writes up to the painted frame, but a cursor query's own.
            writes = sum(1 for w in _until_painted(traced, len(shown.data))
                         if w != screen_probe.CURSOR_QUERY)
        ratio = len(shown.data) / len(frame)
        table.add("reminder screen %dx%d: bytes, writes" % (columns, rows),
                  "%s B in %s write%s" % (f"{len(shown.data):,}", "?" if writes is None else writes,
                                          "" if writes == 1 else "s"),
                  "%s B (every-cell repaint)" % f"{len(frame):,}",
                  "%.2fx" % ratio, "1 write, <= 1.1x", ratio <= 1.1 and writes == 1)
        if (rows, columns) == (60, 200):
            frame_path = os.path.join(work, "frame.txt")
            with open(frame_path, "wb") as f:
                f.write(frame)
            ours, cat = [], []
            for _ in range(s.screen_runs):  # taking turns, as the hyperfine rounds do
                ours.append(screen_probe.run([daymind], path, rows, columns, env)[0].last)
                cat.append(screen_probe.run(["/bin/cat", frame_path], path, rows, columns, env,
                                            answer=None)[0].last)
            ours, cat = median(ours), median(cat)
            table.add("reminder screen 200x60: exec to painted vs `cat`", ms(ours), ms(cat),
                      "%.2fx" % (ours / cat), "<= 1.5x", ours <= 1.5 * cat)
    table.notes.append("Screen bytes are all that daymind writes to the terminal until the reminder "
                       "is painted, a cursor query included (daymind sends none on the way to "
                       "the reminder); the writes count the write calls in that time but a "
                       "cursor query's own.")


def _until_painted(writes, painted_bytes):
    total = 0
    for w in writes:
        if total >= painted_bytes:
            return
        total += len(w)
        yield w


def bench_reader(s, table, work, reader_bench):
    if not reader_bench or not os.path.exists(reader_bench):
        table.notes.append("The reader's Google Benchmark cases are not built here "
                           "(libbenchmark-dev missing).")
        return
    out = os.path.join(work, "reader_bench.json")
    subprocess.run([reader_bench, "--benchmark_format=json", "--benchmark_out=" + out,
                    "--benchmark_min_time=" + s.benchmark_time], check=True,
                   stdout=subprocess.DEVNULL, cwd=work, env=dict(os.environ, TMPDIR=work))
    with open(out) as f:
        cases = {b["name"]: b for b in json.load(f)["benchmarks"]}

    def per_byte(name):
        return 1e9 / cases[name]["bytes_per_second"]
    for ours, floor, what in (
            ("BM_ScanReminderFile", "BM_MemchrFloor", "reader: whole file vs memchr"),
            ("BM_ReadNumber", "BM_FromCharsFloor", "number reader vs std::from_chars")):
        if ours in cases and floor in cases:
            r = per_byte(ours) / per_byte(floor)
            table.add(what, "%.2f ns/B" % per_byte(ours), "%.2f ns/B" % per_byte(floor),
                      "%.1fx" % r, "none set", None)


def bench_import(s, table, work, bin_dir):
    """daymedit import of a large calendar: its peak memory (daymedit's, and its calendar
    helper's, which reads the calendar in a process of its own); its time against `calcurse
    -i` on a smaller one; and the time of a calendar with one long line against one with a
    line four times as short."""
    daymedit = os.path.abspath(os.path.join(bin_dir, "daymedit"))
    helper = os.path.abspath(os.path.join(bin_dir, "..", "libexec", "daymind", "daymedit-calendar"))
    if not os.path.exists(helper):
        table.notes.append("The import rows are missing: the calendar helper is not built here "
                           "(libical-dev missing).")
        return
    path = os.path.join(work, "import")
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    events, size = s.calendar
    make_calendar.write_calendar(os.path.join(path, "big.ics"), events, size)
    megabytes = os.path.getsize(os.path.join(path, "big.ics")) / 1e6

    def fresh():
        for name in ("data.dat",):
            if os.path.exists(os.path.join(path, name)):
                os.remove(os.path.join(path, name))
    peaks = []
    for _ in range(3):
        fresh()
        ours = peak_kib([daymedit, "import", "big.ics"], path, work)
        with open(os.path.join(path, "big.ics"), "rb") as calendar:
            done = subprocess.run([GNU_TIME, "-f", "%M", "-o", os.path.join(work, "peak.txt"),
                                   helper, "read-calendar"], stdin=calendar,
                                  stdout=subprocess.DEVNULL, start_new_session=True)
        if done.returncode != 0:
            raise SystemExit("bench: the calendar helper exited %d" % done.returncode)
        with open(os.path.join(work, "peak.txt")) as f:
            peaks.append((ours, int(f.read().split()[-1])))
    ours, helper_peak = median([p[0] for p in peaks]), median([p[1] for p in peaks])
    total = ours + helper_peak
    table.add("import of a %.0f MB calendar (%s events): peak memory" % (megabytes, f"{events:,}"),
              "%d KiB" % total, "the file: %d KiB" % (megabytes * 1e6 / 1024),
              "%.2fx" % (total * 1024 / (megabytes * 1e6)), "<= 100 MB",
              total * 1024 <= 100e6)
    table.notes.append("The import's peak memory is daymedit's (the larger of it and its helper, "
                       "as GNU time sees the run) and the calendar helper's own, added.")

    events, size = s.peer_calendar
    make_calendar.write_calendar(os.path.join(path, "peer.ics"), events, size)
    megabytes = os.path.getsize(os.path.join(path, "peer.ics")) / 1e6
    with open(os.path.join(path, "reset.sh"), "w") as f:
        f.write("rm -rf data.dat calcurse && mkdir calcurse\n")
    if shutil.which("calcurse"):
        ours, peer = hyperfine([[daymedit, "import", "peer.ics"],
                                ["calcurse", "-D", "calcurse", "-i", "peer.ics"]],
                               path, s.peer_plan, work, prepare=["sh", "reset.sh"])
        table.add("import of a %.1f MB calendar: calcurse -i / daymedit" % megabytes, ms(ours),
                  ms(peer), "%.1fx faster" % (peer / ours), ">= 10x faster", peer >= 10 * ours)
    else:
        table.notes.append("calcurse is not installed here: the import's row against it is missing.")

    for name, length in (("short.ics", s.long_line), ("long.ics", 4 * s.long_line)):
        with open(os.path.join(path, name), "w", newline="") as f:
            f.write("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20020428\r\n"
                    "RRULE:FREQ=YEARLY\r\nSUMMARY:birthday\r\nDESCRIPTION:%s\r\n"
                    "END:VEVENT\r\nEND:VCALENDAR\r\n" % ("x" * length))
    short, long = hyperfine([[daymedit, "import", "short.ics"], [daymedit, "import", "long.ics"]],
                            path, s.hyperfine, work, prepare=["sh", "reset.sh"])
    table.add("import: a line of %d KiB vs one of %d KiB" % (4 * s.long_line >> 10, s.long_line >> 10),
              ms(long), ms(short), "%.1fx" % (long / short), "<= 5x (linear: 4x)", long <= 5 * short)


def proc_status(pid):
    """The fields of /proc/PID/status, by name."""
    with open("/proc/%d/status" % pid) as f:
        return dict(line.split(":", 1) for line in f)


class IdleWatcher:
    """daymind --watch (and args) on a drive of its own with no terminal, as a desktop session
    runs it; started() once it has done its start's work."""

    def __init__(self, work, name, bin_dir, args, env, due):
        self.path = drive(work, name, 30, bin_dir, due=due)
        self.out = os.path.join(self.path, "watch.out")
        env = dict(env, XDG_STATE_HOME=os.path.join(self.path, "state"))
        for variable in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(variable, None)
        with open(self.out, "wb") as out:
            self.process = subprocess.Popen(["./daymind", "--watch", *args], cwd=self.path,
                                            env=env, stdin=subprocess.DEVNULL, stdout=out,
                                            stderr=subprocess.DEVNULL, start_new_session=True)

    def started(self, ready=lambda: True):
        """Waits for the weekday line of its start (and ready()); False when it never came."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            with open(self.out, "rb") as f:
                if f.read().endswith(b"\n") and ready():
                    return True
            time.sleep(0.05)
        return False

    def end(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def bench_watch(s, table, work, bin_dir):
    """daymind --watch while it waits: how often it wakes (voluntary context switches) and the
    most it holds resident (VmRSS, looked at every few seconds), over two idle minutes; alone,
    and notifying on a bus whose server shows actions (the D-Bus library loaded, the bus
    heard)."""
    watchers = {"--watch": IdleWatcher(work, "watch", bin_dir, [], os.environ, due=None)}
    bus = None
    if has_python_dbus() and shutil.which("dbus-run-session"):
        bus = NotificationBus("--actions")
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address)
        watchers["--watch --notify"] = IdleWatcher(work, "watch-notify", bin_dir, ["--notify"],
                                                   env, due=MESSAGE)
    else:
        table.notes.append("the system's Python lacks python3-dbus: no notifying watcher row.")
    try:
        for name, watcher in watchers.items():
            ready = (lambda: bus.calls()) if name.endswith("--notify") else (lambda: True)
            if not watcher.started(ready):
                raise SystemExit("bench: daymind %s did not start" % name)
        time.sleep(1)  # past the start's own work
        before = {n: proc_status(w.process.pid) for n, w in watchers.items()}
        resident = {n: 0 for n in watchers}
        deadline = time.monotonic() + s.idle_seconds
        while time.monotonic() < deadline:
            for n, w in watchers.items():
                rss = int(proc_status(w.process.pid)["VmRSS"].split()[0])
                resident[n] = max(resident[n], rss)
            time.sleep(min(5, s.idle_seconds / 6))
        after = {n: proc_status(w.process.pid) for n, w in watchers.items()}
    finally:
        for watcher in watchers.values():
            watcher.end()
        if bus:
            bus.close()
    minutes = s.idle_seconds / 60
    for name in watchers:
        wakes = (int(after[name]["voluntary_ctxt_switches"]) -
                 int(before[name]["voluntary_ctxt_switches"])) / minutes
        # Against the most allowed: 3 wakeups a minute, 8 MiB.
        table.add("daymind %s idle: wakeups a minute" % name, "%.1f" % wakes, "3 (the most)",
                  "%.2fx" % (wakes / 3), "<= 1x", wakes <= 3)
        table.add("daymind %s idle: resident" % name, "%d KiB" % resident[name],
                  "8192 KiB (the most)", "%.2fx" % (resident[name] / 8192), "<= 1x",
                  resident[name] <= 8192)


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            m = re.search(r"model name\s*:\s*(.*)", f.read())
            cpu = m.group(1).strip() if m else cpu
    except OSError:
        pass
    mem = ""
    try:
        with open("/proc/meminfo") as f:
            kib = int(re.search(r"MemTotal:\s*(\d+)", f.read()).group(1))
            mem = ", %.0f GiB memory" % (kib / 1024 / 1024)
    except (OSError, AttributeError):
        pass
    distro = ""
    try:
        with open("/etc/os-release") as f:
            m = re.search(r'PRETTY_NAME="([^"]*)"', f.read())
            distro = ", " + m.group(1) if m else ""
    except OSError:
        pass
    load = ""
    try:
        load = "; load average %.1f when the run began" % os.getloadavg()[0]
    except OSError:
        pass
    return "%s, %d cores%s%s, Linux %s%s" % (cpu, os.cpu_count() or 0, mem, distro,
                                             platform.release(), load)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build directory")
    parser.add_argument("--work", help="scratch directory (default BUILD/bench-work)")
    parser.add_argument("--out", help="the markdown table to write")
    parser.add_argument("--tiny", action="store_true", help="every step once, at a small size")
    parser.add_argument("--only", choices=["import", "watch", "sync"],
                        help="only these rows, their table printed (not written)")
    args = parser.parse_args(argv)
    if not shutil.which("hyperfine"):
        raise SystemExit("bench: hyperfine is not installed (Debian package hyperfine)")
    if not os.access(GNU_TIME, os.X_OK):
        raise SystemExit("bench: GNU time is not installed (Debian package time)")
    s = Settings(args.tiny)
    bin_dir = os.path.join(args.build, "bin")
    work = os.path.abspath(args.work or os.path.join(args.build, "bench-work"))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    today = datetime.date.today()
    table = Table()
    table.machine = machine()
    if args.only:
        rows = {"import": bench_import, "watch": bench_watch,
                "sync": lambda *given: sync_bench.bench_sync(*given, hyperfine, ms)}
        rows[args.only](s, table, work, bin_dir)
        log(table.markdown())
        return 0
    scan = bench_scan(s, table, work, bin_dir, today)
    bench_ahead(s, table, work, bin_dir, today, scan)
    small = bench_startup(s, table, work, bin_dir, today)
    bench_memory(s, table, work, scan, small)
    bench_append(s, table, work, bin_dir)
    bench_editor(s, table, work, bin_dir, scan)
    bench_screen(s, table, work, bin_dir)
    bench_import(s, table, work, bin_dir)
    bench_watch(s, table, work, bin_dir)
    sync_bench.bench_sync(s, table, work, bin_dir, hyperfine, ms)
    bench_reader(s, table, work, os.path.abspath(os.path.join(args.build, "bench", "reader_bench")))
    if args.out:
        write_report(args.out, table, s)
        log("table written to " + args.out)
    return 0


def write_report(path, table, s):
    text = ["# Performance", "",
            "Written by `make bench` (bench/run_bench.py); ratios from one run, medians of "
            "hyperfine runs without a shell. %s" % ("TINY RUN: the figures mean nothing." if s.tiny else ""),
            "", "Machine: " + table.machine + ".", "",
            "Date: " + datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC") + ".",
            "", table.markdown(), ""]
    text += ["- " + n for n in table.notes]
    text += ["- The reminders are the same in each format and none is due; the peers are BSD "
             "`calendar` (`-A 0 -B 0 -t date`) and `remind` (`-q file date`).",
             "- Each measure's commands take turns, round by round, so that other work on the "
             "machine weighs on them alike; a loaded machine still widens the start-up ratios most.",
             "- Start-up and scans run without a controlling terminal, as at boot with output "
             "redirected; the screen rows run daymind on a pseudo-terminal that answers the "
             "cursor query, and count the time from the fork to the last byte of the frame.",
             "- The programs map the C library alone at start; the system's terminfo library is "
             "loaded only when a terminal is looked up. Linked at start (as a shared library), it "
             "cost 0.15x to 0.25x of `/bin/true` more (measured 2026-12-24, load average 12: "
             "1.26x to 1.41x against 1.16x to 1.24x loaded on demand); the 56 system calls the "
             "exit no longer makes to put back the signal handlers of before cost about 11 µs.",
             ""]
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
