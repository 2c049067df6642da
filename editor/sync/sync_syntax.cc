/*
 * Describes the command line of daymedit sync as a table and turns a line read by it into
 * SyncOptions. The reader works from kSync and refuses what the table alone can tell, such as an
 * unknown word or a pair in kSyncConflicts. TakeSyncOptions then takes the line the reader
 * accepted and checks what is left: options that need --setup, and empty values or control
 * characters in four of them.
 */
#include "editor/sync/sync_syntax.h"

namespace editor {
namespace {

using cmdline::Option;
using cmdline::Takes;

// Refused without --setup; when several are given, the first in this order is the one the error
// names.
constexpr const char* kSetupOnly[] = {"--user", "--password-command", "--addressbook",
                                      "--ca",   "--yearly",           "--leap-day"};

const Option kSyncOptions[] = {
    {.name = "--dry-run", .help = "print what would be done, change nothing anywhere\n"},
    {.name = "--force", .help = "sync even when one side has become empty\n"},
    {.name = "--setup",
     .takes = Takes::kValue,
     .value = "URL",
     .help = "set up this drive's sync with the CalDAV calendar\n"
             "at URL (https, or http to this machine), with:\n"},
    {.name = "--user", .takes = Takes::kValue, .value = "NAME", .help = "the user to log in as\n"},
    {.name = "--password-command",
     .takes = Takes::kValue,
     .value = "CMD",
     .help = "run by /bin/sh -c at each sync: its first line is\n"
             "the password (else ~/.netrc gives one, or none)\n"},
    {.name = "--addressbook",
     .takes = Takes::kValue,
     .value = "URL",
     .help = "a CardDAV address book to take birthdays from,\n"
             "read only (one option an address book)\n",
     .repeats = true},
    {.name = "--ca",
     .takes = Takes::kValue,
     .value = "FILE",
     .help = "trust the certificate authorities in FILE\n"},
    {.name = "--yearly", .help = "take one-off all-day events as yearly\n"},
    kLeapDayOption,
};
const cmdline::Conflict kSyncConflicts[] = {{"--setup", "--dry-run"}, {"--setup", "--force"}};

const cmdline::Syntax kSync = {
    .name = "daymedit sync",
    .options = kSyncOptions,
    .purpose =
        "Makes data.dat and a CalDAV calendar hold the same reminders, each one a yearly\n"
        "all-day event, and adds the birthdays and anniversaries of CardDAV address\n"
        "books. A reminder removed on one side goes on the other; an event changed on\n"
        "the server takes its old reminder's place. Ends with the line \"pushed N,\n"
        "pulled N, removed here N, removed there N, skipped N\" and a line for each\n"
        "event skipped. Set it up first, once for each drive, with --setup=URL and\n"
        "the options that go with it.\n",
    .conflicts = kSyncConflicts,
    .version = false,
};

}  // namespace

const cmdline::Syntax& SyncSyntax() { return kSync; }

// The checks come before the values are copied, so on an error *options holds its defaults, with
// only setup filled in.
std::string TakeSyncOptions(const cmdline::CommandLine& line, SyncOptions* options) {
  *options = SyncOptions();
  options->setup = line.Given("--setup");
  if (!options->setup)
    for (const char* name : kSetupOnly)
      if (line.Given(name)) return std::string(name) + " goes with --setup URL";
  // An absent option reads as an empty string and passes both tests. The cast to unsigned char
  // keeps the bytes of UTF-8 letters from comparing as negative, and so as control characters.
  for (const char* name : {"--setup", "--user", "--password-command", "--ca"}) {
    const std::string value(line.Value(name).value_or(""));
    for (char c : value)
      if (static_cast<unsigned char>(c) < 32 || c == 127)
        return std::string(name) + " takes no control character";
    // --setup= comes this far with an empty value, while a bare --setup is refused by the reader.
    if (line.Given(name) && value.empty()) return std::string(name) + " takes a value";
  }
  options->url = line.Value("--setup").value_or("");
  options->user = line.Value("--user").value_or("");
  options->password_command = line.Value("--password-command").value_or("");
  options->ca_file = line.Value("--ca").value_or("");
  for (std::string_view book : line.Values("--addressbook"))
    options->address_books.emplace_back(book);
  options->yearly = line.Given("--yearly");
  // The reader has already refused a value other than feb28 or mar1, so the result is not looked
  // at. Without the option leap_day stays kNowhere.
  if (auto leap_day = line.Value("--leap-day")) ParseLeapDay(*leap_day, &options->leap_day);
  options->dry_run = line.Given("--dry-run");
  options->force = line.Given("--force");
  return "";
}

}  // namespace editor
