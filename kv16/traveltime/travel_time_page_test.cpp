#include "kv16/traveltime/travel_time_page.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <cmath>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/test_lines.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

// The ruler window and the two-point window as the chart sees them.
class StandInClients : public ChartClients {
 public:
  std::optional<int16_t> two_point_shot() override { return shot; }
  void show_two_point_preview(const std::optional<std::string>& v,
                              const std::optional<std::string>& t) override {
    if (v) velocity = *v;
    if (t) intercept = *t;
  }
  std::string ruler_velocity_left() override { return "1000"; }
  std::string ruler_velocity_right() override { return "2000"; }
  double depth_shot() override { return depth; }
  bool write_field(ChartWindow window, std::string_view control, std::string_view text) override {
    if (!open) return false;
    writes.push_back({window, std::string(control), std::string(text)});
    return true;
  }
  bool show_window(ChartWindow window) override {
    if (!open) return false;
    shown.push_back(window);
    return true;
  }

  bool open = true;
  double depth = 0;
  std::vector<FieldWrite> writes;
  std::vector<ChartWindow> shown;
  std::optional<int16_t> shot;
  std::string velocity;
  std::string intercept;
};

// A 96 m line of 25 receivers 4 m apart, picks up to 80 ms (factor 1), drawn
// on the page.
class ChartPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectModel model = test_lines::make_line(25, 4, {0, 96});
    model.Picks(1, 10) = 80.0f;
    project_model() = model;
    display_state() = DisplayState{};
    interpretation_state() = InterpretationState{};
    page_.resize(1000, 800);
    page_.set_chart_clients(&clients_);
    page_.draw_travel_times(&grid_);
  }
  void TearDown() override {
    project_model() = ProjectModel{};
    display_state() = DisplayState{};
    interpretation_state() = InterpretationState{};
  }

  korvane::CanvasWidget& picture(const char* name) {
    return *page_.findChild<korvane::CanvasWidget*>(name);
  }
  std::vector<korvane::Primitive> lines_in(korvane::CanvasLayer layer) {
    std::vector<korvane::Primitive> found;
    for (const korvane::Primitive& p : page_.chart().recorded()) {
      if (p.kind == korvane::PrimitiveKind::kLine && p.layer == layer) found.push_back(p);
    }
    return found;
  }
  std::string readout() {
    for (const korvane::Primitive& p : picture("Picture12").canvas().recorded()) {
      if (p.kind == korvane::PrimitiveKind::kText) return p.text;
    }
    return {};
  }
  QString text1() { return page_.findChild<QLineEdit*>("Text1")->text(); }

  TravelTimePage page_;
  QTableWidget grid_;
  StandInClients clients_;
};

TEST_F(ChartPage, PrintsTheReadOutAndFollowsTheCursorWithTheRubberLine) {
  page_.Dromo_MouseMove(12, 35.27);
  EXPECT_EQ(readout(), " Coord=  12 meters 35.2 ms Geo= 4");
  EXPECT_TRUE(lines_in(korvane::CanvasLayer::kTransient).empty());

  DisplayState& display = display_state();
  display.Mode_Affichage = "Vitesse2";
  display.Mouse_Down_X = 10;
  display.Mouse_Down_Y = 20;
  display.Line_X1 = 10;
  display.Line_Y1 = 20;
  clients_.shot = 1;
  page_.Dromo_MouseMove(40, 25);
  page_.Dromo_MouseMove(30, 30);
  // Only the latest rubber line is left, from the press to the cursor.
  const std::vector<korvane::Primitive> rubber = lines_in(korvane::CanvasLayer::kTransient);
  ASSERT_EQ(rubber.size(), 1u);
  EXPECT_EQ(rubber[0].points.front(), QPointF(10, 20));
  EXPECT_EQ(rubber[0].points.back(), QPointF(30, 30));
  EXPECT_EQ(rubber[0].colour, settings().Velocity_Line_Color);
  EXPECT_EQ(text1(), "Velocity=  2000 m/s");
  EXPECT_EQ(clients_.velocity, "2000");
  EXPECT_EQ(clients_.intercept, "15.0");
  // The curves stay on the persistent picture.
  EXPECT_FALSE(lines_in(korvane::CanvasLayer::kPersistent).empty());
}

TEST_F(ChartPage, DrawsTheRulerWithTheSlopesOfItsVelocities) {
  display_state().Velocity_Ruler_On = 1;
  page_.Dromo_MouseMove(40, 30);
  page_.Dromo_MouseMove(50, 40);
  const std::vector<korvane::Primitive> ruler = lines_in(korvane::CanvasLayer::kOverlay);
  // The drawing at (40, 30) was erased by drawing it again.
  ASSERT_EQ(ruler.size(), 3u);
  const auto slope = [](const korvane::Primitive& p) {
    return (p.points.back().y() - p.points.front().y()) /
           std::fabs(p.points.back().x() - p.points.front().x());
  };
  // 1000 m/s rises 24 ms over 24 m, 2000 m/s 12 ms.
  EXPECT_DOUBLE_EQ(slope(ruler[0]), 1.0);
  EXPECT_DOUBLE_EQ(slope(ruler[1]), 0.5);
  EXPECT_EQ(ruler[2].points.back(), QPointF(50, 52));
  EXPECT_EQ(readout(), " Coord=  50 meters 40 ms");

  // The overlay shows light cyan left of the cursor, above the left line's
  // middle.
  korvane::ImageTarget& target = picture("Dromo").target();
  const QImage composed = target.composed();
  const QPointF on_left = page_.chart().to_device(38, 52);
  const QPointF off_line = page_.chart().to_device(38, 70);
  EXPECT_NE(composed.pixel(on_left.toPoint()), target.image().pixel(on_left.toPoint()));
  EXPECT_EQ(composed.pixel(off_line.toPoint()), target.image().pixel(off_line.toPoint()));
}

TEST_F(ChartPage, KeysShiftTheAdjustedLine) {
  DisplayState& display = display_state();
  display.Mouse_Down_X = 10;
  display.Mouse_Down_Y = 20;
  display.Line_X2 = 30;
  display.Line_Y2 = 30;
  page_.Dromo_KeyDown(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(display.Dromo_Magnify, 2);
  page_.Dromo_KeyDown(Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(text1(), "Velocity=  2000 m/s");
  // Keypad + drew the line and took it away again; the arrow drew it where
  // it was (the key line had not been drawn) and one unit to the right.
  const std::vector<korvane::Primitive> line = lines_in(korvane::CanvasLayer::kOverlay);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0].points.front(), QPointF(10, 20));
  EXPECT_EQ(line[1].points.front(), QPointF(11, 20));
  EXPECT_EQ(line[1].points.back(), QPointF(31, 30));
  EXPECT_EQ(line[1].colour, korvane::rgb(255, 255, 0));
  // Back to where it started: both drawings there cancel out.
  page_.Dromo_KeyDown(Qt::Key_Left, Qt::NoModifier);
  EXPECT_TRUE(lines_in(korvane::CanvasLayer::kOverlay).empty());

  display.Mode_Affichage = "Calcul";
  page_.Dromo_KeyDown(Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(text1(), "");
}

TEST_F(ChartPage, ClicksOnTheChartFillTheOpenWindows) {
  korvane::CanvasWidget& dromo = picture("Dromo");
  display_state().Mode_Affichage = "Vitesse2";
  clients_.shot = 1;
  emit dromo.mouse_pressed(Qt::LeftButton, Qt::NoModifier, 10, 20);
  page_.Dromo_MouseMove(30, 30);
  emit dromo.mouse_released(Qt::LeftButton, Qt::NoModifier, 30, 30);
  EXPECT_EQ(clients_.writes, (std::vector<FieldWrite>{{ChartWindow::kSpeedF3, "Text2", "2000"},
                                                      {ChartWindow::kSpeedF3, "Text4", "15.0"}}));
  EXPECT_EQ(clients_.shown, std::vector<ChartWindow>{ChartWindow::kSpeedF3});
  // The line stays on the chart once the rubber line is gone.
  EXPECT_TRUE(lines_in(korvane::CanvasLayer::kTransient).empty());
  bool kept = false;
  for (const korvane::Primitive& p : lines_in(korvane::CanvasLayer::kPersistent)) {
    kept = kept || (p.points.front() == QPointF(10, 20) && p.points.back() == QPointF(30, 30) &&
                    p.colour == settings().Velocity_Line_Color);
  }
  EXPECT_TRUE(kept);

  // The depth window's intercept time at the press.
  clients_.writes.clear();
  clients_.shown.clear();
  display_state().Mode_Affichage = "Calcul";
  interpretation_state().Pick_Target = "IT1B";
  clients_.depth = 2;
  emit dromo.mouse_pressed(Qt::LeftButton, Qt::NoModifier, 40, 42.6);
  EXPECT_EQ(clients_.writes, (std::vector<FieldWrite>{{ChartWindow::kFcalcul, "Text36", " 42"}}));
  EXPECT_EQ(clients_.shown, std::vector<ChartWindow>{ChartWindow::kFcalcul});

  // A window that is not open takes nothing; the read-out still shows.
  clients_.writes.clear();
  clients_.open = false;
  display_state().Mode_Affichage = "Fantom";
  emit dromo.mouse_pressed(Qt::LeftButton, Qt::NoModifier, 40, 42.6);
  EXPECT_TRUE(clients_.writes.empty());
  EXPECT_EQ(readout(), " Coord=  40 meters 42ms");
}

// Picks on the chart: the project's SU file holds one record of 25 traces
// a shot, each with the old word 77.
class PickEditPage : public ChartPage {
 protected:
  void SetUp() override {
    ChartPage::SetUp();
    const int ns = 10;
    const std::size_t trace_bytes = 240 + 4 * ns;
    std::string bytes(trace_bytes * 50, '\0');
    for (std::size_t k = 0; k < 50; ++k) {
      bytes[k * trace_bytes + 114] = ns;
      bytes[k * trace_bytes + 116] = static_cast<char>(0xE8);
      bytes[k * trace_bytes + 117] = 0x03;
      bytes[k * trace_bytes + 222] = 77;
    }
    project_model().SU_File = (folder_ / "LINE.su").string();
    korvane::test_support::write_file(project_model().SU_File, bytes);
    su_context().Channels_Per_Record = 25;
  }
  void TearDown() override {
    su_context() = SU_Context{};
    ChartPage::TearDown();
  }
  // A double click at (x, y) as the chart sends it.
  void double_click(double x, double y) {
    korvane::CanvasWidget& dromo = picture("Dromo");
    page_.Dromo_MouseMove(x, y);
    emit dromo.mouse_pressed(Qt::LeftButton, Qt::NoModifier, x, y);
    emit dromo.mouse_released(Qt::LeftButton, Qt::NoModifier, x, y);
    emit dromo.double_clicked(Qt::LeftButton, Qt::NoModifier, x, y);
  }
  void release(double x, double y) {
    emit picture("Dromo").mouse_released(Qt::LeftButton, Qt::NoModifier, x, y);
  }
  int word(int64_t trace) {
    return static_cast<int>(
        korvane::SuFile::open(project_model().SU_File, korvane::FileAccess::kReadOnly)
            ->read_word(trace, korvane::kWordFbp)
            .value_or(-1));
  }

  korvane::test_support::TempFolder folder_;
};

TEST_F(PickEditPage, ADoubleClickSelectsAPickAndTheReleaseMovesOrDeletesIt) {
  QSignalSpy edited(&page_, &TravelTimePage::pick_edited);
  korvane::ScriptedDialogs dialogs;
  // Receiver 10 at 36 m, shot 1 at 80 ms; dragged to 60.123 ms.
  double_click(37.5, 78.2);
  EXPECT_EQ(display_state().Pick_Selected, 1);
  EXPECT_EQ(display_state().Selected_Shot, 1);
  EXPECT_EQ(display_state().Selected_Receiver, 10);
  release(30, 60.123);
  EXPECT_EQ(display_state().Pick_Selected, 0);
  EXPECT_EQ(project_model().Picks(1, 10), 60.123f);
  EXPECT_EQ(word(10), 601);
  EXPECT_EQ(word(35), 77);
  EXPECT_EQ(edited.count(), 1);

  // Released where it was pressed: No leaves the pick, Yes deletes it.
  double_click(36, 61);
  dialogs.expect_message("Delete geophone  10", korvane::Answer::kNo);
  release(36, 61);
  EXPECT_EQ(project_model().Picks(1, 10), 60.123f);
  EXPECT_EQ(word(10), 601);
  EXPECT_EQ(edited.count(), 1);
  EXPECT_EQ(display_state().Pick_Selected, 0);

  double_click(36, 61);
  dialogs.expect_message("Delete geophone  10", korvane::Answer::kYes);
  release(36, 61);
  EXPECT_EQ(project_model().Picks(1, 10), 0.0f);
  EXPECT_EQ(word(10), 0);
  EXPECT_EQ(edited.count(), 2);
}

TEST_F(PickEditPage, RefusesAPickOfAnotherTraceOrder) {
  QSignalSpy edited(&page_, &TravelTimePage::pick_edited);
  korvane::ScriptedDialogs dialogs;
  su_context().Channels_Per_Record = 24;
  double_click(36, 80);
  dialogs.expect_message("one trace per receiver", korvane::Answer::kOk, korvane::Match::kContains);
  release(36, 50);
  EXPECT_EQ(project_model().Picks(1, 10), 80.0f);
  EXPECT_EQ(word(10), 77);
  EXPECT_EQ(edited.count(), 0);
}

// A record that is missing, or too short for the pick's trace, leaves the
// edit to the project, said once for the record; a record that takes the
// word again ends the silence.
TEST_F(PickEditPage, ARecordThatCannotTakeTheWordLeavesTheEditToTheProject) {
  QSignalSpy edited(&page_, &TravelTimePage::pick_edited);
  const std::string record = project_model().SU_File;
  const std::string whole = korvane::test_support::read_file(record);
  struct Step {
    const char* name;
    std::string su_file;
    const char* message;  // empty: no box
    double time;
  };
  const std::string missing = (folder_ / "missing.su").string();
  const Step steps[] = {
      {"missing record", missing,
       "The SU file %s is missing: the pick is changed in the project only", 50},
      {"the same again", missing, "", 55},
      {"the record back", record, "", 60},
      {"missing once more", missing, "is missing", 65},
  };
  int count = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    project_model().SU_File = step.su_file;
    korvane::ScriptedDialogs dialogs;
    if (*step.message != '\0') {
      QString text = QString(step.message).replace("%s", QString::fromStdString(missing));
      dialogs.expect_message(text, korvane::Answer::kOk, korvane::Match::kContains);
    }
    double_click(36, project_model().Picks(1, 10));
    release(36, step.time);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FLOAT_EQ(project_model().Picks(1, 10), static_cast<float>(step.time));
    EXPECT_EQ(edited.count(), ++count);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  project_model().SU_File = record;
  EXPECT_EQ(word(10), 600);

  // Cut short inside shot 2: a pick of shot 2 stays out of the file, which
  // keeps its length.
  project_model().Picks(2, 10) = 80.0f;
  korvane::test_support::write_file(record, whole.substr(0, whole.size() / 2 + 100));
  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("holds no trace 35: the pick is changed in the project only",
                         korvane::Answer::kOk, korvane::Match::kContains);
  double_click(36, 80);
  release(36, 70);
  EXPECT_EQ(project_model().Picks(2, 10), 70.0f);
  EXPECT_EQ(korvane::test_support::read_file(record).size(), whole.size() / 2 + 100);
}

}  // namespace
}  // namespace kv16
