/*
 * Feeds short texts held in memory to the run time's integer read and checks the value, the error
 * number and the position where reading stopped. A refused token gives 0 and error 106, while text
 * without a token gives 0 and no error. Each case has its own reader, so no error carries over.
 */
#include "shared/number_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "shared/text_read.h"

namespace {

TEST(NumberReaderTest, TokenRules) {
  struct Case {
    std::string text;
    int32_t value;
    int error;
  };
  // "-2147483648" is refused because the digits may reach only 2147483647, whatever the sign.
  // After 31 zeros and a 1, the x is the 33rd character and does no harm.
  const Case cases[] = {
      {"+12", 12, 0},
      {"$1f", 31, 0},
      {"$1F", 31, 0},
      {"-7", -7, 0},
      {"03", 3, 0},
      {"3 plus text", 3, 0},
      {"2147483647", 2147483647, 0},
      {"-$1", -1, 0},
      {"$FFFFFFFF", -1, 0},
      {"12a", 0, 106},
      {"1.5", 0, 106},
      {"+", 0, 106},
      {"-", 0, 106},
      {"$", 0, 106},
      {"$100000000", 0, 106},
      {"2147483648", 0, 106},
      {"-2147483648", 0, 106},
      {"march", 0, 106},
      // Only the first 32 characters of a token are converted.
      {std::string(32, '0') + "5", 0, 0},
      {std::string(31, '0') + "1x", 1, 0},
      {" \t\r\n\n  42", 42, 0},
      {"\r\n\r\n\x1a 5", 0, 0},
      {"", 0, 0},
      {"   ", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rt::TextInMemory in(c.text);
    EXPECT_EQ(in.ReadInteger(), c.value);
    EXPECT_EQ(in.error(), c.error);
  }
}

TEST(NumberReaderTest, KeepsLow16BitsInAField) {
  // -65535 is 0xFFFF0001 in 32 bits, so its low half is 1.
  const std::pair<const char*, int16_t> cases[] = {
      {"65539", 3}, {"32768", -32768}, {"65535", -1}, {"65536", 0}, {"-65535", 1}};
  for (auto [text, field] : cases) {
    SCOPED_TRACE(text);
    rt::TextInMemory in(text);
    const int32_t value = in.ReadInteger();
    EXPECT_EQ(in.error(), 0);
    EXPECT_EQ(static_cast<int16_t>(value), field);
  }
}

// The byte that ends a token stays for the next read, and blanks before it are skipped.
TEST(NumberReaderTest, StopsAtTheEndingByte) {
  // The last literal is split because \x1a9 would be read as a single escape.
  const std::pair<const char*, size_t> cases[] = {
      {"12 34", 2}, {"  7\r\n", 3}, {"-1\x1a", 2}, {"x\ty", 1}, {"\r\n\x1a" "9", 2}};
  for (auto [text, stop] : cases) {
    SCOPED_TRACE(text);
    rt::TextInMemory in(text);
    in.ReadInteger();
    EXPECT_EQ(in.position(), stop);
  }
}

}  // namespace
