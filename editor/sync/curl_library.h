// libcurl, the HTTP library, loaded when daymedit sync runs: its functions by name from
// libcurl.so.4, so that nothing links it and the package only recommends it.
#ifndef EDITOR_SYNC_CURL_LIBRARY_H_
#define EDITOR_SYNC_CURL_LIBRARY_H_

#define CURL_DISABLE_TYPECHECK  // the calls go through pointers, not the checking macros
#include <curl/curl.h>

#include <string>

namespace editor {

#define EDITOR_CURL_FUNCTIONS(X) \
  X(curl_global_init)            \
  X(curl_easy_init)              \
  X(curl_easy_setopt)            \
  X(curl_easy_perform)           \
  X(curl_easy_getinfo)           \
  X(curl_easy_cleanup)           \
  X(curl_easy_strerror)          \
  X(curl_slist_append)           \
  X(curl_slist_free_all)         \
  X(curl_url)                    \
  X(curl_url_set)                \
  X(curl_url_get)                \
  X(curl_url_cleanup)            \
  X(curl_free)

struct CurlLibrary {
#define EDITOR_CURL_POINTER(name) decltype(&::name) name = nullptr;
  EDITOR_CURL_FUNCTIONS(EDITOR_CURL_POINTER)
#undef EDITOR_CURL_POINTER
};

// The library, loaded and initialised at the first call; nullptr when it is missing (*why
// says so).
const CurlLibrary* LoadCurlLibrary(std::string* why);

}  // namespace editor

#endif  // EDITOR_SYNC_CURL_LIBRARY_H_
