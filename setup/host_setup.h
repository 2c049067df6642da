// The set-up as this host and its environment give it.
#ifndef SETUP_HOST_SETUP_H_
#define SETUP_HOST_SETUP_H_

#include "setup/setup.h"

// The real file tree, the places the environment names, the login shell ($SHELL, else the
// user's passwd entry) and the folder this program is installed in.
Setup HostSetup();

#endif  // SETUP_HOST_SETUP_H_
