// The content lines of iCalendar and vCard text: folded lines (a line end, then a blank or
// a tab) joined, and each line taken apart as NAME;PARAMETERS:VALUE.
#ifndef EDITOR_CONTENT_LINES_H_
#define EDITOR_CONTENT_LINES_H_

#include <string>
#include <string_view>
#include <vector>

namespace editor {

std::string Upper(std::string_view text);
std::vector<std::string> UnfoldedLines(std::string_view text);

struct Property {
  std::string name;    // upper case, without its group: "BDAY"
  std::string params;  // upper case: ";VALUE=DATE"
  std::string value;
  size_t value_at = 0;  // where the value starts in its line
};
// A line without a colon outside quotes gives an empty name.
Property ParseContentLine(const std::string& line);

}  // namespace editor

#endif  // EDITOR_CONTENT_LINES_H_
