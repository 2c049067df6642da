#include "editor/plain_output.h"

#include "shared/plain_text.h"

namespace editor {
namespace {

constexpr size_t kBlock = size_t(64) << 10;
std::string g_waiting;

}  // namespace

std::string* OutputWaiting() { return &g_waiting; }

void OutputAppended() {
  if (g_waiting.size() >= kBlock) FlushOutput();
}

void PutOutput(std::string_view text) {
  g_waiting += text;
  OutputAppended();
}

void FlushOutput() {
  if (g_waiting.empty()) return;
  plain::WriteOrStop(g_waiting, "daymedit");
  g_waiting.clear();
}

}  // namespace editor
