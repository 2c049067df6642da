/*
 * Checks the code page 437 mapping in both directions and the byte-by-byte UTF-8 decoder. Glyphs
 * are compared for sample bytes, then sent through Unicode and back; the decoder runs through a
 * helper that gathers its code points and counts the sequences it rejects.
 */
#include "host/terminal/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Cp437, GlyphsOfControlsAndHighBytes) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {{0, " "},        {1, "\u263A"}, {7, "\u2022"}, {8, "\u25D8"},
                        {10, "\u25D9"},  {13, "\u266A"}, {26, "\u2192"}, {27, "\u2190"},
                        {'A', "A"},      {127, "\u2302"}, {0x82, "\u00E9"}, {0x9E, "\u20A7"},
                        {0xB0, "\u2591"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"}};
  for (const Case& c : cases) EXPECT_EQ(term::Cp437ToUtf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
  // Starts at 1 because byte 0 shows as a space, and U+0020 maps back to 32.
  for (int b = 1; b < 256; ++b) {
    uint8_t back = 0;
    ASSERT_TRUE(term::Cp437FromUnicode(term::Cp437ToUnicode(uint8_t(b)), &back)) << b;
    EXPECT_EQ(back, b);
  }
  uint8_t byte = 0;
  EXPECT_FALSE(term::Cp437FromUnicode(0x20AC, &byte));  // the euro sign has no form
  EXPECT_FALSE(term::Cp437FromUnicode(0x1F600, &byte));
}

// An unfinished sequence at the end of bytes adds neither a code point nor an invalid count, since
// the decoder has only answered kNeedMore for it.
std::vector<uint32_t> Decode(const std::string& bytes, int* invalid) {
  term::Utf8Decoder decoder;
  std::vector<uint32_t> out;
  *invalid = 0;
  for (char byte : bytes) {
    uint32_t cp = 0;
    switch (decoder.Feed(static_cast<uint8_t>(byte), &cp)) {
      case term::Utf8Decoder::Result::kCodePoint: out.push_back(cp); break;
      case term::Utf8Decoder::Result::kInvalid: ++*invalid; break;
      case term::Utf8Decoder::Result::kNeedMore: break;
    }
  }
  return out;
}

TEST(Cp437, Utf8DecoderTakesWholeCharactersAndDropsBrokenOnes) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> code_points;
    int invalid;
  };
  // C0 is refused at once, so the AF after it counts again; E0 80 AF is refused only at its last
  // byte, one count for three bytes.
  const Case cases[] = {
      {"a\xC3\xA9z", {'a', 0xE9, 'z'}, 0},
      {"\xE2\x98\xBA", {0x263A}, 0},
      {"\xF0\x9F\x98\x80", {0x1F600}, 0},
      {"\xC3" "a", {'a'}, 0},            // cut short: dropped, the next byte stands
      {"\xC0\xAF", {}, 2},               // overlong lead, then a stray continuation
      {"\xE0\x80\xAF", {}, 1},           // overlong three-byte form
      {"\xED\xA0\x80", {}, 1},           // a surrogate
      {"\xC3\xC3\xA9", {0xE9}, 0},       // a new lead restarts
  };
  for (const Case& c : cases) {
    int invalid = 0;
    EXPECT_EQ(Decode(c.bytes, &invalid), c.code_points) << c.bytes;
    EXPECT_EQ(invalid, c.invalid) << c.bytes;
  }
}

}  // namespace
