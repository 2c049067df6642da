// The number reader on any text: the value, the error and where the reading stops, against
// a model that checks the syntax by its characters and the range by comparing digit strings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/number_reader.h"

namespace {

void Fail(const char* what, std::string_view text) {
  fprintf(stderr, "number reader: %s; text of %zu bytes:", what, text.size());
  for (char c : text) fprintf(stderr, " %02X", static_cast<uint8_t>(c));
  fprintf(stderr, "\n");
  abort();
}

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

uint64_t DigitValue(char c) {
  if (IsDecimal(c)) return static_cast<uint64_t>(c - '0');
  return static_cast<uint64_t>((c | 0x20) - 'a' + 10);
}

// A whole token by the syntax: [+-] then decimal digits up to 2147483647, or [+-] "$" and
// hexadecimal digits up to FFFFFFFF. The result is the signed 32-bit value.
bool ModelParse(std::string_view token, int32_t* value) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  bool hex = !token.empty() && token[0] == '$';
  if (hex) token.remove_prefix(1);
  if (token.empty()) return false;
  for (char c : token)
    if (!(hex ? IsHex(c) : IsDecimal(c))) return false;
  while (token.size() > 1 && token[0] == '0') token.remove_prefix(1);
  const std::string_view limit = hex ? "FFFFFFFF" : "2147483647";
  if (token.size() > limit.size()) return false;
  if (token.size() == limit.size()) {
    std::string upper(token);
    for (char& c : upper)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    if (upper > limit) return false;
  }
  uint64_t magnitude = 0;
  for (char c : token) magnitude = magnitude * (hex ? 16 : 10) + DigitValue(c);
  int64_t signed_value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  *value = static_cast<int32_t>(static_cast<uint32_t>(signed_value & 0xFFFFFFFF));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  int32_t parsed = 12345, expected = 0;
  bool ok = rt::ParseNumber(text, &parsed);
  if (ok != ModelParse(text, &expected)) Fail("ParseNumber accepts differently", text);
  if (ok && parsed != expected) Fail("ParseNumber gives another value", text);

  // Reading from text: blanks and line ends skipped (Ctrl-Z and the end stop everything),
  // the token runs to the next byte of code 32 or less, its first 32 bytes are converted.
  size_t at = 0;
  while (at < size && data[at] <= ' ' && data[at] != rt::kCtrlZ) ++at;
  size_t token_end = at;
  while (token_end < size && data[token_end] > ' ') ++token_end;
  int32_t model_value = 0;
  int model_error = 0;
  if (at < size && data[at] != rt::kCtrlZ) {
    std::string_view token = text.substr(at, token_end - at).substr(0, rt::kTokenMax);
    if (!ModelParse(token, &model_value)) {
      model_value = 0;
      model_error = rt::kInvalidNumericFormat;
    }
  }
  size_t model_stop = at < size && data[at] == rt::kCtrlZ ? at : token_end;

  rt::TextSource source(text);
  int32_t value = 777;
  int error = rt::ReadNumber(source, &value);
  if (error != model_error) Fail("ReadNumber reports another error", text);
  if (value != model_value) Fail("ReadNumber gives another value", text);
  if (source.Position() != model_stop) Fail("ReadNumber stops elsewhere", text);
  return 0;
}
