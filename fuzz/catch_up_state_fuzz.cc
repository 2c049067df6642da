// The catch-up state reader on any bytes, and the writer on any state. A body the reader
// takes is in its one written form: writing what was read gives the same bytes, its digest
// lines in order. Any state of a calendar date, written and read back, is the same state.
//
// Input: the body itself; read again as a state, bytes 0-1 the year, 2 the month, 3 the
// day, then per digest 8 bytes and a byte: its count (1 to 4), and whether it was shown,
// listed as coming up, or put off (to 1 to 4 days after the state's date).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "display/catch_up.h"
#include "fuzz/fuzz_input.h"

namespace {

void Fail(const char* what, const std::string& got, const std::string& want) {
  fprintf(stderr, "catch-up state: %s\n  got:  %s\n  want: %s\n", what, got.c_str(), want.c_str());
  abort();
}

bool SameDate(const dos::Date& a, const dos::Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         a.day_of_week == b.day_of_week;
}

// What was put off, in the order of its dates and digests.
std::vector<PutOff> Sorted(std::vector<PutOff> again) {
  std::sort(again.begin(), again.end(), [](const PutOff& a, const PutOff& b) {
    const auto key = [](const PutOff& p) {
      return std::tuple(DayNumber(p.on), DayNumber(p.due), p.digest);
    };
    return key(a) < key(b);
  });
  return again;
}

bool Same(const CatchUpState& a, const CatchUpState& b) {
  if (!SameDate(a.date, b.date) || a.shown != b.shown || a.warned != b.warned) return false;
  const std::vector<PutOff> x = Sorted(a.again), y = Sorted(b.again);
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const PutOff& p, const PutOff& q) {
    return SameDate(p.on, q.on) && SameDate(p.due, q.due) && p.digest == q.digest;
  });
}

// The body with its digest lines (all after the first two) sorted, as the writer puts them:
// those put off ("again") last.
std::string InWrittenOrder(const std::string& body) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < body.size();) {
    const size_t end = body.find('\n', at);
    lines.push_back(body.substr(at, end - at + 1));
    at = end + 1;
  }
  if (lines.size() > 2)
    std::sort(lines.begin() + 2, lines.end(), [](const std::string& a, const std::string& b) {
      return std::pair(a.starts_with("again "), a) < std::pair(b.starts_with("again "), b);
    });
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

void CheckBody(const std::string& body) {
  const std::optional<CatchUpState> read = ParseCatchUpState(body);
  if (!read) return;
  const std::string written = FormatCatchUpState(*read);
  if (written != InWrittenOrder(body)) Fail("a body taken is not in its written form", written, body);
  const std::optional<CatchUpState> again = ParseCatchUpState(written);
  if (!again || !Same(*again, *read)) Fail("written and read back, another state", written, body);
}

void CheckState(Input& in) {
  CatchUpState state;
  const int year = 1 + (in.Next() | in.Next() << 8) % 9999;
  const int month = 1 + in.Next() % 12;
  const int day = 1 + in.Next() % DaysInMonth(year, month);
  state.date = DateOfDayNumber(DayNumber(dos::Date{uint16_t(year), uint16_t(month),
                                                   uint16_t(day), 0}));
  while (!in.empty()) {
    uint64_t digest = 0;
    for (int i = 0; i < 8; ++i) digest = digest << 8 | in.Next();
    const uint8_t count = in.Next();
    if (count & 8)
      state.again.push_back(
          PutOff{DateOfDayNumber(DayNumber(state.date) + 1 + count % 4), state.date, digest});
    else
      (count & 4 ? state.warned : state.shown)[digest] += 1 + count % 4;
  }
  const std::string written = FormatCatchUpState(state);
  const std::optional<CatchUpState> read = ParseCatchUpState(written);
  if (!read) Fail("a state written is not read back", "nothing", written);
  if (!Same(*read, state)) Fail("a state written reads back as another", FormatCatchUpState(*read), written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckBody(std::string(reinterpret_cast<const char*>(data), size));
  Input in(data, size);
  CheckState(in);
  return 0;
}
