// The vCard reader on any text: read whole and read in two pieces (cut where the first byte
// says), it finds the same, and every reminder it finds is one add would take.
//
// Input: the cut (a share of the text, in 256ths), then the text.
#include <cstdint>
#include <string_view>

#include "editor/vcard_dates.h"
#include "fuzz/fuzz_found.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = text.size() * data[0] / 256;
  const editor::FoundDates whole = editor::ReadVCardDates(text);
  editor::VCardReader reader;
  reader.Feed(text.substr(0, cut));
  reader.Feed(text.substr(cut));
  reader.Finish();
  CheckSame("vcard", whole, reader.found());
  CheckAddable("vcard", whole);
  return 0;
}
