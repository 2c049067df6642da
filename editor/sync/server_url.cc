/*
 * Takes addresses apart with libcurl's URL parser and decides which of them may be used. Typed
 * addresses, hrefs and redirects all go through Split, which fills a ServerUrl with a decoded path
 * and refuses a password, a query or a fragment. Each caller then adds its own rule: Allowed for
 * typed addresses and redirects, the same server for hrefs. Text goes the other way and encodes
 * the path again; its result is also the base against which Split resolves a relative address.
 */
#include "editor/sync/server_url.h"

#include <cctype>
#include <string>

#include "editor/sync/curl_library.h"
#include "editor/sync/percent.h"

namespace editor {
namespace {

constexpr std::string_view kLoopbackOnly =
    "plain http goes only to this machine (127.0.0.1, ::1, localhost): use https";

// One part of a parsed address; "" when it has none.
std::string Part(const CurlLibrary* curl, CURLU* handle, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  // libcurl allocates the text it hands out, so it is copied and then given back through
  // curl_free.
  if (curl->curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return "";
  std::string value = text;
  curl->curl_free(text);
  return value;
}

// Host names are equal whatever their case. The casts matter because tolower is undefined for a
// negative char.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool LoopbackIpv4(std::string_view host) {
  int parts = 0;
  size_t at = 0;
  bool first_is_127 = false;
  // The <= gives a trailing dot one more, empty part, so "127.0.0.1." is refused, as is an empty
  // host.
  while (at <= host.size()) {
    size_t end = host.find('.', at);
    if (end == std::string_view::npos) end = host.size();
    const std::string_view digits = host.substr(at, end - at);
    if (digits.empty() || digits.size() > 3) return false;
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    if (parts == 0) first_is_127 = value == 127;
    ++parts;
    at = end + 1;
  }
  return parts == 4 && first_is_127;
}

std::string NoAddress(std::string_view text) {
  std::string why = "'";
  why.append(text);
  why.append("' is no http or https address");
  return why;
}

// The address as libcurl reads it (relative to base when given), taken apart; false when
// it is none, with *why.
bool Split(std::string_view text, const ServerUrl* base, ServerUrl* url, std::string* why) {
  std::string error;
  const CurlLibrary* curl = LoadCurlLibrary(&error);
  if (!curl) {
    *why = error;
    return false;
  }
  CURLU* handle = curl->curl_url();
  bool ok = handle != nullptr;
  // The base has to be set first: libcurl resolves a relative address against the one already in
  // the handle, so "x.ics" on a base ending in /cal/ becomes /cal/x.ics.
  if (ok && base)
    ok = curl->curl_url_set(handle, CURLUPART_URL, (base->Text()).c_str(), 0) == CURLUE_OK;
  ok = ok && curl->curl_url_set(handle, CURLUPART_URL, std::string(text).c_str(), 0) == CURLUE_OK;
  if (ok) {
    url->scheme = Part(curl, handle, CURLUPART_SCHEME);
    url->host = Part(curl, handle, CURLUPART_HOST);
    // With this flag an address without a port gets its scheme's, 443 for https, so SameServer
    // finds the address with and without ":443" equal.
    url->port = Part(curl, handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    url->path = DecodePath(Part(curl, handle, CURLUPART_PATH));
    url->user = DecodePath(Part(curl, handle, CURLUPART_USER));
    const bool password = !Part(curl, handle, CURLUPART_PASSWORD).empty();
    const bool query = !Part(curl, handle, CURLUPART_QUERY).empty();
    const bool fragment = !Part(curl, handle, CURLUPART_FRAGMENT).empty();
    if (password) {
      *why =
          "the address holds a password, which would be stored: give it by "
          "--password-command or ~/.netrc";
      ok = false;
    } else if (query || fragment) {
      *why = "the address of a collection has no '?' or '#' part";
      ok = false;
    }
  } else {
    *why = NoAddress(text);
  }
  if (handle) curl->curl_url_cleanup(handle);
  if (ok && url->path.empty()) url->path.push_back('/');
  return ok;
}

// Whether a scheme and host may be asked at all; false with *why.
bool Allowed(const ServerUrl& url, std::string* why) {
  if (url.scheme == "https") return true;
  if (url.scheme != "http") {
    *why = "'" + url.scheme + "' is neither https nor http";
    return false;
  }
  if (IsLoopbackHost(url.host)) return true;
  *why = std::string(kLoopbackOnly);
  return false;
}

}  // namespace

std::string ServerUrl::Text() const {
  // The port is left out where the scheme implies it: https with 443 shows none, https with 8443
  // keeps ":8443".
  const bool default_port =
      (scheme == "https" && port == "443") || (scheme == "http" && port == "80");
  return scheme + "://" + host + (default_port || port.empty() ? "" : ":" + port) +
         EncodePath(path);
}

ServerUrl ServerUrl::At(std::string other_path) const {
  ServerUrl url = *this;
  url.path = std::move(other_path);
  url.user.clear();
  return url;
}

bool ServerUrl::SameServer(const ServerUrl& other) const {
  return scheme == other.scheme && SameLetters(other.host, host) && port == other.port;
}

bool IsLoopbackHost(std::string_view host) {
  std::string lower;
  for (char c : host) lower += char(std::tolower(static_cast<unsigned char>(c)));
  // An IPv6 host is compared in its brackets, the form in which Split stores it.
  return lower == "localhost" || lower == "[::1]" || LoopbackIpv4(lower);
}

bool ParseServerUrl(std::string_view text, ServerUrl* url, std::string* why) {
  // Tested before Split, so that a text with another scheme, or with none, gets the plain
  // NoAddress message.
  if (!text.starts_with("https://") && !text.starts_with("http://") &&
      !text.starts_with("HTTPS://") && !text.starts_with("HTTP://")) {
    *why = NoAddress(text);
    return false;
  }
  return Split(text, nullptr, url, why) && Allowed(*url, why);
}

// Allowed is not asked here: scheme, host and port must equal those of base, so an href can reach
// nothing that base does not. *resolved may be partly or wholly filled even when the result is
// false, so use it only after true.
bool ResolveHref(const ServerUrl& base, std::string_view href, ServerUrl* resolved) {
  std::string why;
  if (href.empty() || !Split(href, &base, resolved, &why)) return false;
  resolved->user.clear();
  return resolved->SameServer(base);
}

bool ResolveRedirect(const ServerUrl& from, std::string_view location, ServerUrl* to,
                     std::string* why) {
  if (!Split(location, &from, to, why) || !Allowed(*to, why)) return false;
  to->user.clear();
  if (from.scheme == "https" && to->scheme != "https") {
    *why = "the server sends https to plain http (" + to->Text() + "), which is not followed";
    return false;
  }
  return true;
}

std::string EncodePath(std::string_view path) {
  // '/' is kept so that the path's segments stay apart: "/my cal/" becomes "/my%20cal/".
  return PercentEncoded(path, [](unsigned char byte) {
    return std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
           byte == '/';
  });
}

std::string DecodePath(std::string_view path) {
  std::string decoded;
  // The result is passed over on purpose of leniency: a stray '%' stays in the decoded path, and
  // EncodePath later writes it as %25.
  PercentDecoded(path, &decoded);
  return decoded;
}

std::string LastSegment(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // With the trailing slashes gone, "/cal/work/" gives "work"; "/" alone gives an empty string.
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace editor
