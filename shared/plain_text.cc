#include "shared/plain_text.h"

#include <cstdio>

#include "host/dos/dos.h"
#include "host/terminal/abilities.h"
#include "host/terminal/charset.h"
#include "host/terminal/cp437.h"
#include "shared/runtime.h"

namespace plain {
namespace {

constexpr int kDelete = 127;
constexpr int kFirstPrintable = 32;

}  // namespace

PlainText::PlainText() : PlainText(term::LocaleCharset()) {}

PlainText::PlainText(const std::string& charset) {
  term::CharsetEncoder encoder(charset);
  for (int byte = 0; byte < 256; ++byte) {
    std::string& form = forms_[size_t(byte)];
    if (byte < kFirstPrintable) form = {'^', char(byte + '@')};
    else if (byte == kDelete) form = "^?";
    else if (byte < 128) form = std::string(1, char(byte));
    else form = encoder.Encode(term::Cp437ToUtf8(uint8_t(byte)));
  }
}

void PlainText::Append(std::string_view cp437, std::string* out) const {
  for (char byte : cp437) {
    const std::string& form = forms_[uint8_t(byte)];
    if (form.size() == 1) *out += form[0];
    else *out += form;
  }
}

std::string PlainText::Convert(std::string_view cp437) const {
  std::string out;
  out.reserve(cp437.size());
  Append(cp437, &out);
  return out;
}

int WriteToStandardOutput(std::string_view text) {
  return text.empty() ? 0 : dos::Write(dos::kStdOut, text.data(), text.size());
}

void WriteOrStop(std::string_view text, const char* program) {
  int error = WriteToStandardOutput(text);
  if (error == 0) return;
  char line[128];
  int n = std::snprintf(line, sizeof line, "%s: cannot write to standard output (error %d)\n",
                        program, error);
  dos::Write(dos::kStdErr, line, size_t(n));
  rt::Stop(kOutputFailed);
}

}  // namespace plain
