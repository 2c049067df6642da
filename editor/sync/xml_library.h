// libxml2, the XML library, loaded when daymedit sync runs: its functions by name from
// libxml2.so.2, so that nothing links it and the package only recommends it.
#ifndef EDITOR_SYNC_XML_LIBRARY_H_
#define EDITOR_SYNC_XML_LIBRARY_H_

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

namespace editor {

#define EDITOR_XML_FUNCTIONS(X) \
  X(xmlInitParser)              \
  X(xmlReadMemory)              \
  X(xmlFreeDoc)                 \
  X(xmlDocGetRootElement)       \
  X(xmlSetExternalEntityLoader)

struct XmlLibrary {
#define EDITOR_XML_POINTER(name) decltype(&::name) name = nullptr;
  EDITOR_XML_FUNCTIONS(EDITOR_XML_POINTER)
#undef EDITOR_XML_POINTER
};

// The library, loaded at the first call with every external entity refused; nullptr when
// it is missing (*why says so).
const XmlLibrary* LoadXmlLibrary(std::string* why);

}  // namespace editor

#endif  // EDITOR_SYNC_XML_LIBRARY_H_
