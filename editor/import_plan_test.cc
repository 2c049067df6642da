/*
 * Checks the two ways ImportPlan counts, with and without merge, and the wording of the report.
 */
#include "editor/import_plan.h"

#include <gtest/gtest.h>

namespace {

editor::FoundDates Found(std::vector<ReminderRecord> records, bool merge) {
  editor::FoundDates found;
  found.records = std::move(records);
  found.merge = merge;
  return found;
}

TEST(ImportPlanTest, AReminderAlreadyThereIsNotAddedAgain) {
  editor::ImportPlan plan({{"a", 1, 1}, {"b", 2, 2}});
  // The second "a" differs by its day alone and is added. The first "c" is added too, and the
  // second one then finds it there.
  const auto count = plan.Take(Found({{"a", 1, 1}, {"a", 1, 2}, {"c", 3, 3}, {"c", 3, 3}}, false));
  EXPECT_EQ(count.added, 2);
  EXPECT_EQ(count.already_there, 2);
  ASSERT_EQ(plan.additions().size(), 2u);
  EXPECT_EQ(plan.additions()[0].day, 2);
  EXPECT_EQ(plan.additions()[1].message, "c");
  EXPECT_EQ(plan.Take(Found({{"c", 3, 3}}, false)).added, 0);  // a second import adds nothing
}

TEST(ImportPlanTest, AMergeAddsWhileTheFileHoldsFewerCopies) {
  editor::ImportPlan plan({{"a", 1, 1}, {"b", 2, 2}, {"b", 2, 2}});
  // One "a" is present, so the second and third are added; the single "b" is covered by the two
  // present.
  const auto count = plan.Take(Found({{"a", 1, 1}, {"a", 1, 1}, {"a", 1, 1}, {"b", 2, 2}}, true));
  EXPECT_EQ(count.added, 2);
  EXPECT_EQ(count.already_there, 2);
  // The additions brought "a" to three copies, so the same three want nothing more.
  EXPECT_EQ(plan.Take(Found({{"a", 1, 1}, {"a", 1, 1}, {"a", 1, 1}}, true)).added, 0);
  editor::FoundDates found = Found({}, false);
  found.Pass(editor::Skip::kNotYearly);
  found.Pass(editor::Skip::kNotYearly);
  found.Pass(editor::Skip::kNoDate);
  // Skips appear in the order of the Skip values, not in the order they were passed.
  EXPECT_EQ(editor::ImportReport("cal.ics", {1, 2}, found),
            "cal.ics: 1 added, 2 already there, 2 skipped (not yearly), 1 skipped (no date)\n");
}

}  // namespace
