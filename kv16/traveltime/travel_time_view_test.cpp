// The view commands of the "Travel Time" page: the shot strip, panning, the
// delay marks, clearing and the chart saved as a bitmap.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/test_lines.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;

// A line of 40 shots on 24 receivers, the page on a tab control 15000
// twips wide.
class ViewPage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<double> shots;
    for (int s = 0; s < 40; ++s) shots.push_back(s * 2.5);
    ProjectModel model = test_lines::make_line(24, 4, shots);
    model.Picks(1, 10) = 80.0f;
    project_model() = model;
    display_state() = DisplayState{};
    settings() = Settings{};
    page_ = new TravelTimePage;
    tabs_.addTab(page_, "Travel Time");
    const double twips = korvane::twips_per_pixel_x(tabs_);
    tabs_.resize(static_cast<int>(15000 / twips), 700);
    page_->draw_travel_times(&grid_);
  }
  void TearDown() override {
    project_model() = ProjectModel{};
    display_state() = DisplayState{};
    settings() = Settings{};
  }
  template <typename Widget>
  Widget* find(const char* name) {
    return page_->findChild<Widget*>(name);
  }
  korvane::CanvasWidget& dromo() { return *find<korvane::CanvasWidget>("Dromo"); }

  QTabWidget tabs_;
  TravelTimePage* page_ = nullptr;
  QTableWidget grid_;
};

TEST_F(ViewPage, TheShotStripHidesTheShotsMarkedRed) {
  auto* check = find<QCheckBox>("Check11");
  auto* strip = find<QTableWidget>("Grille_Shot");
  ASSERT_TRUE(check->isEnabled());
  QSignalSpy redraws(page_, &TravelTimePage::chart_redraw_requested);
  display_state().Mode_Affichage = "Vitesse";
  check->click();  // unchecked: the strip shows
  EXPECT_FALSE(display_state().Display_All_Shots);
  EXPECT_FALSE(strip->isHidden());
  EXPECT_EQ(strip->columnCount(), 40);
  EXPECT_EQ(korvane::grid_text(*strip, 0, 0), "1");
  EXPECT_EQ(korvane::grid_text(*strip, 0, 39), "40");
  const double twips = korvane::twips_per_pixel_x(*strip);
  EXPECT_NEAR(korvane::grid_column_width(*strip, 5), 500, twips);
  EXPECT_NEAR(strip->width() * twips, 12000, twips) << "15000 - 3000, not 40 x 500";
  EXPECT_EQ(redraws.count(), 1);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");

  page_->Grille_Shot_MouseDown(2);
  ASSERT_GT(display_state().Hidden_Shots.size(), 3u);
  EXPECT_TRUE(display_state().Hidden_Shots[3]);
  EXPECT_EQ(redraws.count(), 1) << "the press only marks";
  page_->Grille_Shot_MouseUp();
  EXPECT_EQ(redraws.count(), 2);
  page_->Grille_Shot_MouseDown(2);
  EXPECT_FALSE(display_state().Hidden_Shots[3]) << "a second press shows it again";
  page_->Grille_Shot_MouseDown(40);  // beyond the last shot
  EXPECT_LE(display_state().Hidden_Shots.size(), 41u);

  page_->Grille_Shot_MouseDown(0);
  check->click();  // checked: every shot, the strip hidden, its marks kept
  EXPECT_TRUE(display_state().Display_All_Shots);
  EXPECT_TRUE(strip->isHidden());
  EXPECT_TRUE(display_state().Hidden_Shots[1]);
  EXPECT_EQ(redraws.count(), 3);
}

TEST_F(ViewPage, TheScrollBarsPanOnlyAnEnlargedChart) {
  auto* hscroll = find<QScrollBar>("HScroll1");
  auto* vscroll = find<QScrollBar>("VScroll1");
  auto* range = find<QLineEdit>("Text2");
  page_->set_zoom_scrolls({48, 50, true, true});
  QSignalSpy redraws(page_, &TravelTimePage::chart_redraw_requested);

  // Not enlarged: back to 0, the text greyed, nothing drawn.
  hscroll->setValue(10);
  vscroll->setValue(10);
  EXPECT_EQ(hscroll->value(), 0);
  EXPECT_EQ(vscroll->value(), 0);
  EXPECT_FALSE(range->isEnabled());
  EXPECT_EQ(redraws.count(), 0);

  settings().Length_Unit = "feet";
  display_state().Zoom_Distance = 2;
  display_state().Zoom_Time = 2;
  hscroll->setValue(10);
  EXPECT_EQ(display_state().HScroll_Value, 10);
  EXPECT_TRUE(range->isEnabled());
  EXPECT_EQ(range->text(), " 10 f to  58 f");
  EXPECT_EQ(redraws.count(), 1);
  vscroll->setValue(20);
  EXPECT_EQ(display_state().VScroll_Value, 20);
  EXPECT_EQ(redraws.count(), 2);

  // Dragging the thumb only moves the greyed text.
  page_->HScroll1_Scroll(30);
  EXPECT_FALSE(range->isEnabled());
  EXPECT_EQ(range->text(), " 30 f to  78 f");
  EXPECT_EQ(display_state().HScroll_Value, 10);
  EXPECT_EQ(redraws.count(), 2);

  // The factors back to 1 (a project opened, "No more zoom"): the next
  // drawing shows the whole chart again, not a window shifted by the pan.
  display_state().Zoom_Distance = 1;
  display_state().Zoom_Time = 1;
  page_->draw_travel_times(&grid_);
  EXPECT_EQ(display_state().HScroll_Value, 0);
  EXPECT_EQ(display_state().VScroll_Value, 0);
  EXPECT_EQ(hscroll->value(), 0);
  EXPECT_EQ(vscroll->value(), 0);
  EXPECT_FALSE(range->isEnabled());
}

TEST_F(ViewPage, DelaysAreMarkedOverTheChartOrMissedWithAMessage) {
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("No delay available !!!", Answer::kOk);
    EXPECT_FALSE(page_->Draw_Delays());
    EXPECT_EQ(dialogs.shown().at(0).icon, korvane::Icon::kCritical);
  }
  ProjectModel& model = project_model();
  model.Receiver_Table(receiver_row::kDelayTime, 5) = 12.5f;
  model.Receiver_Table(receiver_row::kDelayTime, 9) = 13.5f;
  ScriptedDialogs dialogs;  // no box
  EXPECT_TRUE(page_->Draw_Delays());
  // Each label stands with its top left at its circle's centre.
  std::vector<QPointF> centres;
  for (const korvane::Primitive& p : page_->chart().recorded()) {
    if (p.kind == korvane::PrimitiveKind::kCircle && p.colour == 0xFF00FF) {
      centres.push_back(p.points.at(0));
      EXPECT_DOUBLE_EQ(p.radius, 0.3);
    }
  }
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_DOUBLE_EQ(centres[0].y(), 12.5 / display_state().Time_Factor);
  std::vector<std::string> labels;
  for (const korvane::Primitive& p : page_->chart().recorded()) {
    if (p.kind == korvane::PrimitiveKind::kText &&
        std::find(centres.begin(), centres.end(), p.points.at(0)) != centres.end()) {
      labels.push_back(p.text);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{" 12", " 14"}));
}

TEST_F(ViewPage, ClearScreenErasesTheChartAndDrawsNothingAgain) {
  QSignalSpy redraws(page_, &TravelTimePage::chart_redraw_requested);
  ASSERT_EQ(display_state().Dromo_State, 1);
  page_->Clear_Screen();
  EXPECT_EQ(display_state().Dromo_State, 0);
  const QImage image = dromo().target().composed();
  const QRgb back = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y), back);
  }
  EXPECT_EQ(redraws.count(), 0);
}

TEST_F(ViewPage, SavesTheChartAsABitmapAndReportsTheRealPath) {
  korvane::test_support::TempFolder folder;
  project_model().Project_File = (folder / "Line1.KV5").string();
  const std::string path = (folder / "chart").string() + ".bmp";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("File name without extension", (folder / "chart").string().c_str());
    dialogs.expect_message(QString::fromStdString(path) + " is recorded", Answer::kOk);
    page_->Save_Screen_As_Bmp();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].title, "Save screen display as BMP");
    EXPECT_EQ(dialogs.shown()[0].default_text,
              QString::fromStdString((folder / "line1.bmp").string()));
  }
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(path), "BMP"));
  const QImage shown = dromo().target().composed();
  EXPECT_EQ(saved.size(), shown.size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));

  // An existing file and Cancel: nothing written.
  const auto written = std::filesystem::last_write_time(path);
  korvane::test_support::write_file(path, "old");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("File name without extension", QString::fromStdString(path));
    dialogs.expect_message(QString::fromStdString(path) + " already exists, overwrite ?",
                           Answer::kCancel);
    page_->Save_Screen_As_Bmp();
  }
  EXPECT_EQ(korvane::test_support::read_file(path), "old");
  (void)written;

  // Cancel at the name, or a folder that does not exist: "Save impossible".
  for (const std::optional<QString>& answer :
       {std::optional<QString>(), std::optional<QString>(QString::fromStdString(
                                      (folder / "missing" / "chart").string()))}) {
    ScriptedDialogs dialogs;
    dialogs.expect_input("File name without extension", answer);
    dialogs.expect_message("Save impossible", Answer::kOk);
    page_->Save_Screen_As_Bmp();
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace kv16
