#include "kv16/project/new_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::TempFolder;

const std::filesystem::path kLine1 = std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.su";

TEST(NewProjectTest, ProjectPathReplacesOnlyTheFinalExtension) {
  const struct {
    const char* name;
    const char* su;
    const char* expected;
  } rows[] = {
      {.name = "upper-case name", .su = "/data/Line1.SU", .expected = "/data/line1.kv5"},
      {.name = "folder keeps its case",
       .su = "/Data/Survey.su/LINE1.su",
       .expected = "/Data/Survey.su/line1.kv5"},
      {.name = "only the last extension",
       .su = "/data/a.su.old.su",
       .expected = "/data/a.su.old.kv5"},
      {.name = "no extension", .su = "/data/LINE", .expected = "/data/line.kv5"},
      {.name = "another extension", .su = "/data/line.sgy", .expected = "/data/line.kv5"},
      {.name = "no folder", .su = "L.su", .expected = "l.kv5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(new_project_path(row.su), row.expected);
  }
}

TEST(NewProjectTest, RenumberingGivesRecordNumbersAndTraceNumbersFromTracf) {
  const TempFolder folder("new-project");
  const std::filesystem::path copy = folder / "LINE1.su";
  std::filesystem::copy_file(kLine1, copy);
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(copy, korvane::FileAccess::kReadWrite);
  ASSERT_TRUE(file.has_value());
  for (int64_t k = 1; k <= file->trace_count(); ++k) {
    ASSERT_TRUE(file->write_word(k, korvane::kWordEp, 0).has_value());
    ASSERT_TRUE(file->write_word(k, korvane::kWordTracl, 999).has_value());
  }
  const std::string before = korvane::test_support::read_file(copy);
  EXPECT_FALSE(renumber_records(*file, 0).has_value());
  EXPECT_EQ(korvane::test_support::read_file(copy), before);

  ASSERT_TRUE(renumber_records(*file, 24).has_value());
  for (int64_t k = 1; k <= 120; ++k) {
    SCOPED_TRACE("trace " + std::to_string(k));
    EXPECT_EQ(file->read_word(k, korvane::kWordEp).value(), (k - 1) / 24 + 1);
    EXPECT_EQ(file->read_word(k, korvane::kWordTracl).value(),
              file->read_word(k, korvane::kWordTracf).value());
  }
}

// The headers kept before a load are written back byte for byte, whatever
// words the load and the renumbering wrote; a file that holds them still is
// not written (a read-only one included), and a file that lost traces is
// restored over the traces it holds.
TEST(NewProjectTest, KeptHeadersAreWrittenBackByteForByte) {
  namespace fs = std::filesystem;
  const TempFolder folder("new-project");
  const fs::path copy = folder / "LINE1.su";
  fs::copy_file(kLine1, copy);
  // A partial trace at the end stays out of the copy and is never touched.
  korvane::test_support::write_file(copy, korvane::test_support::read_file(copy) + "tail");
  const std::string before = korvane::test_support::read_file(copy);
  auto kept = copy_su_headers(copy);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->trace_count(), 120);
  {
    auto file = korvane::SuFile::open(copy, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    for (int64_t k = 1; k <= file->trace_count(); ++k) {
      ASSERT_TRUE(file->write_word(k, korvane::kWordFldr, 1 + (k - 1) / 24).has_value());
      ASSERT_TRUE(file->write_word(k, korvane::kWordTracf, 1 + (k - 1) % 24).has_value());
    }
    ASSERT_TRUE(renumber_records(*file, 24).has_value());
  }
  ASSERT_NE(korvane::test_support::read_file(copy), before);
  ASSERT_TRUE(restore_su_headers(*kept).has_value());
  EXPECT_EQ(korvane::test_support::read_file(copy), before);

  fs::permissions(copy, fs::perms::owner_read, fs::perm_options::replace);
  EXPECT_TRUE(restore_su_headers(*kept).has_value()) << "nothing to write back";
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);

  fs::resize_file(copy, fs::file_size(copy) / 2);
  {
    auto file = korvane::SuFile::open(copy, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->write_word(3, korvane::kWordEp, 77).has_value());
  }
  ASSERT_TRUE(restore_su_headers(*kept).has_value());
  EXPECT_EQ(korvane::test_support::read_file(copy), before.substr(0, fs::file_size(copy)));

  EXPECT_FALSE(copy_su_headers(folder / "missing.su").has_value());
}

TEST(NewProjectTest, PickFillChecksTheTraceCountAndTheChannels) {
  const struct {
    const char* name;
    int shots;
    int geophones;
    PickFillCheck expected;
  } rows[] = {
      {.name = "the sample line",
       .shots = 5,
       .geophones = 24,
       .expected = {.enough_traces = true, .geophones_match_channels = true, .missing_traces = 0}},
      {.name = "as many traces, other geophone count",
       .shots = 4,
       .geophones = 30,
       .expected = {.enough_traces = true, .geophones_match_channels = false, .missing_traces = 0}},
      {.name = "one shot more than the file holds",
       .shots = 6,
       .geophones = 24,
       .expected = {.enough_traces = false,
                    .geophones_match_channels = true,
                    .missing_traces = 24}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PickFillCheck check = check_pick_fill(120, row.shots, row.geophones, 24);
    EXPECT_EQ(check.enough_traces, row.expected.enough_traces);
    EXPECT_EQ(check.geophones_match_channels, row.expected.geophones_match_channels);
    EXPECT_EQ(check.missing_traces, row.expected.missing_traces);
  }
}

TEST(NewProjectTest, ProjectIsBuiltFromTheGeometryAndTheStoredPicks) {
  const TempFolder folder("new-project");
  const std::filesystem::path copy = folder / "LINE1.su";
  std::filesystem::copy_file(kLine1, copy);
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(copy, korvane::FileAccess::kReadWrite);
  ASSERT_TRUE(file.has_value());
  ASSERT_TRUE(file->write_word(1, korvane::kWordFbp, 0).has_value());  // no pick
  ASSERT_TRUE(file->write_word(26, korvane::kWordFbp, 123).has_value());  // shot 2, geophone 2
  ASSERT_TRUE(file->write_word(120, korvane::kWordFbp, 905).has_value());

  GeometryAnswer geometry{.geophone_spacing = 5,
                          .first_geophone = 2.5,
                          .nb_geophones = 24,
                          .nb_shots = 5,
                          .shot_depth = 0,
                          .line_length = 120,
                          .shot_positions = {0, 30, 60, 90, 120},
                          .shot_elevations = {100, 100, 101, 100, 100}};
  const korvane::Result<std::vector<int16_t>> words = read_fbp_words(*file, 5 * 24);
  ASSERT_TRUE(words.has_value());
  ProjectModel model;
  ASSERT_TRUE(build_new_project(model, geometry, *words).has_value());
  EXPECT_EQ(model.Nb_Shots, 5);
  EXPECT_EQ(model.Nb_Geophones, 24);
  EXPECT_EQ(model.Line_Length, 120);
  EXPECT_FLOAT_EQ(model.Picks(2, 2), 12.3f);
  EXPECT_FLOAT_EQ(model.Picks(5, 24), 90.5f);
  EXPECT_EQ(model.Picks(1, 1), 0);
  EXPECT_EQ(model.Shot_Position[5], 120);
  EXPECT_EQ(model.Shot_Elevation[3], 101);
  EXPECT_EQ(model.Receiver_Table(receiver_row::kDistance, 24), 117.5f);

  // A geometry asking for one shot more than the file holds: its picks are none.
  geometry.nb_shots = 6;
  geometry.shot_positions.push_back(150);
  ProjectModel bigger;
  ASSERT_TRUE(build_new_project(bigger, geometry, *words).has_value());
  EXPECT_EQ(bigger.Picks(6, 24), 0);

  geometry.nb_shots = 73;
  ProjectModel refused;
  EXPECT_FALSE(build_new_project(refused, geometry, *words).has_value());
  EXPECT_EQ(refused, ProjectModel{});
}

}  // namespace
}  // namespace kv16
