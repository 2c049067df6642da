/*
 * Checks and cuts a DOS name as text alone, without looking at the disk, and stops at the first
 * component that could lead elsewhere. A refusal can leave earlier components in *parts, so they
 * count only with kFile.
 */
#include "host/dos/dos_names.h"

namespace dos {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only what stands before the first dot counts: "nul.txt" is a device, "console.txt" is not.
bool IsDeviceName(std::string_view component) {
  std::string_view base = component.substr(0, component.find('.'));
  static const char* const kDevices[] = {"con",  "nul",  "prn",  "aux",  "com1", "com2",
                                         "com3", "com4", "lpt1", "lpt2", "lpt3"};
  for (const char* device : kDevices)
    if (SameIgnoringCase(base, device)) return true;
  return false;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

NameKind SplitName(std::string_view name, std::vector<std::string>* parts) {
  if (name.size() >= 2 && name[1] == ':') {
    if (Lower(name[0]) != 'c') return NameKind::kOutsideTheDrive;
    name.remove_prefix(2);
  }
  std::string part;
  // The extra turn at name.size() ends the last component as a separator would. Doubled or leading
  // separators give empty parts, which are skipped.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '\\' && name[i] != '/') {
      part += name[i];
      continue;
    }
    if (part == "..") return NameKind::kOutsideTheDrive;
    if (!part.empty() && part != ".") {
      if (IsDeviceName(part)) return NameKind::kOutsideTheDrive;
      parts->push_back(part);
    }
    part.clear();
  }
  return parts->empty() ? NameKind::kEmpty : NameKind::kFile;
}

}  // namespace dos
