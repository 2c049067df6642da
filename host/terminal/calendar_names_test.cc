/*
 * Checks CalendarNamesOf against the system's locale data: the C locales must give known English
 * names, and an unknown locale must fail and leave the caller's struct alone.
 */
#include "host/terminal/calendar_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarNames, TheCLocaleNamesAndASundayWeek) {
  for (const char* locale : {"C", "C.UTF-8"}) {
    term::CalendarNames names;
    ASSERT_TRUE(term::CalendarNamesOf(locale, &names)) << locale;
    EXPECT_EQ(names.months[0].text, "January");
    EXPECT_EQ(names.months[0].characters, 7);
    EXPECT_EQ(names.months[11].text, "December");
    EXPECT_EQ(names.weekdays[0].text, "Su");  // "Sun" cut to two characters
    EXPECT_EQ(names.weekdays[0].columns, 2);
    EXPECT_EQ(names.weekdays[6].text, "Sa");
    EXPECT_EQ(names.first_weekday, 0);
  }
}

TEST(CalendarNames, ALocaleTheSystemLacksIsRefused) {
  term::CalendarNames names;
  // Differs from the default 0, so a refused call that still reset or filled the struct would
  // show.
  names.first_weekday = 3;
  EXPECT_FALSE(term::CalendarNamesOf("xx_NOWHERE.UTF-8", &names));
  EXPECT_EQ(names.first_weekday, 3);
}

}  // namespace
