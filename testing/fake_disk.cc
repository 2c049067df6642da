#include "testing/fake_disk.h"

#include <cerrno>
#include <cstring>

#include "host/dos/dos_names.h"

namespace {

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
  for (const std::string& part : parts) {
    if (!key->empty()) *key += '\\';
    *key += Lower(part);
  }
  return true;
}

}  // namespace

void FakeDisk::Put(const std::string& name, const std::string& bytes, bool read_only) {
  std::string key = Lower(name);
  files_[key] = Stored{bytes, read_only};
  spelling_[key] = name;
}

std::string FakeDisk::Get(const std::string& name) const {
  auto it = files_.find(Lower(name));
  return it == files_.end() ? std::string() : it->second.bytes;
}

bool FakeDisk::Exists(const std::string& name) const { return files_.count(Lower(name)) > 0; }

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

int FakeDisk::Injected(Op op) {
  int n = ++calls_[static_cast<int>(op)];
  for (const Fault& fault : faults_)
    if (fault.op == op && n >= fault.first && n <= fault.last) return fault.err;
  return 0;
}

FakeDisk::OpenFile* FakeDisk::Find(int file) {
  size_t index = static_cast<size_t>(file - 3);
  if (file < 3 || index >= open_.size() || !open_[index].open) return nullptr;
  return &open_[index];
}

int FakeDisk::NewFile(const std::string& key, bool writable, int* file) {
  open_.push_back(OpenFile{key, 0, writable, true});
  *file = static_cast<int>(open_.size()) + 2;
  return 0;
}

int FakeDisk::Open(std::string_view name, dos::Access access, int* file) {
  if (int err = Injected(Op::kOpen)) return err;
  std::string key;
  int err = 0;
  if (!FlatName(name, &key, &err)) return err;
  auto it = files_.find(key);
  if (it == files_.end()) return key.find('\\') == std::string::npos ? ENOENT : ENOTDIR;
  bool writing = access == dos::Access::kReadWrite;
  if (writing && it->second.read_only) return EACCES;
  return NewFile(key, writing, file);
}

int FakeDisk::Create(std::string_view name, int* file) {
  if (int err = Injected(Op::kOpen)) return err;
  std::string key;
  int err = 0;
  if (!FlatName(name, &key, &err)) return err;
  if (key.find('\\') != std::string::npos) return ENOTDIR;
  auto it = files_.find(key);
  if (it != files_.end() && it->second.read_only) return EACCES;
  if (it == files_.end()) spelling_[key] = std::string(name);
  files_[key].bytes.clear();
  return NewFile(key, true, file);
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
  const std::string& bytes = files_[f->key].bytes;
  int64_t size = static_cast<int64_t>(bytes.size());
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
  std::string& bytes = files_[f->key].bytes;
  size_t at = static_cast<size_t>(f->position);
  size_t n = count;
  if (filling_) {  // only bytes that make the file longer need room
    size_t inside = at < bytes.size() ? bytes.size() - at : 0;
    if (n > inside) {
      if (room_ == 0 && inside == 0) return full_err_;
      if (n - inside > room_) n = inside + room_;
      room_ -= n > inside ? n - inside : 0;
    }
  }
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
                                                   : static_cast<int64_t>(files_[f->key].bytes.size());
  if (base + offset < 0) return EINVAL;
  f->position = base + offset;
  *position = f->position;
  return 0;
}

int FakeDisk::Truncate(int file, int64_t size) {
  OpenFile* f = Find(file);
  if (!f || !f->writable) return EBADF;
  if (int err = Injected(Op::kTruncate)) return err;
  files_[f->key].bytes.resize(static_cast<size_t>(size), '\0');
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
  return Injected(Op::kClose);
}
