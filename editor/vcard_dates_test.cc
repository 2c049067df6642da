/*
 * Feeds whole vCard texts to the reader and compares the reminders as message, month and day,
 * along with the counts of entries skipped. Messages are expected in code page 437, where \x81 is
 * u umlaut, \x94 o umlaut and \x82 e acute. The cards mix versions, line ends and letter case, and
 * one is also fed in two pieces cut at each possible place.
 */
#include "editor/vcard_dates.h"

#include "editor/vcard_values.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Records = std::vector<std::tuple<std::string, int, int>>;

Records RecordsOf(const editor::FoundDates& found) {
  Records records;
  for (const auto& r : found.reminders)
    records.emplace_back(r.record.message, r.record.month, r.record.day);
  return records;
}

TEST(VCardDatesTest, BirthdaysAndAnniversariesOfVersion3And4) {
  // Jo's name is folded: the line break and one blank go, the second blank stays and parts "Jo"
  // from "Ann". His year 1604 must not show in the message.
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
  EXPECT_EQ(RecordsOf(found), (Records{{"Anna Smith's birthday (1985)", 4, 12},
                                       {"Anna Smith's anniversary (2010)", 6, 5},
                                       {"Bj\x94rn M\x81ller's birthday", 2, 29},
                                       {"Jo Ann, Jr.'s birthday", 12, 31}}));
  // The three are the date given as text, the card without a date, and 30 February.
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kNoDate)], 3);
  // Code page 437 has no euro sign, so that card's readable date still gives no reminder.
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kNoCp437Form)], 1);
  for (const auto& r : found.reminders) EXPECT_EQ(r.copy, editor::FoundReminder::kAnyCopy);
}

TEST(VCardDatesTest, ANameTooLongForAMessageIsPassedOver) {
  const std::string card =
      "BEGIN:VCARD\r\nFN:" + std::string(120, 'x') + "\r\nBDAY:--0101\r\nEND:VCARD\r\n";
  const editor::FoundDates found = editor::ReadVCardDates(card);
  EXPECT_TRUE(found.reminders.empty());
  EXPECT_EQ(found.skipped[size_t(editor::Skip::kTooLong)], 1);
  EXPECT_FALSE(editor::IsVCard("BEGIN:VCALENDAR\r\n"));
}

TEST(VCardDatesTest, Version21QuotedPrintableInAnyPieces) {
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BC=\r\n"
      "rgen=20=\r\nM=C3=BCller\r\nBDAY:19610702\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Ren=E9e\\;x;Ann\r\n"
      "BDAY:--0101\r\nEND:VCARD\r\n";
  // The literal is split after \x82 because the following e would be read as another hexadecimal
  // digit.
  const Records want = {{"J\x81rgen M\x81ller's birthday (1961)", 7, 2},
                        {"Ann Ren\x82""e;x's birthday", 1, 1}};
  // Cuts at 0 and at the full size make one of the two pieces empty; others fall inside a line
  // end, an =C3 pair or a soft line break.
  for (size_t cut = 0; cut <= card.size(); ++cut) {
    editor::VCardReader reader;
    reader.Feed(std::string_view(card).substr(0, cut));
    reader.Feed(std::string_view(card).substr(cut));
    reader.Finish();
    EXPECT_EQ(RecordsOf(reader.found()), want) << "cut at " << cut;
  }
  // Either letter case makes a pair. The '=' before \xff, before G1 and before the lone 4 at the
  // end is dropped, and what follows it is kept.
  EXPECT_EQ(editor::QuotedPrintableDecoded("a=3D=3db=\xff=G1=4"), "a==b\xff" "G14");
}

TEST(VCardDatesTest, AnniversariesAsAddressBooksWriteThem) {
  const std::string card =
      "BEGIN:VCARD\r\nFN:A\r\nX-ANNIVERSARY:2001-01-01\r\nANNIVERSARY:20010101\r\n"
      "X-EVOLUTION-ANNIVERSARY:2002-02-02\r\nX-KADDRESSBOOK-X-Anniversary:2003-03-03\r\n"
      "item1.X-ABDATE:2004-04-04\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n"
      "item2.X-ABLabel:_$!<Other>!$_\r\nitem2.X-ABDATE:2005-05-05\r\n"
      "X-ABDATE:2006-06-06\r\nEND:VCARD\r\n";
  const editor::FoundDates found = editor::ReadVCardDates(card);
  // The first two lines give one reminder. The date of 2005 has another label and that of 2006 has
  // no group, so neither gives one.
  EXPECT_EQ(RecordsOf(found), (Records{{"A's anniversary (2001)", 1, 1},
                                       {"A's anniversary (2002)", 2, 2},
                                       {"A's anniversary (2003)", 3, 3},
                                       {"A's anniversary (2004)", 4, 4}}));
  // Duplicates and dates of other kinds are left out without being counted as skipped.
  EXPECT_EQ(found.Entries(), 4);
}

}  // namespace
