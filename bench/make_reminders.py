"""The same reminders in the format of daymind and of each peer it is measured against.

daymind's data.dat (message, month, day: three CR LF lines), a calendar file ("MM/DD<TAB>
message") and a remind file ("REM Mon D MSG message"). The dates skip the month of `today`
(and the months around it, since calendar looks a few days ahead), so none is due.
"""
import datetime

MONTHS = ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec")


def dates(count, today):
    """(month, day) for each record, none within a month of today."""
    skip = {today.month, today.month % 12 + 1, (today.month - 2) % 12 + 1}
    months = [m for m in range(1, 13) if m not in skip]
    for i in range(count):
        yield months[i % len(months)], i % 28 + 1


def message(i):
    return "task %07d" % i


def write_all(directory, count, today=None, due=None):
    """Writes data.dat, calendar.txt and reminders.rem into `directory`; with `due`, one
    more record due today carrying that message stands at the end of data.dat only."""
    today = today or datetime.date.today()
    records = list(dates(count, today))
    with open(f"{directory}/data.dat", "wb") as f:
        f.write(b"".join(b"%s\r\n%d\r\n%d\r\n" % (message(i).encode(), m, d)
                         for i, (m, d) in enumerate(records)))
        if due is not None:
            f.write(b"%s\r\n%d\r\n%d\r\n" % (due.encode(), today.month, today.day))
    with open(f"{directory}/calendar.txt", "w") as f:
        f.write("".join("%02d/%02d\t%s\n" % (m, d, message(i)) for i, (m, d) in enumerate(records)))
    with open(f"{directory}/reminders.rem", "w") as f:
        f.write("".join("REM %s %d MSG %s\n" % (MONTHS[m - 1], d, message(i))
                        for i, (m, d) in enumerate(records)))
