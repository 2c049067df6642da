// Code page 437 and UTF-8: the keyboard's UTF-8 decoder against a plain decoder of the same
// rules, and every code point it yields mapped to code page 437 and back.
//
// The rules: a well-formed sequence of 1 to 4 bytes (no overlong form, no surrogate, nothing
// above U+10FFFF) is one code point; a malformed sequence is dropped where it is found to be
// malformed; a byte that cannot continue an unfinished sequence ends it and starts afresh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/terminal/cp437.h"

namespace {

void Fail(const char* what) {
  fprintf(stderr, "cp437: %s\n", what);
  abort();
}

int SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// What the decoder must yield for the whole input: code points, and -1 for each drop
// reported as invalid.
std::vector<int64_t> Model(const uint8_t* data, size_t size) {
  std::vector<int64_t> out;
  size_t i = 0;
  while (i < size) {
    int length = SequenceLength(data[i]);
    if (length == 0) {
      out.push_back(-1);
      ++i;
      continue;
    }
    if (length == 1) {
      out.push_back(data[i++]);
      continue;
    }
    size_t have = 1;
    while (have < static_cast<size_t>(length) && i + have < size && IsContinuation(data[i + have]))
      ++have;
    if (have < static_cast<size_t>(length)) {
      i += have;  // cut short: the next byte starts afresh, nothing reported
      continue;
    }
    uint32_t cp = data[i] & (0x7F >> length);
    for (size_t k = 1; k < have; ++k) cp = (cp << 6) | (data[i + k] & 0x3F);
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = cp >= kMin[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    out.push_back(valid ? int64_t{cp} : -1);
    i += have;
  }
  return out;
}

void CheckMapping(uint32_t cp) {
  uint8_t byte = 0;
  if (!term::Cp437FromUnicode(cp, &byte)) {
    if (cp < 0x80) Fail("an ASCII code point has no byte");
    return;
  }
  if (cp < 0x80) {
    if (byte != cp) Fail("an ASCII code point maps to another byte");
    return;
  }
  if (term::Cp437ToUnicode(byte) != cp) Fail("byte from a code point shows another glyph");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool table_checked = [] {
    // Every byte's glyph, as UTF-8, decodes back to its glyph; every glyph but that of 0
    // (the blank, which is also 32) maps back to its own byte.
    for (int b = 0; b < 256; ++b) {
      uint8_t byte = static_cast<uint8_t>(b);
      std::string utf8 = term::Cp437ToUtf8(byte);
      term::Utf8Decoder decoder;
      uint32_t cp = 0;
      term::Utf8Decoder::Result r = term::Utf8Decoder::Result::kNeedMore;
      for (char c : utf8) r = decoder.Feed(static_cast<uint8_t>(c), &cp);
      if (r != term::Utf8Decoder::Result::kCodePoint || cp != term::Cp437ToUnicode(byte))
        Fail("a glyph's UTF-8 does not decode to the glyph");
      uint8_t back = 0;
      if (!term::Cp437FromUnicode(cp, &back)) Fail("a glyph has no byte");
      if (back != byte && !(b == 0 && back == ' ')) Fail("a glyph maps to another byte");
    }
    return true;
  }();
  (void)table_checked;

  std::vector<int64_t> got;
  term::Utf8Decoder decoder;
  for (size_t i = 0; i < size; ++i) {
    uint32_t cp = 0xFFFFFFFF;
    switch (decoder.Feed(data[i], &cp)) {
      case term::Utf8Decoder::Result::kNeedMore:
        break;
      case term::Utf8Decoder::Result::kInvalid:
        got.push_back(-1);
        break;
      case term::Utf8Decoder::Result::kCodePoint:
        got.push_back(cp);
        CheckMapping(cp);
        break;
    }
  }
  if (got != Model(data, size)) Fail("decoded code points differ from the model's");

  // Code points below U+10000 written as UTF-8 decode to themselves.
  std::string utf8;
  std::vector<int64_t> written;
  for (size_t i = 0; i + 1 < size; i += 2) {
    uint32_t cp = static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    term::AppendUtf8(cp, &utf8);
    written.push_back(cp);
  }
  if (Model(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()) != written)
    Fail("UTF-8 written does not read back");
  return 0;
}
