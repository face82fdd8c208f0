// The automatic-picking window over the main window on the sample line (five
// records of 24 traces): a pass refreshes the picks of the record on screen
// only, whichever record it is, and its passes and resets can be undone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include <string>
#include <vector>

#include "kv16/autopick/automatic_picking_window.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;

constexpr int kShots = 5;
constexpr int kGeophones = 24;
// A word no pass gives (432.1 ms, past the record's 250 ms).
constexpr int16_t kMarker = 4321;

class BreakfindFrameTest : public shell_testing::SampleLineInFrame {
 protected:
  fs::path su() const { return folder_.path() / "LINE1.su"; }

  std::vector<int16_t> words(int first, int last) {
    std::vector<int16_t> found;
    auto file = korvane::SuFile::open(su(), korvane::FileAccess::kReadOnly);
    EXPECT_TRUE(file);
    for (int trace = first; file && trace <= last; ++trace) {
      auto header = file->read_header(trace);
      found.push_back(header ? header->fbp() : int16_t{-1});
    }
    return found;
  }
  void set_words(int first, int last, int16_t word) {
    auto file = korvane::SuFile::open(su(), korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file);
    for (int trace = first; trace <= last; ++trace) {
      ASSERT_TRUE(file->write_word(trace, korvane::kWordFbp, word));
    }
  }
  std::vector<float> picks() {
    std::vector<float> all;
    for (int s = 1; s <= kShots; ++s) {
      for (int g = 1; g <= kGeophones; ++g) all.push_back(project_model().Picks(s, g));
    }
    return all;
  }
  std::vector<QString> cells() {
    std::vector<QString> all;
    QTableWidget& grid = *window_.pick_grid_page().grid();
    for (int s = 1; s <= kShots; ++s) {
      for (int g = 1; g <= kGeophones; ++g) all.push_back(korvane::grid_text(grid, g, s));
    }
    return all;
  }

  // Shows record `record` on the "Field Record" tab with the window open and
  // the reference press on the record's first trace, early in the trace.
  void open_on_record(int record) {
    window_.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    window_.findChild<QScrollBar*>("HScroll2")->setValue(record);
    QApplication::processEvents();
    ASSERT_EQ(window_.record_page().first_trace(), (record - 1) * kGeophones + 1);
    window_.findChild<QPushButton*>("Command5")->click();
    const int first = (record - 1) * kGeophones + 1;
    window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, 2000.0 * first + 1000,
                                          20);
  }
  Breakfind& breakfind() { return *window_.breakfind_window(); }
  template <typename T>
  T* in_breakfind(const char* name) {
    T* found = breakfind().findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

class EveryRecord : public BreakfindFrameTest, public testing::WithParamInterface<int> {};

// The pass reads and refreshes the record's 24 traces: the other shots keep
// their picks in Picks and in the grid, whatever their fbp words hold, and
// the last record is refreshed like the others.
TEST_P(EveryRecord, PassRefreshesThePicksOfTheRecordOnScreenOnly) {
  const int record = GetParam();
  const int first = (record - 1) * kGeophones + 1;
  const int last = record * kGeophones;
  if (first > 1) set_words(1, first - 1, kMarker);
  if (last < kShots * kGeophones) set_words(last + 1, kShots * kGeophones, kMarker);
  set_words(first, last, 0);
  const std::vector<float> before = picks();
  const std::vector<QString> cells_before = cells();
  ScriptedDialogs dialogs;  // no box is expected
  open_on_record(record);
  in_breakfind<QScrollBar>("HScroll4")->setValue(20);
  EXPECT_TRUE(dialogs.shown().empty());

  const std::vector<int16_t> record_words = words(first, last);
  const std::vector<float> after = picks();
  const std::vector<QString> cells_after = cells();
  for (int s = 1; s <= kShots; ++s) {
    for (int g = 1; g <= kGeophones; ++g) {
      SCOPED_TRACE("shot " + std::to_string(s) + ", receiver " + std::to_string(g));
      const auto i = static_cast<std::size_t>((s - 1) * kGeophones + g - 1);
      if (s == record) {
        EXPECT_FLOAT_EQ(after[i], static_cast<float>(record_words[g - 1] / 10.0));
      } else {
        EXPECT_EQ(after[i], before[i]);
        EXPECT_EQ(cells_after[i], cells_before[i]);
      }
    }
  }
  EXPECT_NE(record_words, std::vector<int16_t>(kGeophones, 0)) << "the pass picked nothing";
  breakfind().Form_Unload();
}

INSTANTIATE_TEST_SUITE_P(SampleLine, EveryRecord, testing::Range(1, kShots + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Record" + std::to_string(info.param);
                         });

// What replaced the record's hand picks before the undo.
struct Replacement {
  const char* name;
  std::vector<int> amplitudes;  // scroll-bar positions, one pass each
  bool reset;                   // then "Reset FBP", answered Yes
};

void PrintTo(const Replacement& row, std::ostream* out) {
  *out << row.name;
}

class UndoTest : public BreakfindFrameTest, public testing::WithParamInterface<Replacement> {};

// A click on the scroll bar re-picks the record at once (in the noise at a
// minimum amplitude of 0.001); "Undo last pass", once for each pass and
// reset, puts the hand picks back in the SU file, in Picks and in the grid.
TEST_P(UndoTest, UndoPutsTheHandPicksBack) {
  const Replacement& row = GetParam();
  constexpr int kRecord = 2;
  const int first = (kRecord - 1) * kGeophones + 1;
  const int last = kRecord * kGeophones;
  const std::vector<int16_t> hand_words = words(first, last);
  const std::vector<float> hand_picks = picks();
  const std::vector<QString> hand_cells = cells();
  open_on_record(kRecord);
  auto* undo = in_breakfind<QPushButton>("Command4");
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->text(), "Undo last pass");
  EXPECT_FALSE(undo->isEnabled());
  for (int amplitude : row.amplitudes) in_breakfind<QScrollBar>("HScroll4")->setValue(amplitude);
  if (row.reset) {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Erase FBP values of  ", Answer::kYes, Match::kContains);
    in_breakfind<QPushButton>("Command2")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  ASSERT_NE(words(first, last), hand_words) << "nothing was replaced";
  const std::size_t replacements = row.amplitudes.size() + (row.reset ? 1 : 0);
  for (std::size_t k = 0; k < replacements; ++k) {
    SCOPED_TRACE("undo " + std::to_string(k + 1));
    ASSERT_TRUE(undo->isEnabled());
    undo->click();
  }
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(words(first, last), hand_words);
  EXPECT_EQ(picks(), hand_picks);
  EXPECT_EQ(cells(), hand_cells);
  breakfind().Form_Unload();
}

INSTANTIATE_TEST_SUITE_P(Replacements, UndoTest,
                         testing::Values(Replacement{"OnePassInTheNoise", {1}, false},
                                         Replacement{"ThreePasses", {1, 20, 300}, false},
                                         Replacement{"PassThenReset", {20}, true}),
                         [](const testing::TestParamInfo<Replacement>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kv16
