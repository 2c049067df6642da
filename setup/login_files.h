// Which login file gets the login line: the one the login shell reads.
#ifndef SETUP_LOGIN_FILES_H_
#define SETUP_LOGIN_FILES_H_

#include <string>

#include "setup/setup.h"

// The shell a login line is written for, by the login shell's path: bash, zsh or fish,
// else sh.
std::string LoginShellName(const std::string& shell);
// The login file that shell reads: for bash the first of ~/.bash_profile, ~/.bash_login
// and ~/.profile that exists (~/.profile when none does), for zsh .zprofile in ZDOTDIR, for
// fish its conf.d/daymind.fish, else ~/.profile.
std::string LoginFileOf(Setup& setup, const std::string& shell_name);

#endif  // SETUP_LOGIN_FILES_H_
