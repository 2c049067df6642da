/*
 * Breaks calendar or card text into whole lines and then a line into its parts. UnfoldedLines
 * comes first, since a fold may fall in the middle of a name or value; ParseContentLine then takes
 * one of its lines.
 */
#include "editor/content_lines.h"

#include <cctype>

namespace editor {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The cast matters: toupper is undefined for a negative char, which a UTF-8 byte can be.
  for (char& c : upper) c = char(std::toupper(uint8_t(c)));
  return upper;
}

// The lines of the text with folded lines (a line end, then a blank or a tab) joined.
std::vector<std::string> UnfoldedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    // The blank goes with the line end: "SUM", line end, " MARY" becomes "SUMMARY".
    if (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) {
      ++i;
      continue;
    }
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

Property ParseContentLine(const std::string& line) {
  Property property;
  bool quoted = false;
  size_t colon = std::string::npos;
  // A colon inside quotes does not count: in X;CN="a:b":c the value is c.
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
  head = head.substr(0, semicolon);
  // Drops the group in front of the name: "ITEM1.BDAY" becomes "BDAY".
  const size_t dot = head.find('.');
  property.name = dot == std::string::npos ? head : head.substr(dot + 1);
  property.value = line.substr(colon + 1);
  property.value_at = colon + 1;
  return property;
}

}  // namespace editor
