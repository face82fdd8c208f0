#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/record/record_page.h"
#include "kv16/record/time_shift.h"
#include "kv16/shell/main_window.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "samples/sample_model.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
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

// x of the middle of trace k's band on ecran.
double mid(int trace) {
  return 2000.0 * trace + 1000.0;
}

struct Words {
  int16_t trid;
  int16_t fbp;
};
Words words_of(const fs::path& su, int trace) {
  auto file = korvane::SuFile::open(su, korvane::FileAccess::kReadOnly);
  EXPECT_TRUE(file);
  if (!file) return {0, 0};
  auto header = file->read_header(trace);
  EXPECT_TRUE(header);
  return header ? Words{header->trid(), header->fbp()} : Words{0, 0};
}

QString cell(QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The sample line (5 shots of 24 channels, dt = 250 us, 1000 samples)
// opened from a private copy, its record loaded from that copy.
class RecordMouseTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove(korvane::settings_file(kSettingsFileName));
    project_model() = {};
    settings() = {};
    display_state() = {};
    su_context() = {};
    fs::create_directories(folder_.path() / "line data");
    project_ = folder_.path() / "line data" / "LINE1.KV5";
    su_ = folder_.path() / "line data" / "LINE1.su";
    fs::copy_file(kSampleDir / "LINE1.KV5", project_);
    fs::copy_file(kSampleDir / "LINE1.su", su_);
    StartOptions options;
    options.args = {project_.string()};
    options.current_folder = "/";
    options.decimal_separator = ".";
    {
      ScriptedDialogs dialogs;
      dialogs.expect_message(" file name contains a space, correct it ?", Answer::kNo,
                             korvane::Match::kContains);
      window_.Form_Load(options);
    }
    ASSERT_TRUE(window_.record_page().Load_SU_File(su_.string()));
    ASSERT_EQ(project_model().SU_File, su_.string());
    ASSERT_EQ(su_context().Channels_Per_Record, 24);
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
  void show_record(int record) { find<QScrollBar>("HScroll2")->setValue(record); }
  void show_window(int first, int last) {
    find<QLineEdit>("Text9")->setText(QString::number(first));
    find<QLineEdit>("Text10")->setText(QString::number(last));
    window_.record_page().Display_Field_Record();
  }

  TempFolder folder_;
  fs::path project_;
  fs::path su_;
  MainWindow window_;
};

TEST_F(RecordMouseTest, ClickOnTraceThreeOfRecordTwoPicksSuTrace27) {
  show_record(2);
  auto* ecran = find<korvane::CanvasWidget>("ecran");
  ASSERT_EQ(find<QLineEdit>("Text9")->text(), "25");
  // A real click, through the widget, at sample 201 of trace 24 + 3.
  const QPointF device = ecran->canvas().to_device(mid(27), 201);
  QTest::mouseClick(ecran, Qt::LeftButton, Qt::NoModifier, device.toPoint());
  const double y = ecran->canvas().to_user(QPointF(device.toPoint())).y();
  const int16_t expected = static_cast<int16_t>(korvane::nearest(10 * y * 250 / 1000.0));

  EXPECT_EQ(words_of(su_, 27).fbp, expected);
  EXPECT_EQ(words_of(su_, 27).trid, 1);
  EXPECT_FLOAT_EQ(
      project_model().Picks(2, 3),
      static_cast<float>(korvane::leading_number(korvane::format_pattern(y * 0.25, "##00.00"))));
  EXPECT_EQ(cell(find<QTableWidget>("Buildgrid"), 3, 2),
            QString::fromStdString(
                korvane::format_pattern_single(project_model().Picks(2, 3), "###0.00")));
}

TEST_F(RecordMouseTest, PressPicksTheReceiverOfThePressedTraceInEveryWindow) {
  struct Row {
    const char* name;
    int record;
    int first;
    int last;
    int trace;
    int receiver;
  };
  const Row rows[] = {
      {.name = "record 1 whole, trace 5",
       .record = 1,
       .first = 1,
       .last = 24,
       .trace = 5,
       .receiver = 5},
      {.name = "record 2 zoomed 30..40, trace 35",
       .record = 2,
       .first = 30,
       .last = 40,
       .trace = 35,
       .receiver = 11},
      {.name = "record 3, partial window 60..72, trace 72",
       .record = 3,
       .first = 60,
       .last = 72,
       .trace = 72,
       .receiver = 24},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    show_record(row.record);
    show_window(row.first, row.last);
    // dt = 250 us: sample 401 is 100.25 ms, fbp nearest(1002.5) = 1002.
    window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(row.trace), 401);
    EXPECT_EQ(words_of(su_, row.trace).fbp, 1002);
    EXPECT_FLOAT_EQ(project_model().Picks(row.record, row.receiver), 100.25f);
    EXPECT_EQ(cell(find<QTableWidget>("Buildgrid"), row.receiver, row.record), "100.25");
    EXPECT_EQ(window_.record_page().record_mouse().Cursor_Trace, row.trace);
  }
}

TEST_F(RecordMouseTest, PickingShotOneAtTheAnalyticFirstBreaksSavesThem) {
  const samples::LayeredModel model = samples::two_layer_model();
  const samples::LineGeometry line = samples::sample_geometry();
  show_record(1);
  std::vector<double> analytic;
  for (int receiver = 1; receiver <= 24; ++receiver) {
    const double offset = line.geophones[static_cast<size_t>(receiver - 1)] - line.shots[0];
    analytic.push_back(samples::first_arrival_ms(model, offset));
    const double y = analytic.back() * 1000.0 / line.dt_us;
    window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(receiver), y);
  }
  window_.SaveName_Click();
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, project_.string()).has_value());
  for (int receiver = 1; receiver <= 24; ++receiver) {
    SCOPED_TRACE(receiver);
    const double expected = analytic[static_cast<size_t>(receiver - 1)];
    // To the sample: within half a sample interval, in the project file and
    // in the fbp word.
    EXPECT_NEAR(saved.Picks(1, receiver), expected, line.dt_us / 2000.0);
    EXPECT_NEAR(words_of(su_, receiver).fbp / 10.0, expected, line.dt_us / 2000.0);
  }
}

TEST_F(RecordMouseTest, FilteredRecordPicksTheUnfilteredFileToo) {
  const fs::path filtered = folder_.path() / "line data" / "LINE1_flt.su";
  fs::copy_file(su_, filtered);
  ASSERT_TRUE(window_.record_page().Load_SU_File(filtered.string()));
  ASSERT_EQ(project_model().SU_File_Unfiltered, su_.string());
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(4), 80);
  EXPECT_EQ(words_of(filtered, 4).fbp, 200);
  EXPECT_EQ(words_of(su_, 4).fbp, 200);
}

TEST_F(RecordMouseTest, RightPressKillsOnYesAndPicksOnNo) {
  show_record(2);
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(29), 160);
  ASSERT_FLOAT_EQ(project_model().Picks(2, 5), 40);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Kill trace  5", Answer::kYes);
    window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(29), 300);
  }
  EXPECT_EQ(words_of(su_, 29).trid, 2);
  EXPECT_EQ(words_of(su_, 29).fbp, 0);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 5), 0);
  EXPECT_EQ(cell(find<QTableWidget>("Buildgrid"), 5, 2), "0.00");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Kill trace  5", Answer::kNo);
    window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(29), 300);
  }
  EXPECT_EQ(words_of(su_, 29).trid, 1) << "a pick revives the killed trace";
  EXPECT_EQ(words_of(su_, 29).fbp, 750);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 5), 75);
}

TEST_F(RecordMouseTest, RightDragRepicksLikeAPressOnlyInPlainMode) {
  show_record(2);
  window_.record_page().ecran_MouseMove(Qt::RightButton, Qt::NoModifier, mid(30), 200);
  window_.record_page().ecran_MouseMove(Qt::RightButton, Qt::NoModifier, mid(31), 204);
  EXPECT_EQ(words_of(su_, 30).fbp, 500);
  EXPECT_EQ(words_of(su_, 31).fbp, 510);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 6), 50);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 7), 51);
  EXPECT_EQ(cell(find<QTableWidget>("Buildgrid"), 7, 2), "51.00");

  // Hovering, polarity mode, a spectrum or zoom rectangle: no pick changes.
  const float pick_8 = project_model().Picks(2, 8);
  const int16_t fbp_32 = words_of(su_, 32).fbp;
  window_.record_page().ecran_MouseMove(Qt::NoButton, Qt::NoModifier, mid(32), 300);
  find<QCheckBox>("Check16")->setChecked(true);
  window_.record_page().ecran_MouseMove(Qt::RightButton, Qt::NoModifier, mid(32), 300);
  find<QCheckBox>("Check16")->setChecked(false);
  window_.FS_Click();
  window_.record_page().ecran_MouseDown(Qt::RightButton, Qt::NoModifier, mid(30), 100);
  window_.record_page().ecran_MouseMove(Qt::RightButton, Qt::NoModifier, mid(32), 300);
  window_.record_page().record_mouse().Spectrum_Select = false;
  window_.record_page().record_mouse().rectangle_started = false;
  EXPECT_EQ(words_of(su_, 32).fbp, fbp_32);
  EXPECT_EQ(words_of(su_, 30).fbp, 500);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 8), pick_8);
  EXPECT_NE(find<korvane::CanvasWidget>("ecran")->toolTip().toStdString().find(" ms   Trace: "),
            std::string::npos);
}

TEST_F(RecordMouseTest, PickBeyondTheWordIsRefusedAndNothingChanges) {
  show_record(1);
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(6), 100);
  const std::string before = read_file(su_);
  window_.record_page().record_mouse().Pick_Time_Shift = 3300;
  ScriptedDialogs dialogs;
  dialogs.expect_message("Pick at 3325 ms not recorded: first-break picks are limited to 3276.7 ms",
                         Answer::kOk);
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(6), 100);
  EXPECT_EQ(read_file(su_), before);
  EXPECT_FLOAT_EQ(project_model().Picks(1, 6), 25);
}

TEST_F(RecordMouseTest, ZoomRectangleAndTimeWindow) {
  show_record(2);
  find<QPushButton>("Command4")->click();
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, 2000.0 * 30 + 500, 100);
  window_.record_page().ecran_MouseMove(Qt::LeftButton, Qt::NoModifier, 2000.0 * 34 + 500, 400);
  if (const auto picture = korvane::test_support::screenshot_path("record_zoom_band.png")) {
    find<QTabWidget>("SSTab1")->setCurrentIndex(2);
    window_.record_page().ecran_MouseMove(Qt::LeftButton, Qt::NoModifier, 2000.0 * 34 + 500, 400);
    window_.grab().save(QString::fromStdString(picture->string()));
  }
  window_.record_page().ecran_MouseUp(Qt::LeftButton, Qt::NoModifier, 2000.0 * 34 + 500, 400);
  EXPECT_EQ(find<QLineEdit>("Text9")->text(), "30");
  EXPECT_EQ(find<QLineEdit>("Text10")->text(), "33");
  EXPECT_EQ(su_context().Record_First_Sample, 100);
  EXPECT_EQ(su_context().Record_Last_Sample, 400);
  EXPECT_EQ(su_context().Record_Zoom_Select, 0);
  EXPECT_TRUE(find<QPushButton>("Command4")->isHidden());

  window_.record_page().echelle3_MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 350.4);
  window_.record_page().echelle3_MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 120.6);
  EXPECT_EQ(su_context().Record_First_Sample, 121);
  EXPECT_EQ(su_context().Record_Last_Sample, 350);

  find<QPushButton>("Command17")->click();
  find<QPushButton>("Command4")->click();
  ScriptedDialogs dialogs;
  dialogs.expect_message("1 trace, display not Possible", Answer::kOk);
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, 2000.0 * 30 + 500, 100);
  window_.record_page().ecran_MouseUp(Qt::LeftButton, Qt::NoModifier, 2000.0 * 31 + 500, 400);
  EXPECT_EQ(su_context().Record_Zoom_Select, 0);
}

TEST_F(RecordMouseTest, ReversePolarityOfOneChannelInEveryShot) {
  show_record(2);
  auto before = korvane::SuFile::open(su_, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(before);
  const std::vector<float> trace_11 = *before->read_samples(11);
  const std::vector<float> trace_35 = *before->read_samples(35);
  const std::vector<float> trace_36 = *before->read_samples(36);
  find<QCheckBox>("Check16")->setChecked(true);
  ScriptedDialogs dialogs;
  dialogs.expect_input("Reverse polarity for all shots  (=0) or select a shot, press X to cancel",
                       "0");
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(35), 100);
  auto after = korvane::SuFile::open(su_, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(after);
  const std::vector<float> now_11 = *after->read_samples(11);
  const std::vector<float> now_35 = *after->read_samples(35);
  for (size_t i = 0; i < now_11.size(); ++i) {
    ASSERT_FLOAT_EQ(now_11[i], -trace_11[i]);
    ASSERT_FLOAT_EQ(now_35[i], -trace_35[i]);
  }
  EXPECT_EQ(*after->read_samples(36), trace_36);
}

TEST_F(RecordMouseTest, SpectrumRectangleStartsFreqviewWithItsArguments) {
  TempFolder bin("freqview-bin");
  korvane::test_support::EnvGuard env;
  env.set("KORVANE_BIN_DIR", bin.path().c_str());
  show_record(1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message((bin.path() / "freqview").string().c_str() + QString(" is missing"),
                           Answer::kOk);
    window_.FS_Click();
    window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(3), 100);
    window_.record_page().ecran_MouseUp(Qt::LeftButton, Qt::NoModifier, mid(9), 500);
  }
  EXPECT_FALSE(window_.record_page().record_mouse().Spectrum_Select);

  const fs::path args = bin.path() / "args.txt";
  korvane::test_support::write_file(
      bin.path() / "freqview",
      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.part\nmv args.part "
      "args.txt\n");
  fs::permissions(bin.path() / "freqview", fs::perms::owner_all);
  ScriptedDialogs dialogs;
  dialogs.expect_message(" First Trace=3 Last Trace=9 Start Time= 25ms End Time= 125ms",
                         Answer::kOk);
  window_.FS_Click();
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(9), 500);
  window_.record_page().ecran_MouseUp(Qt::LeftButton, Qt::NoModifier, mid(3), 100);
  QElapsedTimer waited;
  waited.start();
  while (!fs::exists(args) && waited.elapsed() < 10000) QTest::qWait(20);
  EXPECT_EQ(read_file(args), "f=" + su_.string() + "\nfpt=100\nlpt=500\nftr=3\nltr=9\n");
}

TEST_F(RecordMouseTest, TraceTimeShiftOfTheShotOnDisplaySavesTheProject) {
  show_record(2);
  window_.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(30), 400);  // 100 ms
  ASSERT_EQ(words_of(su_, 30).fbp, 1000);
  const fs::path backup = SampleBackups::backup_name(su_);
  const std::string original = read_file(su_);
  const uintmax_t size = fs::file_size(su_);

  auto* combo = find<QComboBox>("Combo6");
  combo->setEditText("+5");
  ScriptedDialogs dialogs;
  dialogs.expect_input("Do you want to shift 1-Active trace 2-Active shot 3-All shots ", "2");
  window_.record_page().Label22_Click();
  EXPECT_EQ(words_of(su_, 30).fbp, 1050);
  EXPECT_FLOAT_EQ(project_model().Picks(2, 6), 105);
  EXPECT_EQ(read_file(backup), original);
  EXPECT_EQ(fs::file_size(su_), size);
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, project_.string()).has_value());
  EXPECT_FLOAT_EQ(saved.Picks(2, 6), 105);

  // Any other answer changes nothing.
  const std::string shifted = read_file(su_);
  dialogs.expect_input("Do you want to shift 1-Active trace 2-Active shot 3-All shots ", "4");
  window_.record_page().Label22_Click();
  EXPECT_EQ(read_file(su_), shifted);
}

// The shift says what it lacks, in a frame of its own for each row: no
// record loaded, or "1-Active trace" before any trace was pressed; with a
// pressed trace answer 1 shifts that trace.
TEST(TraceShiftMessagesTest, ShiftSaysWhatIsMissing) {
  const QString question = "Do you want to shift 1-Active trace 2-Active shot 3-All shots ";
  struct Row {
    const char* name;
    bool record_loaded;
    bool trace_pressed;
    std::optional<QString> message;  // none: the trace is shifted
  };
  const Row rows[] = {
      {"no record loaded", false, false, QString::fromStdString(std::string(kShiftWithoutRecord))},
      {"active trace before any press", true, false,
       QString::fromStdString(std::string(kShiftWithoutActiveTrace))},
      {"active trace after a press", true, true, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    project_model() = {};
    display_state() = {};
    su_context() = {};
    TempFolder folder;
    const fs::path su = folder.path() / "LINE1.su";
    fs::copy_file(kSampleDir / "LINE1.su", su);
    MainWindow window;
    window.resize(1280, 900);
    window.show();
    if (row.record_loaded) {
      ASSERT_TRUE(window.record_page().Load_SU_File(su.string()));
    }
    if (row.trace_pressed) {
      window.record_page().ecran_MouseDown(Qt::LeftButton, Qt::NoModifier, mid(5), 400);
      ASSERT_EQ(words_of(su, 5).fbp, 1000);
    }
    const std::string before = read_file(su);
    window.findChild<QComboBox*>("Combo6")->setEditText("+5");
    {
      ScriptedDialogs dialogs;
      if (row.record_loaded) dialogs.expect_input(question, "1");
      if (row.message) dialogs.expect_message(*row.message, Answer::kOk);
      window.record_page().Label22_Click();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    if (row.message) {
      EXPECT_EQ(read_file(su), before);
    } else {
      EXPECT_EQ(words_of(su, 5).fbp, 1050);
    }
    window.hide();
  }
}

TEST_F(RecordMouseTest, KeysStepTheGainAndTheRecords) {
  show_record(2);
  auto* ecran = find<korvane::CanvasWidget>("ecran");
  find<QLineEdit>("Text11")->setText("1");
  QTest::keyClick(ecran, Qt::Key_Down);
  EXPECT_EQ(find<QLineEdit>("Text11")->text(), "0.8");
  EXPECT_DOUBLE_EQ(su_context().Trace_Gain, 0.8);
  QTest::keyClick(ecran, Qt::Key_Up);
  EXPECT_EQ(find<QLineEdit>("Text11")->text(), "1.6");
  QTest::keyClick(ecran, Qt::Key_Left);
  EXPECT_EQ(find<QScrollBar>("HScroll2")->value(), 1);
  QTest::keyClick(ecran, Qt::Key_Left);
  EXPECT_EQ(find<QScrollBar>("HScroll2")->value(), 1);
  QTest::keyClick(ecran, Qt::Key_Right);
  EXPECT_EQ(find<QLineEdit>("Text9")->text(), "25");
}

}  // namespace
}  // namespace kv16
