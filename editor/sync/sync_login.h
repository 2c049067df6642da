// How daymedit sync logs in to its server, and how it names what the server sent.
#ifndef EDITOR_SYNC_SYNC_LOGIN_H_
#define EDITOR_SYNC_SYNC_LOGIN_H_

#include <string>
#include <string_view>

#include "editor/sync/http_client.h"
#include "editor/sync/sync_config.h"

namespace editor {

// The user and the password: from the password command, run now (false, *why, when it
// fails), else none, which leaves ~/.netrc to libcurl.
bool MakeLogin(const SyncConfig& config, HttpLogin* login, std::string* why);

// Text a server sent (UTF-8) for a message: in the locale's charset, `?` where it has no
// form, every control byte in caret form.
std::string ServerText(std::string_view utf8);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_LOGIN_H_
