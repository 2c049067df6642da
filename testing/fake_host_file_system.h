// An in-memory host file tree for tests: directories, files with their modes, and symbolic
// links, by path (a relative one from the current directory); and any call of an operation
// on a given path failing with a chosen errno.
#ifndef TESTING_FAKE_HOST_FILE_SYSTEM_H_
#define TESTING_FAKE_HOST_FILE_SYSTEM_H_

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/dos/host_file_system.h"

class FakeHostFileSystem : public dos::HostFileSystem {
 public:
  enum class Op { kRead, kReplace, kAppend, kWriteNew, kRemove, kMakeDirectories };

  FakeHostFileSystem();
  // Each makes the directories on the way.
  void PutFile(const std::string& path, const std::string& bytes, uint32_t mode = 0644);
  void PutDirectory(const std::string& path);
  void PutLink(const std::string& path, const std::string& target);
  void SetCurrentDirectory(const std::string& path) { cwd_ = path; }
  void FailOn(Op op, const std::string& path, int error) { faults_[{op, path}] = error; }

  // Every file and link by its path, a file as its bytes and a link as "->TARGET".
  std::map<std::string, std::string> Files() const;
  // The bytes of the file a path leads to; nullopt when there is none.
  std::optional<std::string> FileAt(const std::string& path) const;
  uint32_t ModeOf(const std::string& path) const;

  dos::PathFacts Look(const std::string& path) override;
  int Resolve(const std::string& path, std::string* resolved) override;
  int MakeDirectories(const std::string& path) override;
  int ReadFile(const std::string& path, std::string* bytes) override;
  int ListDirectory(const std::string& path, std::vector<std::string>* names) override;
  int ReplaceFile(const std::string& path, const std::string& bytes,
                  std::optional<uint32_t> mode) override;
  int AppendToFile(const std::string& path, const std::string& bytes) override;
  int WriteNewFile(const std::string& path, const std::string& bytes,
                   std::optional<uint32_t> mode) override;
  int RemoveFile(const std::string& path) override;
  std::string CurrentDirectory() override { return cwd_; }

 private:
  enum class Kind { kFile, kDirectory, kLink };
  struct Node {
    Kind kind = Kind::kFile;
    std::string bytes;  // a file's bytes, a link's target
    uint32_t mode = 0644;
  };
  // The path with the links on the way followed (the last one too with follow_last); its
  // last component need not exist. nullopt when a component on the way is missing.
  std::optional<std::string> Walk(const std::string& path, bool follow_last, int depth = 0) const;
  const Node* Find(const std::string& path, bool follow_last) const;
  // The path's node is to be written: its directory must be there.
  int Parent(const std::string& path, std::string* at) const;
  int Fault(Op op, const std::string& path) const;

  std::map<std::string, Node> nodes_;
  std::string cwd_ = "/";
  std::map<std::pair<Op, std::string>, int> faults_;
};

#endif  // TESTING_FAKE_HOST_FILE_SYSTEM_H_
