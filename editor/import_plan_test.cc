/*
 * Checks how an import plan tells a reminder to add from one already there, and how the counts
 * read in a report. Each plan starts from the records of a data.dat and then takes one or more
 * sets of found reminders; as it keeps its counts between them, a later set is judged against what
 * the earlier ones added too. The last test needs no plan and fills its found dates by hand.
 */
#include "editor/import_plan.h"

#include <gtest/gtest.h>

namespace {

using editor::FoundReminder;

constexpr int kAny = FoundReminder::kAnyCopy;

editor::FoundDates Found(std::vector<FoundReminder> reminders) {
  editor::FoundDates found;
  found.reminders = std::move(reminders);
  return found;
}

// The plan over records "present", which it keeps views of.
struct Plan {
  // The views are taken from the member, not from the parameter, whose strings have been moved
  // away and which ends with the constructor.
  explicit Plan(std::vector<ReminderRecord> records) : present(std::move(records)) {
    for (const ReminderRecord& r : present) plan.Present(r.message, r.month, r.day);
  }
  // Declared before plan, so it is destroyed after it; it must not change once the views are
  // taken.
  std::vector<ReminderRecord> present;
  editor::ImportPlan plan;
};

TEST(ImportPlanTest, AReminderAlreadyThereIsNotAddedAgain) {
  Plan plan({{"a", 1, 1}, {"b", 2, 2}});
  // The first a is in the file and the second c repeats the first, which gives two of each count.
  editor::FoundDates found = Found({{{"a", 1, 1}}, {{"a", 1, 2}}, {{"c", 3, 3}}, {{"c", 3, 3}}});
  const auto count = plan.plan.Take(found);
  EXPECT_EQ(count.added, 2);
  EXPECT_EQ(count.already_there, 2);
  editor::FoundDates again = Found({{{"c", 3, 3}}});
  EXPECT_EQ(plan.plan.Take(again).added, 0);  // a second import adds nothing
  std::vector<ReminderRecord> additions;
  editor::MoveAdditions(found, &additions);
  editor::MoveAdditions(again, &additions);
  ASSERT_EQ(additions.size(), 2u);
  EXPECT_EQ(additions[0].day, 2);
  EXPECT_EQ(additions[1].message, "c");
}

TEST(ImportPlanTest, ANamedCopyIsAddedWhileTheFileHoldsFewer) {
  Plan plan({{"a", 1, 1}, {"b", 2, 2}, {"b", 2, 2}});
  // One a is there, so its copy 0 is covered and copies 1 and 2 are added. Two b are there, which
  // covers both its copy 0 and the one without a number.
  editor::FoundDates found = Found({{{"a", 1, 1}, 0}, {{"a", 1, 1}, 1}, {{"a", 1, 1}, 2},
                                    {{"b", 2, 2}, 0}, {{"b", 2, 2}, kAny}});
  const auto count = plan.plan.Take(found);
  EXPECT_EQ(count.added, 2);
  EXPECT_EQ(count.already_there, 3);
  editor::FoundDates again = Found({{{"a", 1, 1}, 0}, {{"a", 1, 1}, 1}, {{"a", 1, 1}, 2}});
  // The two added above count as there, making three of a, enough for copies 0 to 2.
  EXPECT_EQ(plan.plan.Take(again).added, 0);
  // A copy far beyond those there adds one, not as many as its number.
  editor::FoundDates far = Found({{{"a", 1, 1}, 5}});
  EXPECT_EQ(plan.plan.Take(far).added, 1);
}

TEST(ImportPlanTest, TheReportCountsEveryEntry) {
  editor::FoundDates found;
  found.Pass(editor::Skip::kNotYearly);
  found.Pass(editor::Skip::kNotYearly);
  found.Pass(editor::Skip::kNoDate);
  // The braces hold added, then already there. Reasons that passed over nothing are left out of
  // the line.
  EXPECT_EQ(editor::ImportReport("cal.ics", {1, 2}, found),
            "cal.ics: 1 added, 2 already there, 2 skipped (not yearly), 1 skipped (no date)\n");
  found.cut_short = 1;
  found.Pass(editor::Skip::kNoSuchDate);
  EXPECT_EQ(editor::ImportReport("x", {0, 0}, found),
            "x: 0 added, 0 already there, 2 skipped (not yearly), 1 skipped (no date), "
            "1 skipped (no such date), 1 cut short\n");
  editor::FoundDates unended;
  unended.unended = true;
  EXPECT_EQ(editor::ImportReport("y", {1, 0}, unended),
            "y: 1 added, 0 already there, the file ends before the end of its calendar\n");
}

}  // namespace
