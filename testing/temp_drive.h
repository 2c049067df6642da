// A temporary directory that plays drive C for one test, with helpers to put files on it
// and read them back byte for byte.
#ifndef TESTING_TEMP_DRIVE_H_
#define TESTING_TEMP_DRIVE_H_

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/dos/dos.h"
#include "host/dos/real_disk.h"

class TempDrive {
 public:
  TempDrive() {
    // Under TMPDIR, which the test run points into the build directory.
    const char* scratch = std::getenv("TMPDIR");
    std::string pattern = std::string(scratch && *scratch ? scratch : "/tmp") + "/drive-XXXXXX";
    path_ = mkdtemp(pattern.data());
    dos::SetDriveForTesting(path_.c_str());
  }
  ~TempDrive() {
    dos::SetDriveForTesting(nullptr);
    std::filesystem::remove_all(path_);
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  void MakeReadOnly(const std::string& name) const { chmod(Path(name).c_str(), 0444); }

 private:
  std::string path_;
};

#endif  // TESTING_TEMP_DRIVE_H_
