/*
 * Talks to a CalDAV or CardDAV server: finds collections, lists their members or what changed
 * since a token, fetches contents, and writes or deletes single members on condition of their
 * ETag. Requests go through Ask, which follows redirects for the reading methods; those answered
 * with a multistatus go through AskMultistatus, which also parses it. Errors come back as text,
 * with "" for success. These two do not treat an HTTP status as an error, so each method above
 * them judges the status itself.
 */
#include "editor/sync/dav_client.h"

#include <algorithm>
#include <set>

#include "editor/sync/dav_xml.h"

namespace editor {
namespace {

constexpr int kRedirectsMax = 5;
constexpr size_t kMultigetBatch = 1000;  // hrefs a multiget asks for at once

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The phrase for a status; "" for one not listed, and StatusText then leaves out the brackets.
const char* Reason(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    default:
      return "";
  }
}

// A member's path is below the collection's, not the collection itself.
bool InCollection(const ServerUrl& collection, const ServerUrl& member) {
  // The slash at the end of the base keeps out neighbours whose names only begin alike: /cal/ does
  // not hold /calendar/x. The member loses its closing slashes, so the collection itself, /cal/,
  // becomes /cal, is shorter than the base and does not count.
  std::string base = collection.path;
  if (base.empty() || base.back() != '/') base += '/';
  std::string path = member.path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.size() > base.size() && path.starts_with(base);
}

// A calendar that takes no events does not count as one here.
bool IsKind(const DavResponse& response, CollectionKind kind) {
  return kind == CollectionKind::kCalendar ? response.calendar && response.takes_events
                                           : response.address_book;
}

}  // namespace

std::string StatusText(const ServerUrl& url, long status) {
  const std::string reason = Reason(status);
  std::string text = url.Text() + ": the server answered " + std::to_string(status);
  if (!reason.empty()) text += " (" + reason + ")";
  if (status == 401) text += ": the user name or password is refused";
  return text;
}

// Sends the request and gives back the last answer, whatever its status; the text returned tells
// only why there is none. PROPFIND and REPORT change nothing on the server, so they are repeated
// at the address a redirect names. A redirected PUT or DELETE is not: Put and Delete get the 3xx
// status and report it as an error.
std::string DavClient::Ask(HttpRequest request, HttpAnswer* answer) {
  const bool safe = std::string_view(request.method) == "PROPFIND" ||
                    std::string_view(request.method) == "REPORT";
  for (int hop = 0;; ++hop) {
    if (std::string failed = http_->Send(request, answer); !failed.empty()) return failed;
    // A redirect that names no location cannot be followed and is returned like any other answer.
    if (!IsRedirect(answer->status) || !safe || answer->location.empty()) return "";
    ServerUrl from, to;
    std::string why;
    ParseServerUrl(request.url, &from, &why);
    // hop is the number of redirects followed so far: five are, and a redirect in answer to the
    // sixth request ends the attempt.
    if (hop == kRedirectsMax) return from.Text() + ": too many redirects";
    // Resolved against the address just asked, not the first one, as a location may be relative.
    if (!ResolveRedirect(from, answer->location, &to, &why)) return from.Text() + ": " + why;
    request.url = to.Text();
  }
}

// Returns "" for any answer that is not a broken 207, so the caller must check *status before
// using the list, which is empty for other statuses. When no answer came, *status is not set. A
// null depth sends no Depth header.
std::string DavClient::AskMultistatus(const char* method, const ServerUrl& url, const char* depth,
                                      std::string body, Multistatus* multistatus, long* status) {
  HttpRequest request;
  request.method = method;
  request.url = url.Text();
  if (depth) request.headers.push_back(std::string("Depth: ") + depth);
  request.body = std::move(body);
  HttpAnswer answer;
  if (std::string failed = Ask(std::move(request), &answer); !failed.empty()) return failed;
  *status = answer.status;
  if (answer.status != 207) {
    *multistatus = Multistatus();
    return "";
  }
  std::string why;
  if (!ReadMultistatus(answer.body, multistatus, &why)) return url.Text() + ": " + why;
  return "";
}

// Looks in three places in turn: right below the address, below the homes found from it, and below
// the homes found from the server's well-known address. A request that fails is passed over, as
// the next place may still serve, so an empty *found is the only sign that nothing turned up.
void DavClient::Discover(const ServerUrl& url, CollectionKind kind,
                         std::vector<FoundCollection>* found) {
  // Shared by all three searches, since they often reach the same collection; each path is added
  // once.
  std::set<std::string> seen;
  auto list_under = [&](const ServerUrl& home) {
    Multistatus listing;
    long status = 0;
    if (!AskMultistatus("PROPFIND", home, "1", PropfindBody(), &listing, &status).empty() ||
        status != 207)
      return;
    for (const DavResponse& response : listing.responses) {
      ServerUrl member;
      if (!IsKind(response, kind) || !ResolveHref(home, response.href, &member)) continue;
      // With the slash always there, /cal and /cal/ count as one collection.
      if (member.path.back() != '/') member.path += '/';
      if (seen.insert(member.path).second) found->push_back({member, response.display_name});
    }
  };
  // The homes a principal names, from the principal the address (or its server) names.
  auto homes_from = [&](const ServerUrl& start) {
    std::vector<ServerUrl> homes;
    Multistatus answer;
    long status = 0;
    if (!AskMultistatus("PROPFIND", start, "0", PropfindBody(), &answer, &status).empty() ||
        status != 207 || answer.responses.empty())
      return homes;
    // The address may name the homes itself. If not, its principal is asked, unless that is the
    // address just asked.
    std::vector<std::string> named = kind == CollectionKind::kCalendar
                                         ? answer.responses[0].calendar_homes
                                         : answer.responses[0].address_book_homes;
    ServerUrl principal;
    if (named.empty() && ResolveHref(start, answer.responses[0].principal, &principal) &&
        principal.path != start.path) {
      Multistatus of_principal;
      if (AskMultistatus("PROPFIND", principal, "0", PropfindBody(), &of_principal, &status)
              .empty() &&
          status == 207 && !of_principal.responses.empty())
        named = kind == CollectionKind::kCalendar ? of_principal.responses[0].calendar_homes
                                                  : of_principal.responses[0].address_book_homes;
      // The principal names no home or did not answer: the collections may lie right below it, so
      // it is listed as a home.
      if (named.empty()) homes.push_back(principal);
    }
    for (const std::string& href : named) {
      ServerUrl home;
      if (ResolveHref(start, href, &home)) homes.push_back(home);
    }
    return homes;
  };
  list_under(url);
  for (const ServerUrl& home : homes_from(url)) list_under(home);
  // The standard paths where a server points to its CalDAV or CardDAV service, commonly by a
  // redirect, which Ask follows for a PROPFIND.
  const ServerUrl well_known =
      url.At(kind == CollectionKind::kCalendar ? "/.well-known/caldav" : "/.well-known/carddav");
  for (const ServerUrl& home : homes_from(well_known)) list_under(home);
}

// Tells whether the address is itself a collection of the kind, and searches from it only when it
// is not.
std::string DavClient::Probe(const ServerUrl& url, CollectionKind kind, bool* is_one,
                             std::vector<FoundCollection>* found) {
  *is_one = false;
  Multistatus answer;
  long status = 0;
  if (std::string failed = AskMultistatus("PROPFIND", url, "0", PropfindBody(), &answer, &status);
      !failed.empty())
    return failed;
  // Refused access is told at once, as the search passes over failures and would just find
  // nothing. Other statuses, such as 404 for a server's bare address, still lead to the search.
  if (status == 401 || status == 403) return StatusText(url, status);
  if (status == 207 && !answer.responses.empty()) *is_one = IsKind(answer.responses[0], kind);
  if (!*is_one) Discover(url, kind, found);
  return "";
}

// Adds the members there are now, with their ETags, and marks the list as whole: it names no
// removed members, as those are simply absent. It sets no token, so after the reset in Changes the
// token stays empty.
std::string DavClient::ListAll(const ServerUrl& collection, CollectionKind kind,
                               MemberChanges* changes) {
  Multistatus listing;
  long status = 0;
  const bool calendar = kind == CollectionKind::kCalendar;
  std::string failed =
      calendar ? AskMultistatus("REPORT", collection, "1", CalendarQueryBody(), &listing, &status)
               : AskMultistatus("PROPFIND", collection, "1", EtagPropfindBody(), &listing, &status);
  if (!failed.empty()) return failed;
  if (status != 207) return StatusText(collection, status);
  changes->whole = true;
  for (const DavResponse& response : listing.responses) {
    ServerUrl member;
    // A listing of depth 1 may include the collection itself and collections below it; neither is
    // a member to fetch.
    if (response.collection || !response.has_etag ||
        !ResolveHref(collection, response.href, &member) || !InCollection(collection, member))
      continue;
    changes->changed.push_back({member.path, response.etag});
  }
  return "";
}

// Gives what changed since the token, or all members when the token is empty. ListAll takes over
// when the caller wants no report or the server refuses it, and changes->whole tells the two kinds
// of answer apart.
std::string DavClient::Changes(const ServerUrl& collection, CollectionKind kind,
                               const std::string& token, bool report, MemberChanges* changes) {
  *changes = MemberChanges();
  if (!report) {
    changes->no_report = true;
    return ListAll(collection, kind, changes);
  }
  Multistatus answer;
  long status = 0;
  if (std::string failed =
          AskMultistatus("REPORT", collection, "0", SyncCollectionBody(token), &answer, &status);
      !failed.empty())
    return failed;
  // Not a reason to list instead: the listing would be refused for the same password.
  if (status == 401) return StatusText(collection, status);
  if (status != 207) {
    // The token refused, or no such report: the members listed whole. Refused without a
    // token, the report is missing, and is not asked for again.
    // A server may fail on a token it no longer knows (500): the listing tells.
    const bool refused = status == 400 || status == 403 || status == 405 || status == 409 ||
                         status == 412 || status == 415 || status == 501 ||
                         (!token.empty() && status >= 500);
    // A 404, or a 500 when no token was sent, is reported rather than answered with a listing.
    if (!refused) return StatusText(collection, status);
    // With a token sent, the refusal may concern that token alone, so the report is not marked as
    // missing.
    changes->no_report = token.empty();
    return ListAll(collection, kind, changes);
  }
  changes->whole = token.empty();
  changes->token = answer.sync_token;
  for (const DavResponse& response : answer.responses) {
    ServerUrl member;
    if (!ResolveHref(collection, response.href, &member) || !InCollection(collection, member))
      continue;
    // The report names a removed member by a 404 of its own. In a whole list there is nothing to
    // remove it from, so it is passed over.
    if (response.status == 404) {
      if (!changes->whole) changes->removed.push_back(member.path);
    } else if (response.has_etag && !response.collection) {
      changes->changed.push_back({member.path, response.etag});
    } else if (!response.collection) {
      changes->changed.push_back({member.path, ""});  // changed, its ETag unknown
    }
  }
  return "";
}

// Gets the members at the paths in batches: 2500 paths make requests for 1000, 1000 and 500, and
// no paths make none. Members the server answers with 404 or without an ETag are left out, so
// contents may be shorter than paths and must be matched by path, not by position. When a later
// batch fails, contents still holds the earlier ones.
std::string DavClient::Fetch(const ServerUrl& collection, CollectionKind kind,
                             const std::vector<std::string>& paths,
                             std::vector<MemberContent>* contents) {
  contents->clear();
  for (size_t first = 0; first < paths.size(); first += kMultigetBatch) {
    std::vector<std::string> hrefs;
    for (size_t i = first; i < std::min(paths.size(), first + kMultigetBatch); ++i)
      hrefs.push_back(EncodePath(paths[i]));
    Multistatus answer;
    long status = 0;
    const bool calendar = kind == CollectionKind::kCalendar;
    if (std::string failed = AskMultistatus("REPORT", collection, "1",
                                            MultigetBody(calendar, hrefs), &answer, &status);
        !failed.empty())
      return failed;
    if (status != 207) return StatusText(collection, status);
    for (const DavResponse& response : answer.responses) {
      ServerUrl member;
      if (response.status == 404 || !response.has_etag ||
          !ResolveHref(collection, response.href, &member))
        continue;
      contents->push_back({member.path, response.etag, response.data});
    }
  }
  return "";
}

// Writes the member only if the server has it as the caller knows it. An empty etag means a new
// member, and If-None-Match: * then keeps the server from replacing one already there; otherwise
// If-Match makes it refuse when the ETag has changed. That refusal is kConflict with "" returned.
// *result is also kDone beside an error text, so the text must be checked first.
std::string DavClient::Put(const ServerUrl& member, const std::string& etag,
                           const std::string& body, WriteResult* result, std::string* new_etag) {
  HttpRequest request;
  request.method = "PUT";
  request.url = member.Text();
  request.headers = {"Content-Type: text/calendar; charset=utf-8",
                     etag.empty() ? "If-None-Match: *" : "If-Match: " + etag};
  request.body = body;
  HttpAnswer answer;
  if (std::string failed = Ask(std::move(request), &answer); !failed.empty()) return failed;
  // Stays empty when the server gives no ETag or a weak one.
  new_etag->clear();
  *result = WriteResult::kDone;
  // A 403 counts as a conflict only when its body names no-uid-conflict, the CalDAV condition that
  // the event's UID is already in use in the collection. Any other 403 is an error.
  if (answer.status == 412 || answer.status == 409 ||
      (answer.status == 403 && NamesPrecondition(answer.body, "no-uid-conflict"))) {
    *result = WriteResult::kConflict;
    return "";
  }
  if (answer.status < 200 || answer.status > 299) return StatusText(member, answer.status);
  // A weak ETag says the server changed what it stores: it is fetched again later.
  if (!answer.etag.starts_with("W/")) *new_etag = answer.etag;
  return "";
}

// Deletes the member if its ETag still matches; with an empty etag, whatever is there. A member
// already gone, 404 or 410, is kGone and no error, so a repeated delete does not fail.
std::string DavClient::Delete(const ServerUrl& member, const std::string& etag,
                              WriteResult* result) {
  HttpRequest request;
  request.method = "DELETE";
  request.url = member.Text();
  if (!etag.empty()) request.headers.push_back("If-Match: " + etag);
  HttpAnswer answer;
  if (std::string failed = Ask(std::move(request), &answer); !failed.empty()) return failed;
  *result = WriteResult::kDone;
  if (answer.status == 404 || answer.status == 410)
    *result = WriteResult::kGone;
  else if (answer.status == 412 || answer.status == 409)
    *result = WriteResult::kConflict;
  else if (answer.status < 200 || answer.status > 299)
    return StatusText(member, answer.status);
  return "";
}

}  // namespace editor
