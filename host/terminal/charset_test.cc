#include "host/terminal/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Charset, GlyphsInTheLocaleCharsetQuestionMarkWhereNone) {
  struct Case {
    const char* charset;
    std::string utf8;
    std::string encoded;
  };
  const Case cases[] = {
      // ASCII and escape sequences pass; é is in Latin-1, the box and the smiley are not.
      {"ISO-8859-1", "A\x1b[1;1H\u00e9\u2591\u263A", "A\x1b[1;1H\xe9??"},
      {"ANSI_X3.4-1968", "caf\u00e9 \u2192", "caf? ?"},
      {"KOI8-R", "\u2591\u0416", "\x90\xf6"},
      {"CP437", "\u2591\u00e9", "\xb0\x82"},
      // A character the converter drops without a word (a tag character) still shows.
      {"ISO-8859-1", "k\U000E0000\U000E007F", "k??"},
      // Malformed UTF-8: a lone continuation, a cut sequence, a sequence cut by ASCII.
      {"ISO-8859-1", "\x80x\xc3", "?x?"},
      {"ISO-8859-1", "\xe2\x96x", "?x"},
  };
  for (const Case& c : cases) {
    term::CharsetEncoder encoder(c.charset);
    ASSERT_TRUE(encoder.Usable()) << c.charset;
    EXPECT_EQ(encoder.Encode(c.utf8), c.encoded) << c.charset << " " << c.utf8;
  }
}

TEST(Charset, UnknownCharsetKeepsAsciiOnly) {
  term::CharsetEncoder encoder("NO-SUCH-CHARSET");
  EXPECT_FALSE(encoder.Usable());
  EXPECT_EQ(encoder.Encode("ok \u00e9"), "ok ?");
}

}  // namespace

namespace {

TEST(Charset, KeysTypedInTheLocaleCharsetArriveAsUtf8) {
  struct Case {
    const char* charset;
    std::string typed;
    std::string utf8;
  };
  const Case cases[] = {
      {"ISO-8859-1", "a\xe9\x1b[A\r", "a\u00e9\x1b[A\r"},
      {"KOI8-R", "\xf6", "\u0416"},
      {"ANSI_X3.4-1968", "x\xe9y", "xy"},  // no such character: dropped
      {"EUC-JP", "\xa4\xa2z", "\u3042z"},  // two bytes a character
      {"EUC-JP", "\xa4z", "z"},             // a character cut short by a key
  };
  for (const Case& c : cases) {
    term::CharsetDecoder decoder(c.charset);
    std::string whole, split;
    decoder.Decode(c.typed, &whole);
    EXPECT_EQ(whole, c.utf8) << c.charset;
    for (char byte : c.typed) decoder.Decode(std::string_view(&byte, 1), &split);
    EXPECT_EQ(split, c.utf8) << c.charset << ", a byte at a time";
  }
}

}  // namespace
