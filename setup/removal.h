// --remove: what --login and --desktop did, the catch-up state of the drive and what
// daymedit sync keeps for it, taken back; the drive itself is kept.
#ifndef SETUP_REMOVAL_H_
#define SETUP_REMOVAL_H_

#include <string>

#include "setup/setup.h"

Outcome RemoveAll(Setup& setup, const std::string& directory);

#endif  // SETUP_REMOVAL_H_
