/*
 * Cuts iCalendar and vCard text into unfolded lines and takes single lines apart. LineCutter keeps
 * its state between calls, so a line end or a fold may be split between two pieces of text;
 * UnfoldedLines runs it over a whole text at once. ParseContentLine splits a line into upper-case
 * name and parameters and an untouched value, and HasParameter and ParameterValue search those
 * parameters, so they expect the words they look for in upper case.
 */
#include "editor/content_lines.h"

#include <cctype>

namespace editor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The parameters one by one, each without its ';', quotes kept.
std::vector<std::string_view> Parameters(std::string_view params) {
  // The loop runs one step past the end to close the last parameter, which has no ';' behind it. A
  // ';' inside quotes does not separate: ;A;B="x;y" gives A and B="x;y". Empty parameters are left
  // out.
  std::vector<std::string_view> found;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= params.size(); ++i) {
    if (i < params.size() && params[i] == '"') quoted = !quoted;
    if (i < params.size() && (params[i] != ';' || quoted)) continue;
    if (i > start) found.push_back(Trimmed(params.substr(start, i - start)));
    start = i + 1;
  }
  return found;
}

}  // namespace

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The cast matters for bytes above 127: toupper is undefined for negative values other than EOF,
  // and char may be signed.
  for (char& c : upper) c = char(std::toupper(uint8_t(c)));
  return upper;
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

void LineCutter::Feed(std::string_view bytes, std::vector<std::string>* lines) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Tested before ended_, so that the LF of a CR LF is swallowed while the line still waits for
    // its next byte. Otherwise that LF would count as a second line end and the blank of a fold
    // after it would join the wrong line.
    if (after_cr_) {
      after_cr_ = false;
      if (c == '\n') continue;
    }
    if (ended_) {
      ended_ = false;
      if (c == ' ' || c == '\t') continue;  // folded: the line goes on
      // The byte in hand belongs to the next line, so the finished one is emitted first and the
      // byte is then handled below.
      Emit(lines);
    }
    if (c == '\r' || c == '\n') {
      ended_ = true;
      after_cr_ = c == '\r';
      continue;
    }
    // The run of ordinary bytes from here, taken at once.
    size_t end = i + 1;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    line_.append(bytes.data() + i, end - i);
    // One back, as the loop's ++i then lands on the line end or past the piece.
    i = end - 1;
  }
}

void LineCutter::Finish(std::vector<std::string>* lines) {
  // ended_ is checked too, because a last line that is empty but has its line end still counts. An
  // empty text gives no line.
  if (ended_ || !line_.empty()) Emit(lines);
  ended_ = after_cr_ = false;
}

void LineCutter::Emit(std::vector<std::string>* lines) {
  // The mark is looked for in the assembled line, so it is found even when its three bytes came in
  // different pieces.
  if (first_ && std::string_view(line_).starts_with(kByteOrderMark))
    line_.erase(0, kByteOrderMark.size());
  first_ = false;
  lines->push_back(std::move(line_));
  // A moved-from string has no specified content, so it is emptied before the next line is
  // gathered.
  line_.clear();
}

std::vector<std::string> UnfoldedLines(std::string_view text) {
  std::vector<std::string> lines;
  LineCutter cutter;
  cutter.Feed(text, &lines);
  cutter.Finish(&lines);
  return lines;
}

// Finds the first colon outside quotes and splits what precedes it: "item1.BDAY;TYPE=X:v" gives
// group ITEM1, name BDAY, params ";TYPE=X" with the ';' kept, and value "v". The value is taken
// from the line itself, not the upper-case head, and so keeps its case.
Property ParseContentLine(const std::string& line) {
  Property property;
  bool quoted = false;
  size_t colon = std::string::npos;
  for (size_t i = 0; i < line.size() && colon == std::string::npos; ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else if (line[i] == ':' && !quoted)
      colon = i;
  }
  if (colon == std::string::npos) return property;
  std::string head = Upper(line.substr(0, colon));
  const size_t semicolon = head.find(';');
  property.params = semicolon == std::string::npos ? "" : head.substr(semicolon);
  head = std::string(Trimmed(head.substr(0, semicolon)));
  const size_t dot = head.find('.');
  property.group = dot == std::string::npos ? "" : head.substr(0, dot);
  property.name = dot == std::string::npos ? head : head.substr(dot + 1);
  property.value = std::string_view(line).substr(colon + 1);
  property.value_at = colon + 1;
  return property;
}

bool HasParameter(std::string_view params, std::string_view word) {
  for (std::string_view param : Parameters(params)) {
    if (param == word) return true;
    const size_t equals = param.find('=');
    if (equals == std::string_view::npos) continue;
    // A value list: ENCODING=QUOTED-PRINTABLE, TYPE=HOME,PREF.
    std::string_view values = param.substr(equals + 1);
    // Without a further comma the end of the list is used, and at then moves past the size and
    // ends the loop. In HOME,PREF the commas are taken at 4 and 9, giving HOME and PREF.
    for (size_t at = 0; at <= values.size();) {
      const size_t comma = std::min(values.find(',', at), values.size());
      if (Trimmed(values.substr(at, comma - at)) == word) return true;
      at = comma + 1;
    }
  }
  return false;
}

// The first parameter of that name wins, even if its value is empty.
std::string ParameterValue(std::string_view params, std::string_view name) {
  for (std::string_view param : Parameters(params)) {
    const size_t equals = param.find('=');
    if (equals == std::string_view::npos || Trimmed(param.substr(0, equals)) != name) continue;
    std::string_view value = Trimmed(param.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return "";
}

std::string FirstComponent(std::string_view head) {
  if (head.starts_with(kByteOrderMark)) head.remove_prefix(kByteOrderMark.size());
  const size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return "";
  head.remove_prefix(start);
  const size_t end = std::min(head.find_first_of("\r\n"), head.size());
  // Kept in a variable because property.value points into it until the return.
  const std::string line(head.substr(0, end));
  const Property property = ParseContentLine(line);
  if (property.name != "BEGIN" || !property.group.empty()) return "";
  return Upper(Trimmed(property.value));
}

}  // namespace editor
