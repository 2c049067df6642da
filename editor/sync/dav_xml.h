// The XML of WebDAV, CalDAV and CardDAV: the bodies of the requests daymedit sync makes,
// and the multistatus answers read with libxml2 (no network, no external entity, no
// entity expanded).
#ifndef EDITOR_SYNC_DAV_XML_H_
#define EDITOR_SYNC_DAV_XML_H_

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// One <response> of a multistatus.
struct DavResponse {
  std::string href;  // as the server wrote it
  int status = 0;    // the response's own status line (404: gone), 0 when it has none
  // From its propstat whose status is 200:
  bool has_etag = false;
  std::string etag;
  std::string data;  // calendar-data or address-data
  bool collection = false, calendar = false, address_book = false;
  bool takes_events = true;  // a calendar's supported components include VEVENT, or are not given
  std::string display_name;
  std::string principal;  // current-user-principal's href
  std::vector<std::string> calendar_homes, address_book_homes;
};

struct Multistatus {
  std::vector<DavResponse> responses;
  std::string sync_token;
};

// The answer read; false when it is no multistatus (*why says what is wrong).
bool ReadMultistatus(std::string_view xml, Multistatus* multistatus, std::string* why);
// Whether an error answer's body names the precondition ("valid-sync-token",
// "no-uid-conflict") as an element of DAV: or CalDAV.
bool NamesPrecondition(std::string_view xml, std::string_view name);

// Text with &, <, > and quotes as entities.
std::string XmlText(std::string_view text);

// Request bodies.
std::string PropfindBody();  // the properties that tell a collection and the way to others
std::string EtagPropfindBody();
std::string SyncCollectionBody(std::string_view token);
std::string CalendarQueryBody();
// A multiget of the hrefs (encoded paths), for a calendar or an address book.
std::string MultigetBody(bool calendar, const std::vector<std::string>& hrefs);

}  // namespace editor

#endif  // EDITOR_SYNC_DAV_XML_H_
