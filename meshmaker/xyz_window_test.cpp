#include "meshmaker/xyz_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "meshmaker/background_map_window.h"
#include "platform/chart.h"
#include "platform/dialog_double.h"
#include "platform/print_output.h"
#include "shared/test_support.h"

namespace meshmaker {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Icon;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::TempFolder;

QString qpath(const fs::path& path) {
  return QString::fromStdString(path.string());
}

template <typename W>
W* control(QWidget& window, const char* name) {
  W* w = window.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The cell of data row `row` (from 1) as the grid shows it.
QString cell(QWidget& window, int row, int column) {
  QAbstractItemModel* model = control<QTableView>(window, "Grid")->model();
  return model->data(model->index(row - 1, column)).toString();
}
QColor cell_colour(QWidget& window, int row, int column) {
  QAbstractItemModel* model = control<QTableView>(window, "Grid")->model();
  return model->data(model->index(row - 1, column), Qt::BackgroundRole).value<QBrush>().color();
}

// Chooses item `text` of a box as the user does (the box's Click).
void choose(QWidget& window, const char* name, const QString& text) {
  QComboBox* box = control<QComboBox>(window, name);
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
}

const char kThreePoints[] = "1,100,200,50\r\n2,105,200,50\r\n3,112,200,50\r\n";

class XyzWindowTest : public testing::Test {
 protected:
  // The program folder, where "3D.dat" goes: the test's own.
  XyzWindowTest() { env_.set("KORVANE_BIN_DIR", bin_.path().c_str()); }
  // A window that has read `file` (answered Yes at start-up).
  void open(XyzWindow& window, const fs::path& file) {
    dialogs_.expect_message("Read " + qpath(file), Answer::kYes);
    window.Form_Load();
  }
  // The build's program folder, taken before the test puts its own in place.
  const fs::path built_ = korvane::test_support::build_program_folder();
  TempFolder folder_;
  TempFolder bin_;
  EnvGuard env_;
  ScriptedDialogs dialogs_;
};

TEST_F(XyzWindowTest, ReadsAndChecksTheSpacing) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, kThreePoints);
  XyzWindow window(qpath(file));
  open(window, file);
  EXPECT_EQ(window.windowTitle(), "Ostrane XYZ Editor 1.0");
  EXPECT_EQ(control<QLineEdit>(window, "Text1")->text(), qpath(file));
  EXPECT_EQ(window.Nb_Lines(), 3);
  EXPECT_EQ(cell(window, 1, 0), "1");
  EXPECT_EQ(cell(window, 3, 2), "112.0");
  EXPECT_EQ(cell(window, 2, 5), "5.0");
  EXPECT_EQ(cell(window, 2, 6), "5.0");
  EXPECT_EQ(cell_colour(window, 2, 6), QColor(255, 255, 255));
  EXPECT_EQ(cell_colour(window, 3, 6), QColor(255, 0, 0));
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "Comma separator");
  EXPECT_EQ(control<QComboBox>(window, "Combo4")->currentText(), "6");
  EXPECT_EQ(control<QComboBox>(window, "Combo10")->currentText(), "4");
  // The editor takes the file's text when its tab is shown.
  EXPECT_EQ(control<QPlainTextEdit>(window, "RichTextBox3")->toPlainText(), "");
  control<QTabWidget>(window, "Tab")->setCurrentIndex(4);
  EXPECT_EQ(control<QPlainTextEdit>(window, "RichTextBox3")->toPlainText(),
            "1,100,200,50\n2,105,200,50\n3,112,200,50\n");
  control<QTabWidget>(window, "Tab")->setCurrentIndex(0);
  EXPECT_EQ(window.Angle_X(), 24);

  // The next read checks against the mean: 7 is within 20 % of 6.
  choose(window, "Combo5", "20%");
  EXPECT_EQ(cell_colour(window, 3, 6), QColor(255, 255, 255));

  // The factors choose the decimals: 10000 for Z and the distances, 1 for XY.
  choose(window, "Combo3", "10000");
  choose(window, "Combo2", "1");
  EXPECT_EQ(cell(window, 3, 2), "112");
  EXPECT_EQ(cell(window, 3, 4), "50.0000");
  EXPECT_EQ(cell(window, 3, 5), "7.0000");
}

TEST_F(XyzWindowTest, SeparatorsAreRewrittenOnlyWhereTheyAreSeparators) {
  // Semicolons: rewritten with the message, then read as commas.
  const fs::path semi = folder_ / "semi.txt";
  korvane::test_support::write_file(semi, "1;10.5;20.5;3.2\r\n2;11.5;20.5;3.2\r\n");
  XyzWindow window(qpath(semi));
  dialogs_.expect_message("Read " + qpath(semi), Answer::kYes);
  dialogs_.expect_message(qpath(semi) + " has been recorded with COMMA separators", Answer::kOk);
  window.Form_Load();
  EXPECT_EQ(korvane::test_support::read_file(semi), "1,10.5,20.5,3.2\r\n2,11.5,20.5,3.2\r\n");
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "Semicolon separator");
  EXPECT_EQ(dialogs_.shown().back().icon, Icon::kInformation);
  EXPECT_EQ(cell(window, 1, 2), "10.5");
  window.Display_XYZ(qpath(semi));
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "Comma separator");

  // Commas padded with blanks: 4 columns, the file untouched.
  const fs::path padded = folder_ / "padded.txt";
  korvane::test_support::write_file(padded, "1, 100.0, 200.0, 50.5\r\n");
  window.Display_XYZ(qpath(padded));
  EXPECT_EQ(korvane::test_support::read_file(padded), "1, 100.0, 200.0, 50.5\r\n");
  EXPECT_EQ(control<QComboBox>(window, "Combo10")->currentText(), "4");
  EXPECT_EQ(cell(window, 1, 4), "50.5");

  // A column-aligned file: one comma a run, 4 columns.
  const fs::path aligned = folder_ / "aligned.txt";
  korvane::test_support::write_file(
      aligned, "   1   100.0   200.0   50.5\r\n  12  1100.0  1200.0  150.5\r\n");
  dialogs_.expect_message(qpath(aligned) + " has been recorded with COMMA separators", Answer::kOk);
  window.Display_XYZ(qpath(aligned));
  EXPECT_EQ(korvane::test_support::read_file(aligned),
            "1,100.0,200.0,50.5\r\n12,1100.0,1200.0,150.5\r\n");
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "Space separator");
  EXPECT_EQ(control<QComboBox>(window, "Combo10")->currentText(), "4");
  EXPECT_EQ(cell(window, 2, 1), "12");

  // A last line without a separator: nothing rewritten, the box keeps its text.
  const fs::path last = folder_ / "last.txt";
  korvane::test_support::write_file(last, "1;2;3;4\r\n5\r\n");
  window.Display_XYZ(qpath(last));
  EXPECT_EQ(korvane::test_support::read_file(last), "1;2;3;4\r\n5\r\n");
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "Space separator");

  // Read-only: the error, the file as it was.
  const fs::path locked = folder_ / "locked.txt";
  korvane::test_support::write_file(locked, "1;2;3;4\r\n");
  fs::permissions(locked, fs::perms::owner_read);
  dialogs_.expect_message(qpath(locked) + " could not be recorded with COMMA separators",
                          Answer::kOk, Match::kContains);
  window.Display_XYZ(qpath(locked));
  EXPECT_EQ(dialogs_.shown().back().icon, Icon::kCritical);
  EXPECT_EQ(korvane::test_support::read_file(locked), "1;2;3;4\r\n");
}

TEST_F(XyzWindowTest, HeadingsOneLineAndMissingFiles) {
  const fs::path heading = folder_ / "heading.txt";
  korvane::test_support::write_file(heading, "Station,X,Y,Z\r\n1,100,200,50\r\n2,105,200,50\r\n");
  XyzWindow window(qpath(heading));
  open(window, heading);
  EXPECT_EQ(cell(window, 1, 1), "Station");
  EXPECT_EQ(cell(window, 1, 2), "X");
  EXPECT_EQ(cell(window, 2, 5), "");
  EXPECT_EQ(cell(window, 3, 5), "5.0");
  EXPECT_EQ(control<QComboBox>(window, "Combo10")->currentText(), "4");

  const fs::path one = folder_ / "one.txt";
  korvane::test_support::write_file(one, "1,100,200,50");
  window.Display_XYZ(qpath(one));
  EXPECT_EQ(window.Nb_Lines(), 1);
  EXPECT_EQ(cell(window, 1, 5), "");
  EXPECT_EQ(control<QComboBox>(window, "Combo4")->currentText(), "0");

  // Missing: said once, no row, no file made.
  const fs::path missing = folder_ / "missing.txt";
  dialogs_.expect_message(qpath(missing) + " cannot be read", Answer::kOk, Match::kContains);
  window.Display_XYZ(qpath(missing));
  EXPECT_EQ(window.Nb_Lines(), 0);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(dialogs_.pending(), 0u);
}

TEST_F(XyzWindowTest, AFactorOutsideTheFiveIsRefused) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,100.25,200,50\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  QComboBox* xy = control<QComboBox>(window, "Combo2");
  xy->setEditText("0");
  dialogs_.expect_message("XY Scaling factor must be 1, 10, 100, 1000 or 10000", Answer::kOk);
  window.Combo2_Click();
  EXPECT_EQ(window.XY_Factor(), 10);
  EXPECT_EQ(xy->currentText(), "10");
  EXPECT_EQ(cell(window, 1, 2), "100.3");
}

TEST_F(XyzWindowTest, RolesFollowTheColumnCountAndAreKeptOnReRead) {
  const fs::path file = folder_ / "wide.txt";
  korvane::test_support::write_file(file,
                                    "1,a,100.0,b,200.0,c,50.5\r\n2,a,105.0,b,200.0,c,50.5\r\n");
  XyzWindow window(qpath(file));
  EXPECT_FALSE(control<QComboBox>(window, "Combo6")->isVisibleTo(&window));
  open(window, file);
  EXPECT_EQ(control<QComboBox>(window, "Combo10")->currentText(), "7");
  QComboBox* station = control<QComboBox>(window, "Combo6");
  EXPECT_TRUE(station->isVisibleTo(&window));
  EXPECT_TRUE(control<QLabel>(window, "Label16")->isVisibleTo(&window));
  EXPECT_EQ(station->count(), 7);
  EXPECT_EQ(control<QComboBox>(window, "Combo9")->currentText(), "4");
  EXPECT_EQ(cell(window, 1, 2), "a");  // field 2 by default

  choose(window, "Combo7", "3");
  choose(window, "Combo8", "5");
  choose(window, "Combo9", "7");
  EXPECT_EQ(cell(window, 1, 2), "100.0");
  EXPECT_EQ(cell(window, 1, 3), "200.0");
  EXPECT_EQ(cell(window, 1, 4), "50.5");
  // A re-read of the same count keeps the roles.
  choose(window, "Combo4", "5");
  EXPECT_EQ(control<QComboBox>(window, "Combo9")->currentText(), "7");
  EXPECT_EQ(cell(window, 2, 5), "5.0");

  // The count box: 4 hides, 5 and 10 list 1..N with 1/2/3/4, the same count
  // again refills; above 10 leaves the lists.
  choose(window, "Combo10", "4");
  EXPECT_FALSE(station->isVisibleTo(&window));
  EXPECT_FALSE(control<QLabel>(window, "Label15")->isVisibleTo(&window));
  choose(window, "Combo10", "10");
  EXPECT_TRUE(station->isVisibleTo(&window));
  EXPECT_EQ(station->count(), 10);
  EXPECT_EQ(control<QComboBox>(window, "Combo7")->currentText(), "2");
  control<QComboBox>(window, "Combo7")->setCurrentIndex(5);
  choose(window, "Combo10", "10");
  EXPECT_EQ(control<QComboBox>(window, "Combo7")->currentText(), "2");
  QComboBox* count = control<QComboBox>(window, "Combo10");
  count->setEditText("12");
  window.Combo10_Click();
  EXPECT_TRUE(station->isVisibleTo(&window));
  EXPECT_EQ(station->count(), 10);
}

TEST_F(XyzWindowTest, RefusedKeysBeepAndShowTheBox) {
  XyzWindow window;
  struct Row {
    const char* box;
    const char* keys;
    QString kept;
    int refused;
  };
  const Row rows[] = {
      {.box = "Combo2", .keys = "2", .kept = "10", .refused = 1},
      {.box = "Combo4", .keys = "%", .kept = "5", .refused = 1},
      {.box = "Combo5", .keys = "%", .kept = "20%%", .refused = 0},
      {.box = "Text13", .keys = ".a", .kept = "5", .refused = 2},
      {.box = "Text5", .keys = ".A-", .kept = "1.", .refused = 2},
      {.box = "Text3", .keys = "b.B", .kept = "0.", .refused = 2},
      {.box = "Text4", .keys = "7.", .kept = "57", .refused = 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    QWidget* target = window.findChild<QWidget*>(row.box);
    ASSERT_NE(target, nullptr);
    QLineEdit* edit = qobject_cast<QLineEdit*>(target);
    if (!edit) edit = qobject_cast<QComboBox*>(target)->lineEdit();
    edit->end(false);
    for (int i = 0; i < row.refused; ++i)
      dialogs_.expect_message("Only integer value...", Answer::kOk);
    const size_t before = dialogs_.shown().size();
    QTest::keyClicks(edit, row.keys);
    EXPECT_EQ(edit->text(), row.kept);
    ASSERT_EQ(dialogs_.shown().size(), before + row.refused);
    if (row.refused > 0) {
      EXPECT_EQ(dialogs_.shown().back().icon, Icon::kCritical);
      EXPECT_EQ(dialogs_.shown().back().title, "Ostrane XYZ Editor 1.0");
    }
  }
}

TEST_F(XyzWindowTest, StartUpAsksThenOffersTheDialog) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, kThreePoints);
  {
    XyzWindow window(qpath(file));
    dialogs_.expect_message("Read " + qpath(file), Answer::kNo);
    dialogs_.expect_open_file(std::nullopt, "XYZ File selection");
    window.Form_Load();
    EXPECT_EQ(window.Nb_Lines(), 0);
    const korvane::ShownBox& dialog = dialogs_.shown().back();
    EXPECT_EQ(dialog.file.filter, "File txt |*.TXT|CSV format |*.CSV|All|*.*|");
    EXPECT_TRUE(dialog.file.must_exist);
  }
  {
    XyzWindow window;
    dialogs_.expect_open_file(qpath(file), "XYZ File selection");
    window.Form_Load();
    EXPECT_EQ(window.Nb_Lines(), 3);
    EXPECT_EQ(window.XYZ_File(), qpath(file));
    // Command1: its own filter; a cancel changes nothing.
    dialogs_.expect_open_file(std::nullopt, "XYZ File selection");
    window.Command1_Click();
    EXPECT_EQ(dialogs_.shown().back().file.filter, "File txt |*.TXT|CSV|*.csv|All|*.*|");
    EXPECT_EQ(window.Nb_Lines(), 3);
    EXPECT_EQ(control<QLineEdit>(window, "Text1")->text(), qpath(file));
  }
}

TEST_F(XyzWindowTest, LayoutFollowsTheWindow) {
  XyzWindow window;
  window.show();
  window.resize(900, 40);
  QApplication::processEvents();
  EXPECT_EQ(window.height(), 4000 / 15);
  window.resize(1200, 600);
  QApplication::processEvents();
  auto* grid = control<QTableView>(window, "Grid");
  EXPECT_EQ(grid->width(), 9655 / 15);
  EXPECT_EQ(control<QWidget>(window, "Tab")->width(), (1200 * 15 - 300) / 15);
  EXPECT_EQ(grid->height(), (600 * 15 - 700 - 2000) / 15);
  EXPECT_EQ(control<QWidget>(window, "Chart3D1")->width(), (1200 * 15 - 300 - 2600) / 15);
}

TEST_F(XyzWindowTest, InfoShowsTheManual) {
  const TempFolder& bin = bin_;
  {
    XyzWindow window;
    dialogs_.expect_open_file(std::nullopt);
    window.Form_Load();
    EXPECT_TRUE(control<QTextEdit>(window, "RichTextBox2")->toPlainText().isEmpty());
  }
  fs::create_directory(bin / "manual");
  korvane::test_support::write_file(bin / "manual" / "XYZ_edit.rtf",
                                    "{\\rtf1\\ansi {\\b Points}\\par Read one file.}");
  XyzWindow window;
  dialogs_.expect_open_file(std::nullopt);
  window.Form_Load();
  EXPECT_EQ(control<QTextEdit>(window, "RichTextBox2")->toPlainText(), "Points\nRead one file.");
  // Shown formatted: "Points" in bold, the rest not.
  QTextCursor cursor(control<QTextEdit>(window, "RichTextBox2")->document());
  cursor.setPosition(2);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  cursor.setPosition(10);
  EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(control<QTextEdit>(window, "RichTextBox2")->isReadOnly());
}

using korvane::XyChartModel;

const XyChartModel& chart_model(QWidget& window, const char* name) {
  return control<korvane::XyChartWidget>(window, name)->model();
}

TEST_F(XyzWindowTest, MapAndElevationChartFollowTheTable) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,100,200,50\r\n2,103,204,51\r\n3,106,y,52\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  const XyChartModel& map = chart_model(window, "Chart2D1");
  EXPECT_EQ(map.header, "XY Control ");
  EXPECT_EQ(map.x_axis.title, " X Coordinate");
  EXPECT_EQ(map.y_axis.title, " Y Coordinate");
  EXPECT_EQ(map.x_axis.label_points, 9);
  EXPECT_EQ(map.chart_colour, korvane::rgb(236, 233, 216));
  ASSERT_EQ(map.series.points.size(), 2u);  // row 3's Y is no number
  EXPECT_EQ(map.series.points[1], QPointF(103.0001, 204));
  EXPECT_EQ(map.series.marker_size, 5);
  EXPECT_EQ(map.series.line_colour, korvane::kRed);
  EXPECT_FALSE(map.x_axis.min.has_value());  // no background: the axes fit the points
  const XyChartModel& elevation = chart_model(window, "Chart2D2");
  EXPECT_EQ(elevation.header, "XYZ Control Elevation ");
  EXPECT_EQ(elevation.x_axis.title, "Distance");
  EXPECT_EQ(elevation.y_axis.title, "Elevation");
  ASSERT_EQ(elevation.series.points.size(), 2u);  // row 3 is no point: left out as on the map
  EXPECT_EQ(elevation.series.points[0], QPointF(0.0001, 50));
  EXPECT_EQ(elevation.series.points[1], QPointF(5.0001, 51));
  EXPECT_EQ(control<QLabel>(window, "Label19")->text(), "1 row(s) left out");
  EXPECT_EQ(elevation.series.line_colour, korvane::kGreen);

  // "Line size" and Refresh.
  control<QLineEdit>(window, "Text4")->setText("9");
  control<QPushButton>(window, "Command16")->click();
  EXPECT_EQ(chart_model(window, "Chart2D1").series.marker_size, 9);

  // An empty table: titles and styles, no point.
  const fs::path empty = folder_ / "empty.txt";
  korvane::test_support::write_file(empty, "");
  window.Display_XYZ(qpath(empty));
  EXPECT_TRUE(chart_model(window, "Chart2D1").series.points.empty());
  EXPECT_EQ(chart_model(window, "Chart2D1").header, "XY Control ");
}

TEST_F(XyzWindowTest, ThreeDFileAndRotation) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,-5,12.5,300\r\n2,0,37.5,310\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  // The view and its file are built when the 3D tab is shown.
  EXPECT_FALSE(fs::exists(bin_ / "3D.dat"));
  control<QTabWidget>(window, "Tab")->setCurrentIndex(3);
  EXPECT_EQ(korvane::test_support::read_file(bin_ / "3D.dat"),
            "POINT 1\r\n-1000\r\n 2 \r\n" + std::string("-5 ") + std::string(11, ' ') + " 12.5 " +
                std::string(8, ' ') + " 300 \r\n" + " 0 " + std::string(11, ' ') + " 37.5 " +
                std::string(8, ' ') + " 310 \r\n");
  auto* view = control<korvane::Chart3dWidget>(window, "Chart3D1");
  EXPECT_EQ(view->model().points.size(), 2u);
  EXPECT_EQ(view->model().footer, "3D View");
  // Range 5 by 25: ratio 0.2 rounds to 0, shown as 1.
  EXPECT_EQ(control<QLineEdit>(window, "Text5")->text(), "1");
  EXPECT_EQ(window.plot_box(), (PlotBox{100, 100}));
  control<QLineEdit>(window, "Text5")->setText("2.5");
  control<QPushButton>(window, "Command17")->click();
  EXPECT_EQ(window.plot_box(), (PlotBox{100, 250}));
  EXPECT_EQ(view->model().box_x, 250);
  control<QLineEdit>(window, "Text5")->setText("400");
  control<QPushButton>(window, "Command17")->click();
  EXPECT_EQ(window.plot_box(), (PlotBox{100, 32767}));

  // Typing 15 into the step box builds the view twice.
  QLineEdit* step = control<QLineEdit>(window, "Text13");
  step->clear();
  const int before = window.display_3d_runs();
  QTest::keyClicks(step, "15");
  EXPECT_EQ(window.display_3d_runs(), before + 2);

  // The first X click starts from 24; five ">>" on Z with step 100 give 500.
  control<QPushButton>(window, "Command24")->click();
  EXPECT_EQ(window.Angle_X(), 39);
  EXPECT_EQ(view->model().angles.x, 39);
  step->setText("100");
  for (int i = 0; i < 5; ++i) control<QPushButton>(window, "Command26")->click();
  EXPECT_EQ(window.Angle_Z(), 500);
  EXPECT_EQ(view->model().angles.z, 500);
  control<QPushButton>(window, "Command21")->click();
  EXPECT_EQ(window.Angle_Y(), -100);
  // An empty step redraws unturned.
  step->clear();
  const int runs = window.display_3d_runs();
  control<QPushButton>(window, "Command25")->click();
  EXPECT_EQ(window.Angle_Z(), 500);
  EXPECT_EQ(window.display_3d_runs(), runs + 1);
}

TEST_F(XyzWindowTest, BackgroundMapSetsTheAxesExactly) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,200,100,50\r\n2,800,600,51\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  // A picture of two colours and its scan map file.
  const fs::path picture = folder_ / "map.bmp";
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  for (int y = 0; y < 30; ++y)
    for (int x = 20; x < 40; ++x) image.setPixelColor(x, y, Qt::cyan);
  ASSERT_TRUE(image.save(qpath(picture), "BMP"));
  korvane::test_support::write_file(folder_ / "map.scn", " 100 \r\n 900 \r\n 50 \r\n 650 \r\n");

  control<QPushButton>(window, "Command15")->click();
  ScanMapWindow& scan = window.scan_map();
  EXPECT_TRUE(scan.isVisible());
  EXPECT_EQ(scan.windowTitle(), "BMP/JPG Map background");
  // A cancelled choice changes nothing.
  dialogs_.expect_open_file(std::nullopt, "Visual_Ostrane File selection");
  scan.Command1_Click();
  EXPECT_TRUE(scan.picture_path().isEmpty());
  dialogs_.expect_open_file(qpath(picture), "Visual_Ostrane File selection");
  scan.Command1_Click();
  EXPECT_EQ(dialogs_.shown().back().file.filter, "Bitmap|*.bmp|Bitmap|*.jpg|All files|*.*|");
  EXPECT_EQ(control<QLineEdit>(scan, "Text4")->text(), "100");
  EXPECT_EQ(control<QLineEdit>(scan, "Text5")->text(), "900");
  EXPECT_EQ(control<QLineEdit>(scan, "Text2")->text(), "50");
  EXPECT_EQ(control<QLineEdit>(scan, "Text3")->text(), "650");
  control<QPushButton>(window, "Command16")->click();
  const XyChartModel& map = chart_model(window, "Chart2D1");
  EXPECT_EQ(map.x_axis.min, 100);
  EXPECT_EQ(map.x_axis.max, 900);
  EXPECT_EQ(map.y_axis.min, 50);
  EXPECT_EQ(map.y_axis.max, 650);
  EXPECT_FALSE(map.picture.isNull());

  // "OK": hidden, the four values written in print form.
  control<QLineEdit>(scan, "Text2")->setText("12,5");
  control<QPushButton>(scan, "Command2")->click();
  EXPECT_FALSE(scan.isVisible());
  EXPECT_EQ(korvane::test_support::read_file(folder_ / "map.scn"),
            " 100 \r\n 900 \r\n 12 \r\n 650 \r\n");

  // Corners at 0 and negative corners apply as they stand.
  control<QLineEdit>(scan, "Text4")->setText("0");
  control<QLineEdit>(scan, "Text5")->setText("1000");
  control<QLineEdit>(scan, "Text2")->setText("-10");
  control<QLineEdit>(scan, "Text3")->setText("500");
  window.Display_XY_Map();
  EXPECT_EQ(chart_model(window, "Chart2D1").x_axis.min, 0);
  EXPECT_EQ(chart_model(window, "Chart2D1").y_axis.min, -10);

  // The corner boxes take a minus and a point.
  QLineEdit* x_min = control<QLineEdit>(scan, "Text4");
  x_min->clear();
  QTest::keyClicks(x_min, "-1.5");
  EXPECT_EQ(x_min->text(), "-1.5");

  // The picture lies under the points: its halves meet at the middle of X.
  auto* chart = control<korvane::XyChartWidget>(window, "Chart2D1");
  chart->resize(700, 450);
  control<QLineEdit>(scan, "Text4")->setText("100");
  control<QLineEdit>(scan, "Text2")->setText("50");
  control<QLineEdit>(scan, "Text5")->setText("900");
  control<QLineEdit>(scan, "Text3")->setText("650");
  window.Display_XY_Map();
  const QImage shot = chart->picture();
  const korvane::ChartFrame frame = korvane::xy_chart_frame(chart->model(), QRectF(0, 0, 700, 450));
  EXPECT_EQ(shot.pixelColor(frame.to_device(480, 300).toPoint()), QColor(Qt::yellow));
  EXPECT_EQ(shot.pixelColor(frame.to_device(520, 300).toPoint()), QColor(Qt::cyan));
  if (const auto picture = korvane::test_support::screenshot_path("meshmaker_map.png"))
    shot.save(QString::fromStdString(picture->string()));

  // Its close box discards it: the next use starts with empty boxes.
  scan.close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.scan_map().picture_path().isEmpty());
}

TEST_F(XyzWindowTest, ChartPicturesAndPrinting) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, kThreePoints);
  XyzWindow window(qpath(file));
  open(window, file);
  const fs::path svg = folder_ / "map.svg";
  dialogs_.expect_save_file(qpath(svg), "Select a Windows Meta File name");
  dialogs_.expect_message(qpath(svg) + " has been recorded", Answer::kOk);
  control<QPushButton>(window, "Command10")->click();
  const korvane::ShownBox& dialog = dialogs_.shown()[dialogs_.shown().size() - 2];
  EXPECT_EQ(dialog.file.file_name, qpath(folder_ / "line1._map.svg"));
  QSvgRenderer picture(qpath(svg));
  ASSERT_TRUE(picture.isValid());
  auto* map = control<QWidget>(window, "Chart2D1");
  EXPECT_EQ(picture.viewBox(), QRect(QPoint(0, 0), map->size()));

  // Cancel writes nothing; a folder that is not there gives the error.
  dialogs_.expect_save_file(std::nullopt);
  control<QPushButton>(window, "Command11")->click();
  const fs::path nowhere = folder_ / "no" / "p.svg";
  dialogs_.expect_save_file(qpath(nowhere));
  dialogs_.expect_message(qpath(nowhere) + " could not be recorded", Answer::kOk, Match::kContains);
  control<QPushButton>(window, "Command27")->click();
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_EQ(dialogs_.shown()[dialogs_.shown().size() - 2].file.file_name,
            qpath(folder_ / "line1._3D.svg"));

  // Printing: No prints nothing; Yes prints one page (a PDF without a printer).
  dialogs_.expect_message(" Do you want to print the map ?", Answer::kNo);
  control<QPushButton>(window, "Command9")->click();
  if (korvane::printer_installed()) return;
  const fs::path pdf = folder_ / "map.pdf";
  dialogs_.expect_message(" Do you want to print the elevation profile ?", Answer::kYes);
  dialogs_.expect_save_file(qpath(pdf));
  control<QPushButton>(window, "Command8")->click();
  const std::string bytes = korvane::test_support::read_file(pdf);
  EXPECT_TRUE(bytes.starts_with("%PDF"));
  EXPECT_NE(bytes.find("/Count 1"), std::string::npos);
  if (const auto kept = korvane::test_support::screenshot_path("meshmaker_elevation.pdf"))
    fs::copy_file(pdf, *kept, fs::copy_options::overwrite_existing);
}

TEST_F(XyzWindowTest, PictureNamesOfAFileWithoutExtension) {
  const fs::path file = folder_ / "points";
  korvane::test_support::write_file(file, kThreePoints);
  XyzWindow window(qpath(file));
  open(window, file);
  dialogs_.expect_save_file(std::nullopt);
  control<QPushButton>(window, "Command27")->click();
  EXPECT_EQ(dialogs_.shown().back().file.file_name, qpath(folder_ / "poi_3D.svg"));
}

void select_row(QWidget& window, int row) {
  auto* grid = control<QTableView>(window, "Grid");
  grid->setCurrentIndex(grid->model()->index(row - 1, 1));
}

const char kFourPoints[] = "1,100,200,50\r\n2,105,200,50\r\n3,112,200,50\r\n4,117,200,50\r\n";

TEST_F(XyzWindowTest, RemovingALine) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, kFourPoints);
  XyzWindow window(qpath(file));
  open(window, file);
  // No row chosen: said, nothing removed.
  dialogs_.expect_message("Select a line of the table first", Answer::kOk);
  control<QPushButton>(window, "Command2")->click();
  EXPECT_EQ(window.Nb_Lines(), 4);

  select_row(window, 1);
  dialogs_.expect_message("Remove line  1", Answer::kYes);
  dialogs_.expect_message(" Would you save and display new file ?", Answer::kNo);
  control<QPushButton>(window, "Command2")->click();
  EXPECT_EQ(window.Nb_Lines(), 3);
  EXPECT_EQ(cell(window, 1, 1), "2");
  EXPECT_EQ(cell(window, 1, 5), "5.0");  // kept from its old row
  EXPECT_EQ(cell(window, 2, 5), "7.0");
  EXPECT_EQ(cell(window, 4, 0), "4");  // the emptied row stays, numbered
  EXPECT_EQ(cell(window, 4, 1), "");
  EXPECT_EQ(korvane::test_support::read_file(file), kFourPoints);

  // The last point, saved: the file rewritten with the table's values and read again.
  select_row(window, 3);
  dialogs_.expect_message("Remove line  3", Answer::kYes);
  dialogs_.expect_message(" Would you save and display new file ?", Answer::kYes);
  control<QPushButton>(window, "Command2")->click();
  EXPECT_EQ(korvane::test_support::read_file(file), "2,105,200,50\r\n3,112,200,50\r\n");
  EXPECT_EQ(window.Nb_Lines(), 2);
  EXPECT_EQ(control<QTableView>(window, "Grid")->model()->rowCount(), 2);

  // More than four columns: the warning comes first, then four fields a line.
  const fs::path wide = folder_ / "wide.txt";
  korvane::test_support::write_file(wide, "1,a,100,b,200,c,50\r\n2,a,105,b,200,c,50\r\n");
  dialogs_.expect_open_file(qpath(wide));
  window.Command1_Click();
  select_row(window, 2);
  dialogs_.expect_message("Remove line  2", Answer::kYes);
  dialogs_.expect_message(
      "Only the station, X, Y and Z of each line are kept when the file is saved", Answer::kOk);
  dialogs_.expect_message(" Would you save and display new file ?", Answer::kYes);
  control<QPushButton>(window, "Command2")->click();
  EXPECT_EQ(korvane::test_support::read_file(wide), "1,a,100,b\r\n");
}

TEST_F(XyzWindowTest, ShiftAndSaveTheStationFile) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file,
                                    "3,100.50,200,10.25\r\n4,100.123,200,12.50\r\nA1,1,2,3\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  QLineEdit* shift = control<QLineEdit>(window, "Text3");
  shift->clear();
  QTest::keyClicks(shift, "-1.5");
  EXPECT_EQ(shift->text(), "-1.5");
  control<QPushButton>(window, "Command14")->click();
  EXPECT_EQ(cell(window, 1, 4), "8.75");
  EXPECT_EQ(cell(window, 2, 4), "11");

  const fs::path saved = folder_ / "saved.txt";
  dialogs_.expect_save_file(qpath(saved), "XYZ File selection");
  dialogs_.expect_message(qpath(saved) + " has been recorded. Display new file ?", Answer::kNo);
  control<QPushButton>(window, "Command5")->click();
  EXPECT_EQ(dialogs_.shown()[dialogs_.shown().size() - 2].file.file_name, qpath(file));
  EXPECT_EQ(korvane::test_support::read_file(saved),
            "3,100.5,200,8.75\r\n4,100.123,200,11\r\n0,1,2,1.5\r\n");
  EXPECT_EQ(control<QLineEdit>(window, "Text1")->text(), qpath(saved));

  // A read-only target, replace agreed to: the error, no question, the file
  // as it was.
  fs::permissions(saved, fs::perms::owner_read);
  dialogs_.expect_save_file(qpath(saved));
  dialogs_.expect_replace(Answer::kYes);
  dialogs_.expect_message(qpath(saved) + " could not be recorded", Answer::kOk, Match::kContains);
  window.Save_Active_Grid();
  EXPECT_EQ(korvane::test_support::read_file(saved),
            "3,100.5,200,8.75\r\n4,100.123,200,11\r\n0,1,2,1.5\r\n");
  // Cancel: nothing.
  dialogs_.expect_save_file(std::nullopt);
  EXPECT_FALSE(window.Save_Active_Grid());

  // A heading row is left out, with one note.
  const fs::path heading = folder_ / "heading.txt";
  korvane::test_support::write_file(heading, "Station,X,Y,Z\r\n101,1,2,3\r\n");
  window.Display_XYZ(qpath(heading));
  control<QLineEdit>(window, "Text1")->setText(qpath(heading));
  dialogs_.expect_save_file(qpath(heading));
  dialogs_.expect_replace(Answer::kYes);
  dialogs_.expect_message("1 line(s) without X, Y or Z (a heading) were not saved", Answer::kOk);
  dialogs_.expect_message(qpath(heading) + " has been recorded. Display new file ?", Answer::kYes);
  control<QPushButton>(window, "Command5")->click();
  EXPECT_EQ(korvane::test_support::read_file(heading), "101,1,2,3\r\n");
  EXPECT_EQ(window.Nb_Lines(), 1);
}

TEST_F(XyzWindowTest, EditorReplaceAndSave) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,100,200,50\r\n5\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  auto* editor = control<QPlainTextEdit>(window, "RichTextBox3");
  editor->setPlainText("1;100;200;50\n2;105;200;50\n");
  dialogs_.expect_input("Enter text to be replaced", QString(";"));
  dialogs_.expect_input("Enter new text ", QString(","));
  control<QPushButton>(window, "Command7")->click();
  EXPECT_EQ(editor->toPlainText(), "1,100,200,50\n2,105,200,50\n");
  EXPECT_EQ(dialogs_.shown()[dialogs_.shown().size() - 2].default_text, ";");
  EXPECT_EQ(dialogs_.shown().back().default_text, ",");
  // A cancelled box changes nothing.
  dialogs_.expect_input("Enter text to be replaced", std::nullopt);
  control<QPushButton>(window, "Command7")->click();
  EXPECT_EQ(editor->toPlainText(), "1,100,200,50\n2,105,200,50\n");

  // "Save XYZ file" proposes the point file it read: No, then Cancel, keeps it.
  dialogs_.expect_save_file(qpath(file), "XYZ File selection");
  dialogs_.expect_replace(Answer::kNo);
  control<QPushButton>(window, "Command12")->click();
  EXPECT_EQ(korvane::test_support::read_file(file), "1,100,200,50\r\n5\r\n");
  dialogs_.expect_save_file(qpath(file), "XYZ File selection");
  dialogs_.expect_replace(Answer::kYes);
  dialogs_.expect_message(qpath(file) + " has been recorded. Display new file ?", Answer::kYes);
  control<QPushButton>(window, "Command12")->click();
  EXPECT_EQ(korvane::test_support::read_file(file), "1,100,200,50\r\n2,105,200,50\r\n");
  EXPECT_EQ(window.Nb_Lines(), 2);

  control<QPushButton>(window, "Command13")->click();
  EXPECT_EQ(control<QTabWidget>(window, "Tab")->currentIndex(), 5);
}

TEST_F(XyzWindowTest, InterpolationSmoothingAndGridOutput) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,10,100,1\r\n2,20,200,2\r\n5,50,500,5\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  control<QPushButton>(window, "Command3")->click();
  const fs::path filled = folder_ / "line1_z.txt";
  EXPECT_EQ(korvane::test_support::read_file(filled),
            "1,10,100,1\r\n2,20,200,2\r\n3,30,300,3\r\n4,40,400,4\r\n5,50,500,5\r\n");
  EXPECT_EQ(window.XYZ_File(), qpath(filled));
  EXPECT_EQ(control<QLineEdit>(window, "Text1")->text(), qpath(filled));
  EXPECT_EQ(window.Nb_Lines(), 5);

  // Smoothing 0, 10, 40, 90; a cancelled save keeps the smoothed table.
  const fs::path line = folder_ / "smooth.txt";
  korvane::test_support::write_file(line, "1,0,0,1\r\n2,10,0,1\r\n3,40,0,1\r\n4,90,0,1\r\n");
  window.Display_XYZ(qpath(line));
  control<QLineEdit>(window, "Text1")->setText(qpath(line));
  dialogs_.expect_save_file(std::nullopt);
  control<QPushButton>(window, "Command4")->click();
  EXPECT_EQ(cell(window, 2, 2), "15");
  EXPECT_EQ(cell(window, 3, 2), "45");
  EXPECT_EQ(cell(window, 4, 2), "90.0");
  EXPECT_EQ(chart_model(window, "Chart2D1").series.points[1].x(), 15.0001);

  // The grid text file beside the path box's file, emptied rows included.
  select_row(window, 4);
  dialogs_.expect_message("Remove line  4", Answer::kYes);
  dialogs_.expect_message(" Would you save and display new file ?", Answer::kNo);
  control<QPushButton>(window, "Command2")->click();
  const fs::path grid = folder_ / "smooth._grd.txt";
  dialogs_.expect_message("Your grid has been recorded as " + qpath(grid), Answer::kOk);
  control<QPushButton>(window, "Command6")->click();
  const std::string text = korvane::test_support::read_file(grid);
  EXPECT_TRUE(text.starts_with(",Station,X,Y,Z,Dist. XY,Dist. XYZ\r\n1,1,0.0,"));
  EXPECT_TRUE(text.ends_with("\r\n4,,,,,,\r\n"));
  control<QLineEdit>(window, "Text1")->setText(qpath(folder_ / "points"));
  dialogs_.expect_message("Your grid has been recorded as " + qpath(folder_ / "poi_grd.txt"),
                          Answer::kOk);
  control<QPushButton>(window, "Command6")->click();
  EXPECT_TRUE(fs::exists(folder_ / "poi_grd.txt"));

  // An input that cannot be read: said, nothing written.
  control<QLineEdit>(window, "Text1")->setText(qpath(folder_ / "gone.txt"));
  dialogs_.expect_message(qpath(folder_ / "gone.txt") + " cannot be read", Answer::kOk,
                          Match::kContains);
  control<QPushButton>(window, "Command3")->click();
  EXPECT_FALSE(fs::exists(folder_ / "gone_z.txt"));
}

// The files named after the point file or the picture, over a file that
// stands there: No leaves the folder byte for byte as it was, Yes replaces
// it, and the window rewrites its own file unasked afterwards.
TEST_F(XyzWindowTest, DerivedFilesAskBeforeReplacingAFile) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1,10,100,1\r\n2,20,200,2\r\n5,50,500,5\r\n");
  const fs::path picture = folder_ / "map.bmp";
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  ASSERT_TRUE(image.save(qpath(picture), "BMP"));
  struct Row {
    const char* name;
    fs::path target;
    std::function<void(XyzWindow&)> prepare;  // before the file appears; may be empty
    std::function<void(XyzWindow&)> act;
    QString recorded;  // the message after a write; empty: none
  };
  const fs::path grid = folder_ / "line1._grd.txt";
  const Row rows[] = {
      {.name = "interpolated points",
       .target = folder_ / "line1_z.txt",
       .prepare = {},
       .act = [](XyzWindow& window) { control<QPushButton>(window, "Command3")->click(); },
       .recorded = {}},
      {.name = "grid text",
       .target = grid,
       .prepare = {},
       .act = [](XyzWindow& window) { control<QPushButton>(window, "Command6")->click(); },
       .recorded = "Your grid has been recorded as " + qpath(grid)},
      {.name = "scan map of a picture, written after the picture was read",
       .target = folder_ / "map.scn",
       .prepare =
           [this, picture](XyzWindow& window) {
             control<QPushButton>(window, "Command15")->click();
             dialogs_.expect_open_file(qpath(picture), "Visual_Ostrane File selection");
             window.scan_map().Command1_Click();
           },
       .act =
           [](XyzWindow& window) { control<QPushButton>(window.scan_map(), "Command2")->click(); },
       .recorded = {}},
  };
  for (const Row& row : rows) {
    for (const Answer answer : {Answer::kNo, Answer::kYes}) {
      SCOPED_TRACE(std::string(row.name) + (answer == Answer::kYes ? ", Yes" : ", No"));
      XyzWindow window(qpath(file));
      open(window, file);
      if (row.prepare) row.prepare(window);
      korvane::test_support::write_file(row.target, "an older file");
      const auto before = korvane::test_support::folder_contents(folder_.path());
      dialogs_.expect_message(korvane::replace_question(qpath(row.target)), answer);
      if (answer == Answer::kYes && !row.recorded.isEmpty())
        dialogs_.expect_message(row.recorded, Answer::kOk);
      row.act(window);
      EXPECT_EQ(dialogs_.pending(), 0u);
      if (answer == Answer::kNo) {
        EXPECT_EQ(korvane::test_support::folder_contents(folder_.path()), before);
        continue;
      }
      EXPECT_NE(korvane::test_support::read_file(row.target), "an older file");
      if (row.target == grid) {
        // Written by this window: the next grid replaces it unasked.
        dialogs_.expect_message(row.recorded, Answer::kOk);
        row.act(window);
      }
      fs::remove(row.target);
      fs::remove(folder_ / "line1_z.txt");
    }
  }
}

// The "Data" tab with a red cell and the "Info" tab with the build's manual,
// saved into $KORVANE_SCREENSHOTS when it is set, for a person to look at.
TEST_F(XyzWindowTest, ScreenshotsOfDataAndInfo) {
  fs::create_directory(bin_ / "manual");
  fs::copy_file(built_ / "manual" / "XYZ_edit.rtf", bin_ / "manual" / "XYZ_edit.rtf");
  const fs::path file = folder_ / "line1.txt";
  std::string text;
  for (int i = 0; i < 30; ++i) {
    const int x = 100 + 5 * i + (i == 7 ? 3 : 0);
    text += std::to_string(101 + i) + "," + std::to_string(x) + ",200," +
            std::to_string(50 + i % 3) + "\r\n";
  }
  korvane::test_support::write_file(file, text);
  XyzWindow window(qpath(file));
  open(window, file);
  window.show();
  QApplication::processEvents();
  const QImage data = window.grab().toImage();
  EXPECT_FALSE(data.isNull());
  EXPECT_EQ(cell_colour(window, 8, 6), QColor(255, 0, 0));
  control<QTabWidget>(window, "Tab")->setCurrentIndex(5);
  QApplication::processEvents();
  const QImage info = window.grab().toImage();
  EXPECT_FALSE(info.isNull());
  EXPECT_FALSE(control<QTextEdit>(window, "RichTextBox2")->document()->isEmpty())
      << "the Info tab shows the manual";
  control<QTabWidget>(window, "Tab")->setCurrentIndex(2);
  QApplication::processEvents();
  const QImage elevation = window.grab().toImage();
  control<QTabWidget>(window, "Tab")->setCurrentIndex(3);
  QApplication::processEvents();
  const QImage view = window.grab().toImage();
  for (const auto& [image, name] :
       {std::pair{&data, "meshmaker_data.png"}, std::pair{&info, "meshmaker_info.png"},
        std::pair{&elevation, "meshmaker_elevation.png"}, std::pair{&view, "meshmaker_3d.png"}}) {
    if (const auto picture = korvane::test_support::screenshot_path(name))
      image->save(QString::fromStdString(picture->string()));
  }
}

}  // namespace
}  // namespace meshmaker

namespace meshmaker {
namespace {

// A GPS export of seven columns: code, station, date, E, N, H, quality.
const char kGpsExport[] =
    "Code,Station,Date,E,N,H,Q\r\n"
    "GP,1001,2026-05-01,100.1,2000.5,50.2,1\r\n"
    "GP,1002,2026-05-01,105.1,2000.5,50.4,1\r\n"
    "GP,1005,2026-05-01,120.1,2000.5,51,2\r\n";

void choose_roles(XyzWindow& window) {
  for (const auto& [box, role] : {std::pair{"Combo6", "2"}, std::pair{"Combo7", "4"},
                                  std::pair{"Combo8", "5"}, std::pair{"Combo9", "6"}})
    choose(window, box, role);
}

TEST_F(XyzWindowTest, SevenColumnExportKeepsItsColumnsAndInterpolatesByTheRoles) {
  const fs::path file = folder_ / "gps.txt";
  korvane::test_support::write_file(file, kGpsExport);
  XyzWindow window(qpath(file));
  open(window, file);
  ASSERT_EQ(control<QComboBox>(window, "Combo10")->currentText(), "7");
  choose_roles(window);
  EXPECT_EQ(cell(window, 2, 1), "1001");
  EXPECT_EQ(cell(window, 2, 2), "100.1");

  // "Save XYZ  file": the warning first, then the dialog's replace question;
  // No leaves the export as it was.
  dialogs_.expect_message(
      "Only the station, X, Y and Z of each line are kept when the file is saved", Answer::kOk);
  dialogs_.expect_save_file(qpath(file), "XYZ File selection");
  dialogs_.expect_replace(Answer::kNo);
  control<QPushButton>(window, "Command5")->click();
  EXPECT_EQ(korvane::test_support::read_file(file), kGpsExport);
  // So does "XY Smoothing", whose save asks the same.
  dialogs_.expect_message(
      "Only the station, X, Y and Z of each line are kept when the file is saved", Answer::kOk);
  dialogs_.expect_save_file(qpath(file), "XYZ File selection");
  dialogs_.expect_replace(Answer::kNo);
  control<QPushButton>(window, "Command4")->click();
  EXPECT_EQ(korvane::test_support::read_file(file), kGpsExport);

  // A role that names no column: refused with a message, nothing written.
  {
    QComboBox* z = control<QComboBox>(window, "Combo9");
    z->setEditText("0");
  }
  dialogs_.expect_message("No column is chosen for Z", Answer::kOk, Match::kContains);
  control<QPushButton>(window, "Command3")->click();
  EXPECT_FALSE(fs::exists(folder_ / "gps_z.txt"));
  EXPECT_EQ(window.XYZ_File(), qpath(file));

  // With the roles: stations 1001 to 1005 from the station column.
  choose(window, "Combo9", "6");
  control<QPushButton>(window, "Command3")->click();
  EXPECT_EQ(korvane::test_support::read_file(folder_ / "gps_z.txt"),
            "1001,100.1,2000.5,50.2\r\n1002,105.1,2000.5,50.4\r\n1003,110.1,2000.5,50.6\r\n"
            "1004,115.1,2000.5,50.8\r\n1005,120.1,2000.5,51\r\n");
  EXPECT_EQ(window.Nb_Lines(), 5);
}

TEST_F(XyzWindowTest, HeadingAndZeroRowsStayOutOfTheChartsAndTheSpacing) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(
      file,
      "Station,X,Y,Z\r\n1,1000,2000,50\r\n2,1005,2000,50\r\n3,0,0,0\r\n4,1015,2000,50\r\n"
      "5,1020,2000,50\r\n");
  XyzWindow window(qpath(file));
  open(window, file);
  control<QTabWidget>(window, "Tab")->setCurrentIndex(3);
  const korvane::Chart3dModel& view = control<korvane::Chart3dWidget>(window, "Chart3D1")->model();
  ASSERT_EQ(view.points.size(), 4u);
  for (const auto& point : view.points) EXPECT_GE(point.x, 1000) << point.x;
  EXPECT_EQ(chart_model(window, "Chart2D1").series.points.size(), 4u);
  EXPECT_EQ(chart_model(window, "Chart2D2").series.points.size(), 4u);
  EXPECT_EQ(control<QComboBox>(window, "Combo4")->currentText(), "5");
  EXPECT_EQ(control<QLabel>(window, "Label19")->text(), "2 row(s) left out");
  EXPECT_EQ(cell_colour(window, 6, 6), QColor(255, 255, 255));
  const std::string dat = korvane::test_support::read_file(bin_.path() / "3D.dat");
  EXPECT_TRUE(dat.starts_with("POINT 1\r\n-1000\r\n 4 \r\n")) << dat;
  if (korvane::test_support::screenshot_path("meshmaker_left_out_data.png")) {
    window.resize(1024, 768);
    window.show();
    for (const auto& [tab, name] : {std::pair{0, "data"}, std::pair{1, "map"},
                                    std::pair{2, "elevation"}, std::pair{3, "3d"}}) {
      control<QTabWidget>(window, "Tab")->setCurrentIndex(tab);
      QApplication::processEvents();
      const auto picture = korvane::test_support::screenshot_path(
          std::string("meshmaker_left_out_") + name + ".png");
      EXPECT_TRUE(window.grab().save(QString::fromStdString(picture->string())));
    }
  }
}

TEST_F(XyzWindowTest, BlankSeparatedFileEndingWithAnEmptyLineIsRead) {
  const fs::path file = folder_ / "line1.txt";
  korvane::test_support::write_file(file, "1 100 200 50\r\n2 105 200 50\r\n\r\n");
  XyzWindow window(qpath(file));
  dialogs_.expect_message("Read " + qpath(file), Answer::kYes);
  dialogs_.expect_message(qpath(file) + " has been recorded with COMMA separators", Answer::kOk);
  window.Form_Load();
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "Space separator");
  EXPECT_EQ(cell(window, 1, 2), "100.0");
  EXPECT_EQ(cell(window, 2, 5), "5.0");
}

}  // namespace
}  // namespace meshmaker
