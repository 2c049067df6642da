/*
 * Converts one token to a 32-bit integer, with a short path for up to nine plain decimal digits
 * and a general one for signs, the $ prefix and longer tokens. The result is written only on
 * success.
 */
#include "shared/number_reader.h"

namespace rt {
namespace {

bool HexDigit(char c, uint32_t* value) {
  if (c >= '0' && c <= '9') *value = static_cast<uint32_t>(c - '0');
  else if (c >= 'a' && c <= 'f') *value = static_cast<uint32_t>(c - 'a' + 10);
  else if (c >= 'A' && c <= 'F') *value = static_cast<uint32_t>(c - 'A' + 10);
  else return false;
  return true;
}

bool DecimalDigit(char c, uint32_t* value) {
  if (c < '0' || c > '9') return false;
  *value = static_cast<uint32_t>(c - '0');
  return true;
}

}  // namespace

bool ParseNumber(std::string_view token, int32_t* result) {
  // Most tokens are a few decimal digits: nine of them cannot pass 2^31 - 1.
  if (!token.empty() && token.size() <= 9) {
    uint32_t value = 0;
    size_t i = 0;
    for (; i < token.size(); ++i) {
      // Unsigned, so a character below '0' wraps to a huge value and the one comparison with 9
      // rejects it too.
      uint32_t digit = static_cast<uint32_t>(static_cast<uint8_t>(token[i])) - '0';
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (i == token.size()) {
      *result = static_cast<int32_t>(value);
      return true;
    }
  }
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  bool hex = !token.empty() && token[0] == '$';
  if (hex) token.remove_prefix(1);
  if (token.empty()) return false;
  const uint64_t base = hex ? 16 : 10;
  // The limit holds for the digits before the sign is applied: -2147483648 is refused, while
  // $FFFFFFFF passes and becomes -1.
  const uint64_t limit = hex ? 0xFFFFFFFFull : 0x7FFFFFFFull;
  uint64_t value = 0;
  for (char c : token) {
    uint32_t digit = 0;
    if (!(hex ? HexDigit(c, &digit) : DecimalDigit(c, &digit))) return false;
    value = value * base + digit;
    // Checked at each digit, so the 64-bit value cannot overflow however long the token is.
    if (value > limit) return false;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  // Negated as unsigned, where wrapping is defined: -$FFFFFFFF gives 1.
  if (negative) bits = 0u - bits;
  *result = static_cast<int32_t>(bits);
  return true;
}

}  // namespace rt
