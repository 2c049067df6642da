// HTTP to one calendar server through libcurl, with the rules daymedit sync keeps: the
// server's certificate verified (against --ca FILE where given), plain http only to this
// machine, a connection made within about 10 seconds, no answer larger than kAnswerMax,
// redirects followed by the caller alone, one connection kept for every request. The
// password goes to libcurl and nowhere else; without one, ~/.netrc may give it.
#ifndef EDITOR_SYNC_HTTP_CLIENT_H_
#define EDITOR_SYNC_HTTP_CLIENT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "editor/sync/curl_library.h"

namespace editor {

constexpr size_t kAnswerMax = size_t(64) << 20;

struct HttpRequest {
  const char* method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Depth: 1"
  std::string body;                  // sent as XML unless a header says otherwise
};

struct HttpAnswer {
  long status = 0;
  std::string etag;      // of the ETag header
  std::string location;  // of the Location header
  std::string body;
};

struct HttpLogin {
  std::string user;      // empty: none, or the one ~/.netrc names
  std::string password;  // forgotten once handed to libcurl
  bool has_password = false;
  std::string ca_file;  // a certificate authority of one's own, or empty
};

class HttpClient {
 public:
  // Takes the login's password and overwrites it.
  HttpClient(const CurlLibrary* curl, HttpLogin* login);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // One request and its answer, whatever its status; "" when answered, else what failed
  // (the server cannot be reached, the certificate, a break, an answer too large).
  std::string Send(const HttpRequest& request, HttpAnswer* answer);
  // Whether the last failure was a break or a termination request.
  bool Interrupted() const { return interrupted_; }

 private:
  const CurlLibrary* curl_;
  CURL* handle_ = nullptr;
  char error_[CURL_ERROR_SIZE] = {};
  bool interrupted_ = false;
};

}  // namespace editor

#endif  // EDITOR_SYNC_HTTP_CLIENT_H_
