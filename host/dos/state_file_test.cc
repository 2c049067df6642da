#include "host/dos/state_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class StateFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* scratch = std::getenv("TMPDIR");
    std::string pattern = std::string(scratch && *scratch ? scratch : "/tmp") + "/state-XXXXXX";
    root_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    if (std::filesystem::is_directory(root_ + "/daymind")) chmod((root_ + "/daymind").c_str(), 0700);
    std::filesystem::remove_all(root_);
  }
  std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string root_;
};

TEST_F(StateFileTest, WrittenWholeWithTheDrivesPathFirstAndReadBack) {
  const dos::StateFile state(root_ + "/deep/daymind", "/home/u/drive-c");
  EXPECT_EQ(state.Read(), std::nullopt);  // nothing yet, and nothing made by reading
  EXPECT_FALSE(std::filesystem::exists(root_ + "/deep"));
  std::optional<std::string> seen = "unset";
  EXPECT_EQ(state.Update([&](const std::optional<std::string>& now) {
    seen = now;
    return std::string("2029-03-09\n");
  }), "");
  EXPECT_EQ(seen, std::nullopt);
  EXPECT_EQ(Contents(state.Path()), "/home/u/drive-c\n2029-03-09\n");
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
  std::ofstream(one.Path(), std::ios::binary) << "/b/drive\nnot mine\n";
  EXPECT_EQ(one.Read(), std::nullopt);
}

TEST_F(StateFileTest, ADirectoryThatCannotBeWrittenIsReportedAndLeftAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  const dos::StateFile state(root_ + "/daymind", "/a/drive");
  EXPECT_EQ(state.Update([](const auto&) { return std::string("before\n"); }), "");
  chmod((root_ + "/daymind").c_str(), 0500);
  const std::string failed = state.Update([](const auto&) { return std::string("after\n"); });
  EXPECT_NE(failed.find("Permission denied"), std::string::npos) << failed;
  EXPECT_EQ(state.Read(), "before\n");
}

TEST_F(StateFileTest, AFileWhereTheDirectoryShouldBeIsReported) {
  std::ofstream(root_ + "/daymind") << "a file";
  const dos::StateFile state(root_ + "/daymind", "/a/drive");
  EXPECT_EQ(state.Read(), std::nullopt);
  EXPECT_NE(state.Update([](const auto&) { return std::string(); }).find("Not a directory"),
            std::string::npos);
  EXPECT_EQ(Contents(root_ + "/daymind"), "a file");
}

TEST_F(StateFileTest, NoDirectoryNamed) {
  const dos::StateFile state("", "/a/drive");
  EXPECT_EQ(state.Read(), std::nullopt);
  EXPECT_NE(state.Update([](const auto&) { return std::string(); }), "");
}

}  // namespace
