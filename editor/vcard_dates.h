// Birthdays and anniversaries of vCard files (versions 3 and 4, BDAY and ANNIVERSARY), read
// by our own few lines: no maintained C or C++ library reads both versions.
#ifndef EDITOR_VCARD_DATES_H_
#define EDITOR_VCARD_DATES_H_

#include <string_view>

#include "editor/found_dates.h"

namespace editor {

// Whether the text is a vCard file (its first line BEGIN:VCARD).
bool IsVCard(std::string_view text);
// One reminder a date: "NAME's birthday (1985)", the year left out when the card gives
// none (Apple's placeholder year 1604 is none).
FoundDates ReadVCardDates(std::string_view text);

}  // namespace editor

#endif  // EDITOR_VCARD_DATES_H_
