#include "editor/sync/xml_library.h"

#include "editor/library_load.h"

namespace editor {
namespace {

// A server's answer names no file or address that is ever read: every external entity and
// DTD is refused, whatever the options of a parse.
xmlParserInputPtr NoExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

}  // namespace

const XmlLibrary* LoadXmlLibrary(std::string* why) {
  static XmlLibrary library;
  static const std::string error = [] {
    LibraryLoad load("libxml2.so.2", "libxml2");
#define EDITOR_XML_FIND(name) load.Find(#name, &library.name);
    EDITOR_XML_FUNCTIONS(EDITOR_XML_FIND)
#undef EDITOR_XML_FIND
    if (load.error().empty()) {
      library.xmlInitParser();
      library.xmlSetExternalEntityLoader(NoExternalEntity);
    }
    return load.error();
  }();
  *why = error;
  return error.empty() ? &library : nullptr;
}

}  // namespace editor
