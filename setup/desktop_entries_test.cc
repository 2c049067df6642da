/*
 * Runs adding and removing against the fake file system of SetupForTest, and compares the files
 * left, the lines said and the failure text. The cases cover a first writing, a second over our
 * own entries, a foreign file in the way, a name that cannot be written, removal, and a write that
 * fails midway.
 */
#include "setup/desktop_entries.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "setup/setup_for_test.h"

namespace {

const std::string kAutostart = "/h/.config/autostart/daymind.desktop";
const std::string kMenu = "/h/.local/share/applications/";

// googletest makes a new fixture for each test, so files and said lines do not carry over.
class DesktopEntriesTest : public testing::Test {
 protected:
  SetupForTest t_;
};

TEST_F(DesktopEntriesTest, EachEntryMarkedOursReadableByAllAndSaid) {
  ASSERT_TRUE(AddDesktopEntries(t_.setup, "/h/d").done());
  for (const std::string& path : {kAutostart, kMenu + "daymind.desktop", kMenu + "daymedit.desktop"}) {
    SCOPED_TRACE(path);
    // A missing file reads as empty text, so the checks below fail for it and the loop still goes
    // on to the next path.
    const std::string text = t_.files.FileAt(path).value_or("");
    EXPECT_EQ(text.substr(0, text.find('\n')), kEntryMark);
    EXPECT_NE(text.find("\nPath=/h/d\n"), std::string::npos);
    EXPECT_EQ(t_.files.ModeOf(path), 0644u);
  }
  EXPECT_NE(t_.files.FileAt(kAutostart)->find("\nExec=/usr/bin/daymind --watch --notify=fallback\n"),
            std::string::npos);
  // Two lines for three files: the menu's daymind entry has no line of its own.
  EXPECT_EQ(t_.said, (std::vector<std::string>{
                         kAutostart + ": daymind starts in /h/d at every desktop login",
                         "/h/.local/share/applications: the menu's daymind and daymedit now run in /h/d"}));
  // Ours are written again for another drive.
  ASSERT_TRUE(AddDesktopEntries(t_.setup, "/h/e").done());
  EXPECT_NE(t_.files.FileAt(kMenu + "daymedit.desktop")->find("\nPath=/h/e\n"), std::string::npos);
}

TEST_F(DesktopEntriesTest, AnAutostartEntryWrittenBeforeIsReplacedInPlace) {
  // As an earlier daymind-setup wrote it: a start that does not stay.
  const std::string before = std::string(kEntryMark) +
                             "\n[Desktop Entry]\nType=Application\nName=daymind\n"
                             "Exec=/usr/bin/daymind --catch-up --notify=fallback\nPath=/h/d\n";
  t_.files.PutFile(kAutostart, before);
  ASSERT_TRUE(AddDesktopEntries(t_.setup, "/h/d").done());
  const std::string after = t_.files.FileAt(kAutostart).value_or("");
  EXPECT_NE(after.find("\nExec=/usr/bin/daymind --watch --notify=fallback\n"), std::string::npos);
  EXPECT_EQ(after.find("--catch-up"), std::string::npos);
  // The old text went in under the same path, so a count of three shows it was replaced and not
  // kept beside the new one.
  EXPECT_EQ(t_.files.Files().size(), 3u);  // the one autostart entry, and the menu's two
}

TEST_F(DesktopEntriesTest, AnEntryNotOursStopsEveryWrite) {
  // The first has no mark. The second has it on its second line, after an empty first one, which
  // does not make it ours.
  for (const std::string& own : {std::string("[Desktop Entry]\nName=mine\n"), "\n" + std::string(kEntryMark)}) {
    // Each case needs a file system of its own, so the fixture's is not used.
    SetupForTest t;
    // The last entry to be written is the one blocked: had the check been made just before each
    // write, the other two files would already exist.
    t.files.PutFile(kMenu + "daymedit.desktop", own);
    EXPECT_EQ(AddDesktopEntries(t.setup, "/h/d").failure,
              kMenu + "daymedit.desktop is not one of daymind-setup's: left as it is, nothing written");
    EXPECT_EQ(t.files.Files(), (std::map<std::string, std::string>{{kMenu + "daymedit.desktop", own}}));
    bool removed = false;
    ASSERT_TRUE(RemoveDesktopEntries(t.setup, &removed).done());
    EXPECT_FALSE(removed);
    EXPECT_EQ(t.files.FileAt(kMenu + "daymedit.desktop"), own);
  }
}

TEST_F(DesktopEntriesTest, NoEntryForANameWithAControlCharacter) {
  // The tab is in the programs' directory while the drive's name is plain, so this shows that the
  // check covers more than the drive.
  t_.setup.programs = "/opt/a\tb";
  EXPECT_EQ(AddDesktopEntries(t_.setup, "/h/d").failure,
            "a directory name with a control character cannot go in a desktop entry");
  EXPECT_TRUE(t_.files.Files().empty());
}

TEST_F(DesktopEntriesTest, RemoveTakesOnlyOurs) {
  ASSERT_TRUE(AddDesktopEntries(t_.setup, "/h/d").done());
  t_.files.PutFile(kMenu + "other.desktop", "[Desktop Entry]\n");
  // Drops the lines said while adding, so that only those of the removal are compared.
  t_.said.clear();
  bool removed = false;
  ASSERT_TRUE(RemoveDesktopEntries(t_.setup, &removed).done());
  EXPECT_TRUE(removed);
  EXPECT_EQ(t_.files.Files(), (std::map<std::string, std::string>{{kMenu + "other.desktop", "[Desktop Entry]\n"}}));
  EXPECT_EQ(t_.said, (std::vector<std::string>{kAutostart + ": removed", kMenu + "daymind.desktop: removed",
                                               kMenu + "daymedit.desktop: removed"}));
}

TEST_F(DesktopEntriesTest, AnEntryThatCannotBeWrittenIsAFailure) {
  // The second of the three writes fails: the autostart entry has been written and announced by
  // then, and the daymedit entry is not reached.
  t_.files.FailOn(FakeHostFileSystem::Op::kReplace, kMenu + "daymind.desktop", ENOSPC);
  EXPECT_EQ(AddDesktopEntries(t_.setup, "/h/d").failure, "cannot write " + kMenu + "daymind.desktop");
  EXPECT_EQ(t_.said, (std::vector<std::string>{kAutostart + ": daymind starts in /h/d at every desktop login"}));
}

}  // namespace
