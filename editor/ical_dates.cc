/*
 * Reads yearly events as reminders and writes reminders as yearly events, with libical called
 * through g_ical. ICalendarReady must have returned true first, as the other functions use that
 * pointer unchecked. On the way in, Feed cuts bytes into lines, TakeLines collects them into
 * events, ReadEvent has libical parse each one, and AddEventDate makes it a reminder or a counted
 * skip. On the way out, WriteICalendar joins the events that NewEvent builds. OnStartDay accepts
 * the rules NewEvent writes, so a change to one needs a change to the other.
 */
#include "editor/ical_dates.h"

#include <cctype>
#include <cstdlib>

#include "editor/calendar_uid.h"
#include "host/terminal/cp437.h"
#include "shared/calendar.h"

namespace editor {
namespace {

const IcalLibrary* g_ical = nullptr;  // loaded by ICalendarReady

constexpr int kLeapMonth = 2;
constexpr int kLeapDay = 29;
// 31 + 29 = 60. In a year of 365 days the 60th day is 1 March (31 + 28 + 1), so this one number
// covers both kinds of year.
constexpr int kMarch1InLeapYear = 60;  // 29 February is the 60th day of a leap year

// libical's parser drops the blanks at either end of a value, which belong to a SUMMARY
// (its issue 358): they go in as a private-use character and come back as blanks. A NUL,
// which would end libical's string, goes in as another and comes back as itself.
constexpr std::string_view kKeptBlank = "\xEE\x80\x80";  // U+E000
constexpr std::string_view kKeptNul = "\xEE\x80\x81";    // U+E001

// NULs are replaced in every line, blanks only in a SUMMARY. The NULs go first, since that changes
// the line's length and value_at must fit the line as it then stands.
void KeepForLibical(std::string* line) {
  for (size_t at = line->find('\0'); at != std::string::npos; at = line->find('\0', at))
    line->replace(at, 1, kKeptNul);
  const Property property = ParseContentLine(*line);
  if (property.name != "SUMMARY") return;
  const size_t first = property.value.find_first_not_of(' ');
  const size_t last = property.value.find_last_not_of(' ');
  // Blanks alone are cut to nothing; AddText would count them as no text anyway.
  if (first == std::string::npos) {
    line->erase(property.value_at);
    return;
  }
  std::string value;
  for (size_t i = 0; i < first; ++i) value += kKeptBlank;
  value += std::string_view(property.value).substr(first, last + 1 - first);
  for (size_t i = last + 1; i < property.value.size(); ++i) value += kKeptBlank;
  line->replace(property.value_at, std::string::npos, value);
}

// Undoes KeepForLibical, for the summary and also for the UID, whose line may have held NULs.
std::string WithKeptBytesBack(std::string_view text) {
  std::string back;
  for (size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with(kKeptBlank)) {
      back += ' ';
      at += kKeptBlank.size();
    } else if (text.substr(at).starts_with(kKeptNul)) {
      back += '\0';
      at += kKeptNul.size();
    } else {
      back += text[at++];
    }
  }
  return back;
}

// libical marks the end of a BY list with ICAL_RECURRENCE_ARRAY_MAX; the size bounds the search
// when the array is full and has no mark.
int Count(const short* values, size_t size) {
  int n = 0;
  while (size_t(n) < size && values[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
  return n;
}
// A macro because sizeof needs the array itself; passed to a function it would be a mere pointer.
#define ICAL_COUNT(rule, field) Count((rule).field, sizeof((rule).field) / sizeof(short))

// A part the rule does not give passes; one that is given must hold this value and no other.
bool OnlyValue(const short* values, size_t size, int value) {
  return Count(values, size) == 0 || (Count(values, size) == 1 && values[0] == value);
}

// The rule gives every occurrence on the start's month and day: no BY part but the start's
// own month and day, and the two forms export writes for 29 February.
bool OnStartDay(const icalrecurrencetype& rule, const icaltimetype& start) {
  // Any RSCALE is refused, whatever calendar it names.
  if (ICAL_COUNT(rule, by_second) || ICAL_COUNT(rule, by_minute) || ICAL_COUNT(rule, by_hour) ||
      ICAL_COUNT(rule, by_day) || ICAL_COUNT(rule, by_week_no) || ICAL_COUNT(rule, by_set_pos) ||
      (rule.rscale && *rule.rscale))
    return false;
  const bool leap_start = start.month == kLeapMonth && start.day == kLeapDay;
  const int year_days = ICAL_COUNT(rule, by_year_day);
  // Day 60 passes only for a start on 29 February and with no month or month day beside it, which
  // is the form NewEvent writes for kMar1.
  if (year_days)
    return leap_start && year_days == 1 && rule.by_year_day[0] == kMarch1InLeapYear &&
           !ICAL_COUNT(rule, by_month) && !ICAL_COUNT(rule, by_month_day);
  if (!OnlyValue(rule.by_month, ICAL_BY_MONTH_SIZE, start.month)) return false;
  // BYMONTHDAY=-1 needs its BYMONTH, since alone it would mean the last day of every month. That
  // the month is February was settled by the test above.
  if (leap_start && ICAL_COUNT(rule, by_month_day) == 1 && rule.by_month_day[0] == -1)
    return ICAL_COUNT(rule, by_month) == 1;  // the last day of February
  return OnlyValue(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE, start.day);
}

// The same day is not before, so an event whose last occurrence is today has not ended.
bool Before(int year, int month, int day, const Today& today) {
  if (year != today.year) return year < today.year;
  if (month != today.month) return month < today.month;
  return day < today.day;
}

bool Ended(const icalrecurrencetype& rule, const icaltimetype& start, const Today& today) {
  if (!g_ical->icaltime_is_null_time(rule.until))
    return Before(rule.until.year, rule.until.month, rule.until.day, today);
  // COUNT includes the start itself: 3 from 12 April 2020 ends on 12 April 2022, hence the count
  // less one.
  if (rule.count > 0) return Before(start.year + (rule.count - 1), start.month, start.day, today);
  return false;
}

bool Yearly(icalcomponent* event, const icaltimetype& start, bool yearly, Today today,
            bool* repeats) {
  icalproperty* rrule = g_ical->icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  *repeats = rrule != nullptr;
  // Without a rule the event counts only when the caller asked for such events and it has a date
  // with no time.
  if (!rrule) return yearly && start.is_date;
  // Goes on from the search begun above, so it finds a second rule; an event with two is not taken
  // as yearly.
  if (g_ical->icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) return false;
  const icalrecurrencetype rule = g_ical->icalproperty_get_rrule(rrule);
  return rule.freq == ICAL_YEARLY_RECURRENCE && rule.interval == 1 && OnStartDay(rule, start) &&
         !Ended(rule, start, today);
}

std::string Utf8OfCp437(std::string_view cp437) {
  std::string utf8;
  // Each code page 437 byte is a whole character and converts alone. The cast keeps bytes above
  // 0x7F from turning negative.
  for (char c : cp437) utf8 += term::Cp437ToUtf8(uint8_t(c));
  return utf8;
}

// The caller owns the event until it is added to a calendar; the properties belong to the event.
icalcomponent* NewEvent(const ReminderRecord& record, const std::string& uid, LeapDay leap_day) {
  icalcomponent* event = g_ical->icalcomponent_new(ICAL_VEVENT_COMPONENT);
  g_ical->icalcomponent_add_property(event, g_ical->icalproperty_new_uid(uid.c_str()));
  g_ical->icalcomponent_add_property(
      event, g_ical->icalproperty_new_dtstamp(g_ical->icaltime_from_string("20000101T000000Z")));
  icaltimetype start = g_ical->icaltime_null_date();
  // 2000 is a leap year, so 29 February is a real start date too.
  start.year = 2000;
  start.month = record.month;
  start.day = record.day;
  g_ical->icalcomponent_add_property(event, g_ical->icalproperty_new_dtstart(start));
  icalrecurrencetype rule;
  // Must come before any field is set: it empties the BY lists, so that writing element 0 below
  // makes a list of one, and sets the interval to 1.
  g_ical->icalrecurrencetype_clear(&rule);
  rule.freq = ICAL_YEARLY_RECURRENCE;
  // Other dates keep the bare yearly rule. So does 29 February under kNowhere, and it then comes
  // in leap years only.
  if (record.month == kLeapMonth && record.day == kLeapDay && leap_day == LeapDay::kFeb28) {
    rule.by_month[0] = kLeapMonth;
    rule.by_month_day[0] = -1;
  } else if (record.month == kLeapMonth && record.day == kLeapDay && leap_day == LeapDay::kMar1) {
    rule.by_year_day[0] = kMarch1InLeapYear;
  }
  g_ical->icalcomponent_add_property(event, g_ical->icalproperty_new_rrule(rule));
  g_ical->icalcomponent_add_property(
      event, g_ical->icalproperty_new_summary(Utf8OfCp437(record.message).c_str()));
  return event;
}

}  // namespace

bool ICalendarReady(std::string* why) {
  g_ical = LoadIcalLibrary(why);
  // With fatal errors on, libical would abort the whole program at an error.
  if (g_ical) g_ical->icalerror_set_errors_are_fatal(0);
  return g_ical != nullptr;
}

void AddEventDate(icalcomponent* event, bool yearly, Today today, FoundDates* found) {
  if (g_ical->icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
    return found->Pass(Skip::kNotYearly);  // a changed occurrence of another event
  const icaltimetype start = g_ical->icalcomponent_get_dtstart(event);
  if (g_ical->icaltime_is_null_time(start) || !IsPossibleDate(start.month, start.day))
    return found->Pass(Skip::kNoDate);
  bool repeats = false;
  if (!Yearly(event, start, yearly, today, &repeats)) return found->Pass(Skip::kNotYearly);
  const char* summary = g_ical->icalcomponent_get_summary(event);
  // AddText may pass the event over instead of adding it. Only if the list grew is its last
  // reminder this event's, and only then may its copy be set.
  const size_t before = found->reminders.size();
  found->AddText(WithKeptBytesBack(summary ? summary : ""), start.month, start.day);
  const char* uid = g_ical->icalcomponent_get_uid(event);
  if (found->reminders.size() > before && uid) {
    FoundReminder& taken = found->reminders.back();
    // The UID is compared with the record as converted, so an exported event whose text or date
    // was changed since no longer names a copy.
    taken.copy = ExportedCopy(WithKeptBytesBack(uid), taken.record);
  }
}

void ICalendarReader::Feed(std::string_view bytes) {
  cutter_.Feed(bytes, &lines_);
  TakeLines();
}

// The order matters: the cutter gives up its last line, that line is taken, and only then can
// components_ tell whether an event is still open.
void ICalendarReader::Finish() {
  cutter_.Finish(&lines_);
  TakeLines();
  if (components_.Finish() == CalendarComponents::Step::kCutShort) ++found_.cut_short;
  found_.unended = found_.unended || components_.unended();
}

void ICalendarReader::TakeLines() {
  for (std::string& line : lines_) {
    switch (components_.Take(std::move(line))) {
      case CalendarComponents::Step::kEvent:
        ReadEvent(components_.event());
        break;
      case CalendarComponents::Step::kCutShort:
        ++found_.cut_short;
        break;
      case CalendarComponents::Step::kNone:
        break;
    }
  }
  lines_.clear();
}

// The event's lines handed to libical one by one: its string reader costs the square of
// a long line.
void ICalendarReader::ReadEvent(std::vector<std::string>& lines) {
  icalparser* parser = g_ical->icalparser_new();
  icalcomponent* event = nullptr;  // ours once the parser hands it back
  for (std::string& line : lines) {
    KeepForLibical(&line);
    // The parser gives back a component only at the line that completes it; for the lines before,
    // it returns null.
    if (icalcomponent* done = g_ical->icalparser_add_line(parser, line.data())) event = done;
  }
  lines.clear();
  // A component inside left open (the event's END closed it here): the parser closes it
  // and keeps the event, which it frees with itself.
  icalcomponent* read = event ? event : g_ical->icalparser_clean(parser);
  if (read && g_ical->icalcomponent_isa(read) == ICAL_VEVENT_COMPONENT)
    AddEventDate(read, yearly_, today_, &found_);
  else
    found_.Pass(Skip::kNoDate);
  // Only a component that came from icalparser_add_line is freed here. One from icalparser_clean
  // goes with the parser, so the parser must outlive the use of read.
  if (event) g_ical->icalcomponent_free(event);
  g_ical->icalparser_free(parser);
}

FoundDates ReadICalendarDates(std::string_view text, bool yearly, Today today) {
  ICalendarReader reader(yearly, today);
  reader.Feed(text);
  reader.Finish();
  return std::move(reader.found());
}

// uids must be at least as long as records, as it is indexed by the same i.
std::string WriteICalendar(const std::vector<ReminderRecord>& records,
                           const std::vector<std::string>& uids, LeapDay leap_day) {
  icalcomponent* calendar = g_ical->icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  g_ical->icalcomponent_add_property(calendar, g_ical->icalproperty_new_version("2.0"));
  g_ical->icalcomponent_add_property(
      calendar, g_ical->icalproperty_new_prodid("-//daymind//daymedit export//EN"));
  for (size_t i = 0; i < records.size(); ++i)
    g_ical->icalcomponent_add_component(calendar, NewEvent(records[i], uids[i], leap_day));
  // The _r form returns memory that the caller must free. Freeing the calendar then frees the
  // events added to it.
  char* written = g_ical->icalcomponent_as_ical_string_r(calendar);
  std::string text = written ? written : "";
  std::free(written);
  g_ical->icalcomponent_free(calendar);
  return text;
}

}  // namespace editor
