// How a command refuses or fails: one line on standard error naming it, then the exit.
#include <cstdio>
#include <string>

#include "editor/command_table.h"
#include "shared/runtime.h"

namespace editor {
namespace {

[[noreturn]] void StopWith(const Command& command, std::string_view reason, int code) {
  const std::string line = std::string(command.syntax.name) + ": " + std::string(reason) + "\n";
  std::fputs(line.c_str(), stderr);
  rt::Stop(code);
}

}  // namespace

void UsageError(const Command& command, std::string_view reason) {
  cmdline::UsageError(command.syntax, reason);
}

void Refuse(const Command& command, std::string_view reason) {
  StopWith(command, reason, rt::kExitUsageError);
}

void Fail(const Command& command, std::string_view reason) {
  StopWith(command, reason, rt::kExitCommandFailed);
}

}  // namespace editor
