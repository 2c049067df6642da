/*
 * Runs AddLoginLine and RemoveLoginLines on a fake home, then compares the files and messages.
 * Comparing the whole of Files() shows both that the line is right and that nothing else changed.
 * The login shell is set through t_.setup.login_shell; the fixture's own is one that
 * LoginShellName reads as bash.
 */
#include "setup/login_lines.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "setup/login_line.h"
#include "setup/setup_for_test.h"

namespace {

// An older form of the line: its ending alone is enough for it to be found and replaced.
const std::string kOld = "if [ -t 0 ]; then daymind; fi  # daymind reminders";
const std::string kFish = "/h/.config/fish/conf.d/daymind.fish";

class LoginLinesTest : public testing::Test {
 protected:
  std::string Line(const std::string& file) { return LoginLine(file, "/h/d", "/usr/bin/daymind"); }
  SetupForTest t_;
};

TEST_F(LoginLinesTest, OneLineLeftInTheLoginShellsFileInPlaceOfTheOldOne) {
  t_.files.PutFile("/h/.bash_profile", ". ~/.profile\n" + kOld + "\n# end\n");
  // The old line has no line end here; once it is removed, the text ends with the LF after export
  // A=1.
  t_.files.PutFile("/h/.profile", "export A=1\n" + kOld);
  // This file holds only a line of ours, so it must vanish from the tree, not stay behind empty.
  t_.files.PutFile(kFish, kOld + "\n");
  ASSERT_TRUE(AddLoginLine(t_.setup, "/h/d").done());
  EXPECT_EQ(t_.files.Files(), (std::map<std::string, std::string>{
                                  {"/h/.bash_profile", ". ~/.profile\n" + Line(".bash_profile") + "\n# end\n"},
                                  {"/h/.profile", "export A=1\n"}}));
  EXPECT_EQ(t_.said, (std::vector<std::string>{
                         "/h/.profile: the earlier daymind line removed (the line is now in /h/.bash_profile)",
                         kFish + ": the earlier daymind line removed (the line is now in /h/.bash_profile)",
                         "/h/.bash_profile: daymind now runs in /h/d at every interactive login (bash), "
                         "instead of before"}));
  // The second run finds exactly one line, equal to the wanted one, and must write nothing.
  t_.said.clear();
  const auto after = t_.files.Files();
  ASSERT_TRUE(AddLoginLine(t_.setup, "/h/d").done());
  EXPECT_EQ(t_.files.Files(), after);
  EXPECT_EQ(t_.said, (std::vector<std::string>{
                         "/h/.bash_profile already runs daymind in /h/d at every interactive login (bash)"}));
}

TEST_F(LoginLinesTest, EachShellsFileGetsItsOwnLanguage) {
  t_.setup.login_shell = "/usr/bin/fish";
  ASSERT_TRUE(AddLoginLine(t_.setup, "/h/d").done());
  EXPECT_EQ(t_.files.FileAt(kFish), Line(kFish) + "\n");
  EXPECT_EQ(Line(kFish).find("case $-"), std::string::npos);
  // dash is not one of the named shells, so it is treated as sh and gets .profile; the fish file
  // goes with its line.
  t_.setup.login_shell = "/bin/dash";
  ASSERT_TRUE(AddLoginLine(t_.setup, "/h/d").done());
  EXPECT_EQ(t_.files.Files(), (std::map<std::string, std::string>{{"/h/.profile", Line(".profile") + "\n"}}));
  EXPECT_EQ(t_.said.back(), "/h/.profile: daymind now runs in /h/d at every interactive login (sh)");
}

TEST_F(LoginLinesTest, ALinkStaysALinkAndItsFileKeepsItsMode) {
  t_.files.PutFile("/h/dotfiles/profile", "export A=1\n" + kOld + "\n", 0640);
  t_.files.PutLink("/h/.profile", "dotfiles/profile");
  // Bash picks .bash_profile, which resolves to the same file as .profile, so RemoveElsewhere must
  // skip .profile or it would drop the line due to be replaced.
  t_.files.PutLink("/h/.bash_profile", ".profile");  // one file under two names: one line
  ASSERT_TRUE(AddLoginLine(t_.setup, "/h/d").done());
  EXPECT_EQ(t_.files.Files(), (std::map<std::string, std::string>{
                                  {"/h/.bash_profile", "->.profile"},
                                  {"/h/.profile", "->dotfiles/profile"},
                                  {"/h/dotfiles/profile", "export A=1\n" + Line(".profile") + "\n"}}));
  EXPECT_EQ(t_.files.ModeOf("/h/dotfiles/profile"), 0640u);
  // A link that leads nowhere yet: the line goes where it leads.
  SetupForTest other;
  other.files.PutDirectory("/h/dotfiles");
  // The target does not exist yet, so appending through the link has to create it.
  other.files.PutLink("/h/.profile", "dotfiles/profile");
  other.setup.login_shell = "/bin/sh";
  ASSERT_TRUE(AddLoginLine(other.setup, "/h/d").done());
  EXPECT_EQ(other.files.FileAt("/h/dotfiles/profile"), Line(".profile") + "\n");
}

TEST_F(LoginLinesTest, AFileThatCannotBeWrittenFailsAndSaysNothingDone) {
  t_.files.PutFile("/h/.profile", kOld + "\n");
  // The file already holds a line of ours, so the edit goes through ReplaceFile, not an append;
  // that is the call made to fail.
  t_.files.FailOn(FakeHostFileSystem::Op::kReplace, "/h/.profile", EACCES);
  EXPECT_EQ(AddLoginLine(t_.setup, "/h/d").failure, "cannot write /h/.profile");
  EXPECT_EQ(t_.files.FileAt("/h/.profile"), kOld + "\n");
  EXPECT_TRUE(t_.said.empty());
}

TEST_F(LoginLinesTest, NoLineForAProgramFolderWithALineBreakOrWithoutHome) {
  // A line break in the program's path would split the login line in two.
  t_.setup.programs = "/opt/a\nb";
  EXPECT_EQ(AddLoginLine(t_.setup, "/h/d").failure,
            "a directory name with a line break cannot go in a login line");
  SetupForTest homeless(std::map<std::string, std::string>{});
  EXPECT_EQ(AddLoginLine(homeless.setup, "/h/d").failure, "HOME is not set: cannot find the login files");
  EXPECT_TRUE(t_.files.Files().empty());
}

TEST_F(LoginLinesTest, RemoveTakesEveryLineOfOursAndNothingElse) {
  t_.files.PutFile("/h/.profile", "a\r\n" + kOld + "\n# mentions  # daymind reminders mid-line\nz");
  // This file is emptied but not deleted: only the fish file is removed with its line.
  t_.files.PutFile("/h/.zprofile", kOld);
  t_.files.PutFile("/h/fish-dotfile", kOld + "\n");
  // DropLines deletes an emptied fish file only when it is not a link, so the link and its empty
  // target both remain.
  t_.files.PutLink(kFish, "/h/fish-dotfile");  // a link of the user's stays
  bool removed = false;
  ASSERT_TRUE(RemoveLoginLines(t_.setup, &removed).done());
  EXPECT_TRUE(removed);
  EXPECT_EQ(t_.files.Files(), (std::map<std::string, std::string>{
                                  {"/h/.profile", "a\r\n# mentions  # daymind reminders mid-line\nz"},
                                  {"/h/.zprofile", ""},
                                  {"/h/fish-dotfile", ""},
                                  {kFish, "->/h/fish-dotfile"}}));
  EXPECT_EQ(t_.said, (std::vector<std::string>{"/h/.profile: the daymind login line removed",
                                               "/h/.zprofile: the daymind login line removed",
                                               kFish + ": the daymind login line removed"}));
  // Reset by hand, as RemoveLoginLines sets the flag to true but does not clear it.
  removed = false;
  t_.said.clear();
  ASSERT_TRUE(RemoveLoginLines(t_.setup, &removed).done());
  EXPECT_FALSE(removed);
  EXPECT_TRUE(t_.said.empty());
}

}  // namespace
