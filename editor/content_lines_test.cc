/*
 * Checks the cutting of text into lines, the splitting of one line into its parts, and the
 * component named by the first line. CutEveryWay compares each text fed whole with the same text
 * fed in two pieces, so the state LineCutter carries between calls is tested at every byte.
 */
#include "editor/content_lines.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The lines of the text fed whole, and fed cut at every place.
Lines CutEveryWay(std::string_view text) {
  const Lines whole = editor::UnfoldedLines(text);
  // Both ends are included, so one piece may be empty: the 10 bytes of "A:1\r\nB:2\r\n" are cut in
  // 11 ways, among them between a CR and its LF.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    Lines pieces;
    editor::LineCutter cutter;
    cutter.Feed(text.substr(0, cut), &pieces);
    cutter.Feed(text.substr(cut), &pieces);
    cutter.Finish(&pieces);
    EXPECT_EQ(pieces, whole) << "cut at " << cut;
  }
  return whole;
}

// In the fifth case the blank after B:2 folds a line with nothing on it, so B:2 stays as it is and
// no empty line follows; the empty line before it is kept.
TEST(ContentLinesTest, LinesAreCutAndUnfoldedWhereverThePiecesEnd) {
  const std::pair<std::string_view, Lines> cases[] = {
      {"A:1\r\nB:2\r\n", {"A:1", "B:2"}},
      {"A:1\nB:2", {"A:1", "B:2"}},
      {"A:1\rB:2\r", {"A:1", "B:2"}},
      {"A:o\r\n ne\r\n\ttwo\r\nB:x\r\n", {"A:onetwo", "B:x"}},
      {"A:1\r\n\r\nB:2\n \n", {"A:1", "", "B:2"}},
      {"\xEF\xBB\xBF" "BEGIN:VCARD\r\n", {"BEGIN:VCARD"}},
      {"A:\xEF\xBB\xBF\r\n", {"A:\xEF\xBB\xBF"}},  // a mark after the start is text
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(CutEveryWay(text), lines) << text;
}

TEST(ContentLinesTest, APropertyTakenApart) {
  const std::string line = "item1.X-ABDate;type=pref;X-Q=\"a:b\":2015-05-01";
  // The colon inside the quotes must not end the parameters.
  const editor::Property property = editor::ParseContentLine(line);
  EXPECT_EQ(property.group, "ITEM1");
  EXPECT_EQ(property.name, "X-ABDATE");
  EXPECT_EQ(property.params, ";TYPE=PREF;X-Q=\"A:B\"");
  EXPECT_EQ(property.value, "2015-05-01");
  EXPECT_TRUE(editor::HasParameter(";CHARSET=UTF-8;QUOTED-PRINTABLE", "QUOTED-PRINTABLE"));
  EXPECT_TRUE(editor::HasParameter(";ENCODING=QUOTED-PRINTABLE", "QUOTED-PRINTABLE"));
  EXPECT_TRUE(editor::HasParameter(";TYPE=HOME,PREF", "PREF"));
  // The quoted ';' does not split the parameter, and its value with quotes is not the bare word.
  EXPECT_FALSE(editor::HasParameter(";X-NOTE=\"QUOTED-PRINTABLE;\"", "QUOTED-PRINTABLE"));
  EXPECT_EQ(editor::ParameterValue(";ENCODING=8BIT;CHARSET=\"ISO-8859-1\"", "CHARSET"),
            "ISO-8859-1");
}

// Blank lines and leading blanks are skipped, but the first line with text decides: VERSION before
// BEGIN gives nothing, as does a BEGIN with a group.
TEST(ContentLinesTest, TheFirstComponentOfAFile) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"BEGIN:VCALENDAR\r\n", "VCALENDAR"},
      {"\xEF\xBB\xBF\r\n\r\n  begin:vcard \r\n", "VCARD"},
      {"Begin:VEvent", "VEVENT"},
      {"X.BEGIN:VCARD\r\n", ""},
      {"VERSION:2.0\r\nBEGIN:VCALENDAR\r\n", ""},
      {"", ""},
  };
  for (const auto& [head, component] : cases) EXPECT_EQ(editor::FirstComponent(head), component);
}

}  // namespace
