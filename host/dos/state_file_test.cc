/*
 * Exercises StateFile on real directories, each test in a fresh scratch directory that is deleted
 * afterwards. Tests update, read or remove state through the class, then look at the disk directly
 * for contents, modes and leftovers. Several plant links, fifos, directories or foreign files
 * first, to show what is replaced, ignored or left alone. When the tests run as root, the
 * permission test hands its update to a child process that has become nobody, because modes do not
 * bind root.
 */
#include "host/dos/state_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Whether the user nobody can pass through every directory down to path (a checkout may
// be private to its owner).
bool NobodyReaches(const std::string& path) {
  // The identity is given up in a child, since a process that has left root by setuid cannot come
  // back, and the remaining tests need the original user.
  const pid_t child = fork();
  if (child == 0) {
    const passwd* nobody = getpwnam("nobody");
    // Groups go first and the user last: after setuid the process may no longer change its groups.
    if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0)
      _exit(2);
    _exit(access(path.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  // A failed fork, a missing nobody and an unreachable path all give false, so the caller falls
  // back to /tmp.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

class StateFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* scratch = std::getenv("TMPDIR");
    std::string base = scratch && *scratch ? scratch : "/tmp";
    // As root a test runs an update as nobody, in a directory nobody must reach.
    if (geteuid() == 0 && !NobodyReaches(base)) base = "/tmp";
    // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change.
    std::string pattern = base + "/state-XXXXXX";
    root_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    // One test leaves this directory at mode 0555, where an ordinary user cannot delete entries;
    // write permission has to return before the tree is removed.
    if (std::filesystem::is_directory(root_ + "/daymind")) chmod((root_ + "/daymind").c_str(), 0700);
    std::filesystem::remove_all(root_);
  }
  // A file that cannot be opened reads as an empty string.
  std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs the update as a user the directory's mode binds: root writes into any directory,
  // so as root it runs in a child that has become nobody. Returns what the update returned.
  std::string UpdateAsBoundByModes(const dos::StateFile& state) {
    auto update = [&] { return state.Update([](const auto&) { return std::string("after\n"); }); };
    if (geteuid() != 0) return update();
    chmod(root_.c_str(), 0755);  // nobody passes through to the directory under test
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
      // The child sends the update's message back through the pipe, as its memory is a copy the
      // parent never sees. It leaves by _exit so that the exit handlers and buffered output copied
      // from the test program do not run twice.
      close(fds[0]);
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
          setuid(nobody->pw_uid) != 0)
        _exit(2);
      const std::string failed = update();
      if (write(fds[1], failed.data(), failed.size()) < 0) _exit(3);
      _exit(0);
    }
    // Without this the loop below would wait forever for an end of file.
    close(fds[1]);
    std::string failed;
    char bytes[256];
    for (ssize_t n; (n = read(fds[0], bytes, sizeof bytes)) > 0;) failed.append(bytes, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return failed;
  }
  std::string root_;
};

TEST_F(StateFileTest, WrittenWholeWithTheDrivesPathFirstAndReadBack) {
  const dos::StateFile state(root_ + "/deep/daymind", "/home/u/drive-c");
  EXPECT_EQ(state.Read(), std::nullopt);  // nothing yet, and nothing made by reading
  EXPECT_FALSE(std::filesystem::exists(root_ + "/deep"));
  // Starts with a value, so finding nullopt later proves the updater was called and was handed no
  // body.
  std::optional<std::string> seen = "unset";
  EXPECT_EQ(state.Update([&](const std::optional<std::string>& now) {
    seen = now;
    return std::string("2029-03-09\n");
  }), "");
  EXPECT_EQ(seen, std::nullopt);
  EXPECT_EQ(Contents(state.Path()), "/home/u/drive-c\n2029-03-09\n");
  // The suffix is six characters long, so its last occurrence must begin six before the end.
  EXPECT_EQ(state.Path().rfind(".state"), state.Path().size() - 6);
  EXPECT_EQ(state.Read(), "2029-03-09\n");
  struct stat st;
  ASSERT_EQ(stat(state.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((root_ + "/deep/daymind").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The next update is handed what is there; no temporary file stays behind.
  EXPECT_EQ(state.Update([&](const std::optional<std::string>& now) {
    seen = now;
    return *now + "more\n";
  }), "");
  EXPECT_EQ(seen, "2029-03-09\n");
  EXPECT_EQ(state.Read(), "2029-03-09\nmore\n");
  // Exactly one entry is left, the state file: the temporary was renamed over it, not copied.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/deep/daymind"),
                          std::filesystem::directory_iterator()), 1);
}

TEST_F(StateFileTest, TwoDrivesTwoFilesAndAFileOfAnotherDriveIsNoState) {
  const dos::StateFile one(root_ + "/daymind", "/a/drive");
  const dos::StateFile other(root_ + "/daymind", "/b/drive");
  EXPECT_NE(one.Path(), other.Path());
  EXPECT_EQ(one.Update([](const auto&) { return std::string("one\n"); }), "");
  EXPECT_EQ(other.Update([](const auto&) { return std::string("other\n"); }), "");
  EXPECT_EQ(one.Read(), "one\n");
  EXPECT_EQ(other.Read(), "other\n");
  // Puts the other drive's path at the head of this drive's file, as if both paths had hashed to
  // one name. The first line decides, so the body is not handed out.
  std::ofstream(one.Path(), std::ios::binary) << "/b/drive\nnot mine\n";
  EXPECT_EQ(one.Read(), std::nullopt);
}

TEST_F(StateFileTest, ADirectoryThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  const dos::StateFile state(root_ + "/daymind", "/a/drive");
  EXPECT_EQ(state.Update([](const auto&) { return std::string("before\n"); }), "");
  // Mode 0555 still lets the directory be opened and locked, so the refusal comes only when the
  // temporary file is to be created in it.
  chmod((root_ + "/daymind").c_str(), 0555);
  const std::string failed = UpdateAsBoundByModes(state);
  EXPECT_NE(failed.find("Permission denied"), std::string::npos) << failed;
  EXPECT_EQ(state.Read(), "before\n");
}

TEST_F(StateFileTest, AFileWhereTheDirectoryShouldBeIsReported) {
  std::ofstream(root_ + "/daymind") << "a file";
  const dos::StateFile state(root_ + "/daymind", "/a/drive");
  EXPECT_EQ(state.Read(), std::nullopt);
  // mkdir answers EEXIST for a plain file too, which passes as already made; the failure comes
  // from opening the path as a directory for the lock.
  EXPECT_NE(state.Update([](const auto&) { return std::string(); }).find("Not a directory"),
            std::string::npos);
  EXPECT_EQ(Contents(root_ + "/daymind"), "a file");
}

TEST_F(StateFileTest, WhatStandsAtTheTemporaryNameIsReplacedNeverFollowed) {
  const dos::StateFile state(root_ + "/daymind", "/a/drive");
  ASSERT_EQ(state.Update([](const auto&) { return std::string("before\n"); }), "");
  const std::string temporary = state.Path() + ".tmp";
  const std::string target = root_ + "/target";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  // Links, the fifo and the plain file go by a single unlink. The directory needs a walk that
  // removes children before parents and takes the link inside it as a link, so the target outside
  // survives.
  const Case cases[] = {
      {"a link to a file", [&] { std::ofstream(target) << "kept"; symlink(target.c_str(), temporary.c_str()); }},
      {"a dangling link", [&] { symlink((root_ + "/nowhere").c_str(), temporary.c_str()); }},
      {"a fifo", [&] { mkfifo(temporary.c_str(), 0600); }},
      {"a directory with files", [&] {
         std::filesystem::create_directories(temporary + "/sub");
         std::ofstream(temporary + "/sub/file") << "x";
         symlink(target.c_str(), (temporary + "/link").c_str());
       }},
      {"a file a write left", [&] { std::ofstream(temporary) << "/a/drive\ncut"; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::ofstream(target) << "kept";
    c.make();
    // The number makes each case's body its own ("after 1", "after 2"), so a body left from the
    // case before cannot pass for this one.
    const std::string body = "after " + std::to_string(++n) + "\n";
    // Every save goes through, not only the first.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(state.Update([&](const auto&) { return body; }), "") << c.what;
    EXPECT_EQ(state.Read(), body) << c.what;
    // Asks about the name itself; a check that follows links would take a dangling link for
    // nothing there.
    EXPECT_EQ(std::filesystem::symlink_status(temporary).type(),
              std::filesystem::file_type::not_found) << c.what;
    EXPECT_EQ(Contents(target), "kept") << c.what;
  }
}

TEST_F(StateFileTest, AFifoAsTheStateIsNoStateAndNoWait) {
  const dos::StateFile state(root_ + "/daymind", "/a/drive");
  std::filesystem::create_directories(root_ + "/daymind");
  // A plain open for reading would block here until a writer came. The non-blocking open returns,
  // the file type check turns the fifo down, and the update's rename then puts a regular file in
  // its place.
  ASSERT_EQ(mkfifo(state.Path().c_str(), 0600), 0);
  EXPECT_EQ(state.Read(), std::nullopt);
  EXPECT_EQ(state.Update([](const std::optional<std::string>& now) {
    return now ? "wrong\n" : "fresh\n";
  }), "");
  EXPECT_EQ(state.Read(), "fresh\n");
}

TEST_F(StateFileTest, RemoveTakesEveryFileOfTheDriveAndNothingElse) {
  const std::string dir = root_ + "/daymind";
  const dos::StateFile state(dir, "/a/drive");
  std::vector<std::string> removed;
  EXPECT_EQ(state.Remove(&removed), "");  // no directory: nothing to remove
  EXPECT_EQ(removed, std::vector<std::string>{});
  std::filesystem::create_directories(dir);
  // For /a/drive, nine bytes are compared: the path and a line end. "/a/drive" alone in e.state
  // matches because the file ends there; c.state has a slash as its ninth byte, and f.state stops
  // after seven. d.txt has the right line but the wrong suffix.
  const std::pair<const char*, const char*> files[] = {
      {"a.state", "/a/drive\n2029-03-09\n"}, {"e.state", "/a/drive"},
      {"a.state.tmp", "/a/drive\ncut"},       {"b.state", "/other\n"},
      {"c.state", "/a/drive/sub\n"},          {"d.txt", "/a/drive\n"},
      {"f.state", "/a/driv"},                  {"b.state.tmp", "/other\n"}};
  for (const auto& [name, text] : files) std::ofstream(dir + "/" + name) << text;
  // The link's name fits and its target begins with the right line, yet it stays, because the
  // check opens files without following links.
  symlink((dir + "/a.state").c_str(), (dir + "/link.state").c_str());
  EXPECT_EQ(state.Remove(&removed), "");
  // State files come before temporaries, each group by name, so e.state precedes a.state.tmp.
  EXPECT_EQ(removed, (std::vector<std::string>{dir + "/a.state", dir + "/e.state",
                                                dir + "/a.state.tmp"}));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    left.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"b.state", "b.state.tmp", "c.state", "d.txt",
                                             "f.state", "link.state"}));
}

TEST_F(StateFileTest, NoDirectoryNamed) {
  // An empty directory leaves the path empty too, so reading gives up before any lock and updating
  // returns a reason.
  const dos::StateFile state("", "/a/drive");
  EXPECT_EQ(state.Read(), std::nullopt);
  EXPECT_NE(state.Update([](const auto&) { return std::string(); }), "");
}

}  // namespace
