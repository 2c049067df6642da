// daymedit sync --setup URL ...: the drive's calendar (and address books) checked on the
// server, then written to its configuration.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/plain_output.h"
#include "editor/sync/dav_client.h"
#include "editor/sync/sync_commands.h"
#include "editor/sync/sync_login.h"
#include "editor/sync/sync_status.h"
#include "editor/sync/xml_library.h"
#include "host/dos/host_files.h"
#include "shared/runtime.h"
#include "shared/sync_files.h"

namespace editor {
namespace {

// The collection as given; a usage error when the address may not be used.
ServerUrl CollectionUrl(const Command& command, const std::string& text) {
  ServerUrl url;
  std::string why;
  if (!ParseServerUrl(text, &url, &why)) Refuse(command, why);
  // "/cal" and "/cal/" become one address, which matters because the status is matched to its
  // calendar and books by text. back() needs ParseServerUrl to have left a path that is not empty.
  if (url.path.back() != '/') url.path += '/';
  return url;
}

// The path is made absolute because a later sync may run from another directory. The file is read
// here just to show that it can be; its bytes are dropped.
std::string AbsoluteCaFile(const Command& command, const std::string& file) {
  std::error_code error;
  const std::string path = std::filesystem::absolute(file, error).lexically_normal().string();
  std::string bytes;
  const int err = error ? ENOENT : dos::ReadHostFile(path, &bytes);
  if (err) Refuse(command, "--ca " + file + ": " + dos::HostErrorText(err));
  return path;
}

// Where the address is no collection of its kind: the ones found, and exit 2.
[[noreturn]] void NotOne(const Command& command, const ServerUrl& url, CollectionKind kind,
                         const std::vector<FoundCollection>& found) {
  const char* what = kind == CollectionKind::kCalendar ? "calendar" : "address book";
  std::string text = url.Text() + " is no " + what;
  if (found.empty()) {
    text += ", and none is found under it or under the server's /.well-known address";
  } else {
    text += std::string("; the ") + what + "s found:";
    for (const FoundCollection& collection : found) {
      text += "\n  " + collection.url.Text();
      if (!collection.name.empty()) text += "  (" + ServerText(collection.name) + ")";
    }
  }
  Refuse(command, text);
}

// The caller goes on as if the address were good, so a failed probe and a wrong address both have
// to end the run here.
void Check(const Command& command, DavClient* dav, const ServerUrl& url, CollectionKind kind) {
  bool is_one = false;
  std::vector<FoundCollection> found;
  if (std::string failed = dav->Probe(url, kind, &is_one, &found); !failed.empty())
    Fail(command, failed);
  if (!is_one) NotOne(command, url, kind, found);
}

}  // namespace

// Everything that can be checked is checked before the first file is written: addresses, CA file,
// libraries, login, then each collection on the server. A setup that fails on one of these leaves
// the earlier configuration as it was.
void SetUpSync(const Command& command, const SyncOptions& options) {
  SyncConfig config;
  const ServerUrl calendar = CollectionUrl(command, options.url);
  config.calendar = calendar.Text();
  // A user given as an option goes before the one in the calendar's address.
  config.user = options.user.empty() ? calendar.user : options.user;
  std::vector<ServerUrl> books;
  for (const std::string& book : options.address_books) {
    books.push_back(CollectionUrl(command, book));
    // The text kept is that of the parsed address with its closing slash, not the argument as
    // typed.
    config.address_books.push_back(books.back().Text());
  }
  if (!options.ca_file.empty()) config.ca_file = AbsoluteCaFile(command, options.ca_file);
  config.password_command = options.password_command;
  config.yearly = options.yearly;
  config.leap_day = options.leap_day;

  std::string why;
  const CurlLibrary* curl = LoadCurlLibrary(&why);
  // The XML library is not tried when curl is missing, so why tells of the first failure.
  if (!curl || !LoadXmlLibrary(&why)) Fail(command, why);
  HttpLogin login;
  if (!MakeLogin(config, &login, &why)) Fail(command, why);
  // The client holds a pointer to login and dav one to http, so these three have to stay in this
  // order and in this scope.
  HttpClient http(curl, &login);
  DavClient dav(&http);
  Check(command, &dav, calendar, CollectionKind::kCalendar);
  for (const ServerUrl& book : books) Check(command, &dav, book, CollectionKind::kAddressBook);

  const dos::StateFile file = sync_files::Configuration();
  if (file.Path().empty())
    Fail(command, "neither XDG_CONFIG_HOME nor HOME names a configuration directory");
  // The old content is ignored and the file replaced whole. An option given at an earlier setup
  // but not at this one is therefore not carried over.
  if (std::string failed = file.Update([&](const auto&) { return ConfigText(config); });
      !failed.empty())
    Fail(command, failed);
  // This comes after the configuration is written, so a failed write there does not cost the old
  // calendar its status. Setting up the same calendar again keeps its status.
  if (std::string failed = ForgetStatusOfAnotherCalendar(config.calendar); !failed.empty())
    Fail(command, failed);
  std::string done = "daymedit sync: set up with the calendar " + config.calendar;
  if (!books.empty())
    done += " and " + std::to_string(books.size()) +
            (books.size() == 1 ? " address book" : " address books");
  PutOutput(done + "; run daymedit sync\n");
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
