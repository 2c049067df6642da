// What each form of daymind-setup's command line does.
#ifndef SETUP_COMMANDS_H_
#define SETUP_COMMANDS_H_

#include <string>

#include "setup/setup.h"
#include "setup/setup_options.h"

// The directory named, else ~/drive-c.
Outcome ChooseDirectory(const SetupOptions& options, const Setup& setup, std::string* directory);
// The drive set up, then the login line and the desktop entries asked for.
Outcome SetUpAll(Setup& setup, const SetupOptions& options, const std::string& directory);
// --run: the program in the drive, which is set up first, without a word, when it is not
// complete. Returns only when the program cannot run.
Outcome RunInDrive(Setup& setup, const SetupOptions& options, const std::string& directory);

#endif  // SETUP_COMMANDS_H_
