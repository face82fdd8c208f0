#include "kv16/traveltime/pick_edit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kv16/traveltime/test_lines.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

// 2 shots at 0 and 20 m, receivers 5 m apart from 0; receiver 5 at 20 m has
// 35 ms for shot 2.
ProjectModel line_20() {
  ProjectModel model = test_lines::make_line(6, 5, {0, 25});
  model.Picks(1, 5) = 30.0f;
  model.Picks(2, 5) = 35.0f;
  model.Picks(2, 2) = 12.0f;
  return model;
}

// An SU file of `traces` traces of `ns` samples, ns set in every header.
std::string su_bytes(int traces, int ns) {
  const std::size_t trace_bytes = 240 + 4 * static_cast<std::size_t>(ns);
  std::string bytes(trace_bytes * static_cast<std::size_t>(traces), '\0');
  for (int k = 0; k < traces; ++k) {
    const std::size_t at = trace_bytes * static_cast<std::size_t>(k);
    bytes[at + 114] = static_cast<char>(ns & 0xFF);
    bytes[at + 115] = static_cast<char>(ns >> 8);
    bytes[at + 116] = static_cast<char>(0xE8);  // dt 1000 us
    bytes[at + 117] = static_cast<char>(0x03);
    bytes[at + 222] = 77;  // an old pick of 7.7 ms
  }
  return bytes;
}

TEST(PickEdit, SelectsTheLastPickWithinThreeUnitsAndThreeMilliseconds) {
  const ProjectModel model = line_20();
  struct Case {
    double distance, time;
    std::optional<PickRef> pick;
  };
  const std::vector<Case> cases = {
      {21.5, 36, PickRef{2, 5}},   {23, 36, std::nullopt},  // 3 m away: strict
      {20, 32, PickRef{1, 5}},                              // 35 is exactly 3 ms away, 30 only 2
      {17.5, 33.5, PickRef{2, 5}},                          // shots 1 and 2 both near: the higher
      {5, 12, PickRef{2, 2}},      {10, 1, PickRef{2, 3}},  // no pick is a pick at 0: the last such
      {50, 30, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Select_Pick(model, c.distance, c.time), c.pick) << c.distance << " " << c.time;
  }
}

TEST(PickEdit, PlansTheCellTheWordAndTheTrace) {
  ProjectModel model = test_lines::make_line(24, 5, {0, 50, 115});
  struct Case {
    PickRef pick;
    double time;
    std::string cell;
    int16_t fbp;
    int64_t trace;
  };
  const std::vector<Case> cases = {
      {{3, 7}, 40.123, "40.12", 401, 55},
      {{1, 1}, 0, "00.00", 0, 1},
      {{2, 24}, 120, "120.00", 1200, 48},
      {{1, 2}, 5.555, "05.55", 56, 2},
  };
  for (const Case& c : cases) {
    const korvane::Result<PickEdit> edit = Plan_Pick_Edit(model, c.pick, c.time, 24);
    ASSERT_TRUE(edit) << c.time;
    EXPECT_EQ(edit->cell, c.cell);
    EXPECT_EQ(edit->fbp, c.fbp) << c.cell;
    EXPECT_EQ(edit->trace, c.trace);
    EXPECT_EQ(edit->time_ms, static_cast<float>(c.time));
  }
  // Refused: outside the project, another channel count, beyond the word.
  EXPECT_EQ(Plan_Pick_Edit(model, {4, 1}, 10, 24).error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(Plan_Pick_Edit(model, {1, 25}, 10, 24).error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(Plan_Pick_Edit(model, {0, 3}, 10, 24).error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(Plan_Pick_Edit(model, {1, 3}, 10, 12).error().code, korvane::ErrorCode::kBadFormat);
  EXPECT_EQ(Plan_Pick_Edit(model, {1, 3}, 4000, 24).error().code, korvane::ErrorCode::kOutOfRange);
}

TEST(PickEdit, WritesTheWordOfThePicksTraceThenThePick) {
  korvane::test_support::TempFolder folder;
  ProjectModel model = line_20();
  model.SU_File = (folder / "LINE.su").string();
  korvane::test_support::write_file(model.SU_File, su_bytes(12, 10));

  const korvane::Result<PickEdit> edit = Plan_Pick_Edit(model, {2, 5}, 40.123, 6);
  ASSERT_TRUE(edit);
  EXPECT_EQ(Apply_Pick_Edit(model, *edit).value_or(PickWordWrite::kNoRecord),
            PickWordWrite::kWritten);
  EXPECT_EQ(model.Picks(2, 5), 40.123f);
  const korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(model.SU_File, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(file);
  for (int64_t k = 1; k <= 12; ++k) {
    EXPECT_EQ(file->read_word(k, korvane::kWordFbp).value_or(-1), k == 11 ? 401 : 77) << k;
  }
}

TEST(PickEdit, ARecordThatCannotHoldTheWordLeavesItToTheProject) {
  korvane::test_support::TempFolder folder;
  const std::string short_record = su_bytes(10, 10);
  struct Case {
    const char* name;
    std::string file;  // the record's bytes; empty: no file
    PickWordWrite outcome;
  };
  const Case cases[] = {
      {"no file", {}, PickWordWrite::kNoRecord},
      {"ten traces for trace 11", short_record, PickWordWrite::kShortRecord},
      {"the trace cut inside", short_record + std::string(100, '\0'), PickWordWrite::kShortRecord},
      {"shorter than a header", std::string(100, '\0'), PickWordWrite::kShortRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectModel model = line_20();
    model.SU_File = (folder / "LINE.su").string();
    std::filesystem::remove(model.SU_File);
    if (!c.file.empty()) korvane::test_support::write_file(model.SU_File, c.file);
    const korvane::Result<PickEdit> edit = Plan_Pick_Edit(model, {2, 5}, 40.123, 6);
    ASSERT_TRUE(edit);
    const korvane::Result<PickWordWrite> outcome = Apply_Pick_Edit(model, *edit);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_EQ(model.Picks(2, 5), 40.123f);
    // Neither made nor lengthened.
    EXPECT_EQ(std::filesystem::exists(model.SU_File), !c.file.empty());
    if (!c.file.empty()) {
      EXPECT_EQ(korvane::test_support::read_file(model.SU_File), c.file);
    }
  }

  // A file that is there but cannot be opened for writing changes nothing.
  if (::geteuid() != 0) {
    ProjectModel model = line_20();
    model.SU_File = (folder / "LINE.su").string();
    korvane::test_support::write_file(model.SU_File, su_bytes(12, 10));
    std::filesystem::permissions(model.SU_File, std::filesystem::perms::owner_read);
    const korvane::Result<PickEdit> edit = Plan_Pick_Edit(model, {2, 5}, 40.123, 6);
    ASSERT_TRUE(edit);
    EXPECT_FALSE(Apply_Pick_Edit(model, *edit));
    EXPECT_EQ(model.Picks(2, 5), 35.0f);
    std::filesystem::permissions(model.SU_File, std::filesystem::perms::owner_all);
  }
}

}  // namespace
}  // namespace kv16
