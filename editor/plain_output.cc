/*
 * Gathers output in one static buffer, filled in place through OutputRoom and OutputTo or by
 * copying through PutOutput, and written in blocks.
 */
#include "editor/plain_output.h"

#include <algorithm>
#include <cstring>

#include "shared/plain_text.h"

namespace editor {
namespace {

constexpr size_t kBlock = size_t(256) << 10;
// Untouched, and so costing nothing, until a command writes.
char g_waiting[kBlock + kOutputRoom];
size_t g_used = 0;

}  // namespace

char* OutputRoom() { return g_waiting + g_used; }

void OutputTo(char* end) {
  g_used = size_t(end - g_waiting);
  // After this g_used is below kBlock, so the extra kOutputRoom bytes of the buffer are free for
  // the next text.
  if (g_used >= kBlock) FlushOutput();
}

void PutOutput(std::string_view text) {
  while (!text.empty()) {
    const size_t n = std::min(text.size(), kOutputRoom);
    std::memcpy(OutputRoom(), text.data(), n);
    OutputTo(OutputRoom() + n);
    text.remove_prefix(n);
  }
}

void FlushOutput() {
  if (g_used == 0) return;
  plain::WriteOrStop(std::string_view(g_waiting, g_used), "daymedit");
  g_used = 0;
}

}  // namespace editor
