#include "shared/plain_text.h"

#include <cstdio>
#include <cstring>

#include "host/dos/dos.h"
#include "host/terminal/abilities.h"
#include "host/terminal/charset.h"
#include "host/terminal/cp437.h"
#include "shared/runtime.h"

namespace plain {
namespace {

constexpr int kDelete = 127;
constexpr int kFirstPrintable = 32;

// None of the eight bytes at p is a control, DEL or above 127.
bool AllPrintable(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  const uint64_t below_space = (x - kOnes * kFirstPrintable) & ~x;
  const uint64_t is_delete = ((x ^ (kOnes * kDelete)) - kOnes) & ~(x ^ (kOnes * kDelete));
  return ((x | below_space | is_delete) & kHigh) == 0;
}

}  // namespace

PlainText::PlainText() : PlainText(term::LocaleCharset()) {}

PlainText::PlainText(const std::string& charset) {
  term::CharsetEncoder encoder(charset);
  for (int byte = 0; byte < 256; ++byte) {
    std::string form;
    if (byte < kFirstPrintable) form = std::string("^") + char(byte + '@');
    else if (byte == kDelete) form = "^?";
    else if (byte < 128) form = std::string(1, char(byte));
    else form = encoder.Encode(term::Cp437ToUtf8(uint8_t(byte)));
    if (form.size() > kWidest) form = "?";
    Form& kept = forms_[size_t(byte)];
    kept.size = uint8_t(form.size());
    std::memcpy(kept.bytes, form.data(), form.size());
  }
}

char* PlainText::Put(std::string_view cp437, char* out) const {
  // Runs of printable ASCII, the usual message, go over whole; eight bytes are looked at
  // together while none of them needs a form of its own.
  size_t start = 0;
  size_t i = 0;
  for (; i + 8 <= cp437.size() && AllPrintable(cp437.data() + i); i += 8) {
  }
  for (; i < cp437.size(); ++i) {
    const uint8_t byte = uint8_t(cp437[i]);
    if (byte >= kFirstPrintable && byte < kDelete) continue;
    std::memcpy(out, cp437.data() + start, i - start);
    out += i - start;
    std::memcpy(out, forms_[byte].bytes, kWidest);
    out += forms_[byte].size;
    start = i + 1;
  }
  std::memcpy(out, cp437.data() + start, cp437.size() - start);
  return out + (cp437.size() - start);
}

void PlainText::Append(std::string_view cp437, std::string* out) const {
  const size_t had = out->size();
  out->resize(had + cp437.size() * kWidest);
  out->resize(size_t(Put(cp437, out->data() + had) - out->data()));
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
