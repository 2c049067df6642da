#include "setup/login_file_text.h"

#include <optional>
#include <vector>

#include "setup/login_line.h"

namespace {

// The lines of the text, without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsOurs(std::string_view line) { return line.ends_with(kLoginMark); }

// The text with the lines of ours taken out, the first of them replaced by `line` if given.
// Every line written ends in LF but the file's own last line, which keeps what it had.
std::string Rewritten(std::string_view text, std::optional<std::string_view> line) {
  std::string out;
  bool last_kept = false;  // the last line read is in out, and is not ours
  for (std::string_view read : Lines(text)) {
    last_kept = !IsOurs(read);
    if (!last_kept && !line) continue;
    out.append(last_kept ? read : *line);
    out += '\n';
    if (!last_kept) line.reset();
  }
  if (last_kept && text.back() != '\n') out.pop_back();
  return out;
}

}  // namespace

size_t CountLoginLines(std::string_view text) {
  size_t count = 0;
  for (std::string_view line : Lines(text)) count += IsOurs(line);
  return count;
}

bool HoldsLine(std::string_view text, std::string_view line) {
  for (std::string_view held : Lines(text))
    if (held == line) return true;
  return false;
}

std::string WithoutLoginLines(std::string_view text) { return Rewritten(text, std::nullopt); }

std::string WithLoginLineReplaced(std::string_view text, std::string_view line) {
  return Rewritten(text, line);
}

std::string LineToAppend(std::string_view text, std::string_view line) {
  std::string appended = !text.empty() && text.back() != '\n' ? "\n" : "";
  return appended.append(line) + "\n";
}
