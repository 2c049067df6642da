/*
 * Builds a page's text line by line, not month by month. MonthsOf turns the page into months with
 * their lengths, offsets and lead days; Heading, Weekdays and Week each append one month's piece
 * of the current line, gap included, and MonthCalendar calls them across a row and ends the line.
 * A piece narrower or wider than kMonthColumns + kGap shifts the months to its right.
 */
#include "display/month_calendar.h"

#include <algorithm>
#include <cstdint>

#include "shared/calendar.h"

namespace {

constexpr int kMonthColumns = 20;  // seven days of two columns and the blanks between them
constexpr int kGap = 2;            // after each month, the row's last included
constexpr int kMonthsInRow = 3;
// A 31-day month with six lead days takes 37 cells: five rows hold 35, six hold 42.
constexpr int kWeekRows = 6;       // every month gets six, used or not
constexpr int kDayColumns = 2;
constexpr int kYearColumns = 60;   // the year is centred over three months without their gaps
constexpr int kDecember = 12;

struct Month {
  int year, month;
  int days;
  int first_day;  // its 1st, counted from the page's first day
  int lead;       // the week's days before its 1st
};

void Spaces(int count, std::string* out) {
  // A negative count would become huge as size_t; a weekday's name wider than its two columns
  // gives one.
  if (count > 0) out->append(size_t(count), ' ');
}

// The heading centred over the month's columns, by its characters.
void Heading(const Month& month, bool with_year, const term::CalendarNames& names,
             std::string* out) {
  const term::CalendarName& name = names.months[month.month - 1];
  std::string text = name.text;
  int characters = name.characters;
  if (with_year) {
    const std::string year = std::to_string(month.year);
    text += ' ' + year;
    characters += 1 + int(year.size());
  }
  // "February 2026" has 13 characters: 3 blanks before it and 22 - 3 - 13 = 6 after. A heading
  // over 20 starts at the left edge and still gets its gap.
  const int left = std::max(0, (kMonthColumns - characters) / 2);
  Spaces(left, out);
  *out += text;
  Spaces(std::max(kGap, kMonthColumns + kGap - left - characters), out);
}

// The weekdays' names, each right-aligned in its two columns.
void Weekdays(const term::CalendarNames& names, std::string* out) {
  for (int i = 0; i < 7; ++i) {
    const term::CalendarName& name = names.weekdays[(names.first_weekday + i) % 7];
    if (i > 0) *out += ' ';
    Spaces(kDayColumns - name.columns, out);
    *out += name.text;
  }
  Spaces(kGap, out);
}

void Week(const Month& month, int week, const DayMarks& marks, const MarkForms& forms,
          std::string* out) {
  for (int i = 0; i < 7; ++i) {
    if (i > 0) *out += ' ';
    // With lead 3, cell 3 of week 0 is day 1, and cell 0 is -2 and stays blank.
    const int day = week * 7 + i - month.lead + 1;
    if (day < 1 || day > month.days) {
      Spaces(kDayColumns, out);
      continue;
    }
    const size_t at = size_t(month.first_day + day - 1);
    const uint8_t mark = forms.Shown() && at < marks.size() ? marks[at] : uint8_t{kUnmarked};
    if (mark != kUnmarked) *out += forms.before[mark];
    if (day < 10) *out += ' ';
    *out += std::to_string(day);
    if (mark != kUnmarked) *out += forms.after;
  }
  Spaces(kGap, out);
}

std::vector<Month> MonthsOf(const CalendarPage& page, int first_weekday) {
  std::vector<Month> months;
  dos::Date first{uint16_t(page.year), uint16_t(page.month), 1, 0};
  int first_day = 0;
  for (int i = 0; i < page.months; ++i) {
    const int weekday = DateOfDayNumber(DayNumber(first)).day_of_week;
    const int days = DaysInMonth(first.year, first.month);
    // Adding 7 keeps the remainder from going negative: weekday 0 in weeks that start at 1 gives
    // lead 6.
    months.push_back({first.year, first.month, days, first_day, (weekday - first_weekday + 7) % 7});
    first_day += days;
    first.month = uint16_t(first.month % kDecember + 1);
    if (first.month == 1) ++first.year;
  }
  return months;
}

}  // namespace

int DaysOnPage(const CalendarPage& page) {
  // The week's start affects only lead, so 0 serves here; back() needs a page of at least one
  // month.
  const std::vector<Month> months = MonthsOf(page, 0);
  return months.back().first_day + months.back().days;
}

std::string MonthCalendar(const CalendarPage& page, const term::CalendarNames& names,
                          const DayMarks& marks, const MarkForms& forms) {
  const std::vector<Month> months = MonthsOf(page, names.first_weekday);
  // A page begun in month 1, 4, 7 or 10 puts a January at the start of its row, the only place
  // where the loop looks for a new year.
  const bool by_year = page.months >= kMonthsInRow && (page.month - 1) % kMonthsInRow == 0;
  std::string out;
  for (size_t row = 0; row < months.size(); row += kMonthsInRow) {
    const size_t end = std::min(months.size(), row + kMonthsInRow);
    if (row > 0) out += '\n';
    if (by_year && (row == 0 || months[row].month == 1)) {
      const std::string year = std::to_string(months[row].year);
      Spaces((kYearColumns - int(year.size())) / 2, &out);
      out += year + '\n';
    }
    for (size_t m = row; m < end; ++m) Heading(months[m], !by_year, names, &out);
    out += '\n';
    for (size_t m = row; m < end; ++m) Weekdays(names, &out);
    out += '\n';
    for (int week = 0; week < kWeekRows; ++week) {
      for (size_t m = row; m < end; ++m) Week(months[m], week, marks, forms, &out);
      out += '\n';
    }
  }
  return out;
}
