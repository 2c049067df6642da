/*
 * Maps the login shell's path to one of four shell names, and that name to the one file the login
 * line goes into.
 */
#include "setup/login_files.h"

std::string LoginShellName(const std::string& shell) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is the name.
  const std::string name = shell.substr(shell.rfind('/') + 1);
  return name == "bash" || name == "zsh" || name == "fish" ? name : "sh";
}

std::string LoginFileOf(Setup& setup, const std::string& shell_name) {
  const Places& places = setup.places;
  if (shell_name == "zsh") return places.zdotdir + "/.zprofile";
  if (shell_name == "fish") return places.fish_file;
  if (shell_name == "bash") {
    for (const char* name : {"/.bash_profile", "/.bash_login"}) {
      const std::string file = places.home + name;
      const dos::PathFacts facts = setup.files.Look(file);
      if (facts.type != dos::PathType::kMissing) return file;
    }
  }
  return places.home + "/.profile";
}
