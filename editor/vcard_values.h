// The text of a card's property as address books write it: vCard 3 and 4 escapes, and
// vCard 2.1's quoted-printable encoding and charsets.
#ifndef EDITOR_VCARD_VALUES_H_
#define EDITOR_VCARD_VALUES_H_

#include <string>
#include <string_view>

#include "editor/content_lines.h"

namespace editor {

// Whether the value is quoted-printable (ENCODING=QUOTED-PRINTABLE, or the bare word).
bool IsQuotedPrintable(const Property& property);
// "J=C3=BCrgen" as its bytes; an '=' that begins no hexadecimal pair is dropped.
std::string QuotedPrintableDecoded(std::string_view value);
// The value as UTF-8: decoded, and from its CHARSET (UTF-8 when none is named; bytes that
// are no character of it dropped).
std::string CardValue(const Property& property);
// The same unescaped as text (\n a blank, \, and \; themselves).
std::string CardText(const Property& property);

}  // namespace editor

#endif  // EDITOR_VCARD_VALUES_H_
