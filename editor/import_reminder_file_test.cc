/*
 * Gives the reader file contents built in memory and checks which records it takes, which it
 * passes over and why, and when it says the bytes are no reminder file. Whole records come from
 * one helper; cut or malformed ones are written out by hand.
 */
#include "editor/import_reminder_file.h"

#include <gtest/gtest.h>

namespace {

// Month and day are text, so that a test can put in numbers no date has, such as 13 or -3.
std::string Record(std::string_view message, std::string_view month, std::string_view day) {
  return std::string(message) + "\r\n" + std::string(month) + "\r\n" + std::string(day) + "\r\n";
}

TEST(ImportReminderFileTest, OnlyWhatAddTakesAndTheCopiesNumbered) {
  // Month 13 is the one refused. The rest are numbered by message and date together: a on the 29th
  // runs 0, 1, 2, while a on the 28th starts at 0 again.
  const std::string bytes = Record("a", "2", "29") + Record("b", "13", "1") +
                            Record("a", "2", "29") + Record("c", "1", "1") +
                            Record("a", "2", "28") + Record("a", "2", "29");
  editor::FoundDates found;
  ASSERT_TRUE(editor::ReadReminderFileDates(bytes, &found));
  std::vector<std::pair<std::string, int>> taken;
  for (const auto& r : found.reminders)
    taken.emplace_back(r.record.message + " " + std::to_string(r.record.day), r.copy);
  EXPECT_EQ(taken, (std::vector<std::pair<std::string, int>>{
                       {"a 29", 0}, {"a 29", 1}, {"c 1", 0}, {"a 28", 0}, {"a 29", 2}}));
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kNoSuchDate)], 1);
}

TEST(ImportReminderFileTest, EachRecordAddRefusesWithItsReason) {
  using editor::Skip;
  // The numbers can be read in each case, so the file is accepted and only its record refused. 127
  // characters is one too many. A lone LF does not end a line but stays in the message as a
  // control character. The string with a NUL needs its length given, or it would end there.
  const std::pair<std::string, Skip> cases[] = {
      {Record("m", "0", "1"), Skip::kNoSuchDate},   {Record("m", "-3", "1"), Skip::kNoSuchDate},
      {Record("m", "4", "31"), Skip::kNoSuchDate},  {Record("m", "2", "30"), Skip::kNoSuchDate},
      {Record("m", "1", "0"), Skip::kNoSuchDate},   {Record(std::string(127, 'x'), "1", "1"), Skip::kTooLong},
      {Record(std::string("a\0b", 3), "1", "1"), Skip::kControlCharacter},
      {Record("a\nb", "1", "1"), Skip::kControlCharacter},
      {Record("tab\there", "1", "1"), Skip::kControlCharacter},
  };
  for (const auto& [bytes, why] : cases) {
    editor::FoundDates found;
    ASSERT_TRUE(editor::ReadReminderFileDates(bytes, &found));
    EXPECT_TRUE(found.reminders.empty()) << bytes;
    EXPECT_EQ(found.skipped[size_t(why)], 1) << bytes;
    EXPECT_EQ(found.Entries(), 1) << bytes;
  }
  editor::FoundDates fine;
  // The longest message taken, in bytes above 127 that must not pass for control characters.
  ASSERT_TRUE(editor::ReadReminderFileDates(Record(std::string(126, '\xb0'), "12", "31"), &fine));
  EXPECT_EQ(fine.reminders.size(), 1u);
}

TEST(ImportReminderFileTest, TextThatIsNoReminderFile) {
  // In turn: no month and day, a month that is no number, and no day.
  for (std::string_view bytes : {"hello\n", "a\r\nmarch\r\n1\r\n", "a\r\n1\r\n"}) {
    editor::FoundDates found;
    EXPECT_FALSE(editor::ReadReminderFileDates(bytes, &found)) << bytes;
  }
  editor::FoundDates cut;
  // After a whole record, one without its day only counts as cut short; as the first record it
  // would make the reading fail.
  ASSERT_TRUE(editor::ReadReminderFileDates(Record("a", "1", "1") + "b\r\n2\r\n", &cut));
  EXPECT_EQ(cut.reminders.size(), 1u);
  EXPECT_EQ(cut.cut_short, 1);
  editor::FoundDates last_line_unended;
  // The day's line needs no CR LF at the end of the file.
  ASSERT_TRUE(editor::ReadReminderFileDates("a\r\n1\r\n1", &last_line_unended));
  EXPECT_EQ(last_line_unended.reminders.size(), 1u);
}

}  // namespace
