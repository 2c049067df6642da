// The sync status reader on any bytes, and its log on any bytes after them. A status it
// takes is written again in one form, which reads back as the same status; a log applied
// to it leaves a status that does the same.
//
// Input: the status's text, then a byte 0xFF and the text of a log to apply to it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "editor/sync/sync_status.h"

namespace {

void Fail(const char* what, const std::string& text) {
  fprintf(stderr, "sync status: %s\n%s\n", what, text.c_str());
  abort();
}

// The status's written form reads back as itself.
void HoldsItsForm(const editor::SyncStatus& status) {
  const std::string written = editor::StatusText(status);
  const std::optional<editor::SyncStatus> again = editor::ReadStatusText(written);
  if (!again) Fail("its written form is not read back", written);
  if (editor::StatusText(*again) != written) Fail("its written form reads otherwise", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\xFF');
  const std::string_view text = bytes.substr(0, split);
  std::optional<editor::SyncStatus> status = editor::ReadStatusText(text);
  if (!status) return 0;
  HoldsItsForm(*status);
  if (split == std::string_view::npos) return 0;
  const std::string before = editor::StatusText(*status);
  const bool changed = editor::ApplyLog(bytes.substr(split + 1), &*status);
  if (!changed && editor::StatusText(*status) != before)
    Fail("a log that changed nothing did", before);
  HoldsItsForm(*status);
  return 0;
}
