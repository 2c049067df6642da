/*
 * Checks the paths worked out from the environment, with a map standing in for the real one so
 * that no result depends on the variables of the process that runs the tests. A name missing from
 * the map reads as "", the same as an unset variable.
 */
#include "setup/places.h"

#include <gtest/gtest.h>

#include <map>

namespace {

Places From(const std::map<std::string, std::string>& environment) {
  return PlacesFrom([&](const char* name) {
    auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
  });
}

TEST(PlacesTest, AbsoluteBaseDirectoriesOnly) {
  // A relative base directory counts as unset: "rel" gives way to /h/.local/share, while the
  // absolute /cfg is taken.
  const Places places = From({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "rel"}});
  EXPECT_EQ(places.fish_file, "/cfg/fish/conf.d/daymind.fish");
  EXPECT_EQ(places.autostart, "/cfg/autostart/daymind.desktop");
  EXPECT_EQ(places.applications, "/h/.local/share/applications");
}

TEST(PlacesTest, EveryLoginFileOnceInTheOrderSearched) {
  // With only HOME set, the zsh and fish places are the default ones, and each must still be
  // listed once, not twice.
  EXPECT_EQ(LoginFiles(From({{"HOME", "/h"}})),
            (std::vector<std::string>{"/h/.profile", "/h/.bash_profile", "/h/.bash_login",
                                      "/h/.zprofile", "/h/.config/fish/conf.d/daymind.fish"}));
  // Where zsh and fish are told to look elsewhere, the default files are searched too.
  EXPECT_EQ(LoginFiles(From({{"HOME", "/h"}, {"ZDOTDIR", "/z"}, {"XDG_CONFIG_HOME", "/c"}})),
            (std::vector<std::string>{"/h/.profile", "/h/.bash_profile", "/h/.bash_login",
                                      "/z/.zprofile", "/h/.zprofile", "/c/fish/conf.d/daymind.fish",
                                      "/h/.config/fish/conf.d/daymind.fish"}));
}

}  // namespace
