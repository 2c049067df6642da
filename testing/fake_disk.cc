/*
 * Keeps a whole disk in memory for tests, answering with errno values. A name leads through its
 * lower-case key to a shared node with bytes and ownership, and an open file holds the node
 * itself, so it goes on working after its name is removed or given to another node. Most
 * operations check the handle, then pass through Injected, which counts the call and may return a
 * planted error before anything changes. Standard handles 0 to 2 are handled apart from the open
 * files.
 */
#include "testing/fake_disk.h"

#include <cerrno>
#include <cstring>

#include "host/dos/dos_names.h"

namespace {

constexpr uint32_t kUser = 1000;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A flat drive: the components of a name joined by "\".
bool FlatName(std::string_view dos_name, std::string* key, int* err) {
  std::vector<std::string> parts;
  switch (dos::SplitName(dos_name, &parts)) {
    case dos::NameKind::kFile: break;
    case dos::NameKind::kEmpty: *err = ENOENT; return false;
    case dos::NameKind::kOutsideTheDrive: *err = ENOTDIR; return false;
  }
  key->clear();
  // The parts SUB and Name.TXT give the key sub\name.txt, so names that differ only in case meet
  // in one file.
  for (const std::string& part : parts) {
    if (!key->empty()) *key += '\\';
    *key += Lower(part);
  }
  return true;
}

// The key of a name on the flat drive, which has no directories.
int TopKey(std::string_view name, std::string* key) {
  int err = 0;
  if (!FlatName(name, key, &err)) return err;
  // A backslash in the key means more than one component, which would need a directory.
  return key->find('\\') == std::string::npos ? 0 : ENOTDIR;
}

// Tests the owner's write bit: 0444 has it clear, 0644 has it set.
bool ReadOnly(const dos::Ownership& o) { return (o.mode & 0200) == 0; }

}  // namespace

// files_ and spelling_ share their keys, so whatever adds or erases one must do the same to the
// other.
void FakeDisk::Name(const std::string& key, const std::string& spelling, const Node& node) {
  files_[key] = node;
  spelling_[key] = spelling;
}

FakeDisk::Node FakeDisk::NodeOf(const std::string& key) const {
  auto it = files_.find(key);
  return it == files_.end() ? nullptr : it->second;
}

// Makes a fresh node even when the name exists; files already open keep the old node and its
// bytes.
void FakeDisk::Put(const std::string& name, const std::string& bytes, bool read_only) {
  auto node = std::make_shared<Stored>();
  node->bytes = bytes;
  node->ownership = dos::Ownership{read_only ? 0444u : 0644u, kUser, kUser};
  Name(Lower(name), name, node);
}

// A missing file and an empty one both give an empty string; Exists tells them apart.
std::string FakeDisk::Get(const std::string& name) const {
  Node node = NodeOf(Lower(name));
  return node ? node->bytes : std::string();
}

bool FakeDisk::Exists(const std::string& name) const { return NodeOf(Lower(name)) != nullptr; }

bool FakeDisk::LockHeld(const std::string& name) const {
  Node node = NodeOf(Lower(name));
  for (const OpenFile& f : open_)
    if (f.open && f.locked && f.node == node) return true;
  return false;
}

std::vector<std::string> FakeDisk::Names() const {
  std::vector<std::string> names;
  for (const auto& [key, node] : files_) names.push_back(key);
  return names;
}

// nth counts every call of that kind since the disk was made, not since this one: nth 3 with times
// 2 fails the third and fourth calls.
void FakeDisk::FailAt(Op op, int nth, int err, int times) {
  faults_.push_back(Fault{op, nth, nth + times - 1, err});
}

void FakeDisk::FillAfter(size_t bytes, int err) {
  filling_ = true;
  room_ = bytes;
  full_err_ = err;
}

int FakeDisk::OpenFiles() const {
  int n = 0;
  for (const OpenFile& f : open_) n += f.open ? 1 : 0;
  return n;
}

// Failed calls are counted too, so a retry moves on to the next number. Where faults overlap, the
// one planted first wins.
int FakeDisk::Injected(Op op) {
  int n = ++calls_[static_cast<int>(op)];
  for (const Fault& fault : faults_)
    if (fault.op == op && n >= fault.first && n <= fault.last) return fault.err;
  return 0;
}

// Handle 3 is index 0. Look the file up again after anything that may call NewFile, which grows
// open_, as Lock and CreateBeside do.
FakeDisk::OpenFile* FakeDisk::Find(int file) {
  size_t index = static_cast<size_t>(file - 3);
  if (file < 3 || index >= open_.size() || !open_[index].open) return nullptr;
  return &open_[index];
}

// Slots are not reused, so the number of a closed file stays invalid and its late use gives EBADF.
int FakeDisk::NewFile(const Node& node, bool writable, int* file) {
  OpenFile f;
  f.node = node;
  f.writable = writable;
  f.open = true;
  open_.push_back(f);
  *file = static_cast<int>(open_.size()) + 2;
  return 0;
}

int FakeDisk::Open(std::string_view name, dos::Access access, int* file) {
  if (int err = Injected(Op::kOpen)) return err;
  std::string key;
  int err = 0;
  if (!FlatName(name, &key, &err)) return err;
  Node node = NodeOf(key);
  if (!node) return key.find('\\') == std::string::npos ? ENOENT : ENOTDIR;
  bool writing = access == dos::Access::kReadWrite;
  if (writing && ReadOnly(node->ownership)) return EACCES;
  return NewFile(node, writing, file);
}

int FakeDisk::Create(std::string_view name, int* file, bool* created) {
  *created = false;
  // Counted as an open, so a fault planted on kOpen hits both ways of opening. An existing file
  // keeps its bytes; nothing is truncated here.
  if (int err = Injected(Op::kOpen)) return err;
  std::string key;
  if (int err = TopKey(name, &key)) return err;
  Node node = NodeOf(key);
  if (node && ReadOnly(node->ownership)) return EACCES;
  if (!node) {
    Put(std::string(name), "");
    node = NodeOf(key);
    *created = true;
  }
  return NewFile(node, true, file);
}

int FakeDisk::Read(int file, void* buffer, size_t count, size_t* got) {
  *got = 0;
  if (file == 0) {
    size_t n = stdin_.size() - stdin_at_ < count ? stdin_.size() - stdin_at_ : count;
    memcpy(buffer, stdin_.data() + stdin_at_, n);
    stdin_at_ += n;
    *got = n;
    return 0;
  }
  OpenFile* f = Find(file);
  if (!f) return EBADF;
  if (int err = Injected(Op::kRead)) return err;
  const std::string& bytes = f->node->bytes;
  int64_t size = static_cast<int64_t>(bytes.size());
  // A seek may have gone past the end; that reads as end of file, with no bytes and no error.
  if (f->position >= size) return 0;
  size_t left = static_cast<size_t>(size - f->position);
  size_t n = left < count ? left : count;
  memcpy(buffer, bytes.data() + f->position, n);
  f->position += static_cast<int64_t>(n);
  *got = n;
  return 0;
}

int FakeDisk::Write(int file, const void* data, size_t count, size_t* written) {
  *written = 0;
  if (file == 1 || file == 2) {
    if (file == 1 && stdout_error_) return stdout_error_;
    (file == 1 ? stdout_ : stderr_).append(static_cast<const char*>(data), count);
    *written = count;
    return 0;
  }
  OpenFile* f = Find(file);
  if (!f || !f->writable) return EBADF;
  if (int err = Injected(Op::kWrite)) return err;
  std::string& bytes = f->node->bytes;
  size_t at = static_cast<size_t>(f->position);
  size_t n = count;
  if (filling_) {  // only bytes that make the file longer need room
    // With 10 bytes stored, position 8, count 6 and room 3, inside is 2 and n is cut to 5, which
    // uses up the room. That short write returns 0 with 5 written; the next one, at position 13,
    // gets full_err_. Overwriting stored bytes works even with no room.
    size_t inside = at < bytes.size() ? bytes.size() - at : 0;
    if (n > inside) {
      if (room_ == 0 && inside == 0) return full_err_;
      if (n - inside > room_) n = inside + room_;
      room_ -= n > inside ? n - inside : 0;
    }
  }
  // A write beyond the end fills the gap with zeros: 4 bytes stored and 2 written at 6 make 8.
  if (bytes.size() < at + n) bytes.resize(at + n, '\0');
  memcpy(bytes.data() + at, data, n);
  f->position += static_cast<int64_t>(n);
  *written = n;
  return 0;
}

int FakeDisk::Seek(int file, int64_t offset, dos::Whence whence, int64_t* position) {
  OpenFile* f = Find(file);
  if (!f) return file >= 0 && file <= 2 ? ESPIPE : EBADF;
  if (int err = Injected(Op::kSeek)) return err;
  int64_t base = whence == dos::Whence::kStart     ? 0
                 : whence == dos::Whence::kCurrent ? f->position
                                                   : static_cast<int64_t>(f->node->bytes.size());
  if (base + offset < 0) return EINVAL;
  f->position = base + offset;
  *position = f->position;
  return 0;
}

int FakeDisk::Truncate(int file, int64_t size) {
  OpenFile* f = Find(file);
  if (!f || !f->writable) return EBADF;
  if (int err = Injected(Op::kTruncate)) return err;
  std::string& bytes = f->node->bytes;
  size_t to = static_cast<size_t>(size);
  // Cutting a file from 100 bytes to 60 gives 40 back to the room.
  if (filling_ && to < bytes.size()) room_ += bytes.size() - to;
  bytes.resize(to, '\0');
  return 0;
}

int FakeDisk::Sync(int file) {
  if (file >= 0 && file <= 2) return 0;
  if (!Find(file)) return EBADF;
  return Injected(Op::kSync);
}

int FakeDisk::Close(int file) {
  OpenFile* f = Find(file);
  if (!f) return EBADF;
  f->open = false;  // let go of, whatever the result, as the host does
  f->locked = false;
  f->node.reset();
  // The handle is gone even when this returns an error, so a second Close gets EBADF.
  return Injected(Op::kClose);
}

int FakeDisk::Lock(int file) {
  OpenFile* f = Find(file);
  if (!f) return EBADF;
  if (int err = Injected(Op::kLock)) return err;
  if (on_lock_) {
    // Taken out before it runs, so a Lock made inside the change does not start it again. It runs
    // before the conflict check, so a lock the change takes on the same file makes this call fail.
    auto change = std::move(on_lock_);
    on_lock_ = nullptr;
    change();
    f = Find(file);  // the change may have opened files of its own
  }
  // Locks belong to the open file, not the name: a second handle on the same node conflicts, while
  // locking again through the same handle succeeds.
  for (const OpenFile& other : open_)
    if (other.open && other.locked && other.node == f->node && &other != f) return EDEADLK;
  f->locked = true;
  return 0;
}

int FakeDisk::SameFile(std::string_view name, int file, bool* same) {
  *same = false;
  OpenFile* f = Find(file);
  if (!f) return EBADF;
  if (int err = Injected(Op::kSameFile)) return err;
  std::string key;
  // A name that cannot exist on the drive is simply not the same file, not an error.
  if (TopKey(name, &key) != 0) return 0;
  *same = NodeOf(key) == f->node;
  return 0;
}

int FakeDisk::GetOwnership(int file, dos::Ownership* ownership) {
  OpenFile* f = Find(file);
  if (!f) return EBADF;
  if (int err = Injected(Op::kGetOwnership)) return err;
  *ownership = f->node->ownership;
  return 0;
}

int FakeDisk::SetOwnership(int file, const dos::Ownership& ownership) {
  OpenFile* f = Find(file);
  if (!f) return EBADF;
  if (int err = Injected(Op::kSetOwnership)) return err;
  f->node->ownership = ownership;
  return 0;
}

int FakeDisk::CreateBeside(std::string_view name, int* file) {
  if (int err = Injected(Op::kCreateBeside)) return err;
  std::string key;
  if (int err = TopKey(name, &key)) return err;
  std::string beside = key + ".new";
  // Replaces any entry left under that key; for notes.txt it is notes.txt.new. The new node starts
  // with Put's default ownership, not that of the file it stands beside.
  Put(beside, "");
  NewFile(NodeOf(beside), true, file);
  Find(*file)->beside = beside;
  return 0;
}

int FakeDisk::RenameOver(int beside, std::string_view name) {
  OpenFile* f = Find(beside);
  if (!f || f->beside.empty()) return EBADF;
  if (int err = Injected(Op::kRename)) return err;
  std::string key;
  if (int err = TopKey(name, &key)) return err;
  // The node moves, not its bytes: the handle stays open on it, and files open on the replaced
  // node still see the old contents.
  Node node = NodeOf(f->beside);
  files_.erase(f->beside);
  spelling_.erase(f->beside);
  auto spelled = spelling_.find(key);
  // An existing file keeps the spelling it had; only a new name takes the caller's.
  Name(key, spelled == spelling_.end() ? std::string(name) : spelled->second, node);
  f->beside.clear();
  return 0;
}

int FakeDisk::Discard(int beside) {
  OpenFile* f = Find(beside);
  if (!f || f->beside.empty()) return EBADF;
  std::string name = f->beside;
  // An injected error leaves the file on the disk, but the handle is closed all the same, and this
  // error is reported ahead of one from Close.
  int err = Injected(Op::kDiscard);
  if (!err) {
    files_.erase(name);
    spelling_.erase(name);
  }
  f->beside.clear();
  int close_err = Close(beside);
  return err ? err : close_err;
}

int FakeDisk::Remove(std::string_view name) {
  if (int err = Injected(Op::kRemove)) return err;
  std::string key;
  if (int err = TopKey(name, &key)) return err;
  Node node = NodeOf(key);
  if (!node) return ENOENT;
  if (ReadOnly(node->ownership)) return EACCES;
  // Only the name goes; the node lives on while a file is open on it.
  files_.erase(key);
  spelling_.erase(key);
  return 0;
}

int FakeDisk::SyncDirectory(std::string_view) { return Injected(Op::kSyncDirectory); }
