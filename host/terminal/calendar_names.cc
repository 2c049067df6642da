// The calendar's names through the C library's locale data (nl_langinfo), read in a locale
// object of their own so that the program's locale stays as it is.
#include "host/terminal/calendar_names.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace term {
namespace {

constexpr int kWeekdayCharacters = 2;

// The name measured in the locale's characters, cut to its first `most` (0: all of them).
// A byte that begins no character of the charset counts as one character of one column.
CalendarName Measured(std::string_view text, int most) {
  CalendarName name;
  std::mbstate_t state{};
  size_t at = 0;
  while (at < text.size() && (most == 0 || name.characters < most)) {
    wchar_t wide = 0;
    size_t size = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    int columns = 1;
    if (size == 0 || size > text.size() - at) {  // a NUL, or no character of the charset
      size = 1;
      state = std::mbstate_t{};
    } else {
      columns = std::max(0, wcwidth(wide));
    }
    at += size;
    ++name.characters;
    name.columns += columns;
  }
  name.text = std::string(text.substr(0, at));
  return name;
}

// The first character as a capital, where the charset has one.
std::string Capitalized(std::string_view text, locale_t locale) {
  std::string out(text);
  std::mbstate_t state{};
  wchar_t first = 0;
  const size_t size = std::mbrtowc(&first, text.data(), text.size(), &state);
  if (size == 0 || size > text.size()) return out;
  const wchar_t capital_wide = wchar_t(towupper_l(wint_t(first), locale));
  char capital[MB_LEN_MAX];
  state = std::mbstate_t{};
  const size_t capital_size = std::wcrtomb(capital, capital_wide, &state);
  if (capital_size > sizeof capital) return out;
  out.replace(0, size, capital, capital_size);
  return out;
}

// A number the locale keeps in place of a string (glibc's "word" items): the bits of the
// pointer nl_langinfo hands back.
uint32_t Word(const char* item) {
  uint32_t word = 0;
  std::memcpy(&word, &item, sizeof word);
  return word;
}

// The weekday a week begins on: first_weekday counts from the day that `week` names as a
// week's first (a date written as the number 19971130).
int FirstWeekday(locale_t locale) {
  const uint32_t date = Word(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale));
  const std::chrono::year_month_day day{std::chrono::year(int(date / 10000)),
                                        std::chrono::month(date / 100 % 100),
                                        std::chrono::day(date % 100)};
  const int day_one =
      day.ok() ? int(std::chrono::weekday(std::chrono::sys_days(day)).c_encoding()) : 0;
  const int first = *nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale);
  return (day_one + (first >= 1 && first <= 7 ? first - 1 : 0)) % 7;
}

void Read(locale_t locale, CalendarNames* names) {
  const locale_t outer = uselocale(locale);  // the multibyte calls follow this thread's locale
  for (int month = 0; month < 12; ++month) {
    const char* alone = nl_langinfo_l(nl_item(ALTMON_1 + month), locale);
    const char* name = *alone ? alone : nl_langinfo_l(nl_item(MON_1 + month), locale);
    names->months[month] = Measured(Capitalized(name, locale), 0);
  }
  for (int day = 0; day < 7; ++day)
    names->weekdays[day] =
        Measured(nl_langinfo_l(nl_item(ABDAY_1 + day), locale), kWeekdayCharacters);
  names->first_weekday = FirstWeekday(locale);
  uselocale(outer);
}

constexpr int kCategories = LC_CTYPE_MASK | LC_TIME_MASK;

}  // namespace

bool CalendarNamesOf(const char* name, CalendarNames* names) {
  const locale_t locale = newlocale(kCategories, name, locale_t(nullptr));
  if (locale == locale_t(nullptr)) return false;
  Read(locale, names);
  freelocale(locale);
  return true;
}

CalendarNames LocaleCalendarNames() {
  CalendarNames names;
  if (!CalendarNamesOf("", &names)) CalendarNamesOf("C", &names);
  return names;
}

}  // namespace term
