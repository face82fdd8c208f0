// The Field Record tab on the sample line and on small files made here:
// loading, the one redraw, the record controls and the station boxes.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "kv16/project/program_state.h"
#include "kv16/record/record_geometry.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "platform/elided_text.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::Primitive;
using korvane::PrimitiveKind;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;

class RecordDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    su_context() = {};
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
    window_->show();
    // The display modes as start-up lists them.
    auto* modes = window_->findChild<QComboBox*>("Combo1");
    if (modes->count() == 0) modes->addItems({"Variable area", "Wiggle only", "Color"});
    modes->setCurrentIndex(0);
  }
  void TearDown() override { window_.reset(); }

  // The sample line's record copied into a folder whose name holds a blank
  // and an accent.
  fs::path sample_record() {
    const fs::path dir = folder_ / "Ligne é 1";
    fs::create_directories(dir);
    fs::copy_file(kSampleDir / "LINE1.su", dir / "LINE1.su");
    return dir / "LINE1.su";
  }

  template <typename T>
  T* find(const char* name) {
    T* found = window_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  korvane::Canvas& ecran() { return find<korvane::CanvasWidget>("ecran")->canvas(); }
  std::vector<const Primitive*> drawn(PrimitiveKind kind,
                                      std::optional<korvane::Colour> colour = {}) {
    std::vector<const Primitive*> found;
    for (const Primitive& p : ecran().recorded()) {
      if (p.kind == kind && (!colour || p.colour == *colour)) found.push_back(&p);
    }
    return found;
  }
  QString text(const char* name) { return find<QLineEdit>(name)->text(); }

  TempFolder folder_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(RecordDisplayTest, SampleLineLoadsAsFiveRecordsOf24Channels) {
  const fs::path record = sample_record();
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  const SU_Context& context = su_context();
  EXPECT_EQ(context.Nb_Samples, 1000);
  EXPECT_EQ(context.Sample_Interval, 250);
  EXPECT_EQ(context.Trace_Count, 120);
  EXPECT_EQ(context.Channels_Per_Record, 24);
  EXPECT_EQ(context.Nb_Records, 5);
  EXPECT_EQ(context.First_Trace, 1);
  EXPECT_EQ(context.Last_Trace, 24);
  EXPECT_EQ(context.Current_Record, 1);
  EXPECT_EQ(context.Record_First_Sample, 1);
  EXPECT_EQ(context.Record_Last_Sample, 1000);
  EXPECT_EQ(project_model().SU_File, record.string());
  EXPECT_EQ(project_model().Project_File, "")
      << "a record loaded without a project names no project";
  EXPECT_EQ(find<QScrollBar>("HScroll2")->maximum(), 5);
  EXPECT_EQ(text("Text12"), "1/ FLDR 1");
  EXPECT_EQ(find<QLabel>("Label16")->text().toStdString(), record.string());
  EXPECT_EQ(find<QTableWidget>("size_grid")->columnCount(), 24);

  const auto wiggles = drawn(PrimitiveKind::kPolyline);
  ASSERT_EQ(wiggles.size(), 24u);
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    const double axis = trace_axis_x(k);
    for (const QPointF& p : wiggles[static_cast<std::size_t>(k - 1)]->points) {
      ASSERT_GT(p.x(), axis - 20 * kTraceWidthHalf);
    }
  }
  // The time scale: 1000 samples at 0.25 ms span 250 ms, labelled every 50.
  std::vector<std::string> labels;
  for (const Primitive& p : find<korvane::CanvasWidget>("echelle3")->canvas().recorded()) {
    if (p.kind == PrimitiveKind::kText) labels.push_back(p.text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"50ms", "100ms", "150ms", "200ms", "250ms"}));

  // KORVANE_SCREENSHOTS=<folder> keeps a picture of the tab for a person.
  if (const auto picture = korvane::test_support::screenshot_path("field_record.png")) {
    window_->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    window_->record_page().Display_Field_Record();
    window_->grab().save(QString::fromStdString(picture->string()));
  }
}

TEST_F(RecordDisplayTest, PickMarksSitAtTheFbpTimes) {
  const fs::path record = sample_record();
  {
    auto file = korvane::SuFile::open(record, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    for (int k = 1; k <= 24; ++k) {
      ASSERT_TRUE(file->write_word(k, korvane::kWordFbp, 0).has_value());
    }
    for (int k = 25; k <= 48; ++k) {
      // Record 2, receiver r: (10 + r) ms, in tenths.
      ASSERT_TRUE(file->write_word(k, korvane::kWordFbp, 10.0 * (10 + (k - 24))).has_value());
    }
  }
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  EXPECT_TRUE(drawn(PrimitiveKind::kLine, korvane::kRed).empty()) << "record 1 has no picks";
  find<QScrollBar>("HScroll2")->setValue(2);
  EXPECT_EQ(text("Text9"), "25");
  EXPECT_EQ(text("Text10"), "48");
  EXPECT_EQ(su_context().Current_Record, 2);
  ASSERT_EQ(drawn(PrimitiveKind::kPolyline).size(), 24u);
  const auto marks = drawn(PrimitiveKind::kLine, korvane::kRed);
  ASSERT_EQ(marks.size(), 24u);
  for (int r = 1; r <= 24; ++r) {
    SCOPED_TRACE(r);
    const Primitive& mark = *marks[static_cast<std::size_t>(r - 1)];
    const double sample = (10.0 + r) / 0.25;
    EXPECT_EQ(mark.points[0], QPointF(trace_axis_x(24 + r) - 750, sample));
    EXPECT_EQ(mark.points[1], QPointF(trace_axis_x(24 + r) + 750, sample));
  }
}

TEST_F(RecordDisplayTest, RefreshAfterMovingToAnotherRecordShowsThatRecord) {
  ASSERT_TRUE(window_->record_page().Load_SU_File(sample_record().string()));
  QTest::mouseClick(find<QPushButton>("Command4"), Qt::LeftButton);  // zoom armed on record 1
  find<QScrollBar>("HScroll2")->setValue(2);
  QTest::mouseClick(find<QPushButton>("Command21"), Qt::LeftButton);
  EXPECT_EQ(text("Text9"), "25");
  EXPECT_EQ(text("Text10"), "48");
  EXPECT_EQ(text("Text12"), "2/ FLDR 2");
  EXPECT_EQ(su_context().First_Trace, 25) << "the traces drawn are record 2's";
}

TEST_F(RecordDisplayTest, RecordBoxesFilterTheirKeysAndTheSizeGridNamesItsColumn) {
  ASSERT_TRUE(window_->record_page().Load_SU_File(sample_record().string()));
  struct Row {
    const char* box;
    const char* typed;
    const char* kept;
  };
  const Row rows[] = {
      {.box = "Text11", .typed = "1-a.5", .kept = "1.5"},
      {.box = "Text21", .typed = "x2.0", .kept = "2.0"},
      {.box = "Text12", .typed = "3.b4", .kept = "34"},
      {.box = "Text18", .typed = "-12.", .kept = "12"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.box);
    auto* box = find<QLineEdit>(row.box);
    box->show();
    box->clear();
    QTest::keyClicks(box, row.typed);
    EXPECT_EQ(box->text(), row.kept);
  }
  find<QLineEdit>("Text11")->setText("1");
  auto* grid = find<QTableWidget>("size_grid");
  const int w = grid->width() / 24;
  QTest::mouseMove(grid->viewport(), QPoint(w * 4 + w / 2, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(w * 4 + w / 2, 5), QPointF(), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &move);
  EXPECT_EQ(grid->toolTip(), " 5") << "the fifth trace of the window";
  EXPECT_EQ(grid->currentColumn(), 4);
}

TEST_F(RecordDisplayTest, ControlsStepThroughTheRecords) {
  ASSERT_TRUE(window_->record_page().Load_SU_File(sample_record().string()));
  auto* next = find<QPushButton>("Command23");
  auto* previous = find<QPushButton>("Command24");
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(find<QScrollBar>("HScroll2")->value(), 2);
  EXPECT_EQ(text("Text12"), "2/ FLDR 2");
  for (int i = 0; i < 6; ++i) QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(find<QScrollBar>("HScroll2")->value(), 5) << "the file's last record";
  EXPECT_EQ(text("Text9"), "97");
  EXPECT_EQ(text("Text10"), "120");
  EXPECT_EQ(drawn(PrimitiveKind::kPolyline).size(), 24u);
  QTest::mouseClick(previous, Qt::LeftButton);
  EXPECT_EQ(su_context().Current_Record, 4);
  find<QScrollBar>("HScroll2")->setValue(1);
  QTest::mouseClick(previous, Qt::LeftButton);
  EXPECT_EQ(su_context().Current_Record, 1);

  // Gain: 1 -> 0.8 (7.5 tenths to the even 8) -> 0.6 -> 0.4; then x 2.
  auto* smaller = find<QPushButton>("Command10");
  const char* const want[] = {"0.8", "0.6", "0.4"};
  for (const char* gain : want) {
    QTest::mouseClick(smaller, Qt::LeftButton);
    EXPECT_EQ(text("Text11"), gain);
  }
  QTest::mouseClick(find<QPushButton>("Command15"), Qt::LeftButton);
  EXPECT_EQ(text("Text11"), "0.8");
  EXPECT_DOUBLE_EQ(su_context().Trace_Gain, 0.8);

  const int polarity = su_context().Polarity_Sign;
  QTest::mouseClick(find<QPushButton>("Command25"), Qt::LeftButton);
  EXPECT_EQ(su_context().Polarity_Sign, -polarity);

  // Every display mode draws the record; "Color" draws no wiggle line.
  find<QComboBox>("Combo1")->setCurrentIndex(2);
  EXPECT_TRUE(drawn(PrimitiveKind::kPolyline).empty());
  EXPECT_FALSE(drawn(PrimitiveKind::kPolygon).empty());
  find<QComboBox>("Combo1")->setCurrentIndex(1);
  EXPECT_EQ(drawn(PrimitiveKind::kPolyline).size(), 24u);
  EXPECT_TRUE(drawn(PrimitiveKind::kPolygon).empty());
}

TEST_F(RecordDisplayTest, LoadingKeepsTheOpenProjectsFile) {
  project_model().Project_File = "/projects/line 7.KV5";
  ASSERT_TRUE(window_->record_page().Load_SU_File(sample_record().string()));
  EXPECT_EQ(project_model().Project_File, "/projects/line 7.KV5");
}

// A file of `traces` traces of 10 samples without fldr / tracf.
fs::path raw_record(const fs::path& path, int traces, int ns = 10, int dt = 500, int extra = 0) {
  const std::size_t trace_bytes = 240 + 4 * static_cast<std::size_t>(std::max(ns, 1));
  std::string bytes(trace_bytes * static_cast<std::size_t>(traces) + extra, '\0');
  for (int k = 1; k <= traces; ++k) {
    auto* at = reinterpret_cast<uint8_t*>(bytes.data()) + trace_bytes * (k - 1);
    korvane::store_le_i16(at + korvane::kNsOffset, static_cast<int16_t>(ns));
    korvane::store_le_i16(at + korvane::kDtOffset, static_cast<int16_t>(dt));
    for (int i = 0; i < ns; ++i) korvane::store_le_f32(at + 240 + 4 * i, (i % 4) - 1.5F);
  }
  write_file(path, bytes);
  return path;
}

TEST_F(RecordDisplayTest, UnnumberedFileAsksBothQuestionsAndIsNumbered) {
  const fs::path path = raw_record(folder_ / "raw.su", 24);
  ScriptedDialogs dialogs;
  dialogs.expect_input("Enter the total number of records for your spread", "2");
  dialogs.expect_input("Enter the number of channel for each record (must be constant)", "12");
  ASSERT_TRUE(window_->record_page().Load_SU_File(path.string()));
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(dialogs.shown().at(1).default_text, "12");
  EXPECT_EQ(su_context().Channels_Per_Record, 12);
  EXPECT_EQ(su_context().Nb_Records, 2);
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(file.has_value());
  for (int k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(file->read_header(k)->fldr(), k <= 12 ? 1 : 2);
    EXPECT_EQ(file->read_header(k)->tracf(), 1 + (k - 1) % 12);
  }

  // Loading the numbered file again asks nothing and writes nothing.
  const std::string before = read_file(path);
  ScriptedDialogs quiet;
  ASSERT_TRUE(window_->record_page().Load_SU_File(path.string()));
  EXPECT_TRUE(quiet.shown().empty());
  EXPECT_EQ(read_file(path), before);
}

TEST_F(RecordDisplayTest, ZeroAnswerStopsTheLoad) {
  const fs::path path = raw_record(folder_ / "raw.su", 24);
  const std::string before = read_file(path);
  ScriptedDialogs dialogs;
  dialogs.expect_input("Enter the total number of records for your spread", "0");
  EXPECT_FALSE(window_->record_page().Load_SU_File(path.string()));
  EXPECT_EQ(read_file(path), before);
  EXPECT_TRUE(drawn(PrimitiveKind::kPolyline).empty());
}

TEST_F(RecordDisplayTest, BadFilesAreReported) {
  struct Row {
    const char* name;
    int ns, dt, extra;
    bool loads;
    const char* message;
  };
  const Row rows[] = {
      {.name = "dt 0 refused",
       .ns = 10,
       .dt = 0,
       .extra = 0,
       .loads = false,
       .message = "not a valid SU file (dt = 0)"},
      {.name = "ns 0 refused",
       .ns = 0,
       .dt = 500,
       .extra = 0,
       .loads = false,
       .message = "not a valid SU file"},
      // A Seismic Unix trace of more samples than kv16 reads: its real ns.
      {.name = "ns 40000 refused, named",
       .ns = 40000,
       .dt = 500,
       .extra = 0,
       .loads = false,
       .message = "trace 1 has ns 40000, more than the 32767 samples"},
      {.name = "partial trace reported, whole traces loaded",
       .ns = 10,
       .dt = 500,
       .extra = 100,
       .loads = true,
       .message = "is not a whole number of traces: 100 bytes after trace 24"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    project_model().SU_File = "/before.su";
    const fs::path path = folder_ / "bad.su";
    std::string bytes = read_file(raw_record(path, 24, std::max(row.ns, 1), row.dt, row.extra));
    korvane::store_le_i16(reinterpret_cast<uint8_t*>(bytes.data()) + korvane::kNsOffset,
                          static_cast<int16_t>(row.ns));
    write_file(path, bytes);
    ScriptedDialogs dialogs;
    dialogs.expect_message(row.message, Answer::kOk, Match::kContains);
    if (row.loads) {
      dialogs.expect_input("Enter the total number of records for your spread", "1");
      dialogs.expect_input("Enter the number of channel for each record (must be constant)", "24");
    }
    EXPECT_EQ(window_->record_page().Load_SU_File(path.string()), row.loads);
    EXPECT_EQ(dialogs.pending(), 0u);
    if (row.loads) {
      EXPECT_EQ(su_context().Trace_Count, 24);
      EXPECT_EQ(su_context().Nb_Records, 1);
    } else {
      EXPECT_EQ(project_model().SU_File, "/before.su") << "nothing changed";
    }
  }
}

TEST_F(RecordDisplayTest, StationBoxesWriteOnlyWhenEdited) {
  const fs::path record = sample_record();
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  find<QScrollBar>("HScroll2")->setValue(2);
  EXPECT_EQ(text("Text13"), "2") << "ep of trace 25";
  EXPECT_EQ(text("Text18"), "25") << "tracl of trace 25";
  const std::string before = read_file(record);

  // Leaving the boxes unedited writes nothing.
  window_->record_page().Text13_Validate();
  window_->record_page().Text18_Validate();
  EXPECT_EQ(read_file(record), before);

  auto* station = find<QLineEdit>("Text13");
  station->setFocus();
  station->selectAll();
  QTest::keyClicks(station, "12");
  QTest::keyClick(station, Qt::Key_Return);
  auto file = korvane::SuFile::open(record, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(file.has_value());
  for (int k = 25; k <= 48; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(file->read_header(k)->ep(), 12);
    EXPECT_EQ(file->read_header(k)->tracl(), k - 24);
  }
  EXPECT_EQ(file->read_header(24)->ep(), 1) << "the record before is untouched";

  auto* geophone = find<QLineEdit>("Text18");
  geophone->setFocus();
  geophone->selectAll();
  QTest::keyClicks(geophone, "25");
  QTest::keyClick(geophone, Qt::Key_Return);
  EXPECT_EQ(file->read_header(25)->tracl(), 25);
  EXPECT_EQ(file->read_header(26)->tracl(), 2);
}

TEST_F(RecordDisplayTest, SizeGridPressesScaleTheTrace) {
  ASSERT_TRUE(window_->record_page().Load_SU_File(sample_record().string()));
  auto* grid = find<QTableWidget>("size_grid");
  auto reach = [&](int k) {
    const auto wiggles = drawn(PrimitiveKind::kPolyline);
    double m = 0;
    for (const QPointF& p : wiggles.at(static_cast<std::size_t>(k - 1))->points) {
      m = std::max(m, std::abs(p.x() - trace_axis_x(k)));
    }
    return m;
  };
  const double normal = reach(3);
  const int w = grid->width() / 24;
  grid->item(0, 2)->setText("1");
  window_->record_page().size_grid_MouseDown(Qt::RightButton, 2 * w + w / 2);
  EXPECT_EQ(grid->item(0, 2)->text(), "0.5");
  window_->record_page().size_grid_MouseDown(Qt::LeftButton, 2 * w + w / 2);
  window_->record_page().size_grid_MouseDown(Qt::LeftButton, 2 * w + w / 2);
  EXPECT_EQ(grid->item(0, 2)->text(), "2");
  EXPECT_NEAR(reach(3), 2 * normal, 1e-6 * normal) << "trace 3 drawn at twice its size";
  window_->record_page().size_grid_MouseDown(Qt::LeftButton, 40 * w);
  EXPECT_EQ(grid->columnCount(), 24) << "a press past the last column changes nothing";
  QTest::mouseClick(find<QPushButton>("Picture5"), Qt::LeftButton);
  EXPECT_EQ(grid->item(0, 2)->text(), "1");
}

// Passes every box on to the script, and at one question first does what
// the user (or another program) does to the file meanwhile.
class MeddlingDialogs final : public korvane::DialogHandler {
 public:
  MeddlingDialogs(ScriptedDialogs& script, QString prompt, std::function<void()> meddle)
      : script_(script),
        prompt_(std::move(prompt)),
        meddle_(std::move(meddle)),
        previous_(korvane::set_dialog_handler(this)) {}
  ~MeddlingDialogs() override { korvane::set_dialog_handler(previous_); }
  korvane::Answer message_box(const korvane::MessageRequest& r) override {
    return script_.message_box(r);
  }
  std::optional<QString> input_box(const korvane::InputRequest& r) override {
    if (r.prompt == prompt_ && meddle_) meddle_();
    return script_.input_box(r);
  }
  std::optional<QStringList> open_file(const korvane::FileDialogOptions& o) override {
    return script_.open_file(o);
  }
  std::optional<QString> save_file(const korvane::FileDialogOptions& o) override {
    return script_.save_file(o);
  }
  std::optional<uint32_t> colour_dialog(const korvane::ColourRequest& r) override {
    return script_.colour_dialog(r);
  }
  std::optional<korvane::FontChoice> font_dialog(const korvane::FontRequest& r) override {
    return script_.font_dialog(r);
  }
  bool printer_dialog(const QString& title) override { return script_.printer_dialog(title); }
  std::optional<korvane::MarginsMm> page_setup_dialog(const korvane::PageSetupRequest& r) override {
    return script_.page_setup_dialog(r);
  }

 private:
  ScriptedDialogs& script_;
  QString prompt_;
  std::function<void()> meddle_;
  korvane::DialogHandler* previous_;
};

// What the frame shows of the record on screen and what the project holds
// of it.
struct RecordOnShow {
  std::string su_file, unfiltered;
  int ns = 0, dt = 0, channels = 0, records = 0, first = 0, last = 0, current = 0;
  int64_t traces = 0;
  QString label, text9, text10;
  int scroll_value = 0, scroll_maximum = 0;
  std::size_t drawn = 0;
  bool operator==(const RecordOnShow&) const = default;
};

// One way of stopping a load of another record.
struct StoppedLoad {
  const char* name;
  int ns;  // of the other file, 24 unnumbered traces of 250 us
  std::optional<QString> record_answer;
  std::optional<QString> channel_answer;
  bool asks_channels;
  bool file_truncated_meanwhile;
};

void PrintTo(const StoppedLoad& row, std::ostream* out) {
  *out << row.name;
}

const StoppedLoad kStoppedLoads[] = {
    {"YesToTheRecordingTime", 2100, std::nullopt, std::nullopt, false, false},
    {"RecordCountCancelled", 100, std::nullopt, std::nullopt, false, false},
    {"RecordCountZero", 100, "0", std::nullopt, false, false},
    {"ChannelCountCancelled", 100, "2", std::nullopt, true, false},
    {"ChannelCountZero", 100, "2", "0", true, false},
    {"NumberingFailed", 100, "2", "12", true, true},
};

// Each row in a frame of its own on the sample line.
class StoppedLoadTest : public shell_testing::SampleLineInFrame,
                        public testing::WithParamInterface<StoppedLoad> {
 protected:
  RecordOnShow on_show() {
    const SU_Context& c = su_context();
    auto* scroll = window_.findChild<QScrollBar*>("HScroll2");
    return RecordOnShow{
        .su_file = project_model().SU_File,
        .unfiltered = project_model().SU_File_Unfiltered,
        .ns = c.Nb_Samples,
        .dt = c.Sample_Interval,
        .channels = c.Channels_Per_Record,
        .records = c.Nb_Records,
        .first = c.First_Trace,
        .last = c.Last_Trace,
        .current = c.Current_Record,
        .traces = c.Trace_Count,
        .label = window_.findChild<korvane::ElidedLabel*>("Label16")->text(),
        .text9 = window_.findChild<QLineEdit*>("Text9")->text(),
        .text10 = window_.findChild<QLineEdit*>("Text10")->text(),
        .scroll_value = scroll->value(),
        .scroll_maximum = scroll->maximum(),
        .drawn = window_.findChild<korvane::CanvasWidget*>("ecran")->canvas().recorded().size()};
  }
};

// Every load the user stops (a Yes to the recording-time question, a
// cancelled or 0 record or channel count) or that fails to number the file
// leaves the record on screen, its geometry, its label and the open
// project's paths and file as they were, so that a pick afterwards goes to
// the record on screen.
TEST_P(StoppedLoadTest, LeavesTheRecordAndTheProjectAsTheyWere) {
  const StoppedLoad& row = GetParam();
  const QString records = "Enter the total number of records for your spread";
  const QString channels = "Enter the number of channel for each record (must be constant)";
  const fs::path project = folder_.path() / "LINE1.KV5";
  const std::string project_bytes = read_file(project);
  const fs::path other = raw_record(folder_.path() / "other.su", 24, row.ns, 250);
  const std::string other_bytes = read_file(other);
  const RecordOnShow before = on_show();
  ASSERT_EQ(before.su_file, (folder_.path() / "LINE1.su").string());
  ASSERT_GT(before.drawn, 0u);
  {
    ScriptedDialogs dialogs;
    MeddlingDialogs meddling(dialogs, channels, [&] {
      if (row.file_truncated_meanwhile) write_file(other, "short");
    });
    dialogs.expect_open_file(QString::fromStdString(other.string()), "Load ");
    if (row.ns > 2000) {
      dialogs.expect_message(QString::fromStdString(std::string(kRecordingTimeQuestion)),
                             Answer::kYes);
    } else {
      dialogs.expect_input(records, row.record_answer);
      if (row.asks_channels) dialogs.expect_input(channels, row.channel_answer);
      if (row.file_truncated_meanwhile) {
        dialogs.expect_message(QString::fromStdString(other.string()), Answer::kOk,
                               Match::kContains);
      }
    }
    QTest::mouseClick(window_.findChild<QPushButton*>("Command18"), Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(on_show(), before);
  EXPECT_EQ(read_file(project), project_bytes);
  if (!row.file_truncated_meanwhile) {
    EXPECT_EQ(read_file(other), other_bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStop, StoppedLoadTest, testing::ValuesIn(kStoppedLoads),
                         [](const testing::TestParamInfo<StoppedLoad>& info) {
                           return std::string(info.param.name);
                         });

// The record controls the menus and the record bar add to the load button
// and the marks check box: the menu's "Frequency spectrum", the load
// picture Picture3 and a drag over Frame6, each in a frame of its own on
// the sample line.
struct RecordControlCase {
  const char* name;
  std::function<void(MainWindow&, const fs::path& folder)> act_and_check;
};

void PrintTo(const RecordControlCase& row, std::ostream* out) {
  *out << row.name;
}

// Drags something over Frame6 with the marks of travel time `tt` ticked,
// after a zoom to traces 3 to 5 of record 2.
void drag_over_marks(MainWindow& window, const QString& tt) {
  window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
  window.findChild<QScrollBar*>("HScroll2")->setValue(2);
  window.findChild<QCheckBox*>("Check6")->click();
  window.findChild<QLineEdit*>("Text21")->setText(tt);
  window.record_page().show_traces("27", "29");
  QApplication::processEvents();
  QMimeData data;
  data.setText("x");
  QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.findChild<QFrame*>("Frame6"), &enter);
}

std::size_t record_drawings(MainWindow& window) {
  return window.findChild<korvane::CanvasWidget*>("ecran")->canvas().clear_count();
}

const RecordControlCase kRecordControls[] = {
    {"FrequencySpectrumMenuArmsTheSpectrumOnTheRecordTab",
     [](MainWindow& window, const fs::path&) {
       window.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(0);
       QAction* entry = window.findChild<QAction*>("FS");
       ASSERT_NE(entry, nullptr);
       EXPECT_EQ(entry->text(), "Frequency spectrum");
       entry->trigger();
       EXPECT_EQ(window.findChild<QTabWidget*>("SSTab1")->currentIndex(), 2);
       EXPECT_TRUE(window.record_page().record_mouse().Spectrum_Select);
     }},
    {"Picture3LoadsANewSuFile",
     [](MainWindow& window, const fs::path& folder) {
       const fs::path other = folder / "OTHER.su";
       fs::copy_file(folder / "LINE1.su", other);
       auto* picture = window.findChild<QPushButton*>("Picture3");
       ASSERT_NE(picture, nullptr);
       EXPECT_EQ(picture->toolTip(), "Load a new SU file");
       ScriptedDialogs dialogs;
       dialogs.expect_open_file(QString::fromStdString(other.string()), "Load ");
       QTest::mouseClick(picture, Qt::LeftButton);
       EXPECT_EQ(dialogs.pending(), 0u);
       EXPECT_EQ(project_model().SU_File, other.string());
     }},
    {"DragOverFrame6ShowsTheRecordWithTheMarks",
     [](MainWindow& window, const fs::path&) {
       const std::size_t before = record_drawings(window);
       drag_over_marks(window, "2");
       EXPECT_EQ(window.findChild<QLineEdit*>("Text9")->text(), "25");
       EXPECT_EQ(window.findChild<QLineEdit*>("Text10")->text(), "48");
       EXPECT_GT(record_drawings(window), before);
     }},
    {"DragOverFrame6WithoutATravelTimeDoesNothing",
     [](MainWindow& window, const fs::path&) {
       drag_over_marks(window, "0");
       EXPECT_EQ(window.findChild<QLineEdit*>("Text9")->text(), "27");
       EXPECT_EQ(window.findChild<QLineEdit*>("Text10")->text(), "29");
     }},
};

class RecordControlTest : public shell_testing::SampleLineInFrame,
                          public testing::WithParamInterface<RecordControlCase> {};

TEST_P(RecordControlTest, DoesWhatTheRecordBarDoes) {
  GetParam().act_and_check(window_, folder_.path());
}

INSTANTIATE_TEST_SUITE_P(Controls, RecordControlTest, testing::ValuesIn(kRecordControls),
                         [](const testing::TestParamInfo<RecordControlCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kv16
