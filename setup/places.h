// Where daymind-setup finds the user's files, from the environment: the home directory, the
// login files, the desktop entry folders, the catch-up state and the sync configuration.
#ifndef SETUP_PLACES_H_
#define SETUP_PLACES_H_

#include <functional>
#include <string>
#include <vector>

struct Places {
  std::string home;        // empty when HOME is not set
  std::string zdotdir;     // where zsh reads .zprofile: ZDOTDIR, else home
  std::string fish_file;   // conf.d/daymind.fish in fish's configuration folder
  std::string autostart;   // the autostart entry
  std::string applications;  // the folder of the menu entries
  std::string states;      // the catch-up state's folder, as the state module names it
  std::string configs;     // the folder of daymedit sync's configuration, likewise
};

// The places the environment names, but the state folder; `variable` gives a variable's
// value, "" when unset.
Places PlacesFrom(const std::function<std::string(const char*)>& variable);

// Every file that may hold a login line of ours, in the order they are searched.
std::vector<std::string> LoginFiles(const Places& places);

#endif  // SETUP_PLACES_H_
