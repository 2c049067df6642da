/*
 * Fills one table of libcurl functions at the first call and keeps the outcome, so later calls get
 * the same table or the same error without another attempt.
 */
#include "editor/sync/curl_library.h"

#include "editor/library_load.h"

namespace editor {

const CurlLibrary* LoadCurlLibrary(std::string* why) {
  static CurlLibrary library;
  static const std::string error = [] {
    // A LibraryLoad closes nothing when it goes, so the pointers stay good after this one ends.
    LibraryLoad load("libcurl.so.4", "libcurl4");
#define EDITOR_CURL_FIND(name) load.Find(#name, &library.name);
    // One Find for each name in the list. libcurl is started only when none is missing, as the
    // call goes through one of these pointers.
    EDITOR_CURL_FUNCTIONS(EDITOR_CURL_FIND)
#undef EDITOR_CURL_FIND
    if (load.error().empty() && library.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      return std::string("libcurl cannot start");
    return load.error();
  }();
  *why = error;
  return error.empty() ? &library : nullptr;
}

}  // namespace editor
