// daymind-setup: makes a directory a drive for the daymind programs (the driver files and
// an empty reminder file). --login adds the line that shows the reminders at every
// interactive login, --desktop the entries that start them on a desktop; --remove takes
// both back, and --run starts a program in the default drive (what the menu entries run).
#include "setup/commands.h"
#include "setup/host_setup.h"
#include "setup/removal.h"
#include "setup/setup_options.h"
#include "setup/setup_output.h"

int main(int argc, char** argv) {
  const SetupOptions options = ReadSetupOptions(argc, argv);
  Setup setup = HostSetup();
  std::string directory;
  Outcome outcome = ChooseDirectory(options, setup, &directory);
  if (outcome.done()) {
    switch (options.mode) {
      case SetupMode::kSetUp: outcome = SetUpAll(setup, options, directory); break;
      case SetupMode::kRemove: outcome = RemoveAll(setup, directory); break;
      case SetupMode::kRun: outcome = RunInDrive(setup, options, directory); break;
    }
  }
  EndSetup(outcome);
}
