// The number reader on any text (the run time's, as it reads text in memory and text files
// alike): the value, the error and where the reading stops, against the model of the number
// syntax.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/number_model.h"
#include "shared/number_reader.h"
#include "shared/text_read.h"

namespace {

void Fail(const char* what, std::string_view text) {
  fprintf(stderr, "number reader: %s; text of %zu bytes:", what, text.size());
  for (char c : text) fprintf(stderr, " %02X", static_cast<uint8_t>(c));
  fprintf(stderr, "\n");
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  int32_t parsed = 12345, expected = 0;
  bool ok = rt::ParseNumber(text, &parsed);
  if (ok != fuzz_model::ParseNumber(text, &expected)) Fail("ParseNumber accepts differently", text);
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
    if (!fuzz_model::ParseNumber(token, &model_value)) {
      model_value = 0;
      model_error = rt::kInvalidNumericFormat;
    }
  }
  size_t model_stop = at < size && data[at] == rt::kCtrlZ ? at : token_end;

  rt::TextInMemory source(text);
  const int32_t value = source.ReadInteger();
  if (source.error() != model_error) Fail("ReadInteger reports another error", text);
  if (value != model_value) Fail("ReadInteger gives another value", text);
  if (source.position() != model_stop) Fail("ReadInteger stops elsewhere", text);
  return 0;
}
