#include "kv16/traveltime/shot_removal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "kv16/record/record_test_files.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using record_test::SuSpec;
using record_test::write_su;

ProjectModel three_shots() {
  ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 4;
  Size_Project_Arrays(model);
  for (int s = 1; s <= 3; ++s) {
    for (int i = 1; i <= 4; ++i) model.Picks(s, i) = static_cast<float>(10 * s + i);
    model.Shot_Position[s] = 100.0 * s;
    model.Shot_Elevation[s] = 200.0 * s;
    model.Shot_Depth[s] = 1.0 * s;
    model.Shot_Work[s] = 2.0 * s;
    model.Shot_Thickness(s, 2) = 3.0 * s;
    model.Velocity_A(s, 1) = static_cast<int16_t>(1000 * s);
    model.Velocity_B(s, 5) = static_cast<int16_t>(2000 * s);
    model.Intercept_A(s, 1) = 4.0 * s;
    model.Intercept_B(s, 4) = 5.0 * s;
    model.Critical_Distance_A(s, 1) = 6.0 * s;
    model.Critical_Distance_B(s, 3) = 7.0 * s;
  }
  for (int i = 1; i <= 4; ++i) {
    model.Receiver_Table(receiver_row::kDelayTime, i) = static_cast<float>(i) / 2;
    model.Receiver_Table(receiver_row::kDistance, i) = static_cast<float>(5 * i);
  }
  return model;
}

TEST(ShotRemoval, EveryPerShotValueMovesWithItsShotAndReceiversStay) {
  const ProjectModel before = three_shots();
  ProjectModel model = before;
  ASSERT_TRUE(Remove_Shot_From_Model(model, 2));
  EXPECT_EQ(model.Nb_Shots, 2);
  EXPECT_EQ(model.Picks.upper1(), 2);
  for (const int kept : {1, 2}) {
    const int old = kept == 1 ? 1 : 3;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(model.Picks(kept, i), before.Picks(old, i));
    EXPECT_EQ(model.Shot_Position[kept], before.Shot_Position[old]);
    EXPECT_EQ(model.Shot_Elevation[kept], before.Shot_Elevation[old]);
    EXPECT_EQ(model.Shot_Depth[kept], before.Shot_Depth[old]);
    EXPECT_EQ(model.Shot_Work[kept], before.Shot_Work[old]);
    EXPECT_EQ(model.Shot_Thickness(kept, 2), before.Shot_Thickness(old, 2));
    EXPECT_EQ(model.Velocity_A(kept, 1), before.Velocity_A(old, 1));
    EXPECT_EQ(model.Velocity_B(kept, 5), before.Velocity_B(old, 5));
    EXPECT_EQ(model.Intercept_A(kept, 1), before.Intercept_A(old, 1));
    EXPECT_EQ(model.Intercept_B(kept, 4), before.Intercept_B(old, 4));
    EXPECT_EQ(model.Critical_Distance_A(kept, 1), before.Critical_Distance_A(old, 1));
    EXPECT_EQ(model.Critical_Distance_B(kept, 3), before.Critical_Distance_B(old, 3));
  }
  EXPECT_EQ(model.Shot_Position.size(), 3u);
  EXPECT_EQ(model.Receiver_Table, before.Receiver_Table);  // delay times included

  ProjectModel last = before;
  ASSERT_TRUE(Remove_Shot_From_Model(last, 3));
  EXPECT_EQ(last.Picks(2, 4), before.Picks(2, 4));
  for (const int outside : {0, 4}) {
    ProjectModel untouched = before;
    EXPECT_FALSE(Remove_Shot_From_Model(untouched, outside));
    EXPECT_EQ(untouched, before);
  }
}

TEST(ShotRemoval, RewriteKeepsTheOtherTracesByteForByteKilledOnesKilled) {
  TempFolder folder;
  // 3 shots x 24 receivers; traces 5 and 60 killed.
  const auto path = write_su(folder / "line.su", {.traces = 72, .ns = 50, .dt_us = 250});
  std::string original = read_file(path);
  const size_t trace_bytes = 240 + 4 * 50;
  for (const int killed : {5, 60}) original[trace_bytes * (killed - 1) + 28] = 2;
  original += "tail";  // a partial trace at the end
  korvane::test_support::write_file(path, original);

  int reports = 0;
  ASSERT_TRUE(Rewrite_SU(path.string(), 2, 24, [&](int64_t, int64_t total) {
    EXPECT_EQ(total, 48);
    ++reports;
    return true;
  }));
  EXPECT_GT(reports, 0);
  const std::string after = read_file(path);
  EXPECT_EQ(after, original.substr(0, 24 * trace_bytes) +
                       original.substr(48 * trace_bytes, 24 * trace_bytes));
  EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
            std::vector<std::string>{"line.su"});  // no temporary file left
}

TEST(ShotRemoval, RewriteRefusedOrCancelledLeavesTheRecordAsItWas) {
  TempFolder folder;
  const auto path = write_su(folder / "a b;c.su", {.traces = 8, .ns = 6, .dt_us = 250});
  const std::string original = read_file(path);
  struct Case {
    int shot;
    int receivers;
    korvane::ErrorCode code;
  };
  const Case cases[] = {
      {3, 4, korvane::ErrorCode::kTruncated},  // beyond the record
      {0, 4, korvane::ErrorCode::kInvalidArgument},
      {1, 0, korvane::ErrorCode::kInvalidArgument},
      {1, 8, korvane::ErrorCode::kInvalidArgument},  // the only shot: no trace would be left
  };
  for (const Case& c : cases) {
    const auto status = Rewrite_SU(path.string(), c.shot, c.receivers);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, c.code);
  }
  const auto cancelled = Rewrite_SU(path.string(), 1, 4, [](int64_t, int64_t) { return false; });
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().code, korvane::ErrorCode::kCancelled);
  EXPECT_EQ(Rewrite_SU((folder / "none.su").string(), 1, 4).error().code,
            korvane::ErrorCode::kNotFound);
  EXPECT_EQ(read_file(path), original);
  EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
            std::vector<std::string>{"a b;c.su"});

  if (::geteuid() != 0) {
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(Rewrite_SU(path.string(), 1, 4));
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(read_file(path), original);
  }
}

}  // namespace
}  // namespace kv16
