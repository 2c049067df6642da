/*
 * Gathers a Setup from the environment and the host; the user's login shell is looked up only when
 * SHELL gives nothing.
 */
#include "setup/host_setup.h"

#include <cstdlib>

#include "host/dos/host_files.h"
#include "host/dos/state_file.h"
#include "setup/setup_output.h"

namespace {

std::string Variable(const char* name) {
  // Unset and empty variables both come back as "", so callers need one test.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

Setup HostSetup() {
  Places places = PlacesFrom(Variable);
  places.states = dos::StateDirectory();
  places.configs = dos::ConfigDirectory();
  std::string shell = Variable("SHELL");
  if (shell.empty()) shell = dos::LoginShellOfUser();
  return {dos::RealHostFileSystem(), places, shell, dos::ProgramDirectory(), SayOnStandardOutput};
}
