// Tests of the `Main` window, crossview's profile window.
#include "crossview/profile_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

#include "crossview/settings.h"
#include "crossview/test_tables.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/profile.h"
#include "shared/test_support.h"

namespace crossview {
namespace {

namespace ts = korvane::test_support;
using korvane::Answer;
using korvane::ScriptedDialogs;

class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("KORVANE_WINDIR", folder_.path().c_str());
    csv_ = folder_ / "line1.csv";
    ts::write_file(csv_, testing_tables::three_stations(';'));
  }
  template <typename T = QWidget>
  T* control(Main& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void load(Main& window, ScriptedDialogs& dialogs) {
    dialogs.expect_open_file(QString::fromStdString(csv_.string()), "CSV File selection");
    dialogs.expect_input("Enter the first station number of the profile", QString());
    dialogs.expect_input("Enter the last station number of the profile", "7");
    window.Command1_Click();
  }
  ts::TempFolder folder_;
  ts::EnvGuard env_;
  std::filesystem::path csv_;
};

TEST_F(MainTest, CommandLinePathIsShownButNotLoaded) {
  Main window(csv_.string());
  EXPECT_EQ(control<QLineEdit>(window, "Text1")->text().toStdString(), csv_.string());
  EXPECT_EQ(window.state().CSV_Path, csv_.string());
  EXPECT_EQ(control<QTableWidget>(window, "DataGrid")->rowCount(), 0);
  EXPECT_NE(ts::read_file(csv_).find(';'), std::string::npos);  // not even normalised

  Main quoted("\"" + csv_.string() + "\"");
  EXPECT_TRUE(control<QLineEdit>(quoted, "Text1")->text().isEmpty());
  EXPECT_EQ(window.windowTitle(), "Seismic profile drawing 1.2");
  EXPECT_EQ(control<QLabel>(window, "Label18")->text(), "Paper size=  297 /  210");
  EXPECT_EQ(control<QLineEdit>(window, "Text4")->text(), "124");  // settings defaults
}

TEST_F(MainTest, WindowKeepsItsMinimumSize) {
  Main window;
  window.resize(100, 100);
  const double twips_x = window.width() * korvane::twips_per_pixel_x(window);
  const double twips_y = window.height() * korvane::twips_per_pixel_y(window);
  EXPECT_NEAR(twips_x, 11000, 15);
  EXPECT_NEAR(twips_y, 8000, 15);
}

TEST_F(MainTest, LoadingFillsTheGridTitleAndScalesAndThePreviewDrawsThePage) {
  Main window;
  ScriptedDialogs dialogs;
  load(window, dialogs);
  auto* grid = control<QTableWidget>(window, "DataGrid");
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(korvane::grid_text(*grid, 1, 10), " 2500");
  EXPECT_EQ(ts::read_file(csv_), testing_tables::three_stations(','));
  EXPECT_TRUE(control<QLineEdit>(window, "Text10")
                  ->text()
                  .startsWith(QString::fromStdString(csv_.string() + ": ")));
  EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), "130");
  EXPECT_EQ(control<QLineEdit>(window, "Text5")->text(), "80");  // 20 m at 1/250

  // Cancelling the next choice changes nothing.
  dialogs.expect_open_file(std::nullopt, "CSV File selection");
  window.Command1_Click();
  EXPECT_EQ(grid->rowCount(), 4);

  window.show();
  control<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
  EXPECT_TRUE(window.preview().isVisible());
  EXPECT_EQ(window.preview().document().page_count(), 1);
  EXPECT_GT(window.preview().document().pages()[0].primitive_count(), 12u);
}

TEST_F(MainTest, PreviewStaysHiddenWithoutATable) {
  Main window;
  window.show();
  control<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
  EXPECT_FALSE(window.preview().isVisible());
  EXPECT_EQ(window.preview().document().page_count(), 0);
}

TEST_F(MainTest, ManualTabShowsTheManualAgainAfterALoad) {
  Main window;
  auto* tabs = control<QTabWidget>(window, "SSTab1");
  auto* manual = control<QTextEdit>(window, "RichTextBox1");
  tabs->setCurrentIndex(3);
  ASSERT_TRUE(manual->toPlainText().startsWith("crossview: how to draw profiles"));
  manual->setPlainText("something else");
  tabs->setCurrentIndex(0);
  ScriptedDialogs dialogs;
  load(window, dialogs);
  tabs->setCurrentIndex(3);
  EXPECT_TRUE(manual->toPlainText().startsWith("crossview: how to draw profiles"));
  // Formatted, as the RTF says: the title in bold.
  QTextCursor cursor(manual->document());
  cursor.setPosition(2);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(MainTest, ColourChoicesAndCancel) {
  Main window;
  ScriptedDialogs dialogs;
  const PageColour before = window.state().boxes.colours[4];
  dialogs.expect_colour(std::nullopt, "Profile color selection");
  window.colour_box_click(4);
  EXPECT_EQ(window.state().boxes.colours[4], before);
  dialogs.expect_colour(0x0000FFu, "Profile color selection");
  window.colour_box_click(4);
  EXPECT_EQ(window.state().boxes.colours[4], 0x0000FFu);

  const auto palette = window.state().boxes.colours;
  dialogs.expect_colour(std::nullopt, "Profile color selection");
  window.anchor_click(1);
  EXPECT_EQ(window.state().boxes.colours, palette);  // a cancelled anchor recomputes nothing
  dialogs.expect_colour(0xFFFFFFu, "Profile color selection");
  window.anchor_click(1);
  EXPECT_EQ(window.state().boxes.colours[7], 0xFFFFFFu);
  EXPECT_EQ(control<QLineEdit>(window, "Text123")->text(), "255");
  EXPECT_EQ(control<QLineEdit>(window, "Text118")->text(), "16777215");
}

TEST_F(MainTest, ClosingWritesTheSettingsButNoColours) {
  {
    Main window;
    control<QLineEdit>(window, "Text14")->setText("500");
    window.close();
  }
  const korvane::Profile written = *korvane::Profile::load(settings_path());
  EXPECT_EQ(written.value("Profile", "Hscale"), "500");
  EXPECT_EQ(written.value("Marge", "Left_Margin"), "1134");
  EXPECT_FALSE(written.value("LUMETRA", "Amplitude1"));
}

TEST_F(MainTest, Screenshot) {
  const auto picture = [](const std::string& name) {
    return QString::fromStdString(
        korvane::test_support::screenshot_path("crossview" + name).value_or("").string());
  };
  if (!korvane::test_support::screenshot_path("crossview-0.png"))
    GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  Main window;
  window.show();
  ScriptedDialogs dialogs;
  load(window, dialogs);
  auto* tabs = control<QTabWidget>(window, "SSTab1");
  for (int tab = 0; tab < 4; ++tab) {
    tabs->setCurrentIndex(tab);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(picture("-" + std::to_string(tab) + ".png")));
  }
  const QImage page = window.preview().picture(false, 100);
  EXPECT_TRUE(page.save(picture("-page.png")));
  tabs->setCurrentIndex(2);
  control<QComboBox>(window, "cmbZoomMode2")->setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(picture("-whole.png")));
  control<QComboBox>(window, "cmbPercent2")->setCurrentIndex(4);
  control<QComboBox>(window, "cmbZoomMode2")->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(picture("-150.png")));
  // Without a printer the page goes to a PDF file.
  dialogs.expect_save_file(picture(".pdf"), {}, korvane::Match::kContains);
  window.Command14_Click();
}

}  // namespace
}  // namespace crossview
