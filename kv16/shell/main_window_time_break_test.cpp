// The time-break correction window over the main window on the sample line:
// the record is rewritten first, the project then, and a step that fails or
// is cancelled leaves both as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

#include "kv16/autopick/time_break_window.h"
#include "kv16/project/project_file.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/su_file.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;

constexpr int kShot = 2;
constexpr int kGeophones = 24;

struct TimeBreakSave {
  const char* name;
  bool pick_beyond_the_word;  // receiver 1's pick moves past 3276.7 ms
  bool save_as_answered;      // else the Save As dialog is cancelled
};

void PrintTo(const TimeBreakSave& row, std::ostream* out) {
  *out << row.name;
}

class TimeBreakFrameTest : public shell_testing::SampleLineInFrame,
                           public testing::WithParamInterface<TimeBreakSave> {
 protected:
  fs::path su() const { return folder_.path() / "LINE1.su"; }
  fs::path project() const { return folder_.path() / "LINE1.KV5"; }
  std::vector<QString> shot_cells() {
    std::vector<QString> cells;
    for (int g = 1; g <= kGeophones; ++g) {
      cells.push_back(korvane::grid_text(*window_.pick_grid_page().grid(), g, kShot));
    }
    return cells;
  }
  std::vector<float> shot_picks() {
    std::vector<float> picks;
    for (int g = 1; g <= kGeophones; ++g) picks.push_back(project_model().Picks(kShot, g));
    return picks;
  }
};

TEST_P(TimeBreakFrameTest, RecordIsRewrittenBeforeTheProjectAndAStopLeavesBoth) {
  const TimeBreakSave& row = GetParam();
  if (row.pick_beyond_the_word) {
    project_model().Picks(kShot, 1) = 3276.5f;
    window_.redraw_travel_time_views();
  }
  const std::string su_bytes = read_file(su());
  const std::string project_bytes = read_file(project());
  const std::vector<QString> cells = shot_cells();
  const std::vector<float> picks = shot_picks();
  const fs::path corrected = folder_.path() / "corrected.KV5";

  window_.Show_Erase_TT();
  EraseTTWindow& erase = *window_.erase_tt_window();
  erase.findChild<QComboBox*>("Combo1")->setEditText(" 2");
  // Two presses: the first after choosing a shot only starts its moves.
  erase.findChild<QPushButton*>("Command5")->click();
  erase.findChild<QPushButton*>("Command5")->click();
  ASSERT_EQ(erase.findChild<QLineEdit*>("Text1")->text().trimmed(), "-4");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Record the new First Break Time ?", Answer::kYes);
    if (row.pick_beyond_the_word) {
      dialogs.expect_message(QString::fromStdString(su().string()), Answer::kOk, Match::kContains);
    } else {
      dialogs.expect_save_file(
          row.save_as_answered ? std::optional<QString>(QString::fromStdString(corrected.string()))
                               : std::nullopt,
          "Select a Korvane File ");
    }
    erase.findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(read_file(project()), project_bytes) << "the open project's file";
  if (!row.save_as_answered) {
    EXPECT_EQ(read_file(su()), su_bytes) << "the record";
    EXPECT_EQ(shot_cells(), cells);
    EXPECT_EQ(shot_picks(), picks);
    EXPECT_FALSE(fs::exists(corrected));
    return;
  }
  // Saved: the record's picks and the saved project's moved by 4 ms later.
  auto file = korvane::SuFile::open(su(), korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(file);
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, corrected).has_value());
  for (int g = 1; g <= kGeophones; ++g) {
    SCOPED_TRACE(g);
    const auto i = static_cast<std::size_t>(g - 1);
    if (picks[i] <= 0) continue;
    EXPECT_NEAR(saved.Picks(kShot, g), picks[i] + 4, 0.051);
    EXPECT_NEAR(file->read_header((kShot - 1) * kGeophones + g)->fbp(), 10 * (picks[i] + 4), 1);
  }
  EXPECT_NE(read_file(su()), su_bytes);
}

INSTANTIATE_TEST_SUITE_P(Saves, TimeBreakFrameTest,
                         testing::Values(TimeBreakSave{"RecordRewriteRefused", true, false},
                                         TimeBreakSave{"SaveAsCancelled", false, false},
                                         TimeBreakSave{"Saved", false, true}),
                         [](const testing::TestParamInfo<TimeBreakSave>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kv16
