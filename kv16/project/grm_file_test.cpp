#include "kv16/project/grm_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kv16/project/project_file_items.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::crlf_lines;
using korvane::test_support::read_file;
using korvane::test_support::write_file;

ProjectModel grm_model(int16_t receivers) {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = receivers;
  Size_Project_Arrays(model);
  model.Total_Time = 88.5;
  model.GRM_XY = 2;
  for (int r = 1; r <= kGrmRows; ++r) {
    for (int j = 1; j <= receivers; ++j) {
      // Every fifth cell left without a value.
      if ((r + j) % 5 != 0) model.GRM_Table(r, j) = r * 100 + j + 0.25;
    }
  }
  return model;
}

class GrmFileTest : public testing::Test {
 protected:
  korvane::test_support::TempFolder temp_{"kv16-grm"};
  const fs::path folder_ = temp_.path();
};

TEST(GrmFileName, ReplacesOnlyTheExtensionOfTheProjectFile) {
  const struct {
    const char* name;
    const char* project;
    const char* grm;
  } rows[] = {
      {.name = "dot in a folder",
       .project = "/data/site.v2/Line1.KV5",
       .grm = "/data/site.v2/Line1.grm"},
      {.name = "lower-case extension", .project = "/d/line1.kv5", .grm = "/d/line1.grm"},
      {.name = "dots in the name", .project = "/d/line.1.KV5", .grm = "/d/line.1.grm"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GRM_File_Name(row.project), fs::path(row.grm));
  }
}

TEST(GrmFileText, HoldsSixteenLinesWithEveryReceiverOnEachRow) {
  const std::string text = grm_file_text(grm_model(24));
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  const auto lines = crlf_lines(text);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], " 88.5 " + std::string(8, ' ') + " 2 ");
  for (int line = 2; line <= 10; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(count_number_items(lines[static_cast<std::size_t>(line - 1)]), 24u);
  }
  EXPECT_EQ(lines[1].substr(0, 24), " 101.25  102.25  103.25 ");
  EXPECT_EQ(lines[1].substr(24, 11), " 0  105.25 ") << "a cell without a value is written as 0";
  EXPECT_EQ(lines[10], "1 ligne = TotalTime");
  EXPECT_EQ(lines[11], "2 ligne = Time ay ");
  EXPECT_EQ(lines[15], "6 ligne = Velocity ");
}

TEST(GrmFileText, TotalTimeWithoutValueKeepsTheXyDistanceInItsPlace) {
  ProjectModel model = grm_model(3);
  model.Total_Time.reset();
  EXPECT_EQ(crlf_lines(grm_file_text(model))[0], " 0 " + std::string(11, ' ') + " 2 ");
}

TEST_F(GrmFileTest, RoundTripsTheTableAndLeavesRowsZeroAndTenAlone) {
  const ProjectModel written = grm_model(24);
  const fs::path path = folder_ / "LINE1.grm";
  ASSERT_TRUE(Write_GRM_File(written, path));

  ProjectModel read = grm_model(24);
  Size_Project_Arrays(read);
  read.Total_Time = 1.0;
  read.GRM_Table(0, 3) = -7.0;
  read.GRM_Table(grm_row::kBedrockElevation, 3) = 99.0;
  auto outcome = Read_GRM_File(read, path);
  ASSERT_TRUE(outcome) << outcome.error().detail;
  EXPECT_EQ(*outcome, GrmReadOutcome::kRead);
  EXPECT_EQ(read.Total_Time, 88.5);
  EXPECT_EQ(read.GRM_XY, 2);
  for (int r = 1; r <= grm_row::kLastSaved; ++r) {
    for (int j = 1; j <= 24; ++j) {
      EXPECT_EQ(value_of(read.GRM_Table(r, j)), value_of(written.GRM_Table(r, j))) << r << "," << j;
    }
  }
  EXPECT_EQ(read.GRM_Table(0, 3), -7.0);
  EXPECT_EQ(read.GRM_Table(grm_row::kBedrockElevation, 3), 99.0);
  EXPECT_FALSE(read.GRM_Table(grm_row::kBedrockElevation, 4).has_value());
  EXPECT_EQ(grm_file_text(read), read_file(path)) << "a second save writes the same bytes";
}

TEST_F(GrmFileTest, AMissingFileChangesNothing) {
  ProjectModel model = grm_model(6);
  const ProjectModel before = model;
  auto outcome = Read_GRM_File(model, folder_ / "NONE.grm");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(*outcome, GrmReadOutcome::kMissing);
  EXPECT_TRUE(model == before);
}

TEST_F(GrmFileTest, FindsAFileNamedInAnotherCase) {
  write_file(folder_ / "LINE1.GRM", grm_file_text(grm_model(3)));
  ProjectModel model = grm_model(3);
  Size_Project_Arrays(model);
  auto outcome = Read_GRM_File(model, GRM_File_Name(folder_ / "line1.KV5"));
  ASSERT_TRUE(outcome) << outcome.error().detail;
  EXPECT_EQ(*outcome, GrmReadOutcome::kRead);
  EXPECT_EQ(model.Total_Time, 88.5);
}

TEST_F(GrmFileTest, AFileWithWrongCountsIsNotLoaded) {
  const std::string good = grm_file_text(grm_model(24));
  std::vector<std::string> lines = crlf_lines(good);
  const auto join = [](const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += part + "\r\n";
    return text;
  };
  auto shorter_row = lines;
  shorter_row[4] =
      shorter_row[4].substr(0, shorter_row[4].rfind("  ") + 1);  // older writer: one cell dropped
  auto written_for_12 = lines;
  const std::vector<std::string> only_first_lines(lines.begin(), lines.begin() + 6);
  auto three_on_line_1 = lines;
  three_on_line_1[0] += " 5 ";
  auto xy_too_large = lines;
  xy_too_large[0] = " 88.5  40000 ";

  const struct {
    const char* name;
    std::string text;
    int16_t receivers;
    const char* detail;
  } rows[] = {
      {.name = "a row one number short",
       .text = join(shorter_row),
       .receivers = 24,
       .detail = "line 5 holds 23 numbers, 24 expected"},
      {.name = "written for 24, read for 12",
       .text = good,
       .receivers = 12,
       .detail = "line 2 holds 24 numbers, 12 expected"},
      {.name = "too few lines",
       .text = join(only_first_lines),
       .receivers = 24,
       .detail = "6 lines, at least 10 expected"},
      {.name = "three numbers on line 1",
       .text = join(three_on_line_1),
       .receivers = 24,
       .detail = "line 1 holds 3 numbers, 2 expected"},
      {.name = "XY distance beyond 16 bits",
       .text = join(xy_too_large),
       .receivers = 24,
       .detail = "XY distance"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = folder_ / "BAD.grm";
    write_file(path, row.text);
    ProjectModel model = grm_model(row.receivers);
    const ProjectModel before = model;
    auto outcome = Read_GRM_File(model, path);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().code, korvane::ErrorCode::kBadFormat);
    EXPECT_NE(outcome.error().detail.find(row.detail), std::string::npos) << outcome.error().detail;
    EXPECT_TRUE(model == before);
  }
}

TEST_F(GrmFileTest, TakesCommasAndLfLineEnds) {
  std::string text = "10.5,3\n";
  for (int r = 1; r <= 9; ++r) text += std::to_string(r) + ",2.5\n";
  write_file(folder_ / "LF.grm", text);
  ProjectModel model = grm_model(2);
  auto outcome = Read_GRM_File(model, folder_ / "LF.grm");
  ASSERT_TRUE(outcome) << outcome.error().detail;
  EXPECT_EQ(model.Total_Time, 10.5);
  EXPECT_EQ(model.GRM_XY, 3);
  EXPECT_EQ(model.GRM_Table(9, 1), 9.0);
  EXPECT_EQ(model.GRM_Table(9, 2), 2.5);
}

TEST_F(GrmFileTest, AFailedWriteKeepsTheOldFileAndNamesTheError) {
  const fs::path folder_standing = folder_ / "LINE1.grm";
  fs::create_directory(folder_standing);
  auto status = Write_GRM_File(grm_model(3), folder_standing);
  ASSERT_FALSE(status);
  EXPECT_TRUE(fs::is_empty(folder_standing));
  // Refused as a file that cannot be opened, as "Path/File access error".
  const std::string message = grm_record_error_message(status.error());
  EXPECT_EQ(message.rfind("GRM record error... 75  ", 0), 0u) << message;

  auto cannot_create = Write_GRM_File(grm_model(3), folder_ / "none" / "LINE1.grm");
  ASSERT_FALSE(cannot_create);
  EXPECT_EQ(grm_record_error_message(cannot_create.error()).rfind("GRM record error... 75  ", 0),
            0u);
}

TEST(GrmMessages, RecordedMessageFollowsThePath) {
  EXPECT_EQ(grm_recorded_message("/d/line1.grm"), "/d/line1.grm file recorded!");
}

}  // namespace
}  // namespace kv16
