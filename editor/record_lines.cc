#include "editor/record_lines.h"

#include "shared/plain_text.h"

namespace editor {

void AppendListLine(size_t number, const RecordInFile& record, std::string* out) {
  static const plain::PlainText forms;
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
