#include "editor/sync/curl_library.h"

#include "host/dos/shared_library.h"

namespace editor {

const CurlLibrary* LoadCurlLibrary(std::string* why) {
  static CurlLibrary library;
  static bool loaded = false;
  static std::string error;
  if (!loaded) {
    loaded = true;
    void* handle = dos::LoadLibrary("libcurl.so.4");
    if (!handle)
      error = "libcurl.so.4 (Debian package libcurl4) cannot be loaded: " + dos::LibraryError();
#define EDITOR_CURL_FIND(name)                                                        \
  if (handle && error.empty() && !dos::LibraryFunction(handle, #name, &library.name)) \
    error = "libcurl.so.4 lacks " #name;
    EDITOR_CURL_FUNCTIONS(EDITOR_CURL_FIND)
#undef EDITOR_CURL_FIND
    if (error.empty() && library.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      error = "libcurl cannot start";
  }
  *why = error;
  return error.empty() ? &library : nullptr;
}

}  // namespace editor
