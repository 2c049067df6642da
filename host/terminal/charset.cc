#include "host/terminal/charset.h"

#include <iconv.h>

#include <cerrno>

#include "host/terminal/cp437.h"

namespace term {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr size_t kLongestCharacter = 4;  // bytes of the longest character of any charset

}  // namespace

CharsetEncoder::CharsetEncoder(const std::string& charset) {
  iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
  iconv_ = cd;
  usable_ = cd != kNoConverter;
}

CharsetEncoder::~CharsetEncoder() {
  if (usable_) iconv_close(static_cast<iconv_t>(iconv_));
}

const std::string& CharsetEncoder::Form(uint32_t code_point, std::string_view utf8) {
  auto found = forms_.find(code_point);
  if (found != forms_.end()) return found->second;
  std::string form = "?";
  if (usable_) {
    iconv_t cd = static_cast<iconv_t>(iconv_);
    std::string in(utf8);
    char out[16];
    char* in_at = in.data();
    size_t in_left = in.size();
    char* out_at = out;
    size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    // Some converters turn a character they lack into their own replacement and count it
    // as irreversible; only an exact conversion is taken. glibc's also drops some it
    // lacks (the tag characters, U+E0000 on) without a word: a character that came out as
    // nothing is one the charset lacks.
    if (done == 0 && in_left == 0) {
      size_t shift = iconv(cd, nullptr, nullptr, &out_at, &out_left);  // back to the initial state
      if (shift != size_t(-1) && out_at != out) form.assign(out, size_t(out_at - out));
    }
  }
  return forms_.emplace(code_point, std::move(form)).first->second;
}

std::string CharsetEncoder::Encode(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  term::Utf8Decoder decoder;
  size_t start = 0;  // where the character being decoded began
  for (size_t i = 0; i < utf8.size(); ++i) {
    uint8_t byte = uint8_t(utf8[i]);
    bool continuation = (byte & 0xC0) == 0x80;
    if (!continuation && i > start) {  // a sequence left unfinished
      out += '?';
      start = i;
    }
    uint32_t cp = 0;
    switch (decoder.Feed(byte, &cp)) {
      case term::Utf8Decoder::Result::kNeedMore:
        break;
      case term::Utf8Decoder::Result::kCodePoint:
        if (cp < 0x80) out += char(cp);
        else out += Form(cp, utf8.substr(start, i + 1 - start));
        start = i + 1;
        break;
      case term::Utf8Decoder::Result::kInvalid:
        out += '?';
        start = i + 1;
        break;
    }
  }
  if (start < utf8.size()) out += '?';
  return out;
}

CharsetDecoder::CharsetDecoder(const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  iconv_ = cd;
  usable_ = cd != kNoConverter;
}

CharsetDecoder::~CharsetDecoder() {
  if (usable_) iconv_close(static_cast<iconv_t>(iconv_));
}

// The carried bytes as one character: kWhole when they are one, kPart when they may
// begin one, kNone when they are no character.
CharsetDecoder::Carried CharsetDecoder::Convert(std::string* utf8) {
  if (!usable_) return Carried::kNone;
  iconv_t cd = static_cast<iconv_t>(iconv_);
  char out[16];
  char* in_at = carry_.data();
  size_t in_left = carry_.size();
  char* out_at = out;
  size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == size_t(-1))
    return errno == EINVAL && carry_.size() < kLongestCharacter ? Carried::kPart : Carried::kNone;
  if (in_left != 0) return Carried::kNone;
  utf8->append(out, size_t(out_at - out));
  return Carried::kWhole;
}

void CharsetDecoder::Decode(std::string_view bytes, std::string* utf8) {
  for (char byte : bytes) {
    if (carry_.empty() && uint8_t(byte) < 0x80) {
      *utf8 += byte;
      continue;
    }
    carry_ += byte;
    Carried carried = Convert(utf8);
    if (carried == Carried::kPart) continue;
    // An ASCII byte after the start of a character that never became whole is its own.
    if (carried == Carried::kNone && carry_.size() > 1 && uint8_t(byte) < 0x80) *utf8 += byte;
    carry_.clear();
  }
}

}  // namespace term
