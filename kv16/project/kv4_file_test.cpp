#include "kv16/project/kv4_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::test_support::read_file;
using korvane::test_support::write_file;

// Items placed in print zones: item k starts at column 1 + 14 k.
std::string zones(std::initializer_list<std::string> items) {
  std::string line;
  for (const std::string& item : items) {
    if (!line.empty()) line.append(14 - line.size() % 14, ' ');
    line += item;
  }
  return line + "\r\n";
}

std::string repeat(const std::string& line, int times) {
  std::string out;
  for (int n = 0; n < times; ++n) out += line;
  return out;
}

// An older file of 2 shots and 3 receivers, its items spread over the lines
// in no particular way (the reader goes item by item).
std::string old_file_text() {
  return std::string(" 2             115           3 \r\n") +
         // 2: picks in hundredths.
         " 1230  1505  0 \r\n 990  69  2000 \r\n" +
         // 3: receiver rows 1 to 12 in tenths, one long line: row 7
         // elevations, row 10 distances 0, 12.5 and 25.
         repeat(" 0  0  0 ", 6) + " 1005  1010 -25 " + repeat(" 0  0  0 ", 2) + " 0  125  250 " +
         repeat(" 0  0  0 ", 2) + "\r\n" +
         // 4: elevation, position, depth of each shot in tenths.
         " 1005 -25  0 \r\n 1010,1150,15\r\n" +
         // 5: velocity pairs, 5 a shot.
         " 400  450 \r\n 1800  1750 \r\n" + repeat(" 0  0 \r\n", 8) +
         // 6: five values a shot and refractor.
         " 122  124  300  310  250 \r\n" + repeat(" 0  0  0  0  0 \r\n", 7) +
         // 7: the record.
         "/data/site.v2/LINE1.SU\r\n" +
         // 8: nine labels, grid rows 1 to 9.
         zones({" 1 ", " 2 ", " 3 ", "Row one"}) + zones({" 12.5 ", " 40 ", " 0 ", "Borehole 1"}) +
         repeat(zones({" 0 ", " 0 ", " 0 "}), 6) + zones({" 100 ", " 38.5 ", "-2 ", "End"}) +
         // 9: total time.
         " 88.5 \r\n";
}

std::string expected_kv5_text() {
  return std::string(" 2 ") + std::string(11, ' ') + " 115 " + std::string(9, ' ') + " 3 \r\n" +
         " 1230  1505  0 \r\n 990  69  2000 \r\n" + repeat(" 0  0  0 \r\n", 6) +
         " 10050  10100 -250 \r\n" + repeat(" 0  0  0 \r\n", 2) + " 0  1250  2500 \r\n" +
         repeat(" 0  0  0 \r\n", 2) + " 10050 -250  0 \r\n 10100  11500  150 \r\n" +
         " 400  450 \r\n 1800  1750 \r\n" + repeat(" 0  0 \r\n", 8) +
         " 122  124  300  310  250 \r\n" + repeat(" 0  0  0  0  0 \r\n", 7) +
         "/data/site.v2/LINE1.SU\r\n" + zones({" 12.5 ", " 40 ", " 0 ", "Borehole 1"}) +
         repeat(zones({" 0 ", " 0 ", " 0 ", ""}), 6) + zones({" 100 ", " 38.5 ", "-2 ", "End"}) +
         " 89.5 \r\n 0 \r\n";
}

class Kv4FileTest : public testing::Test {
 protected:
  korvane::test_support::TempFolder temp_{"kv16-kv4"};
  const fs::path folder_ = temp_.path();
};

TEST_F(Kv4FileTest, OldFileBecomesTheCurrentLayout) {
  Kv4ConversionReport report;
  korvane::Result<std::string> converted = convert_kv4_text(old_file_text(), &report);
  ASSERT_TRUE(converted.has_value()) << converted.error().detail;
  EXPECT_EQ(*converted, expected_kv5_text());
  EXPECT_TRUE(report.complete);

  // The current reader takes the values back in their units.
  ProjectModel model;
  ASSERT_TRUE(read_project_text(*converted, model).has_value());
  EXPECT_EQ(model.Nb_Shots, 2);
  EXPECT_EQ(model.Nb_Geophones, 3);
  EXPECT_EQ(model.Line_Length, 115.0);
  EXPECT_EQ(model.Receiver_Table(receiver_row::kDistance, 2), 12.5f);
  EXPECT_EQ(model.Receiver_Table(receiver_row::kElevation, 3), -2.5f);
  EXPECT_EQ(model.Shot_Position[1], -2.5);
  EXPECT_EQ(model.Shot_Depth[2], 1.5);
  EXPECT_EQ(model.Velocity_B(1, 2), 1750);
  EXPECT_EQ(model.Intercept_B(1, 1), 12.4);
  EXPECT_EQ(model.Shot_Thickness(1, 1), 2.5);
  EXPECT_EQ(model.SU_File, "/data/site.v2/LINE1.SU");
  EXPECT_EQ(model.Remarks[0].cells[3], "Borehole 1");
  EXPECT_EQ(model.Remarks[7].cells[3], "End");
  EXPECT_EQ(model.Total_Time, 88.5);
  EXPECT_EQ(model.End_Shot_1, 0.0);
  // Writing the model read back gives the converted file again.
  EXPECT_EQ(project_file_text(model), *converted);
}

TEST_F(Kv4FileTest, ConversionLeavesTheOpenProjectUntouched) {
  ProjectModel& open = project_model();
  open.Project_File = "/work/open/Line9.KV5";
  open.SU_File = "/work/open/Line9.su";
  open.Nb_Shots = 1;
  open.Nb_Geophones = 2;
  Size_Project_Arrays(open);
  open.Picks(1, 2) = 33.5f;
  open.Total_Time = 12;
  const ProjectModel before = open;

  const fs::path old_path = folder_ / "line1.kv4";
  const fs::path new_path = fs::path(kv4_proposed_name(old_path.string()));
  write_file(old_path, old_file_text());
  korvane::Result<Kv4ConversionReport> done = Convert_Kv4_File(old_path, new_path);
  ASSERT_TRUE(done.has_value()) << done.error().detail;
  EXPECT_TRUE(done->complete);
  EXPECT_EQ(read_file(new_path), expected_kv5_text());
  EXPECT_EQ(read_file(old_path), old_file_text());
  EXPECT_EQ(project_model(), before);
  project_model() = ProjectModel{};
}

TEST_F(Kv4FileTest, RefusedConversionsLeaveEveryFileAsItWas) {
  const fs::path old_path = folder_ / "line1.kv4";
  const fs::path new_path = folder_ / "line1.kv5";
  write_file(old_path, old_file_text());
  write_file(new_path, "previous project");
  fs::create_directories(folder_ / "sub");
  const std::string same_through_folder = (folder_ / "sub" / ".." / "line1.kv4").string();

  struct Row {
    const char* name;
    std::string old_text = {};  // empty: the old file as made above
    fs::path old_file;
    fs::path new_file;
    ErrorCode code;
  };
  const std::string text = old_file_text();
  const Row rows[] = {
      {.name = "same path",
       .old_text = {},
       .old_file = old_path,
       .new_file = old_path,
       .code = ErrorCode::kInvalidArgument},
      {.name = "same file through another path",
       .old_text = {},
       .old_file = old_path,
       .new_file = same_through_folder,
       .code = ErrorCode::kInvalidArgument},
      {.name = "missing old file",
       .old_text = {},
       .old_file = folder_ / "none.kv4",
       .new_file = new_path,
       .code = ErrorCode::kNotFound},
      {.name = "the pattern of a cancelled dialog",
       .old_text = {},
       .old_file = folder_ / "*.kv4",
       .new_file = new_path,
       .code = ErrorCode::kNotFound},
      {.name = "ends inside the picks",
       .old_text = text.substr(0, 50),
       .old_file = old_path,
       .new_file = new_path,
       .code = ErrorCode::kTruncated},
      {.name = "ends before the record",
       .old_text = text.substr(0, text.find("/data")),
       .old_file = old_path,
       .new_file = new_path,
       .code = ErrorCode::kTruncated},
      {.name = "negative receiver count",
       .old_text = " 2  115 -3 \r\n" + text.substr(text.find("\r\n") + 2),
       .old_file = old_path,
       .new_file = new_path,
       .code = ErrorCode::kBadFormat},
      {.name = "shot count beyond 16 bits",
       .old_text = " 40000  115  3 \r\n",
       .old_file = old_path,
       .new_file = new_path,
       .code = ErrorCode::kBadFormat},
      {.name = "velocity beyond 16 bits",
       .old_text = std::string(text).replace(text.find(" 1800 "), 6, " 40000 "),
       .old_file = old_path,
       .new_file = new_path,
       .code = ErrorCode::kBadFormat},
      {.name = "distance x 10 beyond 32 bits",
       .old_text = std::string(text).replace(text.find(" 125 "), 5, " 300000000 "),
       .old_file = old_path,
       .new_file = new_path,
       .code = ErrorCode::kOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_file(old_path, row.old_text.empty() ? text : row.old_text);
    korvane::Result<Kv4ConversionReport> done = Convert_Kv4_File(row.old_file, row.new_file);
    ASSERT_FALSE(done.has_value());
    EXPECT_EQ(done.error().code, row.code) << done.error().detail;
    EXPECT_EQ(read_file(old_path), row.old_text.empty() ? text : row.old_text);
    EXPECT_EQ(read_file(new_path), "previous project");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST_F(Kv4FileTest, OldFileEndingInItsLabelsIsConvertedWithEmptyLabels) {
  std::string text = old_file_text();
  text = text.substr(0, text.find("Borehole 1"));  // ends before the second label's text
  Kv4ConversionReport report;
  korvane::Result<std::string> converted = convert_kv4_text(text, &report);
  ASSERT_TRUE(converted.has_value()) << converted.error().detail;
  EXPECT_FALSE(report.complete);
  const std::string expected = expected_kv5_text();
  const std::string records = "/data/site.v2/LINE1.SU\r\n";
  const std::size_t tail = expected.find(records) + records.size();
  EXPECT_EQ(converted->substr(0, tail), expected.substr(0, tail));
  // The second label keeps the numbers it has; the rest are empty and the
  // total time is 0.
  EXPECT_EQ(converted->substr(tail), zones({" 12.5 ", " 40 ", " 0 ", ""}) +
                                         repeat(zones({" 0 ", " 0 ", " 0 ", ""}), 7) +
                                         " 1 \r\n 0 \r\n");
}

TEST_F(Kv4FileTest, RecordPathWithACommaIsWrittenQuoted) {
  std::string text = old_file_text();
  text.replace(text.find("/data/site.v2/LINE1.SU"), 22, "\"/data/a,b/LINE1.SU\"");
  korvane::Result<std::string> converted = convert_kv4_text(text);
  ASSERT_TRUE(converted.has_value()) << converted.error().detail;
  EXPECT_NE(converted->find("\r\n\"/data/a,b/LINE1.SU\"\r\n"), std::string::npos);
  ProjectModel model;
  ASSERT_TRUE(read_project_text(*converted, model).has_value());
  EXPECT_EQ(model.SU_File, "/data/a,b/LINE1.SU");
  EXPECT_EQ(model.Remarks[0].cells[3], "Borehole 1");
}

TEST(Kv4ProposedName, LastCharacterBecomesFive) {
  EXPECT_EQ(kv4_proposed_name("C:\\old\\line1.kv4"), "C:\\old\\line1.kv5");
  EXPECT_EQ(kv4_proposed_name("/data/site.v2/LINE.KV4"), "/data/site.v2/LINE.KV5");
  EXPECT_EQ(kv4_proposed_name(""), "");
}

}  // namespace
}  // namespace kv16
