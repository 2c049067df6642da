/*
 * Makes an event's UID from a hash of the record's date, copy number and message, followed by the
 * date and copy in plain digits. ExportedCopy takes the copy number from the end of a UID, builds
 * the UID anew with ExportUid and compares the two.
 */
#include "editor/calendar_uid.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "host/dos/fnv.h"

namespace editor {

std::string ExportUid(const ReminderRecord& record, int copy) {
  const std::string key = std::to_string(record.month) + "/" + std::to_string(record.day) + "/" +
                          std::to_string(copy) + "/" + record.message;
  const uint64_t hash = dos::HashFnv1a<uint64_t>(key);
  // Room for the longest case: 16 hex digits, three dashes, three ints of up to 11 characters, 9
  // for the domain and the final NUL make 62.
  char uid[64];
  std::snprintf(uid, sizeof uid, "%016llx-%d-%d-%d@daymedit", static_cast<unsigned long long>(hash),
                record.month, record.day, copy);
  return uid;
}

int ExportedCopy(std::string_view uid, const ReminderRecord& record) {
  constexpr std::string_view kDomain = "@daymedit";
  if (!uid.ends_with(kDomain)) return -1;
  const std::string_view head = uid.substr(0, uid.size() - kDomain.size());
  const size_t dash = head.rfind('-');
  if (dash == std::string_view::npos) return -1;
  int copy = -1;
  const char* end = head.data() + head.size();
  const auto [at, error] = std::from_chars(head.data() + dash + 1, end, copy);
  if (error != std::errc() || at != end || copy < 0) return -1;
  // Comparing the whole text also refuses a changed message and another spelling of the number,
  // such as "-01" for copy 1.
  return ExportUid(record, copy) == uid ? copy : -1;
}

}  // namespace editor
