// DOS names on drive C: split into components, compared without regard to case. Names that
// could leave the drive (another drive, "..", a device name) are refused.
#ifndef HOST_DOS_DOS_NAMES_H_
#define HOST_DOS_DOS_NAMES_H_

#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class NameKind { kFile, kEmpty, kOutsideTheDrive };

// The components of a name ("c:\sub\x.txt" -> sub, x.txt); "\" and "/" both separate.
NameKind SplitName(std::string_view name, std::vector<std::string>* parts);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace dos

#endif  // HOST_DOS_DOS_NAMES_H_
