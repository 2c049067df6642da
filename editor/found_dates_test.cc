/*
 * Checks the two ways a found reminder keeps its identity: through the helper's lines of text, and
 * through the UID that export gives it.
 */
#include "editor/found_dates.h"

#include <gtest/gtest.h>

#include "editor/calendar_uid.h"

namespace {

TEST(FoundDatesTest, WhatTheHelperWritesReadsBackTheSame) {
  editor::FoundDates found;
  // Blanks, a colon and a byte above 0x7F show that the message is taken whole as the last field.
  found.Add("Ann's birthday: \xb0 x y", 4, 12, 2);
  found.Add("b", 2, 29);
  // Two of one kind share a single S line with the count 2.
  found.Pass(editor::Skip::kNotYearly);
  found.Pass(editor::Skip::kNotYearly);
  found.Pass(editor::Skip::kControlCharacter);
  found.cut_short = 1;
  found.unended = true;
  std::string text;
  editor::AppendEncoded(found, &text);
  editor::FoundDates back;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    ASSERT_TRUE(editor::DecodeLine(std::string_view(text).substr(start, end - start), &back));
  ASSERT_EQ(back.reminders.size(), 2u);
  EXPECT_EQ(back.reminders[0].record.message, "Ann's birthday: \xb0 x y");
  EXPECT_EQ(back.reminders[0].copy, 2);
  EXPECT_EQ(back.reminders[1].copy, editor::FoundReminder::kAnyCopy);
  EXPECT_EQ(back.skipped, found.skipped);
  EXPECT_EQ(back.cut_short, 1);
  EXPECT_TRUE(back.unended);
  // 2 reminders, 3 skipped and 1 cut short; unended does not count.
  EXPECT_EQ(back.Entries(), 6);
  // In order: no message, a copy that is no number, a kind out of range, two counts of zero, an
  // unknown letter and an empty line.
  for (std::string_view wrong : {"R 0 1 1 ", "R x 1 1 m", "S 99 1", "S 0 0", "C 0", "Q", ""}) {
    editor::FoundDates none;
    EXPECT_FALSE(editor::DecodeLine(wrong, &none)) << wrong;
  }
}

TEST(FoundDatesTest, AnExportUidNamesItsCopyOfItsRecordOnly) {
  const ReminderRecord record = {"dentist", 3, 9};
  EXPECT_EQ(editor::ExportedCopy(editor::ExportUid(record, 0), record), 0);
  EXPECT_EQ(editor::ExportedCopy(editor::ExportUid(record, 7), record), 7);
  // Once the message or the day differs, the UID no longer names a copy; the -1 equals kAnyCopy.
  EXPECT_EQ(editor::ExportedCopy(editor::ExportUid(record, 1), {"doctor", 3, 9}), -1);
  EXPECT_EQ(editor::ExportedCopy(editor::ExportUid(record, 1), {"dentist", 3, 10}), -1);
  EXPECT_EQ(editor::ExportedCopy("mum-birthday@example.com", record), -1);
  EXPECT_EQ(editor::ExportedCopy("0-3-9-x@daymedit", record), -1);
}

}  // namespace
