#include "editor/record_lines.h"

#include <array>
#include <cstdint>

#include "host/terminal/abilities.h"
#include "host/terminal/charset.h"
#include "host/terminal/cp437.h"

namespace editor {
namespace {

// Each code page 437 byte as it is written: control bytes in caret form, the others in
// the locale's charset, `?` where it lacks one.
class ByteForms {
 public:
  ByteForms() {
    term::CharsetEncoder encoder(term::LocaleCharset());
    for (int byte = 0; byte < 256; ++byte) {
      if (byte < 32) forms_[size_t(byte)] = {'^', char(byte + 64)};
      else if (byte == 127) forms_[size_t(byte)] = "^?";
      else if (byte < 128) forms_[size_t(byte)] = std::string(1, char(byte));
      else forms_[size_t(byte)] = encoder.Encode(term::Cp437ToUtf8(uint8_t(byte)));
    }
  }
  void Append(std::string_view cp437, std::string* out) const {
    for (char c : cp437) *out += forms_[uint8_t(c)];
  }

 private:
  std::array<std::string, 256> forms_;
};

}  // namespace

void AppendListLine(size_t number, const RecordInFile& record, std::string* out) {
  static const ByteForms forms;
  *out += std::to_string(number);
  *out += '\t';
  *out += std::to_string(record.month);
  *out += '/';
  *out += std::to_string(record.day);
  *out += '\t';
  forms.Append(record.message, out);
  if (!IsPossibleDate(record.month, record.day)) *out += kImpossibleMark;
  *out += '\n';
}

}  // namespace editor
