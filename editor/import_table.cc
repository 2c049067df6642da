/*
 * Finds the importer for a source and lets it read. The source reads ahead until it holds a line
 * with text, so that the importers can judge its head; the first that recognises it reads from
 * that head on, then piece by piece with Next. The pieces do not come back, so a source can be
 * read once.
 */
#include "editor/import_table.h"

#include "editor/calendar_components.h"
#include "editor/import_reminder_file.h"
#include "editor/vcard_dates.h"

namespace editor {
namespace {

// The most bytes asked for at once, 65536. It also limits the head, so that a file without line
// ends is not taken whole just to tell its kind.
constexpr size_t kPiece = size_t(1) << 16;

FoundDates ReadVCard(const Command&, ImportSource& source, const ImportSettings&) {
  VCardReader reader;
  // The head is already read, so it goes in before the first Next. A piece lasts only until the
  // following Next, which fills the same string again.
  for (const std::string* piece = &source.head(); !piece->empty(); piece = &source.Next())
    reader.Feed(*piece);
  reader.Finish();
  return std::move(reader.found());
}

bool AnyBytes(std::string_view) { return true; }

// Records are read where they stand, so the file is taken whole.
FoundDates ReadReminderFile(const Command& command, ImportSource& source, const ImportSettings&) {
  std::string bytes;
  for (const std::string* piece = &source.head(); !piece->empty(); piece = &source.Next())
    bytes += *piece;
  FoundDates found;
  // Files of every unknown kind end up here, so a failed reading means that no importer can use
  // the file.
  if (!ReadReminderFileDates(bytes, &found))
    Refuse(command, source.name() + ": neither a calendar, nor a card, nor a reminder file");
  return found;
}

// In order: the reminder file last, as it has no mark of its own to begin with.
const Importer kImporters[] = {
    {IsICalendar, ReadCalendarThroughHelper},
    {IsVCard, ReadVCard},
    {AnyBytes, ReadReminderFile},
};

// Whether the head holds a line with text, its end included. Blanks, line ends and the bytes of a
// UTF-8 byte order mark are stepped over first, so two empty lines and an unfinished "BEGIN" are
// not enough.
bool HasLine(std::string_view head) {
  const size_t text = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return text != std::string_view::npos && head.find_first_of("\r\n", text) != std::string_view::npos;
}

}  // namespace

ImportSource::ImportSource(const Command& command, std::string_view argument)
    : command_(command) {
  const bool standard_input = argument == "-";
  name_ = standard_input ? "standard input" : std::string(argument);
  int err = 0;
  if (standard_input)
    input_.OpenStandardInput();
  else
    err = input_.Open(std::string(argument));
  // A pipe may give a few bytes at a time, so reading goes on until there is a line, the head is
  // full, the input ends or a read fails.
  while (err == 0 && head_.size() < kPiece && !HasLine(head_)) {
    err = input_.Read(kPiece - head_.size(), &piece_);
    if (piece_.empty()) break;
    head_ += piece_;
  }
  if (err) Refuse(command_, name_ + ": " + dos::HostErrorText(err));
  piece_.clear();
}

const std::string& ImportSource::Next() {
  if (int err = input_.Read(kPiece, &piece_)) Refuse(command_, name_ + ": " + dos::HostErrorText(err));
  return piece_;
}

FoundDates ReadImportSource(const Command& command, ImportSource& source,
                            const ImportSettings& settings) {
  // The last entry takes any bytes, so the refusal below is reached only if the table loses that
  // entry.
  for (const Importer& importer : kImporters)
    if (importer.recognises(source.head())) return importer.read(command, source, settings);
  Refuse(command, source.name() + ": neither a calendar, nor a card, nor a reminder file");
}

}  // namespace editor
