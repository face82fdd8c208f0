#include "kv16/project/geometry_core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace kv16 {
namespace {

const std::filesystem::path kLine1 = std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.su";

std::vector<std::string> positions(const std::vector<ShotTableRow>& rows) {
  std::vector<std::string> out;
  for (const ShotTableRow& row : rows) out.push_back(row.position);
  return out;
}

TEST(GeometryCoreTest, HeadersOfTheSampleLine) {
  const korvane::Result<SuLineHeaders> headers = read_su_line_headers(kLine1);
  ASSERT_TRUE(headers.has_value()) << headers.error().detail;
  EXPECT_EQ(headers->ns, 1000);
  EXPECT_EQ(headers->dt_us, 250);
  EXPECT_EQ(headers->trace_count, 120);
  EXPECT_EQ(headers->nb_geophones, 24);
  EXPECT_EQ(headers->selev, 100);
  EXPECT_EQ(headers->sdepth, 0);
  EXPECT_EQ(shot_stations(*headers), 5);

  const korvane::test_support::TempFolder folder("geometry");
  const korvane::Result<SuLineHeaders> missing = read_su_line_headers(folder / "none.su");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().code, korvane::ErrorCode::kNotFound);

  // Two thirds of one trace of 1000 samples: its length rounds to one trace,
  // yet it holds none to read.
  std::string part(2800, '\0');
  part[114] = static_cast<char>(1000 & 0xFF);
  part[115] = static_cast<char>(1000 >> 8);
  korvane::test_support::write_file(folder / "part.su", part);
  const korvane::Result<SuLineHeaders> short_file = read_su_line_headers(folder / "part.su");
  ASSERT_FALSE(short_file.has_value());
  EXPECT_EQ(short_file.error().code, korvane::ErrorCode::kTruncated);
}

TEST(GeometryCoreTest, ProposedGeometryOfA120TraceLine) {
  const SuLineHeaders headers{.ns = 1000,
                              .dt_us = 250,
                              .selev = 100,
                              .sdepth = 1.5,
                              .trace_count = 120,
                              .nb_geophones = 24};
  const struct {
    const char* name;
    bool offsets;
    std::vector<std::string> expected;
  } rows[] = {
      {.name = "end shots at 0 and L",
       .offsets = false,
       .expected = {"0", "30", "60", "90", "120"}},
      {.name = "offset shots one spacing outside",
       .offsets = true,
       .expected = {"-60", "0", "60", "120", "180"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ProposedGeometry g = propose_geometry(headers, 5, {.offsets = row.offsets});
    EXPECT_EQ(g.nb_geophones, 24);
    EXPECT_EQ(g.nb_shots, 5);
    EXPECT_EQ(g.first_geophone, 2.5);
    EXPECT_EQ(g.line_length, 120);
    EXPECT_EQ(g.shot_depth, 1.5);
    EXPECT_EQ(positions(g.shots), row.expected);
    ASSERT_EQ(g.shots.size(), 5u);
    EXPECT_EQ(g.shots[0].label, "Shot  1");
    EXPECT_EQ(g.shots[4].elevation, "100");
  }
  const ProposedGeometry spread =
      propose_geometry(headers, 5, {.offsets = false, .stations = 7, .previous_spacing = 0});
  EXPECT_EQ(spread.nb_shots, 7);
  EXPECT_EQ(spread.shots[6].label, "Station  7");
  EXPECT_EQ(spread.shots[6].position, "120");
}

TEST(GeometryCoreTest, ShotSpacingWithoutADivisorIsLeftToTheCaller) {
  const struct {
    const char* name;
    int shots;
    bool offsets;
    std::optional<double> expected;
  } rows[] = {
      {.name = "three shots with offsets", .shots = 3, .offsets = true, .expected = std::nullopt},
      {.name = "one shot without", .shots = 1, .offsets = false, .expected = std::nullopt},
      {.name = "two shots without", .shots = 2, .offsets = false, .expected = 120},
      {.name = "four shots with offsets", .shots = 4, .offsets = true, .expected = 120},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(shot_spacing(5, 24, row.shots, row.offsets), row.expected);
  }
}

TEST(GeometryCoreTest, MoreThan72ShotsAreRefused) {
  GeometryAnswer answer;
  answer.nb_shots = 72;
  EXPECT_TRUE(check_geometry_answer(answer).has_value());
  answer.nb_shots = 73;
  const korvane::Status refused = check_geometry_answer(answer);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().detail, "Maximum 72 shots");
}

}  // namespace
}  // namespace kv16
