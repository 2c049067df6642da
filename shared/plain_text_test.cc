/*
 * Checks the conversion against fixed expected strings in several charsets, one of them unknown,
 * and that appending leaves earlier text alone.
 */
#include "shared/plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainText, ControlsInCaretFormOthersInTheCharset) {
  struct Case {
    const char* charset;
    std::string cp437;
    std::string text;
  };
  // The length 12 is given because a string built from the bare literal would end at its leading
  // zero byte.
  const Case cases[] = {
      {"UTF-8", "dentist", "dentist"},
      {"UTF-8", std::string("\x00\x01\x09\x0a\x0d\x1a\x1b[2J\x1f\x7f", 12),
       "^@^A^I^J^M^Z^[[2J^_^?"},
      // e acute, the light shade, the smiley glyph's byte is a control and stays one.
      {"UTF-8", "caf\x82 \xb0 \xff", "caf\u00e9 \u2591 \u00a0"},
      {"ISO-8859-1", "caf\x82 \xb0", "caf\xe9 ?"},
      {"ANSI_X3.4-1968", "caf\x82\x9b", "caf??"},
      {"NO-SUCH-CHARSET", "ok \x82^", "ok ?^"},
  };
  for (const Case& c : cases) {
    plain::PlainText plain(c.charset);
    EXPECT_EQ(plain.Convert(c.cp437), c.text) << c.charset << " " << c.cp437;
  }
}

TEST(PlainText, AppendsToWhatIsThere) {
  plain::PlainText plain("UTF-8");
  // The tab already in out stays raw; only the appended one becomes "^I".
  std::string out = "friday-3/9/2029\t";
  plain.Append("a\tb", &out);
  EXPECT_EQ(out, "friday-3/9/2029\ta^Ib");
}

}  // namespace
