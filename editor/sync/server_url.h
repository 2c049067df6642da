// The address of a calendar or address book server as daymedit sync takes it: https, or
// plain http to this machine alone (127.0.0.0/8, ::1, localhost), never a password in it.
// Paths are kept decoded (every %XX as its byte), so that the same resource named in two
// spellings is one; they are encoded again for a request.
#ifndef EDITOR_SYNC_SERVER_URL_H_
#define EDITOR_SYNC_SERVER_URL_H_

#include <string>
#include <string_view>

namespace editor {

struct ServerUrl {
  std::string scheme;  // "https" or "http"
  std::string host;    // "[::1]" for an IPv6 address
  std::string port;    // as given, or the scheme's
  std::string path;    // decoded, from its first '/'
  std::string user;    // the user named in the address, not kept in what is shown

  // The address without user information, for requests and for messages.
  std::string Text() const;
  // The same server (scheme, host, port) at another path.
  ServerUrl At(std::string path) const;
  bool SameServer(const ServerUrl& other) const;
};

// The address taken apart; false with *why (the usage error's reason) when it is none,
// not http or https, plain http to another machine, or it holds a password, a query or a
// fragment.
bool ParseServerUrl(std::string_view text, ServerUrl* url, std::string* why);
// Whether a plain http address may go to this host.
bool IsLoopbackHost(std::string_view host);
// What a server names (an href: a path, or a whole address) resolved against base, on the
// same server only; false for anything else.
bool ResolveHref(const ServerUrl& base, std::string_view href, ServerUrl* resolved);
// A redirect's target resolved against where it came from: false when it would leave
// https, or go by plain http to another machine (*why says so).
bool ResolveRedirect(const ServerUrl& from, std::string_view location, ServerUrl* to,
                     std::string* why);

// A decoded path's bytes as they go into an address: every byte but the unreserved ones
// and '/' as %XX.
std::string EncodePath(std::string_view path);
// Every %XX of an address's path as its byte.
std::string DecodePath(std::string_view path);
// The last segment of a path, for naming a resource in a message ("x.ics").
std::string LastSegment(std::string_view path);

}  // namespace editor

#endif  // EDITOR_SYNC_SERVER_URL_H_
