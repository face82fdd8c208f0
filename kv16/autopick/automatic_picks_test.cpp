#include "kv16/autopick/automatic_picks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv16/record/record_test_files.h"
#include "shared/su_file.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;

ProjectModel model_of(int shots, int geophones) {
  ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots);
  model.Nb_Geophones = static_cast<int16_t>(geophones);
  Size_Project_Arrays(model);
  return model;
}

TEST(BreakfindPicksTest, WordsOfEveryShotGoToTheirCellsInShotOrder) {
  ProjectModel model = model_of(2, 3);
  const std::vector<int16_t> words = {125, 0, 1002, 7, 300, 32767};
  picks_from_fbp_words(model, words);
  EXPECT_FLOAT_EQ(model.Picks(1, 1), 12.5f);
  EXPECT_FLOAT_EQ(model.Picks(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(model.Picks(1, 3), 100.2f);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 0.7f);
  EXPECT_FLOAT_EQ(model.Picks(2, 2), 30.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 3), 3276.7f);
}

TEST(BreakfindPicksTest, TracesTheFileLacksKeepTheirPicks) {
  ProjectModel model = model_of(2, 3);
  model.Picks(2, 2) = 44;
  model.Picks(2, 3) = 55;
  const std::vector<int16_t> words = {10, 20, 30, 40};
  picks_from_fbp_words(model, words);
  EXPECT_FLOAT_EQ(model.Picks(2, 1), 4.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 2), 44.0f);
  EXPECT_FLOAT_EQ(model.Picks(2, 3), 55.0f);
}

TEST(BreakfindPicksTest, LastProcessedTraceEndsTheBackwardPass) {
  struct Row {
    const char* name;
    int64_t reference, first, last, expected;
  };
  const Row rows[] = {
      {.name = "inside", .reference = 30, .first = 25, .last = 48, .expected = 25},
      {.name = "last", .reference = 48, .first = 25, .last = 48, .expected = 25},
      {.name = "first: forward only", .reference = 25, .first = 25, .last = 48, .expected = 48},
      {.name = "one trace", .reference = 7, .first = 7, .last = 7, .expected = 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(last_processed_trace(row.reference, row.first, row.last), row.expected);
  }
}

std::vector<int16_t> fbp_of(const fs::path& su) {
  std::vector<int16_t> words;
  auto file = korvane::SuFile::open(su, korvane::FileAccess::kReadOnly);
  EXPECT_TRUE(file);
  for (int64_t k = 1; file && k <= file->trace_count(); ++k)
    words.push_back(file->read_header(k)->fbp());
  return words;
}

// Two shots of three receivers; the file's words are 10 x trace.
class PickHistoryTest : public testing::Test {
 protected:
  void SetUp() override {
    model_ = model_of(2, 3);
    for (int s = 1; s <= 2; ++s) {
      for (int g = 1; g <= 3; ++g) model_.Picks(s, g) = static_cast<float>(s * 10 + g);
    }
    record_test::write_su(su_, {.traces = 6, .ns = 4, .dt_us = 250, .fbp = [](int k) {
                                  return static_cast<int16_t>(10 * k);
                                }});
  }
  // The words a pass on shot 2 wrote, and its Picks.
  void pass_on_shot_two(std::vector<int16_t> after) {
    auto file = korvane::SuFile::open(su_, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(file->write_word(4 + k, korvane::kWordFbp, after[k]));
    picks_from_fbp_words(model_, 4, after);
  }

  korvane::test_support::TempFolder folder_;
  fs::path su_ = folder_ / "line.su";
  ProjectModel model_;
  PickHistory history_;
};

TEST_F(PickHistoryTest, UndoPutsBackTheWordsAndPicksOfEachPassNewestFirst) {
  const std::vector<int16_t> hand = {40, 50, 60};
  history_.keep(su_, 4, hand, std::vector<int16_t>{1, 2, 3}, model_);
  pass_on_shot_two({1, 2, 3});
  history_.keep(su_, 4, std::vector<int16_t>{1, 2, 3}, std::vector<int16_t>{7, 8, 9}, model_);
  pass_on_shot_two({7, 8, 9});
  ASSERT_EQ(history_.size(), 2u);

  ASSERT_TRUE(history_.undo_last(su_, model_));
  EXPECT_EQ(fbp_of(su_), (std::vector<int16_t>{10, 20, 30, 1, 2, 3}));
  EXPECT_FLOAT_EQ(model_.Picks(2, 1), 0.1f);
  ASSERT_TRUE(history_.undo_last(su_, model_));
  EXPECT_EQ(fbp_of(su_), (std::vector<int16_t>{10, 20, 30, 40, 50, 60}));
  // Picks come back as they were, not as the words say (21 ms, not 4 ms).
  EXPECT_FLOAT_EQ(model_.Picks(2, 1), 21.0f);
  EXPECT_FLOAT_EQ(model_.Picks(2, 3), 23.0f);
  EXPECT_FLOAT_EQ(model_.Picks(1, 1), 11.0f);
  EXPECT_TRUE(history_.empty());
  EXPECT_EQ(history_.undo_last(su_, model_).error().code, korvane::ErrorCode::kNotFound);
}

TEST_F(PickHistoryTest, NothingIsKeptForAPassThatChangedNoWordAndTheOldestGoesFirst) {
  const std::vector<int16_t> same = {40, 50, 60};
  history_.keep(su_, 4, same, same, model_);
  EXPECT_TRUE(history_.empty());
  for (std::size_t k = 0; k < PickHistory::kMaxKept + 5; ++k) {
    history_.keep(su_, 4, same, std::vector<int16_t>{1, 2, 3}, model_);
  }
  EXPECT_EQ(history_.size(), PickHistory::kMaxKept);
}

TEST_F(PickHistoryTest, PicksOfAnotherFileAreDroppedAndAShorterFileKeepsTheEntry) {
  history_.keep(folder_ / "other.su", 1, std::vector<int16_t>{5}, std::vector<int16_t>{6}, model_);
  EXPECT_EQ(history_.undo_last(su_, model_).error().code, korvane::ErrorCode::kNotFound);
  EXPECT_TRUE(history_.empty());

  const std::string before = korvane::test_support::read_file(su_);
  history_.keep(su_, 6, std::vector<int16_t>{1, 2}, std::vector<int16_t>{3, 4}, model_);
  EXPECT_EQ(history_.undo_last(su_, model_).error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(korvane::test_support::read_file(su_), before);
  EXPECT_EQ(history_.size(), 1u);
}

}  // namespace
}  // namespace kv16
