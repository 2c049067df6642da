/*
 * Looks up the libical functions by name once per process and hands out one shared table of their
 * pointers, or nullptr with the reason.
 */
#include "editor/ical_library.h"

#include "host/dos/shared_library.h"

namespace editor {

const IcalLibrary* LoadIcalLibrary(std::string* why) {
  static IcalLibrary library;
  static bool loaded = false;
  static std::string error;
  // The flag is set before the attempt, so a failure is kept too: later calls report the same
  // error without trying again.
  if (!loaded) {
    loaded = true;
    void* handle = dos::LoadLibrary("libical.so.3");
    if (!handle)
      error = "libical.so.3 (Debian package libical3) cannot be loaded: " + dos::LibraryError();
#define EDITOR_ICAL_FIND(name)                                                             \
  if (handle && error.empty() && !dos::LibraryFunction(handle, #name, &library.name)) \
    error = "libical.so.3 lacks " #name;
    EDITOR_ICAL_FUNCTIONS(EDITOR_ICAL_FIND)
#undef EDITOR_ICAL_FIND
  }
  *why = error;
  return error.empty() ? &library : nullptr;
}

}  // namespace editor
