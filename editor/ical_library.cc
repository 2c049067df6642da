/*
 * Looks up the libical functions once, at the first call, and keeps both the table and the error
 * text, so later calls give the same answer.
 */
#include "editor/ical_library.h"

#include "editor/library_load.h"

namespace editor {

const IcalLibrary* LoadIcalLibrary(std::string* why) {
  static IcalLibrary library;
  static const std::string error = [] {
    LibraryLoad load("libical.so.3", "libical3");
#define EDITOR_ICAL_FIND(name) load.Find(#name, &library.name);
    EDITOR_ICAL_FUNCTIONS(EDITOR_ICAL_FIND)
#undef EDITOR_ICAL_FIND
    return load.error();
  }();
  *why = error;
  return error.empty() ? &library : nullptr;
}

}  // namespace editor
