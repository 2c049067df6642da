"""A large iCalendar file for the import rows of make bench: yearly all-day events, each
with a UID, a stamp, a start, a rule, a summary and a description, as calendar programs
write birthdays; `size` bytes at least, in `events` events."""


def write_calendar(path, events, size):
    pad = max(0, size // events - 230)
    with open(path, "w", newline="") as f:
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//daymind bench//EN\r\n")
        for i in range(events):
            month, day = 1 + i % 12, 1 + i % 28
            f.write("BEGIN:VEVENT\r\n"
                    f"UID:bench-{i:08d}@example.com\r\n"
                    "DTSTAMP:20240101T120000Z\r\n"
                    f"DTSTART;VALUE=DATE:{1971 + i % 30}{month:02d}{day:02d}\r\n"
                    "RRULE:FREQ=YEARLY\r\n"
                    f"SUMMARY:Birthday of person {i}\r\n"
                    f"DESCRIPTION:Remember the card and the call{'.' * pad}\r\n"
                    "TRANSP:TRANSPARENT\r\n"
                    "END:VEVENT\r\n")
        f.write("END:VCALENDAR\r\n")
