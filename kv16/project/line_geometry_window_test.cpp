#include "kv16/project/line_geometry_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::PrimitiveKind;
using korvane::ScriptedDialogs;

const QString kLine1 =
    QString::fromStdString((std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.su").string());

template <typename T>
T* child(RechinfoWindow& window, const char* name) {
  T* found = window.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

QString box(RechinfoWindow& window, const char* name) {
  return child<QLineEdit>(window, name)->text();
}

std::vector<QString> table_column(RechinfoWindow& window, int column) {
  QTableWidget* grid = child<QTableWidget>(window, "DataGrid");
  std::vector<QString> cells;
  for (int r = 1; r < grid->rowCount(); ++r) cells.push_back(korvane::grid_text(*grid, r, column));
  return cells;
}

std::vector<std::string> sketch_texts(RechinfoWindow& window) {
  std::vector<std::string> texts;
  for (const korvane::Primitive& p :
       child<korvane::CanvasWidget>(window, "Profile2")->canvas().recorded()) {
    if (p.kind == PrimitiveKind::kText) texts.push_back(p.text);
  }
  return texts;
}

void click(RechinfoWindow& window, const char* name) {
  QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
}

TEST(RechinfoWindowTest, ShowsTheSampleLineGeometry) {
  const struct {
    const char* name;
    bool shot_geometry_valid;
    std::vector<QString> positions;
    std::vector<std::string> shot_labels;
  } rows[] = {
      {.name = "end shots at the ends of the spread",
       .shot_geometry_valid = false,
       .positions = {"0", "30", "60", "90", "120"},
       .shot_labels = {"S 1", "S 2", "S 3", "S 4", "S 5"}},
      {.name = "first and last shots offset",
       .shot_geometry_valid = true,
       .positions = {"-60", "0", "60", "120", "180"},
       .shot_labels = {"Offset 1", "S 2", "S 3", "S 4", "Offset 5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RechinfoWindow window(
        {.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = row.shot_geometry_valid});
    EXPECT_EQ(window.windowTitle(), "Korvane 16.5 " + kLine1);
    EXPECT_EQ(box(window, "Text1"), " 5");
    EXPECT_EQ(box(window, "Text2"), " 2.5");
    EXPECT_EQ(box(window, "Text3"), " 24");
    EXPECT_EQ(box(window, "Text4"), " 5");
    EXPECT_EQ(box(window, "Text5"), " 0");
    EXPECT_EQ(box(window, "Text6"), " 120");
    EXPECT_EQ(child<QCheckBox>(window, "Check1")->isChecked(), row.shot_geometry_valid);
    EXPECT_EQ(table_column(window, 1), row.positions);
    EXPECT_EQ(table_column(window, 2), std::vector<QString>(5, "100"));
    EXPECT_EQ(table_column(window, 0)[0], "Shot  1");

    window.dessine_squetch();
    std::vector<std::string> expected = {"Reference Distance"};
    for (const std::string& label : row.shot_labels) expected.push_back(label);
    for (int g = 1; g <= 24; ++g) expected.push_back(" " + std::to_string(g));
    EXPECT_EQ(sketch_texts(window), expected);
  }
}

TEST(RechinfoWindowTest, OffsetBoxRecomputesTheTableWithTheSameDivisors) {
  RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = false});
  QCheckBox* offsets = child<QCheckBox>(window, "Check1");
  offsets->setChecked(true);
  EXPECT_EQ(table_column(window, 1), (std::vector<QString>{"-60", "0", "60", "120", "180"}));
  EXPECT_EQ(table_column(window, 2), std::vector<QString>(5, "0"));
  EXPECT_EQ(child<QLabel>(window, "Label2")->text(), "Distance from Geophone1 to shot 2");
  offsets->setChecked(false);
  EXPECT_EQ(table_column(window, 1), (std::vector<QString>{"0", "30", "60", "90", "120"}));
  EXPECT_EQ(child<QLabel>(window, "Label2")->text(), "Distance from Geophone1 to shot 1");
}

TEST(RechinfoWindowTest, SpacingBoxesFollowEachOtherAndRefuseForeignKeys) {
  RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = false});
  QLineEdit* spacing = child<QLineEdit>(window, "Text1");
  spacing->setText("4");
  EXPECT_EQ(box(window, "Text6"), " 96");
  EXPECT_EQ(box(window, "Text2"), " 2");
  child<QLineEdit>(window, "Text3")->setText("");
  EXPECT_EQ(box(window, "Text6"), " 96");
  child<QLineEdit>(window, "Text3")->setText("10");
  EXPECT_EQ(box(window, "Text6"), " 40");

  spacing->clear();
  QTest::keyClicks(spacing, "1.5x");
  EXPECT_EQ(spacing->text(), "15");
  QLineEdit* depth = child<QLineEdit>(window, "Text5");
  depth->clear();
  QTest::keyClicks(depth, "1.5-");
  EXPECT_EQ(depth->text(), "1.5");
}

TEST(RechinfoWindowTest, OkAcceptsAndTheAnswerHoldsTheBoxesAndTable) {
  RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = false});
  window.show();
  QTableWidget* grid = child<QTableWidget>(window, "DataGrid");
  korvane::grid_set_text(*grid, 3, 2, "101.5");
  click(window, "Command1");
  EXPECT_EQ(window.outcome(), RechinfoOutcome::kAccepted);
  EXPECT_FALSE(window.isVisible());
  const GeometryAnswer answer = window.answer();
  EXPECT_EQ(answer.geophone_spacing, 5);
  EXPECT_EQ(answer.first_geophone, 2.5);
  EXPECT_EQ(answer.nb_geophones, 24);
  EXPECT_EQ(answer.nb_shots, 5);
  EXPECT_EQ(answer.line_length, 120);
  EXPECT_EQ(answer.shot_positions, (std::vector<double>{0, 30, 60, 90, 120}));
  EXPECT_EQ(answer.shot_elevations, (std::vector<double>{100, 100, 101.5, 100, 100}));
  EXPECT_EQ(window.headers().ns, 1000);
}

TEST(RechinfoWindowTest, CancelAndTheCloseBoxReportCancelled) {
  const struct {
    const char* name;
    bool close_box;
  } rows[] = {{.name = "Cancel button", .close_box = false},
              {.name = "close box", .close_box = true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = false});
    window.show();
    if (row.close_box) {
      window.close();
    } else {
      click(window, "Command4");
    }
    EXPECT_EQ(window.outcome(), RechinfoOutcome::kCancelled);
    EXPECT_FALSE(window.isVisible());
  }
}

TEST(RechinfoWindowTest, MoreThan72ShotsAreRefusedOnOk) {
  RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = false});
  window.show();
  child<QLineEdit>(window, "Text4")->setText("73");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Maximum 72 shots", Answer::kOk);
  click(window, "Command1");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].icon, korvane::Icon::kCritical);
  EXPECT_EQ(window.outcome(), RechinfoOutcome::kTooManyShots);
}

TEST(RechinfoWindowTest, AnotherSuCancelledChangesNothingAndAMissingFileFallsBack) {
  RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = false});
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(std::nullopt, "Korvane File selection");
    click(window, "Command3");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].file.filter, "Seismic Unix (SU)|*.SU|All files|*.*|");
  }
  EXPECT_EQ(window.su_file(), kLine1);
  EXPECT_EQ(box(window, "Text3"), " 24");

  const korvane::test_support::TempFolder folder("rechinfo");
  const QString missing = QString::fromStdString((folder / "gone.su").string());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(missing, "Korvane File selection");
    click(window, "Command3");
  }
  EXPECT_EQ(window.su_file(), missing);
  EXPECT_EQ(box(window, "Text3"), " 1");
  EXPECT_EQ(box(window, "Text4"), " 120");  // the headers read before, over 1 geophone
}

TEST(RechinfoWindowTest, SketchScreenshot) {
  RechinfoWindow window({.su_file = kLine1, .geophone_spacing = 5, .shot_geometry_valid = true});
  window.show();
  click(window, "Command2");
  EXPECT_GT(window.width(), 400);
  EXPECT_TRUE(child<korvane::CanvasWidget>(window, "Profile2")->isVisible());
  // A person looks at the window with KORVANE_SCREENSHOTS set.
  if (const auto picture = korvane::test_support::screenshot_path("rechinfo.png")) {
    window.grab().save(QString::fromStdString(picture->string()));
  }
  click(window, "Command2");
  EXPECT_FALSE(child<korvane::CanvasWidget>(window, "Profile2")->isVisible());
}

}  // namespace
}  // namespace kv16
