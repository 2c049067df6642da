// daymedit sync, done by its helper: the setting up, and the sync itself. Each ends the
// program.
#ifndef EDITOR_SYNC_SYNC_COMMANDS_H_
#define EDITOR_SYNC_SYNC_COMMANDS_H_

#include "editor/command_table.h"
#include "editor/sync/sync_syntax.h"

namespace editor {

[[noreturn]] void SetUpSync(const Command& command, const SyncOptions& options);
[[noreturn]] void RunSync(const Command& command, const SyncOptions& options);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_COMMANDS_H_
