/*
 * Feeds bytes to a fresh decoder and compares the keys, written out as text, with what is
 * expected, both for terminal and for plain input.
 */
#include "host/bios/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys as text: a character as itself, an extended key as "<x>", a control as "^" + letter.
std::string Keys(bool plain, const std::vector<std::string>& bursts) {
  bios::KeyDecoder decoder(plain);
  std::vector<bios::Key> keys;
  for (const std::string& burst : bursts) {
    // An empty burst carries no bytes, so it can stand for the pause.
    if (burst.empty()) {
      decoder.Timeout(&keys);  // a pause longer than the Esc wait
      continue;
    }
    for (char b : burst) decoder.Feed(static_cast<uint8_t>(b), &keys);
  }
  std::string out;
  for (const bios::Key& k : keys) {
    if (k.extended) out += "<x>";
    else if (k.ascii < 32) out += std::string("^") + char('@' + k.ascii);
    else out += char(k.ascii);
  }
  return out;
}

TEST(KeyDecoder, TerminalBytesToKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> bursts;
    std::string keys;
  };
  // Some literals are split, as in "\x1b" "a", because a hex escape would take the following a as
  // another digit.
  const Case cases[] = {
      {"text and Enter", {"ab\r"}, "ab^M"},
      {"DEL is Backspace", {"a\x7f"}, "a^H"},
      {"arrows and function keys", {"\x1b[A\x1b[1;5C\x1bOP\x1b[15~x"}, "<x><x><x><x>x"},
      {"lone Esc after a pause", {"\x1b", "", "a"}, "^[a"},
      {"Esc Esc", {"\x1b\x1b", ""}, "^[^["},
      {"Alt and a key", {"\x1b" "a"}, "<x>"},
      {"a sequence split over reads", {"\x1b", "[", "B"}, "<x>"},
      {"controls pass on", {"\x01\x04\x06\x13\x1a\x1c\t\n"}, "^A^D^F^S^Z^\\^I^J"},
      {"UTF-8 to code page 437", {"\xC3\xA9\xE2\x96\x91\xC3\x9F"}, "\x82\xB0\xE1"},
      {"no code page 437 form", {"\xE2\x82\xAC" "a"}, "a"},
      {"glyph of a control byte is no control key", {"\xE2\x98\xBA\xE2\x8C\x82"}, "\x7f"},
      {"UTF-8 split over reads", {"\xC3", "\xA9"}, "\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(false, c.bursts), c.keys) << c.name;
}

TEST(KeyDecoder, PlainInputTakesLineFeedAsEnter) {
  // Each lone LF is an Enter, while the LF of a CR LF pair adds none.
  EXPECT_EQ(Keys(true, {"1\n\n2\r\n3\r"}), "1^M^M2^M3^M");
  // The pairing must also hold when CR and LF come in separate reads.
  EXPECT_EQ(Keys(true, {"1\r", "\n"}), "1^M");
}

}  // namespace
