#include "kv16/traveltime/pick_grid_page.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>

#include "kv16/project/program_state.h"
#include "kv16/record/record_test_files.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using record_test::SuBytes;
using record_test::write_su;

// A line of 3 shots x 24 receivers whose record holds fbp = trace number.
class PickGridPageTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    su_context() = {};
    ProjectModel& model = project_model();
    model.Nb_Shots = 3;
    model.Nb_Geophones = 24;
    Size_Project_Arrays(model);
    for (int s = 1; s <= 3; ++s) {
      model.Shot_Position[s] = 10.0 * s;
      for (int i = 1; i <= 24; ++i) model.Picks(s, i) = static_cast<float>(s * 100 + i);
    }
    model.SU_File =
        write_su(folder_ / "line.su",
                 {.traces = 72, .ns = 8, .dt_us = 250, .fbp = [](int k) { return int16_t(k); }})
            .string();
    PickGridFrameHooks hooks;
    hooks.backup_project = [this] { return ++backups_, true; };
    hooks.write_project = [this] { return ++writes_, true; };
    hooks.record_text = [] { return std::string("3 / 1003"); };
    hooks.reload_record = [this] { ++reloads_; };
    page_.set_frame_hooks(hooks);
    page_.fill(model);
  }
  void TearDown() override {
    project_model() = {};
    su_context() = {};
  }
  QString cell(int row, int column) { return korvane::grid_text(*page_.grid(), row, column); }

  TempFolder folder_;
  PickGridPage page_;
  int backups_ = 0;
  int writes_ = 0;
  int reloads_ = 0;
};

TEST_F(PickGridPageTest, ButtonsStayRightOfTheGridAsItWidens) {
  page_.resize(1400, 600);
  page_.show();
  for (const int width : {300, 900}) {
    page_.grid()->resize(width, page_.grid()->height());
    for (const char* name : {"Command20", "Command16", "Command2", "Command1"}) {
      const auto* button = page_.findChild<QPushButton*>(name);
      ASSERT_NE(button, nullptr) << name;
      EXPECT_GT(button->x(), page_.grid()->geometry().right()) << name << " at " << width;
    }
  }
}

TEST_F(PickGridPageTest, DoubleClickOnAShotRemovesItFromRecordAndProject) {
  const std::string before = read_file(project_model().SU_File);
  page_.grid()->setCurrentCell(1, 2);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Do you want to remove shot 2", Answer::kNo);
    page_.Buildgrid_DblClick();
  }
  EXPECT_EQ(project_model().Nb_Shots, 3);
  EXPECT_EQ(read_file(project_model().SU_File), before);

  page_.grid()->setCurrentCell(1, 2);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Do you want to remove shot 2", Answer::kYes);
    page_.Buildgrid_DblClick();
  }
  const ProjectModel& model = project_model();
  EXPECT_EQ(model.Nb_Shots, 2);
  EXPECT_EQ(model.Picks(2, 5), 305.0f);
  EXPECT_EQ(model.Shot_Position[2], 30.0);
  EXPECT_EQ(backups_, 1);
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(reloads_, 1);
  const SuBytes after(model.SU_File);
  ASSERT_EQ(after.bytes.size(), 48u * (240 + 4 * 8));
  EXPECT_EQ(after.fbp(24), 24);
  EXPECT_EQ(after.fbp(25), 49);
  EXPECT_EQ(page_.grid()->columnCount(), 2 + 4);
}

TEST_F(PickGridPageTest, RemovalThatCannotRewriteTheRecordChangesNothing) {
  // A record cut short inside shot 2: its traces cannot all be removed.
  const ProjectModel before = project_model();
  write_su(before.SU_File, {.traces = 40, .ns = 8, .dt_us = 250});
  const std::string record = read_file(before.SU_File);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("The SU file is too short", Answer::kOk, Match::kContains);
    EXPECT_FALSE(page_.Remove_Colonne(2));
  }
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(read_file(before.SU_File), record);
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(korvane::test_support::folder_entries(folder_.path()),
            std::vector<std::string>{"line.su"});
}

TEST_F(PickGridPageTest, MissingRecordDeclinedToLocateChangesNothing) {
  project_model().SU_File = (folder_ / "gone.su").string();
  const ProjectModel before = project_model();
  ScriptedDialogs dialogs;
  dialogs.expect_message(" Do you want to locate " + QString::fromStdString(before.SU_File),
                         Answer::kNo);
  EXPECT_FALSE(page_.Remove_Colonne(1));
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(backups_, 0);
}

TEST_F(PickGridPageTest, TheOnlyShotIsNeverRemoved) {
  ProjectModel& model = project_model();
  model.Nb_Shots = 1;
  Size_Project_Arrays(model);
  write_su(model.SU_File, {.traces = 24, .ns = 8, .dt_us = 250});
  page_.fill(model);
  const ProjectModel before = model;
  const std::string record = read_file(model.SU_File);
  {
    // Refused at once, not asked first.
    ScriptedDialogs dialogs;
    dialogs.expect_message("The only shot of the project cannot be removed", Answer::kOk,
                           Match::kContains);
    page_.grid()->setCurrentCell(1, 1);
    page_.Buildgrid_DblClick();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("The only shot of the project cannot be removed", Answer::kOk,
                           Match::kContains);
    EXPECT_FALSE(page_.Remove_Colonne(1));
  }
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(read_file(before.SU_File), record);
  EXPECT_EQ(backups_, 0);
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(reloads_, 0);
}

TEST_F(PickGridPageTest, ButtonsCarryTheirToolTips) {
  const struct {
    const char* name;
    const char* tip;
  } rows[] = {
      {"Command2", "record the KV4 file"},
      {"Command20", "Import into grid  FBP value from SU file"},
      {"Command16", "Use this option to move some FBP upward +  or downward -"},
  };
  for (const auto& row : rows) {
    const auto* button = page_.findChild<QPushButton*>(row.name);
    ASSERT_NE(button, nullptr) << row.name;
    EXPECT_EQ(button->toolTip(), row.tip) << row.name;
  }
}

// The profile is drawn again when the grid's current cell leaves a cell
// that was edited, once for the edit; a fill or a move without an edit
// draws nothing.
TEST_F(PickGridPageTest, LeavingAnEditedCellDrawsTheProfileOnce) {
  int profiles = 0;
  PickGridFrameHooks hooks;
  hooks.redraw_profile = [&] { ++profiles; };
  page_.set_frame_hooks(hooks);
  QTableWidget& grid = *page_.grid();
  grid.setCurrentCell(2, 1);
  grid.setCurrentCell(3, 1);
  page_.fill(project_model());
  EXPECT_EQ(profiles, 0);
  grid.setCurrentCell(4, 2);
  grid.item(4, 2)->setText("12.5");  // as the cell editor commits it
  EXPECT_EQ(project_model().Picks(2, 4), 12.5f);
  EXPECT_EQ(profiles, 0);
  grid.setCurrentCell(5, 2);
  EXPECT_EQ(profiles, 1);
  grid.setCurrentCell(6, 2);
  page_.Buildgrid_LostFocus();
  EXPECT_EQ(profiles, 1);
}

TEST_F(PickGridPageTest, LoadFbpFillsThePickCellsAndThePicksFollow) {
  int redraws = 0;
  int profiles = 0;
  PickGridFrameHooks hooks;
  hooks.redraw = [&] { ++redraws; };
  hooks.redraw_profile = [&] { ++profiles; };
  page_.set_frame_hooks(hooks);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("FBP values of the grid will be replaced by FBP from SU Header",
                           Answer::kCancel);
    page_.Command20_Click();
  }
  EXPECT_EQ(cell(1, 2), "201.00");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("FBP values of the grid will be replaced by FBP from SU Header",
                           Answer::kOk);
    page_.Command20_Click();
  }
  EXPECT_EQ(cell(1, 2), "2.5");  // trace 25
  EXPECT_EQ(project_model().Picks(2, 1), 2.5f);
  EXPECT_EQ(project_model().Picks(3, 24), 7.2f);
  EXPECT_EQ(cell(25, 2), "20.00");  // the shot position row is not a pick
  // Drawn once, after the whole grid; loading is no edit of a cell.
  EXPECT_EQ(redraws, 1);
  page_.grid()->setCurrentCell(3, 3);
  EXPECT_EQ(profiles, 0);
}

TEST_F(PickGridPageTest, FbShiftMovesTheRecordOnShowOrNothingOnCancel) {
  {
    ScriptedDialogs dialogs;  // no record on show yet
    dialogs.expect_message("No record is shown", Answer::kOk, Match::kContains);
    page_.Command16_Click();
  }
  // Record 3 (traces 49 .. 72) zoomed to traces 53 .. 60: channels still
  // count from the record's first trace.
  su_context().Current_Record = 3;
  su_context().Unzoom_First_Trace = 53;
  su_context().First_Trace = 53;
  su_context().Last_Trace = 60;
  const std::string before = read_file(project_model().SU_File);
  auto ask = [](ScriptedDialogs& dialogs) {
    dialogs.expect_input("First trace to move FB", "5");
    dialogs.expect_input("Last trace to move FB", "8");
    dialogs.expect_input("Shift time to move FB on shot 3 / 1003", "-1");
  };
  {
    ScriptedDialogs dialogs;
    ask(dialogs);
    dialogs.expect_message(" OK, move -1ms from 5 to 8 on record 3 / 1003", Answer::kNo);
    page_.Command16_Click();
  }
  EXPECT_EQ(read_file(project_model().SU_File), before);
  EXPECT_EQ(project_model().Picks(3, 5), 305.0f);

  std::vector<FbpMove> shown;
  QObject::connect(&page_, &PickGridPage::first_breaks_shifted,
                   [&](const std::vector<FbpMove>& moves) { shown = moves; });
  {
    ScriptedDialogs dialogs;
    ask(dialogs);
    dialogs.expect_message(" OK, move -1ms from 5 to 8 on record 3 / 1003", Answer::kYes);
    page_.Command16_Click();
  }
  for (int i = 1; i <= 24; ++i) {
    const bool moved = i >= 5 && i <= 8;
    EXPECT_EQ(project_model().Picks(3, i), 300.0f + i - (moved ? 1 : 0)) << i;
    EXPECT_EQ(project_model().Picks(2, i), 200.0f + i) << i;
  }
  EXPECT_EQ(cell(5, 3), " 304");
  EXPECT_EQ(cell(9, 3), "309.00");
  // Byte for byte, the record differs in the fbp words of traces 53 .. 56
  // alone (channels 5 .. 8 of record 3), each 1 ms less.
  std::string expected = before;
  for (int k = 53; k <= 56; ++k) {
    korvane::store_le_i16(
        reinterpret_cast<uint8_t*>(expected.data()) + (k - 1) * (240 + 4 * 8) + 222,
        static_cast<int16_t>(k - 10));
  }
  EXPECT_EQ(read_file(project_model().SU_File), expected);
  EXPECT_EQ(shown.size(), 4u);
}

TEST_F(PickGridPageTest, SaveAndDisplayTakesTheGridThenSavesAndShowsTheChart) {
  std::vector<std::string> steps;
  PickGridFrameHooks hooks;
  hooks.redraw = [&] { steps.push_back("redraw " + std::to_string(project_model().Picks(1, 1))); };
  hooks.save_project_as = [&] { return steps.push_back("save"), true; };
  hooks.show_tab = [&](int tab) { steps.push_back("tab " + std::to_string(tab)); };
  page_.set_frame_hooks(hooks);
  bool announced = false;
  QObject::connect(&page_, &PickGridPage::saved_and_displayed, [&] { announced = true; });
  {
    const QSignalBlocker quiet(page_.grid());  // typed but not yet read back
    page_.grid()->item(1, 1)->setText("7");
  }
  page_.Command2_Click();
  EXPECT_EQ(steps, (std::vector<std::string>{"redraw 7.000000", "save", "tab 0"}));
  EXPECT_TRUE(announced);
}

// The boxes of "Stack shots" up to its confirmation, answered to go on.
void expect_stack_start(ScriptedDialogs& dialogs, const QString& first, const QString& last,
                        const QString& question) {
  dialogs.expect_message(
      "Use this module to add (stack) some ADJACENT shots having the same shot point", Answer::kOk);
  dialogs.expect_input(" First shot to stack ", first);
  dialogs.expect_input(" Last shot to stack ", last);
  dialogs.expect_message(question, Answer::kYes);
}

TEST_F(PickGridPageTest, StackShotsReplacesTheRecordAndMergesTheShots) {
  // Channels numbered in every record, as the stacking needs them.
  std::string bytes = read_file(project_model().SU_File);
  for (int k = 1; k <= 72; ++k) {
    korvane::store_le_i32(reinterpret_cast<uint8_t*>(bytes.data()) + (k - 1) * (240 + 4 * 8) + 12,
                          (k - 1) % 24 + 1);
  }
  korvane::test_support::write_file(project_model().SU_File, bytes);
  const std::string original = read_file(project_model().SU_File);
  page_.set_tool_options({.program_folder = korvane::test_support::build_program_folder()});
  {
    ScriptedDialogs dialogs;
    expect_stack_start(dialogs, "3", "2", "Stack shots  2 to  3");
    dialogs.expect_message("Original SU file saved as ", Answer::kOk, Match::kContains);
    dialogs.expect_message("Keep temporary SU files ", Answer::kNo);
    dialogs.expect_message("OK, Stack shots  2 to  3 in ", Answer::kOk, Match::kContains);
    page_.Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model().Nb_Shots, 2);
  EXPECT_EQ(backups_, 1);
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(reloads_, 1);
  EXPECT_EQ(read_file(folder_ / "line_bak.su"), original);
  const SuBytes after(project_model().SU_File);
  ASSERT_EQ(after.bytes.size(), 48u * (240 + 4 * 8));
  EXPECT_EQ(after.sample(25, 0), 25.0f + 49.0f);  // record 2 = old 2 + old 3
  EXPECT_EQ(after.sample(48, 0), 48.0f + 72.0f);
  EXPECT_EQ(after.sample(24, 0), 24.0f);  // record 1 as it was
  EXPECT_FALSE(std::filesystem::exists(folder_ / "tmp0.su"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "tmp7.su"));
}

TEST_F(PickGridPageTest, StackShotsOnARecordCutInsideATraceShowsTheToolsMessage) {
  // The project's 72 traces are whole; a 73rd is cut after 250 bytes.
  std::string bytes = read_file(project_model().SU_File);
  bytes += bytes.substr(0, 250);
  korvane::test_support::write_file(project_model().SU_File, bytes);
  const ProjectModel before = project_model();
  page_.set_tool_options({.program_folder = korvane::test_support::build_program_folder()});
  {
    ScriptedDialogs dialogs;
    expect_stack_start(dialogs, "2", "3", "Stack shots  2 to  3");
    dialogs.expect_message("Original SU file saved as ", Answer::kOk, Match::kContains);
    dialogs.expect_message(
        "The shots could not be stacked; the SU file is unchanged.\n"
        "sushw: truncated input: stream ends inside trace 73 (250 of 272 bytes)",
        Answer::kOk);
    page_.Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(read_file(before.SU_File), bytes);
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(reloads_, 0);
  EXPECT_EQ(korvane::test_support::folder_entries(folder_.path()),
            (std::vector<std::string>{"line.su", "line_bak.su", "stack.sh"}));
}

TEST_F(PickGridPageTest, StackShotsStopsWhenTheProjectCannotBeBackedUp) {
  const ProjectModel before = project_model();
  const std::string original = read_file(before.SU_File);
  PickGridFrameHooks hooks;
  // The frame's hook says why itself.
  hooks.backup_project = [this] { return ++backups_, false; };
  hooks.write_project = [this] { return ++writes_, true; };
  page_.set_frame_hooks(hooks);
  page_.set_tool_options({.program_folder = korvane::test_support::build_program_folder()});
  {
    ScriptedDialogs dialogs;
    expect_stack_start(dialogs, "1", "2", "Stack shots  1 to  2");
    page_.Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(backups_, 1);
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(read_file(before.SU_File), original);
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(korvane::test_support::folder_entries(folder_.path()),
            std::vector<std::string>{"line.su"});
}

TEST_F(PickGridPageTest, StackShotsWithoutItsToolsChangesNothing) {
  const ProjectModel before = project_model();
  const std::string original = read_file(before.SU_File);
  page_.set_tool_options({.program_folder = folder_.path()});
  {
    ScriptedDialogs dialogs;
    expect_stack_start(dialogs, "1", "2", "Stack shots  1 to  2");
    dialogs.expect_message("Tool not found: sushw; the SU file is unchanged.", Answer::kOk);
    page_.Command1_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(backups_, 0);
  EXPECT_EQ(project_model(), before);
  EXPECT_EQ(read_file(before.SU_File), original);
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(reloads_, 0);
  EXPECT_EQ(korvane::test_support::folder_entries(folder_.path()),
            std::vector<std::string>{"line.su"});
}

}  // namespace
}  // namespace kv16
