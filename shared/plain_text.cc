/*
 * Converts code page 437 text through a table of 256 ready-made forms, which the constructor fills
 * once for a charset. Put does the conversion into raw storage, Append gives it the room it needs
 * in a string, and Convert starts from an empty one. The write functions stand apart and send
 * bytes out as they are.
 */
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
  // A byte's top bit marks a hit: 0x1F - 0x20 wraps to 0xFF, while 0x41 - 0x20 is 0x21. A borrow
  // can spoil only bytes above a real hit, so the combined answer stays right.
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
    // Put relies on this limit: no form may outgrow the four bytes kept for it.
    if (form.size() > kWidest) form = "?";
    Form& kept = forms_[size_t(byte)];
    kept.size = uint8_t(form.size());
    std::memcpy(kept.bytes, form.data(), form.size());
  }
}

char* PlainText::Put(std::string_view cp437, char* out) const {
  const char* p = cp437.data();
  const char* const end = p + cp437.size();
  // Eight bytes at a time while none of them needs a form of its own: the usual message.
  for (; end - p >= 8 && AllPrintable(p); p += 8, out += 8) std::memcpy(out, p, 8);
  // Takes the tail, or everything from the first block that failed the test.
  for (; p < end; ++p) {
    const Form& form = forms_[uint8_t(*p)];
    std::memcpy(out, form.bytes, kWidest);  // a fixed size, copied in place
    // Only the form's own bytes count; the next copy overwrites the surplus.
    out += form.size;
  }
  return out;
}

void PlainText::Append(std::string_view cp437, std::string* out) const {
  const size_t had = out->size();
  // Room for the worst case, cut back afterwards: three bytes get 12, and "A", 27, "B" keep 4 as
  // "A^[B". cp437 must not point into *out, whose bytes may move here.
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
  rt::Stop(rt::kExitOutputFailed);
}

}  // namespace plain
