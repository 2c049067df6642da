// Bytes written as %XX where they may not stand as they are: in an address's path, and in
// a field of the sync's status.
#ifndef EDITOR_SYNC_PERCENT_H_
#define EDITOR_SYNC_PERCENT_H_

#include <string>
#include <string_view>

namespace editor {

// text with every byte for which keep is false as %XX (upper case hex).
std::string PercentEncoded(std::string_view text, bool (*keep)(unsigned char byte));
// Every %XX of text as its byte into *decoded; a '%' not followed by two hex digits stays
// as it is, and makes the result false.
bool PercentDecoded(std::string_view text, std::string* decoded);

}  // namespace editor

#endif  // EDITOR_SYNC_PERCENT_H_
