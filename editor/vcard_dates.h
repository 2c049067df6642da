// Birthdays and anniversaries of vCard files (versions 2.1, 3 and 4), read by our own few
// lines: no maintained C or C++ library reads them all. Dates as address books write them:
// BDAY and ANNIVERSARY, X-ANNIVERSARY, X-EVOLUTION-ANNIVERSARY,
// X-KADDRESSBOOK-X-ANNIVERSARY, and an X-ABDATE whose X-ABLABEL in the same group says
// it is an anniversary.
#ifndef EDITOR_VCARD_DATES_H_
#define EDITOR_VCARD_DATES_H_

#include <string>
#include <string_view>
#include <vector>

#include "editor/content_lines.h"
#include "editor/found_dates.h"

namespace editor {

// Whether the text begins a vCard file (its first line BEGIN:VCARD).
bool IsVCard(std::string_view head);

// One card, taken property by property.
class Card {
 public:
  void Take(const Property& property);
  // One reminder a date, "NAME's birthday (1985)", the year left out when the card gives
  // none (Apple's placeholder year 1604 is none); a card without a date is passed over.
  void AddDates(FoundDates* found) const;

 private:
  struct Date {
    std::string property, group, params, value;
  };
  std::string formatted_name_;
  std::string name_;  // from N: given and family name
  std::vector<Date> dates_;
  std::vector<std::pair<std::string, std::string>> labels_;  // (group, X-ABLABEL)
};

// The cards of a vCard file that comes in pieces.
class VCardReader {
 public:
  void Feed(std::string_view bytes);
  // The file's end: a card it ends inside is counted as cut short.
  void Finish();
  FoundDates& found() { return found_; }

 private:
  void TakeLine(std::string& line);

  LineCutter cutter_;
  std::vector<std::string> lines_;
  std::string soft_broken_;  // a quoted-printable line ended by '=', joined to the next
  Card card_;
  bool in_card_ = false;
  FoundDates found_;
};

FoundDates ReadVCardDates(std::string_view text);

}  // namespace editor

#endif  // EDITOR_VCARD_DATES_H_
