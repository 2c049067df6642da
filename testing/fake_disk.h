// An in-memory disk for tests: files by name on a flat drive C, standard input, output and
// error as devices, and faults on demand: any call of an operation failing with a chosen
// errno, the disk filling up after a number of bytes, or another program changing a file
// while a lock on it is awaited.
//
// A name leads to a file (an inode): Put gives the name a new file, as a rename over it
// would, and files opened before keep the one they opened.
#ifndef TESTING_FAKE_DISK_H_
#define TESTING_FAKE_DISK_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/disk.h"

class FakeDisk : public dos::Disk {
 public:
  enum class Op {
    kOpen, kRead, kWrite, kSeek, kTruncate, kSync, kClose,
    kLock, kSameFile, kGetOwnership, kSetOwnership, kCreateBeside, kRename, kDiscard,
    kRemove, kSyncDirectory, kCount
  };

  // Files are found by name without regard to case; Put keeps the spelling given. A
  // read-only file has mode 0444, any other 0644.
  void Put(const std::string& name, const std::string& bytes, bool read_only = false);
  std::string Get(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Whether an open file holds the lock on the file the name leads to.
  bool LockHeld(const std::string& name) const;
  // The names on the disk, in lower case.
  std::vector<std::string> Names() const;

  // Calls of an operation on files opened by name are counted from 1; calls `nth` to
  // nth + times - 1 of `op` fail with `err` (Create counts as kOpen). Rules add up.
  void FailAt(Op op, int nth, int err, int times = 1);
  // Files opened by name grow by `bytes` more bytes in all, then writes fail with `err`:
  // the write that crosses the limit is short, the next one fails. Bytes written over
  // what a file holds need no room, and bytes cut off give theirs back.
  void FillAfter(size_t bytes, int err);
  // Runs once, at the next lock call, before the lock is given: another program's change
  // made while this one waited.
  void WhileLockIsAwaited(std::function<void()> change) { on_lock_ = std::move(change); }
  // Every write to standard output fails with `err` (0: none).
  void FailStandardOutput(int err) { stdout_error_ = err; }
  int Calls(Op op) const { return calls_[static_cast<int>(op)]; }
  int OpenFiles() const;

  void SetStandardInput(const std::string& bytes) { stdin_ = bytes; }
  const std::string& StandardOutput() const { return stdout_; }
  const std::string& StandardError() const { return stderr_; }

  int Open(std::string_view name, dos::Access access, int* file) override;
  int Create(std::string_view name, int* file, bool* created) override;
  int Read(int file, void* buffer, size_t count, size_t* got) override;
  int Write(int file, const void* data, size_t count, size_t* written) override;
  int Seek(int file, int64_t offset, dos::Whence whence, int64_t* position) override;
  int Truncate(int file, int64_t size) override;
  int Sync(int file) override;
  int Close(int file) override;
  bool IsDevice(int file) override { return file >= 0 && file <= 2; }
  int Lock(int file) override;
  int SameFile(std::string_view name, int file, bool* same) override;
  int GetOwnership(int file, dos::Ownership* ownership) override;
  int SetOwnership(int file, const dos::Ownership& ownership) override;
  int CreateBeside(std::string_view name, int* file) override;
  int RenameOver(int beside, std::string_view name) override;
  int Discard(int beside) override;
  int Remove(std::string_view name) override;
  int SyncDirectory(std::string_view name) override;

 private:
  struct Stored {
    std::string bytes;
    dos::Ownership ownership;
  };
  using Node = std::shared_ptr<Stored>;
  struct OpenFile {
    Node node;
    int64_t position = 0;
    bool writable = false;
    bool open = false;
    bool locked = false;
    std::string beside;  // the name of a file made beside another, until it is renamed
  };

  int Injected(Op op);
  OpenFile* Find(int file);
  int NewFile(const Node& node, bool writable, int* file);
  Node NodeOf(const std::string& key) const;
  void Name(const std::string& key, const std::string& spelling, const Node& node);

  std::map<std::string, Node> files_;  // by name in lower case
  std::map<std::string, std::string> spelling_;
  std::vector<OpenFile> open_;            // file number - 3
  int calls_[static_cast<int>(Op::kCount)] = {};
  struct Fault {
    Op op;
    int first, last, err;
  };
  std::vector<Fault> faults_;
  bool filling_ = false;
  size_t room_ = 0;
  int full_err_ = 0;
  std::function<void()> on_lock_;
  int stdout_error_ = 0;
  std::string stdin_;
  size_t stdin_at_ = 0;
  std::string stdout_;
  std::string stderr_;
};

// Puts a fake disk in place of the real one for the life of a test.
class FakeDiskInPlace {
 public:
  explicit FakeDiskInPlace(FakeDisk* disk) { dos::SetDiskForTesting(disk); }
  ~FakeDiskInPlace() { dos::SetDiskForTesting(nullptr); }
  FakeDiskInPlace(const FakeDiskInPlace&) = delete;
  FakeDiskInPlace& operator=(const FakeDiskInPlace&) = delete;
};

#endif  // TESTING_FAKE_DISK_H_
