// daymedit sync: the drive's data.dat and its calendar (and address books) made to hold the
// same reminders, from the status of the last sync.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "editor/plain_output.h"
#include "editor/sync/sync_commands.h"
#include "editor/sync/sync_here.h"
#include "editor/sync/sync_login.h"
#include "editor/sync/sync_report.h"
#include "editor/sync/sync_server.h"
#include "editor/sync/sync_status.h"
#include "editor/sync/xml_library.h"
#include "host/dos/dos.h"
#include "host/dos/signals.h"
#include "host/dos/watch_lock.h"
#include "shared/runtime.h"
#include "shared/sync_files.h"

namespace editor {
namespace {

constexpr const char* kNoConfiguration =
    "no sync is set up for this drive: daymedit sync --setup URL sets one up";

struct Run {
  const Command& command;
  const SyncOptions& options;
  SyncConfig config;
  ServerUrl calendar;
  std::vector<ServerUrl> books;
};

// A failure of the server or the network: exit 1 (255 after a break), nothing changed here.
[[noreturn]] void Failed(const Run& run, DavClient* dav, const std::string& why) {
  if ((dav && dav->Interrupted()) || dos::BreakPending() || dos::TerminatePending()) {
    std::fprintf(stderr, "daymedit sync: interrupted; the next sync goes on from here\n");
    rt::Stop(rt::kExitBreak);
  }
  Fail(run.command, why);
}

SyncConfig ReadConfig(const Command& command) {
  std::optional<std::string> body = sync_files::Configuration().Read();
  std::optional<SyncConfig> config;
  if (body) config = ReadConfigText(*body);
  if (!config) Refuse(command, kNoConfiguration);
  return *config;
}

ServerUrl Collection(const Command& command, const std::string& text) {
  ServerUrl url;
  std::string why;
  if (!ParseServerUrl(text, &url, &why)) Refuse(command, why);
  return url;
}

void Load(const Command& command) {
  std::string why;
  if (!LoadCurlLibrary(&why) || !LoadXmlLibrary(&why) || !ICalendarReady(&why)) Fail(command, why);
}

// Everything that changed on the server since the status.
void ReadServer(const Run& run, SyncServer* server, DavClient* dav, const SyncStatus& status,
                CalendarChanges* calendar, std::vector<BookChanges>* books) {
  if (std::string failed = server->ReadCalendar(run.calendar, status, calendar); !failed.empty())
    Failed(run, dav, failed);
  books->clear();
  for (const ServerUrl& book : run.books) {
    books->emplace_back();
    if (std::string failed = server->ReadBook(book, status, &books->back()); !failed.empty())
      Failed(run, dav, failed);
  }
}

SyncPlan Plan(const Run& run, const std::vector<ReminderRecord>& here, const SyncStatus& status,
              const CalendarChanges& calendar, const std::vector<BookChanges>& books) {
  PlanInput input = {&here, &status, &calendar, &books, run.calendar.path, run.options.force};
  return PlanSync(input);
}

// The status the plan leaves, with the writes that were made.
SyncStatus StatusAfter(const SyncPlan& plan, const SyncServer& server) {
  SyncStatus status = plan.status;
  for (const std::string& path : server.deleted()) DropEvent(&status, path);
  for (const SyncedEvent& event : server.pushed()) status.events.push_back(event);
  return status;
}

[[noreturn]] void Report(const SyncPlan& plan, const SyncCounts& counts, bool dry_run) {
  PutOutput(SyncReport(plan, counts, dry_run, plain::PlainText()));
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

// The writes are made: a failure to ask for the token after them only costs the next sync
// a whole listing.
void Settle(const Run& run, SyncServer* server, const std::string& read_token, SyncStatus* status) {
  std::string token;
  if (!server->Settle(run.calendar, read_token, *status, &token).empty()) token.clear();
  status->token = token;
}

// The plan's writes to the server; on a conflict, the server read again and the sync
// planned again, once; conflicts then are skipped. Returns the plan that was carried out.
SyncPlan WriteThere(const Run& run, SyncServer* server, DavClient* dav,
                    const std::vector<ReminderRecord>& here, SyncStatus* on_server, SyncPlan plan,
                    const std::vector<BookChanges>& books, SyncCounts* counts) {
  dos::LogFile log(sync_files::LogPath());
  for (int round = 0;; ++round) {
    std::vector<Skipped> conflicts;
    if (std::string failed = server->Write(run.calendar, plan, on_server, &log, &conflicts);
        !failed.empty())
      Failed(run, dav, failed);
    counts->pushed += server->pushed().size();
    counts->removed_there += server->deleted().size();
    if (conflicts.empty() || round == 1) {
      plan.skipped.insert(plan.skipped.end(), conflicts.begin(), conflicts.end());
      const std::string read_token = plan.status.token;
      plan.status = StatusAfter(plan, *server);
      if (round == 1)
        plan.status.token.clear();  // the next sync lists the calendar whole
      else if (server->wrote())
        Settle(run, server, read_token, &plan.status);
      return plan;
    }
    // Read again against the status with the writes, from its token: what the first
    // reading brought is not in it yet. The token kept then is none.
    CalendarChanges calendar;
    if (std::string failed = server->ReadCalendar(run.calendar, *on_server, &calendar);
        !failed.empty())
      Failed(run, dav, failed);
    plan = Plan(run, here, *on_server, calendar, books);
    if (!plan.refused.empty()) Fail(run.command, plan.refused);
  }
}

void WriteHere(const Run& run, const SyncPlan& plan) {
  if (plan.add_here.empty() && plan.remove_here.empty()) return;
  switch (ChangeRecordsHere(plan.remove_here, plan.add_here)) {
    case ChangeHere::kDone:
      return;
    case ChangeHere::kNoLock:
      Fail(run.command,
           "data.dat cannot be locked here (the file system has no locks); the "
           "server's changes come at the next sync");
    case ChangeHere::kWouldChange:
      Fail(run.command,
           "a record removed on the server cannot be taken out of data.dat "
           "without changing the lines around it; nothing changed here");
  }
}

}  // namespace

void RunSync(const Command& command, const SyncOptions& options) {
  Run run = {command, options, ReadConfig(command), {}, {}};
  run.calendar = Collection(command, run.config.calendar);
  for (const std::string& book : run.config.address_books)
    run.books.push_back(Collection(command, book));
  Load(command);
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  dos::WatchLock lock(sync_files::Status(), sync_files::kLockSuffix);
  switch (lock.Take()) {
    case dos::WatchLock::Result::kHeld:
      break;
    case dos::WatchLock::Result::kTaken:
      Fail(command,
           "another sync of this drive is running (process " + std::to_string(lock.Holder()) + ")");
    case dos::WatchLock::Result::kFailed:
      Fail(command, lock.Error());
  }
  bool from_log = false;
  SyncStatus status = LoadStatus(run.config.calendar, &from_log);
  if (from_log && !options.dry_run)
    if (std::string failed = SaveStatus(&status); !failed.empty()) Fail(command, failed);
  const std::string before = StatusText(status);
  const std::vector<ReminderRecord> here = ReadRecordsHere();

  HttpLogin login;
  std::string why;
  if (!MakeLogin(run.config, &login, &why)) Fail(command, why);
  std::string curl_why;
  HttpClient http(LoadCurlLibrary(&curl_why), &login);
  DavClient dav(&http);
  SyncServer server(&dav, run.config, TodaysDate());
  CalendarChanges calendar;
  std::vector<BookChanges> books;
  ReadServer(run, &server, &dav, status, &calendar, &books);
  SyncPlan plan = Plan(run, here, status, calendar, books);
  if (!plan.refused.empty()) Fail(command, plan.refused);
  SyncCounts counts;
  if (options.dry_run) {
    counts = {plan.pushes.size(), plan.add_here.size(), plan.remove_here.size(),
              plan.deletions.size()};
    Report(plan, counts, true);
  }
  plan = WriteThere(run, &server, &dav, here, &status, std::move(plan), books, &counts);
  WriteHere(run, plan);
  counts.pulled = plan.add_here.size();
  counts.removed_here = plan.remove_here.size();
  if (StatusText(plan.status) != before)
    if (std::string failed = SaveStatus(&plan.status); !failed.empty()) Fail(command, failed);
  Report(plan, counts, false);
}

}  // namespace editor
