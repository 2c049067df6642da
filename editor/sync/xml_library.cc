#include "editor/sync/xml_library.h"

#include "host/dos/shared_library.h"

namespace editor {
namespace {

// A server's answer names no file or address that is ever read: every external entity and
// DTD is refused, whatever the options of a parse.
xmlParserInputPtr NoExternalEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

}  // namespace

const XmlLibrary* LoadXmlLibrary(std::string* why) {
  static XmlLibrary library;
  static bool loaded = false;
  static std::string error;
  if (!loaded) {
    loaded = true;
    void* handle = dos::LoadLibrary("libxml2.so.2");
    if (!handle)
      error = "libxml2.so.2 (Debian package libxml2) cannot be loaded: " + dos::LibraryError();
#define EDITOR_XML_FIND(name)                                                         \
  if (handle && error.empty() && !dos::LibraryFunction(handle, #name, &library.name)) \
    error = "libxml2.so.2 lacks " #name;
    EDITOR_XML_FUNCTIONS(EDITOR_XML_FIND)
#undef EDITOR_XML_FIND
    if (error.empty()) {
      library.xmlInitParser();
      library.xmlSetExternalEntityLoader(NoExternalEntity);
    }
  }
  *why = error;
  return error.empty() ? &library : nullptr;
}

}  // namespace editor
