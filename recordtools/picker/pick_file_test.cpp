#include "recordtools/picker/pick_file.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>

#include "shared/test_support.h"

namespace picker {
namespace {

using korvane::test_support::crlf_lines;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

TEST(PickFile, TwentyFourTracesThreePicked) {
  std::array<float, kPickSlots> picks{};
  picks[0] = 12.5f;
  picks[4] = 37.4f;
  picks[23] = 40.0f;
  const std::string text = pick_file_text(picks, 24, 0.0f);
  const auto lines = crlf_lines(text);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "0.0"), 21);
  EXPECT_EQ(lines[0], "12.5");
  EXPECT_EQ(lines[4], "37.4");
  EXPECT_EQ(lines[23], "40.0");
  EXPECT_TRUE(text.ends_with("40.0\r\n"));
}

TEST(PickFile, LinesAreThePickLessDelayInOneDecimal) {
  struct Row {
    const char* name;
    float pick;
    float delay;
    const char* line;
  };
  const Row rows[] = {
      {.name = "no pick, no delay", .pick = 0.0f, .delay = 0.0f, .line = "0.0"},
      {.name = "one decimal", .pick = 37.4f, .delay = 0.0f, .line = "37.4"},
      {.name = "rounded", .pick = 12.34f, .delay = 0.0f, .line = "12.3"},
      {.name = "negative after delay", .pick = 0.0f, .delay = 0.5f, .line = "-0.5"},
      {.name = "delay subtracted", .pick = 20.0f, .delay = 2.5f, .line = "17.5"},
      {.name = "below one", .pick = 0.25f, .delay = 0.0f, .line = "0.3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::array<float, 1> picks{row.pick};
    EXPECT_EQ(pick_file_text(picks, 1, row.delay), std::string(row.line) + "\r\n");
  }
}

TEST(PickFile, RoundTripAddsTheDelayBackWhateverTheLocale) {
  TempFolder dir;
  // A locale with a decimal comma, when the machine has one.
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  std::array<float, kPickSlots> picks{};
  picks[0] = 37.4f;
  picks[1] = 12.34f;
  ASSERT_TRUE(write_pick_file(dir / "SHOT01.fbp", picks, 3, 0.5f));
  EXPECT_EQ(read_file(dir / "SHOT01.fbp"), "36.9\r\n11.8\r\n-0.5\r\n");
  std::array<float, kPickSlots> back{};
  back[5] = 99.0f;
  ASSERT_TRUE(read_pick_file(dir / "SHOT01.fbp", 3, 0.5f, back));
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_FLOAT_EQ(back[0], 37.4f);
  EXPECT_FLOAT_EQ(back[1], 12.3f);
  EXPECT_FLOAT_EQ(back[2], 0.0f);
  EXPECT_FLOAT_EQ(back[5], 99.0f) << "traces above N are not touched";
}

TEST(PickFile, ReadingStopsAtALineThatIsNoNumberAndKeepsThePicksBefore) {
  std::array<float, 4> picks{};
  auto read = read_pick_text("1.5\nabc\n3.0\n", 3, 0.0f, picks);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().detail, "line 2");
  EXPECT_FLOAT_EQ(picks[0], 1.5f);
  EXPECT_FLOAT_EQ(picks[2], 0.0f);
}

TEST(PickFile, AShortFileLeavesTheLastTracesWithoutPick) {
  std::array<float, 4> picks{9, 9, 9, 9};
  ASSERT_TRUE(read_pick_text("1.5\r\n2.5\r\n", 4, 0.0f, picks));
  EXPECT_FLOAT_EQ(picks[1], 2.5f);
  EXPECT_FLOAT_EQ(picks[2], 0.0f);
  EXPECT_FLOAT_EQ(picks[3], 0.0f);
}

TEST(PickFile, MissingFileIsAnErrorAndNameFollowsTheFilm) {
  TempFolder dir;
  std::array<float, 2> picks{4, 5};
  EXPECT_FALSE(read_pick_file(dir / "none.fbp", 2, 0, picks));
  EXPECT_FLOAT_EQ(picks[0], 4);
  EXPECT_EQ(pick_file_path("/d/SHOT01.DAT"), std::filesystem::path("/d/SHOT01.fbp"));
}

}  // namespace
}  // namespace picker

namespace picker {
namespace {

TEST(PickFile, AFolderOfThatNameIsAnErrorNeverAnException) {
  korvane::test_support::TempFolder dir;
  std::filesystem::create_directory(dir / "SHOT01.fbp");
  std::array<float, 2> picks{4, 5};
  korvane::Status read = korvane::fail(korvane::ErrorCode::kInvalidArgument);
  EXPECT_NO_THROW(read = read_pick_file(dir / "SHOT01.fbp", 2, 0, picks));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().code, korvane::ErrorCode::kOpenFailed);
  EXPECT_FLOAT_EQ(picks[0], 4);
}

}  // namespace
}  // namespace picker
