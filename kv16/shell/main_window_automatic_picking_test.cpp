#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kv16/autopick/automatic_picking_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "samples/sample_model.h"
#include "shared/fbp.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;

const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;
constexpr int kGeophones = 24;

// x of the middle of trace k's band on ecran.
double mid(int trace) {
  return 2000.0 * trace + 1000.0;
}

std::vector<int16_t> fbp_words(const fs::path& su, int first, int last) {
  std::vector<int16_t> words;
  auto file = korvane::SuFile::open(su, korvane::FileAccess::kReadOnly);
  EXPECT_TRUE(file);
  if (!file) return words;
  for (int trace = first; trace <= last; ++trace) {
    auto header = file->read_header(trace);
    EXPECT_TRUE(header);
    words.push_back(header ? header->fbp() : int16_t{-1});
  }
  return words;
}

void set_fbp(const fs::path& su, int first, int last, int16_t word) {
  auto file = korvane::SuFile::open(su, korvane::FileAccess::kReadWrite);
  ASSERT_TRUE(file);
  for (int trace = first; trace <= last; ++trace) {
    ASSERT_TRUE(file->write_word(trace, korvane::kWordFbp, word));
  }
}

// The onset of shot 1 at each geophone as the suite reads the samples (one
// sample later than the generator's index convention), ms.
std::vector<double> onsets_of_shot_one() {
  const samples::LayeredModel model = samples::two_layer_model();
  const samples::LineGeometry line = samples::sample_geometry();
  std::vector<double> onsets;
  for (double geophone : line.geophones) {
    onsets.push_back(samples::first_arrival_ms(model, geophone - line.shots[0]) +
                     line.dt_us / 1000.0);
  }
  return onsets;
}

// The sample line opened from a private copy, its first record on the
// "Field Record" tab.
class BreakfindWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove(korvane::settings_file(kSettingsFileName));
    project_model() = {};
    settings() = {};
    display_state() = {};
    su_context() = {};
    project_ = folder_ / "LINE1.KV5";
    su_ = folder_ / "LINE1.su";
    fs::copy_file(kSampleDir / "LINE1.KV5", project_);
    fs::copy_file(kSampleDir / "LINE1.su", su_);
    // A line without picks, so that every pick below is the picker's.
    set_fbp(su_, 1, 5 * kGeophones, 0);
    StartOptions options;
    options.args = {project_.string()};
    options.current_folder = "/";
    options.decimal_separator = ".";
    window_.Form_Load(options);
    ASSERT_TRUE(window_.record_page().Load_SU_File(su_.string()));
    find<QTabWidget>("SSTab1")->setCurrentIndex(2);
    find<QScrollBar>("HScroll2")->setValue(1);
    ASSERT_EQ(find<QLineEdit>("Text9")->text().trimmed(), "1");
    ASSERT_EQ(find<QLineEdit>("Text10")->text().trimmed(), "24");
  }
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }

  template <typename T>
  T* find(const char* name) {
    T* found = window_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  template <typename T>
  T* in_breakfind(const char* name) {
    T* found = window_.breakfind_window()->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Opens the window, presses on trace 1 at its onset and moves the scroll
  // bar to a minimum amplitude of 0.02.
  void pick_record_one() {
    find<QPushButton>("Command5")->click();
    const double dt_ms = samples::sample_geometry().dt_us / 1000.0;
    window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(1), onsets_[0] / dt_ms);
    in_breakfind<QScrollBar>("HScroll4")->setValue(20);
  }

  TempFolder folder_{"breakfind-window"};
  fs::path project_;
  fs::path su_;
  MainWindow window_;
  const std::vector<double> onsets_ = onsets_of_shot_one();
};

TEST_F(BreakfindWindowTest, ButtonOpensTheWindowWithItsStartValuesAndUnloadsIt) {
  auto* button = find<QPushButton>("Command5");
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), "Start Automatic picking");
  for (const char* neighbour : {"Text1", "Check11", "Grille_Shot", "VScroll1", "HScroll1", "Dromo"}) {
    SCOPED_TRACE(neighbour);
    EXPECT_FALSE(button->geometry().intersects(find<QWidget>(neighbour)->geometry()));
  }
  button->click();
  Breakfind* breakfind = window_.breakfind_window();
  ASSERT_TRUE(breakfind->isVisible());
  EXPECT_EQ(breakfind->windowTitle(), "Automatic Picking");
  EXPECT_TRUE(breakfind->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const BreakfindParams start = breakfind->params_from_boxes();
  EXPECT_EQ(start.frequency_hz, 20);
  EXPECT_EQ(start.earliest_ms, 0);
  EXPECT_EQ(start.window_ms, 20);
  EXPECT_EQ(start.start_offset_ms, -2);
  EXPECT_EQ(start.min_amplitude, 1);
  EXPECT_FALSE(start.negate);
  EXPECT_TRUE(start.absolute);

  // Another tab hides it without unloading; the record tab shows it again.
  in_breakfind<QLineEdit>("Text54")->setText("30");
  find<QTabWidget>("SSTab1")->setCurrentIndex(0);
  EXPECT_FALSE(breakfind->isVisible());
  find<QTabWidget>("SSTab1")->setCurrentIndex(2);
  EXPECT_TRUE(breakfind->isVisible());
  EXPECT_EQ(in_breakfind<QLineEdit>("Text54")->text(), "30");

  // The second click unloads it: no longer topmost, and a press on the
  // record picks again instead of setting the reference.
  button->click();
  EXPECT_FALSE(breakfind->isVisible());
  EXPECT_FALSE(breakfind->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(3), 401);
  EXPECT_EQ(fbp_words(su_, 3, 3)[0], 1002);
  // Opened again, it starts from the start values.
  find<QTabWidget>("SSTab1")->setCurrentIndex(0);
  EXPECT_FALSE(breakfind->isVisible());
  button->click();
  EXPECT_EQ(in_breakfind<QLineEdit>("Text54")->text(), "20");
}

TEST_F(BreakfindWindowTest, BoxesFilterTheirKeysAndTheFrequencyGivesTheHalfPeriod) {
  find<QPushButton>("Command5")->click();
  struct Row {
    const char* name;
    const char* box;
    const char* typed;
    const char* kept;
  };
  const Row rows[] = {
      {.name = "frequency: digits and point", .box = "Text51", .typed = "a1-2.5", .kept = "12.5"},
      {.name = "earliest time: no minus", .box = "Text55", .typed = "-7x.5", .kept = "7.5"},
      {.name = "start offset: minus allowed", .box = "Text53", .typed = "-3e", .kept = "-3"},
      {.name = "shift: minus allowed", .box = "Text3", .typed = "-0.5", .kept = "-0.5"},
      {.name = "amplitude: no minus", .box = "Text57", .typed = "-.3", .kept = ".3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* box = in_breakfind<QLineEdit>(row.box);
    box->clear();
    QTest::keyClicks(box, row.typed);
    EXPECT_EQ(box->text(), row.kept);
  }
  // dt = 250 us: H = nearest(1 000 000 / 250 / (2 F)), 0 Hz counting as 50.
  struct Half {
    const char* frequency;
    const char* half;
  };
  const Half halves[] = {{"20", " 100"}, {"0", " 40"}, {"", " 40"}, {"40", " 50"}};
  for (const Half& row : halves) {
    SCOPED_TRACE(row.frequency);
    in_breakfind<QLineEdit>("Text51")->setText(row.frequency);
    EXPECT_EQ(in_breakfind<QLineEdit>("Text56")->text(), row.half);
  }
  EXPECT_EQ(fbp_words(su_, 1, kGeophones), std::vector<int16_t>(kGeophones, 0))
      << "typing runs no picking pass";
}

TEST_F(BreakfindWindowTest, CloseBoxUnloadsAndAReferenceInsideRunsBothPasses) {
  find<QPushButton>("Command5")->click();
  // A press on trace 12 at 30 ms: the reference is 12 and the backward
  // pass ends on trace 1.
  window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(12), 120);
  EXPECT_EQ(in_breakfind<QLineEdit>("Text55")->text(), " 30");
  in_breakfind<QScrollBar>("HScroll4")->setValue(20);
  EXPECT_EQ(in_breakfind<QLineEdit>("Text1")->text(), "12");
  EXPECT_EQ(in_breakfind<QLineEdit>("Text2")->text(), "1");

  Breakfind* breakfind = window_.breakfind_window();
  breakfind->close();
  EXPECT_FALSE(breakfind->isVisible());
  EXPECT_FALSE(breakfind->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Unloaded: the record tab no longer shows it, and a right press asks to
  // kill the trace again.
  find<QTabWidget>("SSTab1")->setCurrentIndex(0);
  find<QTabWidget>("SSTab1")->setCurrentIndex(2);
  EXPECT_FALSE(breakfind->isVisible());
  ScriptedDialogs dialogs;
  dialogs.expect_message("Kill trace  5", Answer::kNo);
  window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(5), 120);
}

TEST_F(BreakfindWindowTest, PressOnTraceOneThenScrollBarPicksTheAnalyticFirstBreaks) {
  const std::vector<int16_t> other_records_before = fbp_words(su_, 25, 5 * kGeophones);
  pick_record_one();
  const double dt_ms = samples::sample_geometry().dt_us / 1000.0;
  EXPECT_EQ(in_breakfind<QLineEdit>("Text57")->text(), "0.02");
  EXPECT_EQ(in_breakfind<QLineEdit>("Text1")->text(), "1");
  EXPECT_EQ(in_breakfind<QLineEdit>("Text2")->text(), "24");
  EXPECT_EQ(in_breakfind<QLineEdit>("Text56")->text(), " 100");
  // The press put its time, cut to a tenth, into Text55.
  EXPECT_NEAR(korvane::leading_number(in_breakfind<QLineEdit>("Text55")->text().toStdString()),
              onsets_[0], 0.1);

  const std::vector<int16_t> words = fbp_words(su_, 1, kGeophones);
  auto* grid = find<QTableWidget>("Buildgrid");
  for (int g = 1; g <= kGeophones; ++g) {
    SCOPED_TRACE("geophone " + std::to_string(g));
    const int16_t word = words[static_cast<size_t>(g - 1)];
    EXPECT_NEAR(korvane::fbp_to_ms(word), onsets_[static_cast<size_t>(g - 1)], 2 * dt_ms);
    EXPECT_FLOAT_EQ(project_model().Picks(1, g), static_cast<float>(korvane::fbp_to_ms(word)));
    ASSERT_NE(grid->item(g, 1), nullptr);
    EXPECT_EQ(grid->item(g, 1)->text().toStdString(),
              korvane::format_pattern_single(project_model().Picks(1, g), "###0.00"));
  }
  EXPECT_EQ(fbp_words(su_, 25, 5 * kGeophones), other_records_before)
      << "a run writes only the displayed record";
}

// The project's picks of shots 2 to 5 (their fbp words are 0 in this
// fixture) and a hand pick on record 1 survive the press, a pass and a reset.
TEST_F(BreakfindWindowTest, PressPassAndResetChangeOnlyTheRecordOnScreen) {
  const ProjectModel before = project_model();
  ASSERT_GT(before.Picks(3, 5), 0) << "the sample project holds picks of every shot";
  find<QPushButton>("Command5")->click();
  const std::string su_before = read_file(su_);
  const double dt_ms = samples::sample_geometry().dt_us / 1000.0;
  window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(1), onsets_[0] / dt_ms);
  EXPECT_EQ(read_file(su_), su_before) << "a right press runs no pass";
  EXPECT_EQ(project_model().Picks, before.Picks) << "a right press changes no pick";

  auto other_shots_kept = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int s = 2; s <= before.Nb_Shots; ++s) {
      for (int g = 1; g <= kGeophones; ++g) {
        ASSERT_FLOAT_EQ(project_model().Picks(s, g), before.Picks(s, g)) << s << "/" << g;
      }
    }
  };
  in_breakfind<QScrollBar>("HScroll4")->setValue(20);
  EXPECT_GT(project_model().Picks(1, 1), 0);
  other_shots_kept("after a pass");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Erase FBP values of  ", Answer::kYes, Match::kContains);
    in_breakfind<QPushButton>("Command2")->click();
  }
  EXPECT_FLOAT_EQ(project_model().Picks(1, 1), 0.0f);
  other_shots_kept("after a reset");
}

TEST_F(BreakfindWindowTest, ResetClearsTheRecordWithoutAPickingPass) {
  pick_record_one();
  ASSERT_GT(fbp_words(su_, 1, 1)[0], 0);
  const std::string before = read_file(su_);
  const QString label = find<QLineEdit>("Text12")->text();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Erase FBP values of  " + label, Answer::kNo);
    in_breakfind<QPushButton>("Command2")->click();
  }
  EXPECT_EQ(read_file(su_), before);
  EXPECT_EQ(in_breakfind<QScrollBar>("HScroll4")->value(), 20);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Erase FBP values of  " + label, Answer::kYes);
    in_breakfind<QPushButton>("Command2")->click();
    EXPECT_EQ(dialogs.shown().front().icon, korvane::Icon::kCritical);
  }
  // A picking pass with the scroll bar back at 0 would have picked every
  // trace again; the reset leaves the record without picks.
  EXPECT_EQ(fbp_words(su_, 1, kGeophones), std::vector<int16_t>(kGeophones, 0));
  EXPECT_EQ(in_breakfind<QScrollBar>("HScroll4")->value(), 0);
  EXPECT_EQ(in_breakfind<QLineEdit>("Text57")->text(), "0");
  EXPECT_EQ(in_breakfind<QLineEdit>("Text55")->text(), "0");
  for (int g = 1; g <= kGeophones; ++g) {
    SCOPED_TRACE(g);
    EXPECT_FLOAT_EQ(project_model().Picks(1, g), 0.0f);
  }
}

TEST_F(BreakfindWindowTest, SaveWritesTheAutomaticPicksIntoTheProject) {
  pick_record_one();
  in_breakfind<QPushButton>("Command3")->click();
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, project_.string()).has_value());
  const std::vector<int16_t> words = fbp_words(su_, 1, kGeophones);
  for (int g = 1; g <= kGeophones; ++g) {
    SCOPED_TRACE(g);
    // The project file keeps hundredths of a ms, cut down from the single
    // value (70.2 is read back as 70.19).
    EXPECT_NEAR(saved.Picks(1, g), korvane::fbp_to_ms(words[static_cast<size_t>(g - 1)]), 0.0101);
    EXPECT_GT(saved.Picks(1, g), 0);
  }
}

TEST_F(BreakfindWindowTest, InfoTellsThatThePicksReachTheProjectOnSave) {
  find<QPushButton>("Command5")->click();
  ScriptedDialogs dialogs;
  dialogs.expect_message("HOW TO PICK FIRST BREAKS", Answer::kOk, Match::kContains);
  in_breakfind<QPushButton>("Command1")->click();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const QString text = dialogs.shown().front().text;
  EXPECT_TRUE(text.endsWith("click Save to keep them in the KV5 file \r\n")) << text.toStdString();
  EXPECT_FALSE(text.contains("saved in SU trace header and KV5 file"));
}

// KORVANE_SCREENSHOTS=<folder> keeps the pictures for a person to look at.
TEST_F(BreakfindWindowTest, ScreenshotOfTheWindowOverAPickedRecord) {
  const auto out = korvane::test_support::screenshot_path("breakfind_window.png");
  const auto tab = korvane::test_support::screenshot_path("breakfind_button.png");
  if (!out || !tab) GTEST_SKIP() << "set KORVANE_SCREENSHOTS to a folder";
  pick_record_one();
  Breakfind* breakfind = window_.breakfind_window();
  const QPixmap main_picture = window_.grab();
  const QPixmap tool_picture = breakfind->grab();
  QPixmap picture(main_picture.size());
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, main_picture);
    painter.drawPixmap(main_picture.width() - tool_picture.width() - 10, 40, tool_picture);
  }
  EXPECT_TRUE(picture.save(QString::fromStdString(out->string())));
  // The travel-time tab with the button that opens the window.
  find<QTabWidget>("SSTab1")->setCurrentIndex(0);
  EXPECT_TRUE(window_.grab().save(QString::fromStdString(tab->string())));
}

}  // namespace
}  // namespace kv16
