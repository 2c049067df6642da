/*
 * Keeps the whole tree in one flat map from absolute path to node, where directories are entries
 * of their own and a child is known by its path alone. Walk turns a caller's path into a map key
 * by following links, and Find looks that key up. Operations that create or replace a node go
 * through Parent first, so no entry is left without its directory. Operations that can be made to
 * fail ask Fault before touching the tree. Results are 0 or an errno value.
 */
#include "testing/fake_host_file_system.h"

#include <cerrno>

namespace {

// Bounds links nested within links, not links side by side in one path. A link to itself recurses
// until depth 41 and then counts as leading nowhere.
constexpr int kMostLinks = 40;

// The root is its own parent, so ".." at the root stays there: "/a/b" gives "/a", while "/a" and
// "/" both give "/".
std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

}  // namespace

// The root has to exist from the start: Parent looks it up for each top-level name.
FakeHostFileSystem::FakeHostFileSystem() { nodes_["/"] = {Kind::kDirectory, "", 0755}; }

void FakeHostFileSystem::PutFile(const std::string& path, const std::string& bytes, uint32_t mode) {
  MakeDirectories(ParentOf(path));
  // Walk has a value here because the directories were made just before. The last link is not
  // followed, so putting a file over a link replaces the link and leaves its target alone.
  nodes_[*Walk(path, false)] = {Kind::kFile, bytes, mode};
}

void FakeHostFileSystem::PutDirectory(const std::string& path) { MakeDirectories(path); }

void FakeHostFileSystem::PutLink(const std::string& path, const std::string& target) {
  MakeDirectories(ParentOf(path));
  nodes_[*Walk(path, false)] = {Kind::kLink, target, 0777};
}

std::map<std::string, std::string> FakeHostFileSystem::Files() const {
  std::map<std::string, std::string> files;
  for (const auto& [path, node] : nodes_) {
    if (node.kind == Kind::kFile) files[path] = node.bytes;
    if (node.kind == Kind::kLink) files[path] = "->" + node.bytes;
  }
  return files;
}

std::optional<std::string> FakeHostFileSystem::FileAt(const std::string& path) const {
  const Node* node = Find(path, true);
  if (!node || node->kind != Kind::kFile) return std::nullopt;
  return node->bytes;
}

uint32_t FakeHostFileSystem::ModeOf(const std::string& path) const {
  const Node* node = Find(path, true);
  return node ? node->mode : 0;
}

// Builds the answer in at, which holds no links before the last component, so ".." climbs from
// where a link led. With /a/l a link to "../b", "/a/l/x" walks "/a/../b" to "/b" and gives "/b/x",
// whether or not x exists.
std::optional<std::string> FakeHostFileSystem::Walk(const std::string& path, bool follow_last,
                                                    int depth) const {
  if (depth > kMostLinks) return std::nullopt;
  const std::string whole = !path.empty() && path[0] == '/' ? path : Join(cwd_, path);
  std::string at = "/";
  for (size_t start = 1; start <= whole.size();) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    const std::string name = whole.substr(start, end - start);
    // Trailing slashes do not count as a further component: in "/a/b//", b is still the last.
    const bool last = whole.find_first_not_of('/', end) == std::string::npos;
    start = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      at = ParentOf(at);
      continue;
    }
    std::string next = Join(at, name);
    auto found = nodes_.find(next);
    if (found != nodes_.end() && found->second.kind == Kind::kLink && (!last || follow_last)) {
      const std::string& target = found->second.bytes;
      // A relative target starts from the link's own directory, not the current one. The rest of a
      // chain of links is followed whatever follow_last says.
      std::optional<std::string> led = Walk(target[0] == '/' ? target : Join(at, target), true, depth + 1);
      if (!led) return std::nullopt;
      next = *led;
      found = nodes_.find(next);
    }
    if (!last && (found == nodes_.end() || found->second.kind != Kind::kDirectory)) return std::nullopt;
    at = next;
  }
  return at;
}

// The pointer goes into the map, so it outlives insertions but not the removal of its node.
const FakeHostFileSystem::Node* FakeHostFileSystem::Find(const std::string& path, bool follow_last) const {
  const std::optional<std::string> at = Walk(path, follow_last);
  if (!at) return nullptr;
  auto found = nodes_.find(*at);
  return found == nodes_.end() ? nullptr : &found->second;
}

int FakeHostFileSystem::Parent(const std::string& path, std::string* at) const {
  const std::optional<std::string> walked = Walk(path, false);
  if (!walked) return ENOENT;
  const Node* parent = Find(ParentOf(*walked), true);
  if (!parent) return ENOENT;
  if (parent->kind != Kind::kDirectory) return ENOTDIR;
  *at = *walked;
  return 0;
}

// Matches the path exactly as the caller spelled it, before links or the current directory are
// applied. A fault is not used up: it meets each later call too.
int FakeHostFileSystem::Fault(Op op, const std::string& path) const {
  auto found = faults_.find({op, path});
  return found == faults_.end() ? 0 : found->second;
}

dos::PathFacts FakeHostFileSystem::Look(const std::string& path) {
  dos::PathFacts facts;
  const Node* itself = Find(path, false);
  facts.link = itself && itself->kind == Kind::kLink;
  const Node* node = Find(path, true);
  // A link leading nowhere returns here with link set and the type still at its default.
  if (!node || node->kind == Kind::kLink) return facts;
  facts.type = node->kind == Kind::kFile ? dos::PathType::kFile : dos::PathType::kDirectory;
  facts.size = node->bytes.size();
  return facts;
}

int FakeHostFileSystem::Resolve(const std::string& path, std::string* resolved) {
  const std::optional<std::string> at = Walk(path, true);
  if (!at || !Find(ParentOf(*at), true)) return ENOENT;
  *resolved = *at;
  return 0;
}

// Goes through growing prefixes, "/a" then "/a/b" for "/a/b". Directories made before an error
// stay.
int FakeHostFileSystem::MakeDirectories(const std::string& path) {
  if (int error = Fault(Op::kMakeDirectories, path)) return error;
  const std::string whole = !path.empty() && path[0] == '/' ? path : Join(cwd_, path);
  for (size_t slash = whole.find('/', 1);; slash = whole.find('/', slash + 1)) {
    const std::string part = whole.substr(0, slash);
    const Node* node = Find(part, true);
    if (!node) {
      std::string at;
      if (int error = Parent(part, &at)) return error;
      nodes_[at] = {Kind::kDirectory, "", 0755};
    } else if (node->kind != Kind::kDirectory) {
      // A file at the full path is EEXIST; one at a shorter prefix is ENOTDIR.
      return slash == std::string::npos ? EEXIST : ENOTDIR;
    }
    if (slash == std::string::npos) return 0;
  }
}

int FakeHostFileSystem::ReadFile(const std::string& path, std::string* bytes) {
  if (int error = Fault(Op::kRead, path)) return error;
  const Node* node = Find(path, true);
  if (!node) return ENOENT;
  if (node->kind != Kind::kFile) return EISDIR;
  *bytes = node->bytes;
  return 0;
}

int FakeHostFileSystem::ListDirectory(const std::string& path, std::vector<std::string>* names) {
  const std::optional<std::string> at = Walk(path, true);
  const Node* node = Find(path, true);
  if (!node) return ENOENT;
  if (node->kind != Kind::kDirectory) return ENOTDIR;
  names->clear();
  // The root must be skipped, since ParentOf gives it itself as parent. Map order makes the names
  // come out sorted.
  for (const auto& [name, _] : nodes_)
    if (name != "/" && ParentOf(name) == *at) names->push_back(name.substr(name.rfind('/') + 1));
  return 0;
}

// The new node takes the place of a link itself, yet without a mode the old one is read through
// the link, and ENOENT results if nothing is there.
int FakeHostFileSystem::ReplaceFile(const std::string& path, const std::string& bytes,
                                    std::optional<uint32_t> mode) {
  if (int error = Fault(Op::kReplace, path)) return error;
  std::string at;
  if (int error = Parent(path, &at)) return error;
  if (!mode) {
    const Node* old = Find(path, true);
    if (!old) return ENOENT;
    mode = old->mode;
  }
  nodes_[at] = {Kind::kFile, bytes, *mode};
  return 0;
}

// Unlike ReplaceFile, writes through links: a link whose target is missing gets that target
// created. An existing file keeps its mode.
int FakeHostFileSystem::AppendToFile(const std::string& path, const std::string& bytes) {
  if (int error = Fault(Op::kAppend, path)) return error;
  std::string at;
  const std::optional<std::string> led = Walk(path, true);
  if (!led) return ENOENT;
  auto found = nodes_.find(*led);
  if (found == nodes_.end()) {
    if (int error = Parent(*led, &at)) return error;
    found = nodes_.emplace(at, Node{Kind::kFile, "", 0644}).first;
  }
  if (found->second.kind != Kind::kFile) return EISDIR;
  found->second.bytes += bytes;
  return 0;
}

// An existing file or link gives way to the new node, and its old mode is not carried over.
int FakeHostFileSystem::WriteNewFile(const std::string& path, const std::string& bytes,
                                     std::optional<uint32_t> mode) {
  if (int error = Fault(Op::kWriteNew, path)) return error;
  std::string at;
  if (int error = Parent(path, &at)) return error;
  auto found = nodes_.find(at);
  if (found != nodes_.end() && found->second.kind == Kind::kDirectory) return EISDIR;
  nodes_[at] = {Kind::kFile, bytes, mode.value_or(0644)};
  return 0;
}

int FakeHostFileSystem::RemoveFile(const std::string& path) {
  if (int error = Fault(Op::kRemove, path)) return error;
  // A link is removed itself; its target stays.
  const std::optional<std::string> at = Walk(path, false);
  if (!at) return ENOENT;
  auto found = nodes_.find(*at);
  if (found == nodes_.end()) return ENOENT;
  if (found->second.kind == Kind::kDirectory) return EISDIR;
  nodes_.erase(found);
  return 0;
}
