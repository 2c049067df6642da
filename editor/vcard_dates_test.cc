/*
 * Feeds hand-written cards to the vCard reader and compares the reminders and skip counts that
 * come back. RecordsOf reduces a result to message, month and day, so one comparison checks the
 * number, order and content of the records.
 */
#include "editor/vcard_dates.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Records = std::vector<std::tuple<std::string, int, int>>;

Records RecordsOf(const editor::FoundDates& found) {
  Records records;
  for (const ReminderRecord& r : found.records) records.emplace_back(r.message, r.month, r.day);
  return records;
}

TEST(VCardDatesTest, BirthdaysAndAnniversariesOfVersion3And4) {
  // Of the two spaces before Ann, the first marks a folded line and the second belongs to the
  // name.
  const std::string cards =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Smith\r\nBDAY:19850412\r\n"
      "ANNIVERSARY:2010-06-05T12:00:00Z\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\nVERSION:3.0\nN:M\xc3\xbcller;Bj\xc3\xb6rn;;;\nBDAY:--0229\nEND:VCARD\n"
      "begin:vcard\r\nversion:3.0\r\nitem1.FN:Jo\r\n  Ann\\, Jr.\r\n"
      "BDAY;X-APPLE-OMIT-YEAR=1604:1604-12-31\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Text Date\r\nBDAY;VALUE=text:circa 1800\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:No Date\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bad Date\r\nBDAY:19850230\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Euro \xe2\x82\xac\r\nBDAY:--0101\r\nEND:VCARD\r\n";
  ASSERT_TRUE(editor::IsVCard(cards));
  const editor::FoundDates found = editor::ReadVCardDates(cards);
  // Messages are in code page 437: UTF-8 C3 B6 becomes 94. Without FN, the name comes from N,
  // given name first.
  EXPECT_EQ(RecordsOf(found), (Records{{"Anna Smith's birthday (1985)", 4, 12},
                                       {"Anna Smith's anniversary (2010)", 6, 5},
                                       {"Bj\x94rn M\x81ller's birthday", 2, 29},
                                       {"Jo Ann, Jr.'s birthday", 12, 31}}));
  // Counted here: the text date, the card without a date, and 30 February.
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kNoDate)], 3);
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kNoCp437Form)], 1);
  EXPECT_FALSE(found.merge);
}

TEST(VCardDatesTest, ANameTooLongForAMessageIsPassedOver) {
  const std::string card =
      "BEGIN:VCARD\r\nFN:" + std::string(120, 'x') + "\r\nBDAY:--0101\r\nEND:VCARD\r\n";
  // With "'s birthday" the message would take 131 characters; it is dropped and counted, not
  // shortened.
  const editor::FoundDates found = editor::ReadVCardDates(card);
  EXPECT_TRUE(found.records.empty());
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kTooLong)], 1);
  EXPECT_FALSE(editor::IsVCard("BEGIN:VCALENDAR\r\n"));
}

}  // namespace
