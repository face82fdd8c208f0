// The pick grid inside the main window on the sample line: it keeps painting
// whatever tab the window was resized on, and a resize redraws each picture
// once.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kv16/record/record_page.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/elided_text.h"
#include "platform/grid.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using shell_testing::SampleLineInFrame;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The parameter: the tab the window is resized on, each in a window of its
// own, so that one tab's fault does not hide another's.
class PickGridFrameTest : public SampleLineInFrame, public testing::WithParamInterface<int> {
 protected:
  QTabWidget& tabs() { return *window_.findChild<QTabWidget*>("SSTab1"); }
  QTableWidget& grid() { return *window_.pick_grid_page().grid(); }
  void show_tab(int tab) {
    tabs().setCurrentIndex(tab);
    QApplication::processEvents();
  }
};

// The redraw that a tab's pictures run when they are shown again after a
// resize runs while the tab control switches pages, with the pages' updates
// off; the grid's own fill must not keep its updates off for good.
TEST_P(PickGridFrameTest, GridRepaintsAfterAResizeOnTheTab) {
  window_.resize(1024, 768);
  show_tab(GetParam());
  window_.resize(1280, 900);
  QApplication::processEvents();
  show_tab(0);
  show_tab(1);
  QTableWidget& table = grid();
  EXPECT_TRUE(table.updatesEnabled());
  EXPECT_FALSE(table.testAttribute(Qt::WA_ForceUpdatesDisabled));
  // A known cell: the pick of shot 1 at receiver 1, rewritten and painted.
  ASSERT_TRUE(korvane::grid_set_text(table, 1, 1, " 9.99"));
  PaintCounter counter(table.viewport());
  table.viewport()->update(table.visualItemRect(table.item(1, 1)));
  QApplication::processEvents();
  EXPECT_GE(counter.paints, 1) << "the grid did not repaint its cell";
}

INSTANTIATE_TEST_SUITE_P(EveryOtherTab, PickGridFrameTest, testing::Values(1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return "ResizedOnTab" + std::to_string(info.param);
                         });

// The full clears of each picture, by name.
std::map<std::string, std::size_t> clears_of(MainWindow& window) {
  std::map<std::string, std::size_t> clears;
  for (const char* name : {"Dromo", "EchelleX", "EchelleY", "Profile", "ecran", "echelle3"}) {
    auto* picture = window.findChild<korvane::CanvasWidget*>(name);
    clears[name] = picture != nullptr ? picture->canvas().clear_count() : 0;
  }
  return clears;
}

std::map<std::string, std::size_t> since(const std::map<std::string, std::size_t>& before,
                                         const std::map<std::string, std::size_t>& after) {
  std::map<std::string, std::size_t> drawn;
  for (const auto& [name, count] : after) drawn[name] = count - before.at(name);
  return drawn;
}

class ResizeRedrawTest : public SampleLineInFrame, public testing::WithParamInterface<int> {};

// One resize on a tab draws each picture on show once, as one redraw of the
// travel-time views and one of the record do (the chart and its two scales
// are drawn together), not once for each picture the layout resized and
// once more for the resize handler.
TEST_P(ResizeRedrawTest, OneResizeDrawsEachPictureOnce) {
  const int tab = GetParam();
  window_.resize(1024, 768);
  window_.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
  QApplication::processEvents();
  // One redraw of each kind, as the unit a resize is measured in.
  auto before = clears_of(window_);
  window_.redraw_travel_time_views();
  window_.record_page().Display_Field_Record();
  const auto one_redraw = since(before, clears_of(window_));
  ASSERT_GE(one_redraw.at("Dromo"), 1u);

  before = clears_of(window_);
  window_.resize(1280, 900);
  QApplication::processEvents();
  const auto drawn = since(before, clears_of(window_));
  const std::map<int, std::vector<std::string>> on_show = {
      {0, {"Dromo", "EchelleX", "EchelleY"}},
      {1, {"Profile"}},
      {2, {"ecran", "echelle3"}},
  };
  for (const std::string& name : on_show.at(tab)) {
    SCOPED_TRACE(name);
    const std::size_t expected = name == "Profile" ? 1 : one_redraw.at(name);
    EXPECT_EQ(drawn.at(name), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(PicturesOnShow, ResizeRedrawTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Tab" + std::to_string(info.param);
                         });

// What the smallest window (1024 x 768) shows whole, one row a control:
// the grid's elevation column, the caption of "Save and  display the
// Korvane file", the total time, and the window's caption and settings
// defaults that belong to this platform.
struct SmallWindowCheck {
  const char* name;
  std::function<void(MainWindow&, const fs::path& folder)> check;
};

void PrintTo(const SmallWindowCheck& row, std::ostream* out) {
  *out << row.name;
}

// The grid's elevation column lies inside the grid's view and shows its
// texts whole.
void expect_elevation_column_whole(QTableWidget& grid) {
  const int elevation = project_model().Nb_Shots + 2;
  ASSERT_EQ(korvane::grid_text(grid, 0, elevation), "Elevation");
  EXPECT_LE(grid.columnViewportPosition(elevation) + grid.columnWidth(elevation),
            grid.viewport()->width());
  const QFontMetrics metrics(grid.font());
  for (int row = 0; row < grid.rowCount(); ++row) {
    EXPECT_LE(metrics.horizontalAdvance(korvane::grid_text(grid, row, elevation)),
              grid.columnWidth(elevation))
        << "row " << row;
  }
}

const SmallWindowCheck kSmallWindowChecks[] = {
    {"ElevationColumnWholeAfterAShotIsRemoved",
     [](MainWindow& window, const fs::path&) {
       window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
       QApplication::processEvents();
       ASSERT_TRUE(window.pick_grid_page().Remove_Colonne(1));
       QApplication::processEvents();
       ASSERT_EQ(project_model().Nb_Shots, 4);
       expect_elevation_column_whole(*window.pick_grid_page().grid());
     }},
    {"ElevationColumnWhole",
     [](MainWindow& window, const fs::path&) {
       window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
       QApplication::processEvents();
       expect_elevation_column_whole(*window.pick_grid_page().grid());
     }},
    {"SaveAndDisplayCaptionWhole",
     [](MainWindow& window, const fs::path&) {
       window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
       QApplication::processEvents();
       auto* button = dynamic_cast<korvane::WrappingButton*>(
           window.pick_grid_page().findChild<QPushButton*>("Command2"));
       ASSERT_NE(button, nullptr) << "a one-line caption that cannot fit";
       EXPECT_EQ(button->text(), "Save and  display the Korvane file");
       const QStringList lines = button->caption_lines();
       const QFontMetrics metrics(button->font());
       for (const QString& line : lines) {
         EXPECT_LE(metrics.horizontalAdvance(line), button->caption_area().width())
             << line.toStdString();
       }
       EXPECT_LE(metrics.lineSpacing() * lines.size(), button->caption_area().height());
     }},
    {"TotalTimeInHundredths",
     [](MainWindow& window, const fs::path&) {
       window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(3);
       QApplication::processEvents();
       auto* box = window.findChild<QLineEdit*>("Text25");
       ASSERT_NE(box, nullptr);
       const QString text = box->text().trimmed();
       const qsizetype point = text.indexOf(u'.');
       EXPECT_TRUE(point < 0 || text.size() - point - 1 <= 2) << text.toStdString();
       EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
     }},
    {"CaptionKeepsItsFormAfterASave",
     [](MainWindow& window, const fs::path& folder) {
       const QString opened = window.windowTitle();
       EXPECT_EQ(opened.toStdString(), project_caption((folder / "LINE1.KV5").string()));
       window.findChild<QAction*>("SaveName")->trigger();
       EXPECT_EQ(window.windowTitle(), opened);
     }},
    {"NoWindowsPathInTheSettings",
     [](MainWindow&, const fs::path&) {
       EXPECT_EQ(settings().FBP_Data_File.find(":\\"), std::string::npos)
           << settings().FBP_Data_File;
     }},
};

class SmallWindowTest : public SampleLineInFrame,
                        public testing::WithParamInterface<SmallWindowCheck> {};

TEST_P(SmallWindowTest, ShowsItWhole) {
  window_.resize(1024, 768);
  QApplication::processEvents();
  GetParam().check(window_, folder_.path());
}

INSTANTIATE_TEST_SUITE_P(At1024x768, SmallWindowTest, testing::ValuesIn(kSmallWindowChecks),
                         [](const testing::TestParamInfo<SmallWindowCheck>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kv16
