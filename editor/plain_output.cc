#include "editor/plain_output.h"

#include <string>

#include "host/dos/dos.h"
#include "shared/runtime.h"

namespace editor {
namespace {

constexpr size_t kBlock = size_t(64) << 10;
std::string g_waiting;

}  // namespace

void PutOutput(std::string_view text) {
  g_waiting += text;
  if (g_waiting.size() >= kBlock) FlushOutput();
}

void FlushOutput() {
  if (g_waiting.empty()) return;
  const int error = dos::Write(dos::kStdOut, g_waiting.data(), g_waiting.size());
  g_waiting.clear();
  if (error) rt::RunError(error);
}

}  // namespace editor
