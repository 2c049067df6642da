// What `daymedit import` reads: each kind of file an importer in one table, tried in
// order, each able to tell its kind from the file's first bytes and to read it piece by
// piece. A new kind of file is one more entry (import_table.cc) with its reader.
#ifndef EDITOR_IMPORT_TABLE_H_
#define EDITOR_IMPORT_TABLE_H_

#include <string>
#include <string_view>

#include "editor/command_table.h"
#include "editor/found_dates.h"
#include "host/dos/host_files.h"

namespace editor {

struct ImportSettings {
  bool yearly = false;  // all-day events that do not repeat taken as yearly
  Today today = {};
};

// A file to import ("-": standard input), read piece by piece: the head first, then the
// rest. A file that cannot be opened or read is refused with its host error.
class ImportSource {
 public:
  ImportSource(const Command& command, std::string_view argument);
  const std::string& name() const { return name_; }  // as the report shows it
  // The first bytes: at least the first line that is not blank, where the file has one.
  const std::string& head() const { return head_; }
  // The next piece after the head (the first call) or the piece before; empty at the end.
  const std::string& Next();

 private:
  const Command& command_;
  std::string name_;
  dos::HostInput input_;
  std::string head_;
  std::string piece_;
};

struct Importer {
  bool (*recognises)(std::string_view head);
  // Reads the whole source, from its head on; refuses it when it does not read as its
  // kind after all, or fails when this system lacks something it needs.
  FoundDates (*read)(const Command& command, ImportSource& source,
                     const ImportSettings& settings);
};

// The reminders of the source, read by the first importer that recognises it; a source
// none of them takes is refused, saying so.
FoundDates ReadImportSource(const Command& command, ImportSource& source,
                            const ImportSettings& settings);

// The iCalendar importer's reader: the calendar helper reads it (import_calendar.cc).
FoundDates ReadCalendarThroughHelper(const Command& command, ImportSource& source,
                                     const ImportSettings& settings);

}  // namespace editor

#endif  // EDITOR_IMPORT_TABLE_H_
