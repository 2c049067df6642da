/*
 * Checks the line editor by feeding it keys and comparing the bytes in the buffer and the echo
 * with expected text. Typed turns a string into keys, and Enter runs them through a new LineInput
 * over the caller's buffer. Calling Enter twice on one buffer therefore also shows what the first
 * line left behind for the recall keys.
 */
#include "shared/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr size_t kCapacity = 128;
const bios::Key kArrow = {0, true};

bios::Key K(uint8_t ascii) { return {ascii, false}; }

std::vector<bios::Key> Typed(const std::string& text) {
  std::vector<bios::Key> keys;
  for (char c : text) keys.push_back(K(static_cast<unsigned char>(c)));
  return keys;
}

// Runs lines through one buffer, as the console does; returns the last line and its echo.
struct Result {
  std::string line;  // with its CR LF
  std::string echo;
  bool ended = false;
};

// Keys after the one that ends the line are not taken. If no key ends it, ended stays false and
// line has no CR LF.
Result Enter(std::vector<uint8_t>& buffer, const std::vector<bios::Key>& keys) {
  crt::LineInput input(buffer.data(), buffer.size());
  input.Start();
  Result r;
  for (const bios::Key& key : keys) {
    r.ended = input.Take(key, &r.echo);
    if (r.ended) break;
  }
  r.line.assign(reinterpret_cast<const char*>(buffer.data()), input.Length());
  return r;
}

TEST(LineInput, KeyTable) {
  struct Case {
    const char* name;
    std::string previous;  // a line entered before, still in the buffer
    std::vector<bios::Key> keys;
    std::string line;
    std::string echo;
  };
  // Joins key lists, so that kArrow, an extended key that Typed cannot produce, can stand between
  // typed text.
  auto keys = [](std::initializer_list<std::vector<bios::Key>> parts) {
    std::vector<bios::Key> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // In "ctrl-f after a longer line" the buffer holds "hello world" and its CR LF. Typing "ab"
  // overwrites "he", then Ctrl-F goes on from index 2 and takes "llo world" up to the CR.
  const Case cases[] = {
      {"plain", "", Typed("dentist\r"), "dentist\r\n", "dentist\r\n"},
      {"high bytes and DEL glyph", "", Typed("\x82\xff\x7f\r"), "\x82\xff\x7f\r\n", "\x82\xff\x7f\r\n"},
      {"backspace", "", Typed("abc\bd\r"), "abd\r\n", "abc\b \bd\r\n"},
      {"ctrl-s", "", Typed("abc\x13\r"), "ab\r\n", "abc\b \b\r\n"},
      {"backspace on empty", "", Typed("\b\r"), "\r\n", "\r\n"},
      {"esc", "", keys({Typed("abc"), {K(27)}, Typed("x\r")}), "x\r\n", "abc\b \b\b \b\b \bx\r\n"},
      {"ctrl-a", "", Typed("ab\x01\r"), "\r\n", "ab\b \b\b \b\r\n"},
      {"ctrl-d recalls one", "hello", Typed("\x04\x04\r"), "he\r\n", "he\r\n"},
      {"ctrl-f recalls to the line end", "hello", Typed("he\x06\r"), "hello\r\n", "hello\r\n"},
      {"ctrl-f after a longer line", "hello world", Typed("ab\x06\r"), "abllo world\r\n",
       "abllo world\r\n"},
      {"ctrl-f brings back removed ones", "", Typed("abcd\x1b\x06\r"), "abcd\r\n",
       "abcd\b \b\b \b\b \b\b \babcd\r\n"},
      {"ctrl-f on a fresh buffer", "", Typed("\x06\x04\r"), "\r\n", "\r\n"},
      {"controls and extended keys ignored", "",
       keys({Typed("a\t\x1a\x03\n\x02\x1c"), {kArrow}, Typed("b\r")}), "ab\r\n", "ab\r\n"},
  };
  for (const Case& c : cases) {
    // A zeroed buffer for each case: recall stops at a 0, so nothing typed in another case can
    // come back.
    std::vector<uint8_t> buffer(kCapacity, 0);
    if (!c.previous.empty()) Enter(buffer, Typed(c.previous + "\r"));
    Result r = Enter(buffer, c.keys);
    EXPECT_TRUE(r.ended) << c.name;
    EXPECT_EQ(r.line, c.line) << c.name;
    EXPECT_EQ(r.echo, c.echo) << c.name;
  }
}

// 128 bytes less two for CR LF leave 126: "y" and "z" are neither stored nor echoed, yet Enter
// still ends the line.
TEST(LineInput, HoldsAtMost126Characters) {
  std::vector<uint8_t> buffer(kCapacity, 0);
  Result r = Enter(buffer, Typed(std::string(126, 'x') + "yz\r"));
  EXPECT_EQ(r.line, std::string(126, 'x') + "\r\n");
  EXPECT_EQ(r.echo, std::string(126, 'x') + "\r\n");
  // Recall stops at the limit too: the last line filled the buffer.
  Result again = Enter(buffer, Typed("\x06\x04\r"));
  // Ctrl-F brought back all 126 characters, and the Ctrl-D after it added nothing.
  EXPECT_EQ(again.line, std::string(126, 'x') + "\r\n");
  // After a removal there is room for exactly one more.
  Result edited = Enter(buffer, Typed(std::string(126, 'a') + "\bbc\r"));
  // The backspace takes the length from 126 to 125, "b" fills the free place and "c" is dropped.
  EXPECT_EQ(edited.line, std::string(125, 'a') + "b\r\n");
}

// Neither key is Enter, so the CR LF can only come from Finish, and Length() must count it.
TEST(LineInput, FinishEndsALineWithoutEnter) {
  std::vector<uint8_t> buffer(kCapacity, 0);
  crt::LineInput input(buffer.data(), buffer.size());
  input.Start();
  std::string echo;
  for (const bios::Key& key : Typed("12")) input.Take(key, &echo);
  input.Finish();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), input.Length()), "12\r\n");
}

}  // namespace
