// A set-up over an in-memory tree for the tests: HOME /h, the programs in /usr/bin, and
// what it says kept in order.
#ifndef SETUP_SETUP_FOR_TEST_H_
#define SETUP_SETUP_FOR_TEST_H_

#include <map>
#include <string>
#include <vector>

#include "setup/setup.h"
#include "testing/fake_host_file_system.h"

struct SetupForTest {
  explicit SetupForTest(std::map<std::string, std::string> environment = {{"HOME", "/h"}})
      : setup{files, PlacesFrom([environment](const char* name) {
                auto found = environment.find(name);
                return found == environment.end() ? std::string() : found->second;
              }),
              "/bin/bash", "/usr/bin", [this](const std::string& line) { said.push_back(line); }} {
    files.PutDirectory("/h");
    files.PutDirectory("/usr/bin");
  }
  FakeHostFileSystem files;
  std::vector<std::string> said;
  Setup setup;
};

#endif  // SETUP_SETUP_FOR_TEST_H_
