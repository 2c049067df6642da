#include "editor/sync/http_client.h"

#include <cctype>
#include <string_view>

#include "editor/sync/server_url.h"
#include "host/dos/shell_command.h"
#include "host/dos/signals.h"

namespace editor {
namespace {

constexpr long kConnectSeconds = 10;
constexpr long kStalledSeconds = 60;  // an answer that sends nothing this long is given up

size_t TakeBody(char* data, size_t size, size_t count, void* to) {
  auto* answer = static_cast<HttpAnswer*>(to);
  const size_t bytes = size * count;
  if (answer->body.size() + bytes > kAnswerMax) return 0;  // ends the transfer
  answer->body.append(data, bytes);
  return bytes;
}

// The value of "Name: value" when the header line is that one.
bool HeaderValue(std::string_view line, std::string_view name, std::string* value) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  line.remove_prefix(name.size() + 1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
    line.remove_suffix(1);
  *value = line;
  return true;
}

size_t TakeHeader(char* data, size_t size, size_t count, void* to) {
  auto* answer = static_cast<HttpAnswer*>(to);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {  // a new answer (after a 100 Continue, say)
    answer->etag.clear();
    answer->location.clear();
  }
  HeaderValue(line, "etag", &answer->etag) || HeaderValue(line, "location", &answer->location);
  return size * count;
}

int StopOnBreak(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return dos::BreakPending() || dos::TerminatePending() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(const CurlLibrary* curl, HttpLogin* login) : curl_(curl) {
  handle_ = curl_->curl_easy_init();
  if (!handle_) return;
  auto set = [this](CURLoption option, auto value) {
    curl_->curl_easy_setopt(handle_, option, value);
  };
  set(CURLOPT_ERRORBUFFER, error_);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!login->ca_file.empty()) set(CURLOPT_CAINFO, login->ca_file.c_str());
  set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
  set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kAnswerMax));
  set(CURLOPT_ACCEPT_ENCODING, "");
  set(CURLOPT_USERAGENT, "daymedit-sync");
  set(CURLOPT_WRITEFUNCTION, TakeBody);
  set(CURLOPT_HEADERFUNCTION, TakeHeader);
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_XFERINFOFUNCTION, StopOnBreak);
  set(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
  if (!login->user.empty()) set(CURLOPT_USERNAME, login->user.c_str());
  if (login->has_password) {
    set(CURLOPT_PASSWORD, login->password.c_str());  // libcurl keeps its own copy
  } else {
    set(CURLOPT_NETRC, long(CURL_NETRC_OPTIONAL));
  }
  dos::Forget(&login->password);
}

HttpClient::~HttpClient() {
  if (handle_) curl_->curl_easy_cleanup(handle_);
}

std::string HttpClient::Send(const HttpRequest& request, HttpAnswer* answer) {
  *answer = HttpAnswer();
  interrupted_ = false;
  if (!handle_) return "libcurl cannot start a transfer";
  ServerUrl url;
  std::string why;
  if (!ParseServerUrl(request.url, &url, &why)) return why;
  auto set = [this](CURLoption option, auto value) {
    curl_->curl_easy_setopt(handle_, option, value);
  };
  set(CURLOPT_URL, request.url.c_str());
  // Plain http goes straight to this machine, never through a proxy.
  set(CURLOPT_PROXY, url.scheme == "http" ? "" : nullptr);
  set(CURLOPT_CUSTOMREQUEST, request.method);
  set(CURLOPT_NOBODY, std::string_view(request.method) == "HEAD" ? 1L : 0L);
  curl_slist* headers = nullptr;
  bool typed = false;
  for (const std::string& header : request.headers) {
    headers = curl_->curl_slist_append(headers, header.c_str());
    typed = typed || header.starts_with("Content-Type:");
  }
  if (!request.body.empty() && !typed)
    headers = curl_->curl_slist_append(headers, "Content-Type: application/xml; charset=utf-8");
  headers = curl_->curl_slist_append(headers, "Expect:");  // no 100 Continue round trip
  set(CURLOPT_HTTPHEADER, headers);
  if (request.body.empty() && std::string_view(request.method) == "GET") {
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
  } else {
    set(CURLOPT_POSTFIELDS, request.body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  }
  set(CURLOPT_WRITEDATA, answer);
  set(CURLOPT_HEADERDATA, answer);
  error_[0] = '\0';
  const CURLcode done = curl_->curl_easy_perform(handle_);
  curl_->curl_slist_free_all(headers);
  set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
  if (done == CURLE_OK) {
    curl_->curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &answer->status);
    return "";
  }
  interrupted_ = done == CURLE_ABORTED_BY_CALLBACK;
  if (interrupted_) return "interrupted";
  if (done == CURLE_WRITE_ERROR || done == CURLE_FILESIZE_EXCEEDED)
    return url.Text() + ": the answer is larger than " + std::to_string(kAnswerMax >> 20) + " MiB";
  return url.Text() + ": " + (error_[0] ? std::string(error_) : curl_->curl_easy_strerror(done));
}

}  // namespace editor
