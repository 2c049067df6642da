// The content lines of iCalendar and vCard text: cut at CR LF, LF or CR, folded lines (a
// line end, then a blank or a tab) joined, and each line taken apart as
// GROUP.NAME;PARAMETERS:VALUE.
#ifndef EDITOR_CONTENT_LINES_H_
#define EDITOR_CONTENT_LINES_H_

#include <string>
#include <string_view>
#include <vector>

namespace editor {

std::string Upper(std::string_view text);
// Without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// Cuts text that comes in pieces into its unfolded lines, at a cost linear in the text;
// a byte-order mark before the first line is dropped. A line is complete once the byte
// after its line end shows it is not folded, so the last one waits for Finish.
class LineCutter {
 public:
  // The lines these bytes complete, appended to *lines.
  void Feed(std::string_view bytes, std::vector<std::string>* lines);
  // The last line, at the end of the text.
  void Finish(std::vector<std::string>* lines);

 private:
  void Emit(std::vector<std::string>* lines);

  std::string line_;
  bool ended_ = false;     // line_ has its line end; the next byte may fold it
  bool after_cr_ = false;  // that end was a CR: an LF right after it belongs to it
  bool first_ = true;      // no line emitted yet
};

std::vector<std::string> UnfoldedLines(std::string_view text);

struct Property {
  std::string group;   // upper case: "ITEM1" of "item1.X-ABDATE"
  std::string name;    // upper case, without its group: "BDAY"
  std::string params;  // upper case: ";VALUE=DATE"
  std::string_view value;  // into the line, which must outlive it
  size_t value_at = 0;  // where the value starts in its line
};
// A line without a colon outside quotes gives an empty name.
Property ParseContentLine(const std::string& line);
// Whether the parameters hold the word, alone (";QUOTED-PRINTABLE") or as a value
// (";ENCODING=QUOTED-PRINTABLE", ";TYPE=HOME,PREF").
bool HasParameter(std::string_view params, std::string_view word);
// The value of the named parameter, without its quotes; empty when there is none.
std::string ParameterValue(std::string_view params, std::string_view name);

// The component the first line of the text begins (BEGIN:VCARD gives "VCARD"), past a
// byte-order mark and blank lines, in upper case; empty when it begins none.
std::string FirstComponent(std::string_view head);

}  // namespace editor

#endif  // EDITOR_CONTENT_LINES_H_
