// A reminder as `daymedit list` shows it: number, tab, month/day, tab, message in the
// locale's charset with control bytes in caret form, LF; an impossible date marked.
#ifndef EDITOR_RECORD_LINES_H_
#define EDITOR_RECORD_LINES_H_

#include <cstddef>
#include <string>

#include "shared/reminder_file_records.h"

namespace editor {

constexpr const char* kImpossibleMark = "\t(impossible date)";

// Appends the record's line to *out.
void AppendListLine(size_t number, const RecordInFile& record, std::string* out);

}  // namespace editor

#endif  // EDITOR_RECORD_LINES_H_
