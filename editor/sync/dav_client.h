// A calendar or an address book on a WebDAV server, as daymedit sync asks it: what a
// collection is and where the others are, what changed since a sync token (or everything,
// where the token is refused or the report is missing), the members' contents, and the
// writes that carry their preconditions.
#ifndef EDITOR_SYNC_DAV_CLIENT_H_
#define EDITOR_SYNC_DAV_CLIENT_H_

#include <string>
#include <vector>

#include "editor/sync/http_client.h"
#include "editor/sync/server_url.h"

namespace editor {

enum class CollectionKind { kCalendar, kAddressBook };

struct FoundCollection {
  ServerUrl url;
  std::string name;  // its display name, or empty
};

struct Member {
  std::string path;  // decoded
  std::string etag;
};

// What a collection holds now, or what changed in it since a token.
struct MemberChanges {
  bool whole = false;                // every member is listed: those missing are gone
  std::vector<Member> changed;       // new or changed (whole: every member)
  std::vector<std::string> removed;  // paths gone (never when whole)
  std::string token;                 // to ask with next time; empty when none
  bool no_report = false;            // the server has no sync-collection report
};

struct MemberContent {
  std::string path, etag, data;
};

enum class WriteResult { kDone, kConflict, kGone };

class DavClient {
 public:
  explicit DavClient(HttpClient* http) : http_(http) {}

  // Whether url is a collection of that kind; where it is not, the ones found under it,
  // under its user's home and under the server's /.well-known address in *found. "" when
  // asked, else what failed.
  std::string Probe(const ServerUrl& url, CollectionKind kind, bool* is_one,
                    std::vector<FoundCollection>* found);
  // The changes since token by a sync-collection report; all members when the token is
  // empty or refused, when the server lacks the report, or without report (one known to
  // be missing).
  std::string Changes(const ServerUrl& collection, CollectionKind kind, const std::string& token,
                      bool report, MemberChanges* changes);
  // The contents of the members at those paths; a member gone since is left out.
  std::string Fetch(const ServerUrl& collection, CollectionKind kind,
                    const std::vector<std::string>& paths, std::vector<MemberContent>* contents);
  // A member written: created where etag is empty (If-None-Match: *), else replaced only
  // while it has that ETag. kConflict: the precondition failed, or the UID stands at
  // another path. *new_etag: the one the server answers with, or empty.
  std::string Put(const ServerUrl& member, const std::string& etag, const std::string& body,
                  WriteResult* result, std::string* new_etag);
  // A member removed only while it has that ETag. kGone: it was gone already.
  std::string Delete(const ServerUrl& member, const std::string& etag, WriteResult* result);

  bool Interrupted() const { return http_->Interrupted(); }

 private:
  std::string Ask(HttpRequest request, HttpAnswer* answer);
  std::string AskMultistatus(const char* method, const ServerUrl& url, const char* depth,
                             std::string body, struct Multistatus* multistatus, long* status);
  std::string ListAll(const ServerUrl& collection, CollectionKind kind, MemberChanges* changes);
  void Discover(const ServerUrl& url, CollectionKind kind, std::vector<FoundCollection>* found);

  HttpClient* http_;
};

// "the server answered 500 (Internal Server Error)"-like text for a status that is none of
// the expected ones.
std::string StatusText(const ServerUrl& url, long status);

}  // namespace editor

#endif  // EDITOR_SYNC_DAV_CLIENT_H_
