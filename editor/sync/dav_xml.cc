#include "editor/sync/dav_xml.h"

#include <cstring>

#include "editor/sync/xml_library.h"

namespace editor {
namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCalDav = "urn:ietf:params:xml:ns:caldav";
constexpr const char* kCardDav = "urn:ietf:params:xml:ns:carddav";
constexpr int kXmlOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                            XML_PARSE_NOCDATA | XML_PARSE_COMPACT;

bool Is(const xmlNode* node, const char* ns, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The text of an element's own text children (an entity reference is left out).
std::string TextOf(const xmlNode* node) {
  std::string text;
  for (const xmlNode* child = node->children; child; child = child->next)
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
      text += reinterpret_cast<const char*>(child->content);
  return text;
}

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

// The status code of "HTTP/1.1 404 Not Found".
int StatusCode(const std::string& line) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return 0;
  int code = 0;
  for (size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    code = code * 10 + (line[i] - '0');
  return code;
}

std::string HrefIn(const xmlNode* node) {
  for (const xmlNode* child = node->children; child; child = child->next)
    if (Is(child, kDav, "href")) return Trimmed(TextOf(child));
  return "";
}

std::vector<std::string> HrefsIn(const xmlNode* node) {
  std::vector<std::string> hrefs;
  for (const xmlNode* child = node->children; child; child = child->next)
    if (Is(child, kDav, "href")) hrefs.push_back(Trimmed(TextOf(child)));
  return hrefs;
}

void ReadResourceType(const xmlNode* type, DavResponse* response) {
  for (const xmlNode* kind = type->children; kind; kind = kind->next) {
    if (Is(kind, kDav, "collection")) response->collection = true;
    if (Is(kind, kCalDav, "calendar")) response->calendar = true;
    if (Is(kind, kCardDav, "addressbook")) response->address_book = true;
  }
}

void ReadComponents(const xmlNode* set, DavResponse* response) {
  response->takes_events = false;
  for (const xmlNode* comp = set->children; comp; comp = comp->next) {
    if (!Is(comp, kCalDav, "comp")) continue;
    for (const xmlAttr* attribute = comp->properties; attribute; attribute = attribute->next)
      if (std::strcmp(reinterpret_cast<const char*>(attribute->name), "name") == 0 &&
          attribute->children && attribute->children->content &&
          std::strcmp(reinterpret_cast<const char*>(attribute->children->content), "VEVENT") == 0)
        response->takes_events = true;
  }
}

void ReadProperty(const xmlNode* property, DavResponse* response) {
  if (Is(property, kDav, "getetag")) {
    response->has_etag = true;
    response->etag = Trimmed(TextOf(property));
  } else if (Is(property, kCalDav, "calendar-data") || Is(property, kCardDav, "address-data")) {
    response->data = TextOf(property);
  } else if (Is(property, kDav, "resourcetype")) {
    ReadResourceType(property, response);
  } else if (Is(property, kDav, "displayname")) {
    response->display_name = Trimmed(TextOf(property));
  } else if (Is(property, kDav, "current-user-principal")) {
    response->principal = HrefIn(property);
  } else if (Is(property, kCalDav, "calendar-home-set")) {
    response->calendar_homes = HrefsIn(property);
  } else if (Is(property, kCardDav, "addressbook-home-set")) {
    response->address_book_homes = HrefsIn(property);
  } else if (Is(property, kCalDav, "supported-calendar-component-set")) {
    ReadComponents(property, response);
  }
}

void ReadPropstat(const xmlNode* propstat, DavResponse* response) {
  const xmlNode* properties = nullptr;
  int status = 0;
  for (const xmlNode* child = propstat->children; child; child = child->next) {
    if (Is(child, kDav, "prop")) properties = child;
    if (Is(child, kDav, "status")) status = StatusCode(Trimmed(TextOf(child)));
  }
  if (!properties || status < 200 || status > 299) return;
  for (const xmlNode* property = properties->children; property; property = property->next)
    ReadProperty(property, response);
}

DavResponse ReadResponse(const xmlNode* node) {
  DavResponse response;
  for (const xmlNode* child = node->children; child; child = child->next) {
    if (Is(child, kDav, "href") && response.href.empty()) response.href = Trimmed(TextOf(child));
    if (Is(child, kDav, "status")) response.status = StatusCode(Trimmed(TextOf(child)));
    if (Is(child, kDav, "propstat")) ReadPropstat(child, &response);
  }
  return response;
}

// The document, or nullptr with *why.
xmlDoc* Parse(std::string_view xml, std::string* why) {
  const XmlLibrary* library = LoadXmlLibrary(why);
  if (!library) return nullptr;
  if (xml.size() > size_t(INT32_MAX)) {
    *why = "the answer is too large";
    return nullptr;
  }
  xmlDoc* document =
      library->xmlReadMemory(xml.data(), int(xml.size()), "answer.xml", nullptr, kXmlOptions);
  if (!document) *why = "the answer is no XML";
  return document;
}

bool NamedIn(const xmlNode* node, std::string_view name) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (node->ns && node->ns->href &&
        (std::strcmp(reinterpret_cast<const char*>(node->ns->href), kDav) == 0 ||
         std::strcmp(reinterpret_cast<const char*>(node->ns->href), kCalDav) == 0) &&
        name == reinterpret_cast<const char*>(node->name))
      return true;
    if (NamedIn(node->children, name)) return true;
  }
  return false;
}

}  // namespace

bool ReadMultistatus(std::string_view xml, Multistatus* multistatus, std::string* why) {
  *multistatus = Multistatus();
  xmlDoc* document = Parse(xml, why);
  if (!document) return false;
  const XmlLibrary* library = LoadXmlLibrary(why);
  const xmlNode* root = library->xmlDocGetRootElement(document);
  const bool is_multistatus = root && Is(root, kDav, "multistatus");
  if (is_multistatus) {
    for (const xmlNode* child = root->children; child; child = child->next) {
      if (Is(child, kDav, "response")) multistatus->responses.push_back(ReadResponse(child));
      if (Is(child, kDav, "sync-token")) multistatus->sync_token = Trimmed(TextOf(child));
    }
  } else {
    *why = "the answer is no WebDAV multistatus";
  }
  library->xmlFreeDoc(document);
  return is_multistatus;
}

bool NamesPrecondition(std::string_view xml, std::string_view name) {
  std::string why;
  xmlDoc* document = Parse(xml, &why);
  if (!document) return false;
  const XmlLibrary* library = LoadXmlLibrary(&why);
  const bool named = NamedIn(library->xmlDocGetRootElement(document), name);
  library->xmlFreeDoc(document);
  return named;
}

std::string XmlText(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

namespace {

constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr const char* kNames =
    " xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\""
    " xmlns:A=\"urn:ietf:params:xml:ns:carddav\"";

}  // namespace

std::string PropfindBody() {
  return std::string(kHead) + "<D:propfind" + kNames +
         "><D:prop><D:resourcetype/><D:displayname/><D:current-user-principal/>"
         "<C:calendar-home-set/><A:addressbook-home-set/><C:supported-calendar-component-set/>"
         "</D:prop></D:propfind>";
}

std::string EtagPropfindBody() {
  return std::string(kHead) + "<D:propfind" + kNames +
         "><D:prop><D:getetag/><D:resourcetype/></D:prop></D:propfind>";
}

std::string SyncCollectionBody(std::string_view token) {
  return std::string(kHead) + "<D:sync-collection" + kNames + "><D:sync-token>" + XmlText(token) +
         "</D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop>"
         "</D:sync-collection>";
}

std::string CalendarQueryBody() {
  return std::string(kHead) + "<C:calendar-query" + kNames +
         "><D:prop><D:getetag/></D:prop><C:filter><C:comp-filter name=\"VCALENDAR\"/>"
         "</C:filter></C:calendar-query>";
}

std::string MultigetBody(bool calendar, const std::vector<std::string>& hrefs) {
  std::string body = std::string(kHead) +
                     (calendar ? "<C:calendar-multiget" : "<A:addressbook-multiget") + kNames +
                     "><D:prop><D:getetag/>" +
                     (calendar ? "<C:calendar-data/>" : "<A:address-data/>") + "</D:prop>";
  for (const std::string& href : hrefs) body += "<D:href>" + XmlText(href) + "</D:href>";
  return body + (calendar ? "</C:calendar-multiget>" : "</A:addressbook-multiget>");
}

}  // namespace editor
