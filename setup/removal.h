// --remove: what --login and --desktop did, and the catch-up state of the drive, taken back;
// the drive itself is kept.
#ifndef SETUP_REMOVAL_H_
#define SETUP_REMOVAL_H_

#include <string>

#include "setup/setup.h"

Outcome RemoveAll(Setup& setup, const std::string& directory);

#endif  // SETUP_REMOVAL_H_
