// The number syntax as a model for the fuzz targets: checked by its characters, the range
// by comparing digit strings, so it shares nothing with the number reader it checks.
#ifndef FUZZ_NUMBER_MODEL_H_
#define FUZZ_NUMBER_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_model {

inline bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
inline bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A whole token: [+-] then decimal digits up to 2147483647, or [+-] "$" and hexadecimal
// digits up to FFFFFFFF. *value is the signed 32-bit result.
inline bool ParseNumber(std::string_view token, int32_t* value) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  const bool hex = !token.empty() && token[0] == '$';
  if (hex) token.remove_prefix(1);
  if (token.empty()) return false;
  for (char c : token)
    if (!(hex ? IsHex(c) : IsDecimal(c))) return false;
  while (token.size() > 1 && token[0] == '0') token.remove_prefix(1);
  std::string digits(token);
  for (char& c : digits)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  const std::string_view limit = hex ? "FFFFFFFF" : "2147483647";
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) return false;
  uint64_t magnitude = 0;
  for (char c : digits)
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(IsDecimal(c) ? c - '0' : c - 'A' + 10);
  const uint64_t bits = negative ? (0 - magnitude) : magnitude;
  *value = static_cast<int32_t>(static_cast<uint32_t>(bits & 0xFFFFFFFF));
  return true;
}

}  // namespace fuzz_model

#endif  // FUZZ_NUMBER_MODEL_H_
