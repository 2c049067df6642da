/*
 * Works out the paths the set-up uses from a few environment variables, read through a function so
 * that the caller chooses their source.
 */
#include "setup/places.h"

namespace {

// An XDG base directory: the variable when it holds an absolute path, else the default.
std::string BaseDirectory(const std::string& value, const std::string& fallback) {
  return !value.empty() && value[0] == '/' ? value : fallback;
}

}  // namespace

Places PlacesFrom(const std::function<std::string(const char*)>& variable) {
  Places places;
  places.home = variable("HOME");
  const std::string zdotdir = variable("ZDOTDIR");
  places.zdotdir = zdotdir.empty() ? places.home : zdotdir;
  const std::string config = BaseDirectory(variable("XDG_CONFIG_HOME"), places.home + "/.config");
  places.fish_file = config + "/fish/conf.d/daymind.fish";
  places.autostart = config + "/autostart/daymind.desktop";
  places.applications =
      BaseDirectory(variable("XDG_DATA_HOME"), places.home + "/.local/share") + "/applications";
  return places;
}

std::vector<std::string> LoginFiles(const Places& places) {
  const std::string& home = places.home;
  std::vector<std::string> files = {home + "/.profile", home + "/.bash_profile",
                                    home + "/.bash_login", places.zdotdir + "/.zprofile"};
  // With HOME=/h and ZDOTDIR=/h/zsh both .zprofile files are listed, so a line written before
  // ZDOTDIR was set is still found; when the two folders are equal the path goes in once.
  if (places.zdotdir != home) files.push_back(home + "/.zprofile");
  files.push_back(places.fish_file);
  const std::string default_fish = home + "/.config/fish/conf.d/daymind.fish";
  // Likewise when XDG_CONFIG_HOME moves the fish file: the default place stays in the list.
  if (places.fish_file != default_fish) files.push_back(default_fish);
  return files;
}
