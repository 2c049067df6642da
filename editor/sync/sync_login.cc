/*
 * Builds the HTTP login from the configuration and makes server text fit to show in a message.
 */
#include "editor/sync/sync_login.h"

#include "host/dos/shell_command.h"
#include "host/terminal/abilities.h"
#include "host/terminal/charset.h"

namespace editor {

bool MakeLogin(const SyncConfig& config, HttpLogin* login, std::string* why) {
  login->user = config.user;
  login->ca_file = config.ca_file;
  login->has_password = false;
  if (config.password_command.empty()) return true;
  std::string failure;
  if (!dos::FirstLineOfCommand(config.password_command, &login->password, &failure)) {
    *why = "the password command failed (" + failure + ")";
    return false;
  }
  // Set only once the command has succeeded, so a failure leaves has_password false.
  login->has_password = true;
  return true;
}

std::string ServerText(std::string_view utf8) {
  std::string shown;
  std::string run;
  term::CharsetEncoder encoder(term::LocaleCharset());
  for (char c : utf8) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Other bytes gather in run, so that a character of several bytes reaches the encoder whole. A
    // control byte ends the run: 27 shows as ^[ (27 + 64 = 91), 127 as ^?.
    if (byte < 32 || byte == 127) {
      shown += encoder.Encode(run);
      run.clear();
      shown += '^';
      shown += char(byte == 127 ? '?' : byte + 64);
    } else {
      run += c;
    }
  }
  return shown + encoder.Encode(run);
}

}  // namespace editor
