// Pick edits inside the main window on a private copy of the sample line, at
// 1024 x 768 and at 1280 x 900: "FB Shift" on a zoomed record, the line
// profile after a cell edited in the pick grid, a pick moved on the chart
// while the SU record is missing or cut short, and the second travel-time
// window's end labels. Screenshots go to $KORVANE_SCREENSHOTS when it is set.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/second_travel_time_window.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

// The window size in a test's name and messages.
inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << " x " << size.height();
}

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::write_file;
using shell_testing::SampleLineInFrame;

constexpr int kTraceBytes = 240 + 4 * 1000;  // the sample line's ns

// The parameter: the window's size.
class PickEditsInFrame : public SampleLineInFrame, public testing::WithParamInterface<QSize> {
 protected:
  void SetUp() override {
    SampleLineInFrame::SetUp();
    window_.resize(GetParam());
    window_.show();
    QApplication::processEvents();
  }
  template <typename T>
  T& find(const char* name) {
    T* found = window_.findChild<T*>(name);
    if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *found;
  }
  void show_tab(int tab) {
    find<QTabWidget>("SSTab1").setCurrentIndex(tab);
    QApplication::processEvents();
  }
  QTableWidget& grid() { return *window_.pick_grid_page().grid(); }
  std::string cell(int row, int column) {
    return korvane::grid_text(grid(), row, column).toStdString();
  }
  fs::path record() const { return folder_ / "LINE1.su"; }
  void screenshot(QWidget& widget, const std::string& name) {
    const QSize size = GetParam();
    if (const auto picture =
            korvane::test_support::screenshot_path(name + "_" + std::to_string(size.width()) + "x" +
                                                   std::to_string(size.height()) + ".png")) {
      widget.grab().save(QString::fromStdString(picture->string()));
    }
  }
};

// Record 3 (traces 49 .. 72) zoomed on its traces 53 .. 60, then on a time
// window of those: channels 1 to 4 are receivers 1 to 4 of shot 3, traces
// 49 to 52, neither the traces on screen nor those the unzoom goes back to.
TEST_P(PickEditsInFrame, FbShiftOnAZoomedRecordMovesTheTypedChannelsOnly) {
  show_tab(2);
  find<QScrollBar>("HScroll2").setValue(3);
  QApplication::processEvents();
  find<QPushButton>("Command4").click();
  RecordPage& page = window_.record_page();
  page.ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, 2000.0 * 53 + 500, 100);
  page.ecran_MouseUp(Qt::LeftButton, Qt::NoModifier, 2000.0 * 61 + 500, 400);
  ASSERT_EQ(find<QLineEdit>("Text9").text(), "53");
  ASSERT_EQ(find<QLineEdit>("Text10").text(), "60");
  page.echelle3_MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 350.4);
  page.echelle3_MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 120.6);
  ASSERT_EQ(su_context().Record_First_Sample, 121);
  ASSERT_EQ(su_context().Current_Record, 3);
  ASSERT_EQ(su_context().Unzoom_First_Trace, 53) << "the unzoom goes back to the zoomed traces";

  const std::string before = read_file(record());
  const ProjectModel model_before = project_model();
  std::vector<std::string> cells_before;
  for (int i = 1; i <= 24; ++i) cells_before.push_back(cell(i, 3));

  show_tab(1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("First trace to move FB", "1");
    dialogs.expect_input("Last trace to move FB", "4");
    dialogs.expect_input("Shift time to move FB on shot ", "-2", Match::kContains);
    dialogs.expect_message(" OK, move -2ms from 1 to 4 on record ", Answer::kYes, Match::kContains);
    QTest::mouseClick(&find<QPushButton>("Command16"), Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0u);
  }

  // The file: the fbp words of traces 49 .. 52 are 20 tenths less; every
  // other byte as it was.
  std::string expected = before;
  for (int k = 49; k <= 52; ++k) {
    auto* word = reinterpret_cast<uint8_t*>(expected.data()) + (k - 1) * kTraceBytes + 222;
    korvane::store_le_i16(word, static_cast<int16_t>(korvane::load_le_i16(word) - 20));
  }
  EXPECT_EQ(read_file(record()), expected);

  // The grid and the model: receivers 1 .. 4 of shot 3 moved, no other.
  const ProjectModel& model = project_model();
  for (int i = 1; i <= 24; ++i) {
    SCOPED_TRACE(i);
    const bool moved = i <= 4;
    EXPECT_FLOAT_EQ(model.Picks(3, i), model_before.Picks(3, i) - (moved ? 2.0f : 0.0f));
    EXPECT_FLOAT_EQ(model.Picks(2, i), model_before.Picks(2, i));
    if (moved) {
      EXPECT_NEAR(korvane::leading_number(cell(i, 3)),
                  korvane::leading_number(cells_before[static_cast<size_t>(i - 1)]) - 2, 1e-4);
    } else {
      EXPECT_EQ(cell(i, 3), cells_before[static_cast<size_t>(i - 1)]);
    }
  }
  show_tab(1);
  screenshot(window_, "pick_grid_after_fb_shift");
}

// "Load FBP from SU header" takes the record's words into the grid and the
// project and draws the travel-time views and the profile once, as one
// redraw does.
TEST_P(PickEditsInFrame, LoadFbpFillsTheGridAndDrawsTheViewsOnce) {
  // The record's picks differ from the project's at shot 2, receiver 1
  // (trace 25) and shot 5, receiver 24 (trace 120).
  std::string bytes = read_file(record());
  auto* words = reinterpret_cast<uint8_t*>(bytes.data());
  korvane::store_le_i16(words + 24 * kTraceBytes + 222, 123);
  korvane::store_le_i16(words + 119 * kTraceBytes + 222, 0);
  write_file(record(), bytes);
  show_tab(1);
  auto& dromo = find<korvane::CanvasWidget>("Dromo");
  auto& profile = find<korvane::CanvasWidget>("Profile");
  std::size_t before = dromo.canvas().clear_count();
  window_.redraw_travel_time_views();
  const std::size_t one_redraw = dromo.canvas().clear_count() - before;
  ASSERT_GE(one_redraw, 1u);

  before = dromo.canvas().clear_count();
  const std::size_t profile_before = profile.canvas().clear_count();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("FBP values of the grid will be replaced by FBP from SU Header",
                           Answer::kOk);
    QTest::mouseClick(&find<QPushButton>("Command20"), Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(dromo.canvas().clear_count() - before, one_redraw);
  EXPECT_EQ(profile.canvas().clear_count() - profile_before, 1u);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 1), 12.3f);
  EXPECT_FLOAT_EQ(project_model().Picks(5, 24), 0.0f);
  EXPECT_NEAR(korvane::leading_number(cell(1, 2)), 12.3, 1e-9);
  screenshot(window_, "pick_grid_after_load_fbp");
}

// A cell typed into and left for another control: the profile beside the
// grid is drawn once more; leaving a cell that was not edited draws nothing.
TEST_P(PickEditsInFrame, LeavingAnEditedCellRedrawsTheLineProfile) {
  show_tab(1);
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  auto& profile = find<korvane::CanvasWidget>("Profile");
  QTableWidget& table = grid();
  table.setFocus(Qt::MouseFocusReason);
  table.setCurrentCell(24, 1);
  const std::size_t drawn = profile.canvas().clear_count();

  // Shot 1's position typed as 10 m in place of 0: the profile moves it.
  table.setCurrentCell(25, 1);
  table.editItem(table.item(25, 1));
  auto* editor = table.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("10");
  EXPECT_EQ(profile.canvas().clear_count(), drawn);
  find<QPushButton>("Command20").setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(project_model().Shot_Position[1], 10.0);
  EXPECT_EQ(profile.canvas().clear_count(), drawn + 1);

  // Back into the grid and out again without an edit.
  table.setFocus(Qt::MouseFocusReason);
  table.setCurrentCell(3, 2);
  find<QPushButton>("Command20").setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(profile.canvas().clear_count(), drawn + 1);

  // An edit left for another cell.
  table.setFocus(Qt::MouseFocusReason);
  table.item(3, 2)->setText("31.5");
  table.setCurrentCell(4, 2);
  EXPECT_EQ(profile.canvas().clear_count(), drawn + 2);
  screenshot(window_, "pick_grid_profile_after_edit");
}

// A pick moved on the chart while the project's record is missing or cut
// short before the pick's trace: the project's pick moves and is saved, the
// record is left as it is, and one box says why.
TEST_P(PickEditsInFrame, ChartPickEditWithoutItsTraceEditsTheProject) {
  struct Row {
    const char* name;
    bool keep_part;  // the record cut to its first 24 traces, else removed
    const char* message;
  };
  const Row rows[] = {
      {"record missing", false, "is missing: the pick is changed in the project only"},
      {"record cut short", true, "holds no trace 29: the pick is changed in the project only"},
  };
  const std::string whole = read_file(record());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.keep_part) {
      write_file(record(), whole.substr(0, 24 * kTraceBytes));
    } else {
      fs::remove(record());
    }
    show_tab(0);
    // Shot 2 (at 30 m), receiver 5 (22.5 m, chart x 18), picked at 15 ms.
    TravelTimePage& page = window_.travel_time_page();
    auto& dromo = find<korvane::CanvasWidget>("Dromo");
    const float old_pick = project_model().Picks(2, 5);
    ASSERT_NEAR(old_pick, 15.0f, 0.01f);
    page.Dromo_MouseMove(18, old_pick);
    emit dromo.mouse_pressed(Qt::LeftButton, Qt::NoModifier, 18, old_pick);
    emit dromo.mouse_released(Qt::LeftButton, Qt::NoModifier, 18, old_pick);
    emit dromo.double_clicked(Qt::LeftButton, Qt::NoModifier, 18, old_pick);
    ASSERT_EQ(display_state().Selected_Shot, 2);
    ASSERT_EQ(display_state().Selected_Receiver, 5);
    {
      ScriptedDialogs dialogs;
      dialogs.expect_message(row.message, Answer::kOk, Match::kContains);
      emit dromo.mouse_released(Qt::LeftButton, Qt::NoModifier, 18, 17.5);
      QApplication::processEvents();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    EXPECT_FLOAT_EQ(project_model().Picks(2, 5), 17.5f);
    ProjectModel saved;
    ASSERT_TRUE(Read_Project_File(saved, folder_ / "LINE1.KV5").has_value());
    EXPECT_NEAR(saved.Picks(2, 5), 17.5f, 0.005f);
    EXPECT_EQ(fs::exists(record()), row.keep_part);
    if (row.keep_part) {
      EXPECT_EQ(read_file(record()), whole.substr(0, 24 * kTraceBytes));
    }
    project_model().Picks(2, 5) = old_pick;
  }
}

// The second window after the main chart was drawn: every end shot carries
// its number, the last one too.
TEST_P(PickEditsInFrame, SecondWindowLabelsBothEndShots) {
  show_tab(2);
  window_.toggle_travel_time_2();
  QApplication::processEvents();
  window_.redraw_travel_time_views();
  QApplication::processEvents();
  auto* second = window_.findChild<TravelTime2Window*>("Travel_Time_2");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->isVisible());
  std::set<std::string> labels;
  for (const korvane::Primitive& p :
       second->findChild<korvane::CanvasWidget*>("Dromo2")->canvas().recorded()) {
    if (p.kind == korvane::PrimitiveKind::kText) {
      labels.insert(QString::fromStdString(p.text).trimmed().toStdString());
    }
  }
  for (const char* shot : {"1", "2", "3", "4", "5"}) {
    EXPECT_TRUE(labels.contains(shot)) << "no label of shot " << shot;
  }
  screenshot(*second, "second_travel_time_window");
  window_.toggle_travel_time_2();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PickEditsInFrame,
                         testing::Values(QSize(1024, 768), QSize(1280, 900)),
                         [](const testing::TestParamInfo<QSize>& info) {
                           return "At" + std::to_string(info.param.width()) + "x" +
                                  std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace kv16
