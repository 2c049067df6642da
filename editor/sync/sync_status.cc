/*
 * Turns the sync status into lines of tab-separated fields and back, and keeps it in a file with a
 * log beside it. Fields are percent-encoded, so tabs and line ends can only be separators. Reading
 * is all or nothing: one bad line discards the whole text. The generation ties the two files
 * together: LoadStatus replays a log only if it names the generation of the status, and SaveStatus
 * raises that number before it writes the file and removes the log.
 */
#include "editor/sync/sync_status.h"

#include <charconv>
#include <cstdio>

#include "editor/sync/percent.h"
#include "host/dos/log_file.h"
#include "shared/sync_files.h"

namespace editor {
namespace {

constexpr std::string_view kFormat = "daymedit sync status 1";

// A field's bytes with %, tab, line ends and every other control byte as %XX.
std::string Field(std::string_view text) {
  // The % is encoded too, or a literal "%25" would come back as "%". A path "a b%.ics" is written
  // "a b%25.ics"; bytes from 128 up stay as they are, so UTF-8 remains readable.
  return PercentEncoded(
      text, [](unsigned char byte) { return byte >= 32 && byte != 127 && byte != '%'; });
}

bool Unfield(std::string_view field, std::string* text) { return PercentDecoded(field, text); }

// The tab is set only when the line has text already, so the first field must not be empty;
// callers pass the kind of the line there.
std::string Line(std::initializer_list<std::string_view> fields) {
  std::string line;
  for (std::string_view field : fields) {
    if (!line.empty()) line += '\t';
    line += Field(field);
  }
  return line;
}

// Month, day, message is the order ToRecord reads, though the struct itself begins with the
// message.
std::string RecordFields(const ReminderRecord& record) {
  return std::to_string(record.month) + "\t" + std::to_string(record.day) + "\t" +
         Field(record.message);
}

// Makes the eight fields ToEvent asks for. The status and the log share this line, so a change of
// it touches both.
std::string EventLine(const SyncedEvent& event) {
  return Line({"event", event.path, event.etag, event.hash, event.uid}) + "\t" +
         RecordFields(event.record);
}

// A line's fields, each decoded; false when one cannot be.
bool Fields(std::string_view line, std::vector<std::string>* fields) {
  fields->clear();
  // Empty fields are kept: "token" and a tab give two fields, the second empty. Even an empty line
  // gives one, so callers may look at the first field unchecked.
  for (;;) {
    const size_t tab = line.find('\t');
    std::string field;
    if (!Unfield(line.substr(0, tab), &field)) return false;
    fields->push_back(std::move(field));
    if (tab == std::string_view::npos) return true;
    line.remove_prefix(tab + 1);
  }
}

template <typename Number>
bool ToNumber(const std::string& text, Number* number) {
  // The whole field has to be the number: "12x" stops before its end and is refused, as are an
  // empty field and a value too big for the type.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *number);
  return error == std::errc() && end == text.data() + text.size();
}

// Fields from `at` as a record: month, day, message.
bool ToRecord(const std::vector<std::string>& fields, size_t at, ReminderRecord* record) {
  // The message is assigned last, through the comma operator, once all the checks hold. On false
  // the month or day may already be overwritten, so callers drop the record.
  return fields.size() == at + 3 && ToNumber(fields[at], &record->month) &&
         ToNumber(fields[at + 1], &record->day) && !fields[at + 2].empty() &&
         (record->message = fields[at + 2], true);
}

bool ToEvent(const std::vector<std::string>& fields, SyncedEvent* event) {
  if (fields.size() != 8 || fields[1].empty()) return false;
  event->path = fields[1];
  event->etag = fields[2];
  event->hash = fields[3];
  event->uid = fields[4];
  return ToRecord(fields, 5, &event->record);
}

// One line of the status into it; false when it is none the format has.
bool ReadLine(const std::vector<std::string>& f, SyncStatus* status) {
  // Cards and dates do not name their owner: a card belongs to the last book read and a date to
  // the last card. The order of the lines is thus part of the format, and a card before any book
  // is refused.
  const std::string& kind = f[0];
  if (kind == "generation") return f.size() == 2 && ToNumber(f[1], &status->generation);
  if (kind == "calendar" && f.size() == 2) return status->calendar = f[1], true;
  if (kind == "token" && f.size() == 2) return status->token = f[1], true;
  if (kind == "no-report" && f.size() == 1) return status->report = false, true;
  if (kind == "event") {
    SyncedEvent event;
    if (!ToEvent(f, &event)) return false;
    status->events.push_back(std::move(event));
    return true;
  }
  if (kind == "passed" && f.size() == 6) {
    status->passed.push_back({f[1], f[2], f[3], f[4], f[5]});
    return true;
  }
  if (kind == "book" && f.size() == 4 && (f[3] == "report" || f[3] == "no-report")) {
    status->books.push_back({f[1], f[2], f[3] == "report", {}});
    return true;
  }
  if (kind == "card" && f.size() == 4 && !status->books.empty()) {
    status->books.back().cards.push_back({f[1], f[2], f[3], {}});
    return true;
  }
  if (kind == "date" && f.size() == 5 && !status->books.empty() &&
      !status->books.back().cards.empty() && (f[3] == "here" || f[3] == "removed")) {
    CardDate date;
    date.removed_here = f[3] == "removed";
    // The word "here" or "removed" stands between day and message, so the three record fields are
    // gathered first into the order ToRecord takes.
    std::vector<std::string> record = {f[1], f[2], f[4]};
    if (!ToRecord(record, 0, &date.record)) return false;
    status->books.back().cards.back().dates.push_back(std::move(date));
    return true;
  }
  return false;
}

}  // namespace

std::string StatusText(const SyncStatus& status) {
  std::string text = std::string(kFormat) + "\n";
  text += "generation\t" + std::to_string(status.generation) + "\n";
  text += Line({"calendar", status.calendar}) + "\n";
  text += Line({"token", status.token}) + "\n";
  // Written only when false; a status without this line reads as true, the default of the field.
  if (!status.report) text += "no-report\n";
  for (const SyncedEvent& event : status.events) text += EventLine(event) + "\n";
  for (const PassedEvent& passed : status.passed)
    text += Line({"passed", passed.path, passed.etag, passed.uid, passed.why, passed.name}) + "\n";
  for (const BookStatus& book : status.books) {
    text += Line({"book", book.url, book.token, book.report ? "report" : "no-report"}) + "\n";
    for (const SyncedCard& card : book.cards) {
      text += Line({"card", card.path, card.etag, card.hash}) + "\n";
      for (const CardDate& date : card.dates)
        text += "date\t" + std::to_string(date.record.month) + "\t" +
                std::to_string(date.record.day) + "\t" + (date.removed_here ? "removed" : "here") +
                "\t" + Field(date.record.message) + "\n";
    }
  }
  return text;
}

std::optional<SyncStatus> ReadStatusText(std::string_view text) {
  SyncStatus status;
  // The size is checked before the byte after the format is looked at. That byte must be a line
  // end, or "status 1" would also accept "status 10".
  if (!text.starts_with(kFormat) || text.size() <= kFormat.size() || text[kFormat.size()] != '\n')
    return std::nullopt;
  text.remove_prefix(kFormat.size() + 1);
  std::vector<std::string> fields;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // A last line without its line end was cut off, so the text counts as damaged.
    if (end == std::string_view::npos) return std::nullopt;
    if (!Fields(text.substr(0, end), &fields) || !ReadLine(fields, &status)) return std::nullopt;
    text.remove_prefix(end + 1);
  }
  if (status.calendar.empty()) return std::nullopt;
  return status;
}

std::string LogStart(uint64_t generation) { return "log\t" + std::to_string(generation); }

std::string EventWritten(const SyncedEvent& event) { return EventLine(event); }

std::string EventRemoved(std::string_view path) { return Line({"removed", path}); }

// A known path is replaced in its place. Otherwise the event goes to the end, and a passed entry
// of that path is dropped, since the event is now tied to a record.
void PutEvent(SyncStatus* status, SyncedEvent event) {
  for (SyncedEvent& known : status->events)
    if (known.path == event.path) return void(known = std::move(event));
  std::erase_if(status->passed,
                [&](const PassedEvent& passed) { return passed.path == event.path; });
  status->events.push_back(std::move(event));
}

void DropEvent(SyncStatus* status, std::string_view path) {
  std::erase_if(status->events, [&](const SyncedEvent& event) { return event.path == path; });
}

bool ApplyLog(std::string_view log, SyncStatus* status) {
  std::vector<std::string> fields;
  bool first = true, changed = false;
  // The writes go to a copy, so a log that turns out damaged at its third line does not leave the
  // first two applied.
  SyncStatus logged = *status;
  while (!log.empty()) {
    const size_t end = log.find('\n');
    if (end == std::string_view::npos || !Fields(log.substr(0, end), &fields)) return false;
    log.remove_prefix(end + 1);
    uint64_t generation = 0;
    // With the status at generation 7, a log that starts with 7 is applied and one with 6 is
    // refused. A log of the start line alone is accepted but changes nothing, so the result is
    // still false.
    if (first) {
      if (fields.size() != 2 || fields[0] != "log" || !ToNumber(fields[1], &generation) ||
          generation != status->generation)
        return false;
      first = false;
      continue;
    }
    SyncedEvent event;
    if (fields[0] == "event" && ToEvent(fields, &event)) {
      PutEvent(&logged, std::move(event));
    } else if (fields[0] == "removed" && fields.size() == 2) {
      DropEvent(&logged, fields[1]);
    } else {
      return false;
    }
    changed = true;
  }
  if (changed) *status = std::move(logged);
  return changed;
}

SyncStatus LoadStatus(const std::string& calendar, bool* from_log) {
  *from_log = false;
  std::optional<SyncStatus> status;
  if (std::optional<std::string> body = sync_files::Status().Read()) status = ReadStatusText(*body);
  if (status && status->calendar != calendar) {
    // The new generation is one past the old, say 8 after 7, so a log of the old calendar, which
    // names 7, does not match it.
    SyncStatus fresh;  // of another calendar: its log too
    fresh.calendar = calendar;
    fresh.generation = status->generation + 1;
    return fresh;
  }
  // The generation is 0 here, and so is that in the log of a first sync cut short before any
  // status was saved; its writes are still picked up below.
  if (!status) {
    status = SyncStatus();
    status->calendar = calendar;
  }
  if (std::optional<std::string> log = dos::LogFile(sync_files::LogPath()).Read())
    *from_log = ApplyLog(*log, &*status);
  return *status;
}

std::string SaveStatus(SyncStatus* status) {
  // The order matters: if the run stops after the file is written but before the log is removed,
  // the status says 8 and the log 7, and the old writes are not applied again.
  ++status->generation;
  const std::string text = StatusText(*status);
  if (std::string failed = sync_files::Status().Update([&](const auto&) { return text; });
      !failed.empty())
    return failed;
  return dos::LogFile(sync_files::LogPath()).Remove();
}

std::string ForgetStatusOfAnotherCalendar(const std::string& calendar) {
  std::optional<std::string> body = sync_files::Status().Read();
  if (!body) return "";
  std::optional<SyncStatus> status = ReadStatusText(*body);
  // A damaged status is replaced as well, not just one of another calendar. A readable one hands
  // on its generation, which SaveStatus then raises past that of its log.
  if (status && status->calendar == calendar) return "";
  SyncStatus fresh;
  fresh.calendar = calendar;
  if (status) fresh.generation = status->generation;
  return SaveStatus(&fresh);
}

std::string ContentHash(std::string_view text) {
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  // The cast keeps bytes from 128 up from being sign-extended where char is signed. The product
  // wraps at 64 bits, as the hash intends.
  for (char c : text) hash = (hash ^ uint8_t(c)) * 1099511628211u;
  char hex[20];
  // Padded to 16 digits, so equal hashes are equal strings; the buffer has room for these and the
  // closing zero.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace editor
