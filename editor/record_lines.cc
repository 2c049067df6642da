#include "editor/record_lines.h"

#include <charconv>

#include "shared/plain_text.h"

namespace editor {

void AppendListLine(size_t number, const RecordInFile& record, std::string* out) {
  static const plain::PlainText forms;
  char head[64];
  char* at = std::to_chars(head, head + 24, number).ptr;
  *at++ = '\t';
  at = std::to_chars(at, at + 8, record.month).ptr;
  *at++ = '/';
  at = std::to_chars(at, at + 8, record.day).ptr;
  *at++ = '\t';
  out->append(head, size_t(at - head));
  forms.Append(record.message, out);
  if (!IsPossibleDate(record.month, record.day)) *out += kImpossibleMark;
  *out += '\n';
}

}  // namespace editor
