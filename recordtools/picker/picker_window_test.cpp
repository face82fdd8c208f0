// Tests of the `TPointeur` window, picker's main window.
#include "recordtools/picker/picker_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "recordtools/picker/tool_windows.h"
#include "recordtools/picker/zoom_window.h"
#include "recordtools/seg2/seg2_test_files.h"
#include "shared/test_support.h"

namespace picker {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::PrimitiveKind;
using korvane::ScriptedDialogs;
using korvane::test_support::crlf_lines;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// A refraction record: 24 geophones 5 m apart, a first break at offset /
// 1500 m/s followed by a decaying 40 Hz wavelet, 0.5 ms sampling.
std::string shot_record(int traces = 24, uint32_t ns = 500) {
  seg2::testing::FileSpec spec;
  spec.strings = {"ACQUISITION_DATE 01/MAR/2004", "DELAY 0"};
  for (int k = 1; k <= traces; ++k) {
    std::vector<float> values(ns, 0.0f);
    const double arrival = (5.0 * k) / 1500.0;
    for (uint32_t i = 0; i < ns; ++i) {
      const double t = i * 0.0005 - arrival;
      if (t > 0)
        values[i] =
            static_cast<float>(std::sin(2 * M_PI * 40 * t) * std::exp(-t * 30) * (30.0 - k));
    }
    spec.traces.push_back(seg2::testing::float_trace(
        {"CHANNEL_NUMBER " + std::to_string(k), "SAMPLE_INTERVAL 0.0005"}, values));
  }
  return seg2::testing::build_file(spec);
}

class PickerWindow : public ::testing::Test {
 protected:
  PickerWindow() : window(state) {
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
  }

  template <typename T>
  T* control(const char* name) {
    auto* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
  fs::path film(const char* name, const std::string& bytes) {
    write_file(data / name, bytes);
    return data / name;
  }
  void load(const fs::path& path) {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(q(path), "Open File");
    window.mChargerClick();
  }
  void set_range(const char* text) {
    auto* edit = control<QLineEdit>("Intervedit");
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  std::vector<korvane::Primitive> polylines() {
    std::vector<korvane::Primitive> out;
    for (const auto& p : window.image()->canvas().recorded()) {
      if (p.kind == PrimitiveKind::kPolyline) out.push_back(p);
    }
    return out;
  }
  std::vector<std::string> strip_texts() {
    std::vector<std::string> out;
    for (const auto& p : window.strip()->canvas().recorded()) {
      if (p.kind == PrimitiveKind::kText) out.push_back(p.text);
    }
    return out;
  }
  void quit() {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Are you sure you want to quit ?", Answer::kYes);
    window.mQuitterClick();
  }

  TempFolder data{"picker-data"};
  PickerState state;
  TPointeur window;
};

TEST_F(PickerWindow, ATwentyFourTraceFilmShowsAllThenTwelveAndPages) {
  load(film("SHOT01.DAT", shot_record()));
  EXPECT_EQ(window.windowTitle(), "QuorPointer 1.1 - " + q(data / "SHOT01.DAT"));
  EXPECT_EQ(state.view.range, 24);
  EXPECT_EQ(control<QLineEdit>("Intervedit")->text(), "24");
  EXPECT_EQ(polylines().size(), 24u);
  EXPECT_EQ(control<QLabel>("FilmNo")->text(), "01");
  EXPECT_TRUE(control<QPushButton>("Filmd")->isEnabled());

  set_range("12");
  EXPECT_EQ(state.view.range, 12);
  EXPECT_EQ(state.view.first_trace, 1);
  EXPECT_EQ(strip_texts().front(), "1");
  EXPECT_EQ(strip_texts().back(), "12");
  EXPECT_EQ(polylines().size(), 12u);
  click("Traced");
  EXPECT_EQ(strip_texts().front(), "13");
  EXPECT_EQ(strip_texts().back(), "24");
  click("Traced");
  EXPECT_EQ(state.view.first_trace, 13);
  quit();
}

TEST_F(PickerWindow, ARangeOfZeroIsRefusedAndThePreviousRangeShown) {
  load(film("SHOT01.DAT", shot_record()));
  ScriptedDialogs dialogs;
  dialogs.expect_message("The Range must be between 1 and 999", Answer::kOk);
  set_range("0");
  EXPECT_EQ(state.view.range, 24);
  EXPECT_EQ(control<QLineEdit>("Intervedit")->text(), "24");
  quit();
}

TEST_F(PickerWindow, LimitedAreaKeepsEachTraceInItsColumn) {
  load(film("SHOT01.DAT", shot_record()));
  set_range("6");
  control<QSpinBox>("GainEdit")->setValue(999);
  bool outside = false;
  for (const auto& line : polylines()) {
    const double x0 = line.points.front().x();
    for (const auto& p : line.points)
      outside = outside || std::abs(p.x() - x0) > state.view.column_width / 2;
  }
  EXPECT_TRUE(outside) << "without the limit the wiggles leave their columns";
  control<QCheckBox>("Airelim")->setChecked(true);
  const auto lines = polylines();
  ASSERT_EQ(lines.size(), 6u);
  for (size_t c = 0; c < lines.size(); ++c) {
    SCOPED_TRACE(c);
    for (const auto& p : lines[c].points) {
      EXPECT_GE(p.x(), static_cast<double>(c) * state.view.column_width);
      EXPECT_LE(p.x(), static_cast<double>(c + 1) * state.view.column_width);
    }
  }
  quit();
}

TEST_F(PickerWindow, QuittingAsksFirstAndNoKeepsTheProgramRunning) {
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Are you sure you want to quit ?", Answer::kNo);
    window.close();
  }
  EXPECT_TRUE(window.isVisible());
  control<QSpinBox>("GainEdit")->setValue(77);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Are you sure you want to quit ?", Answer::kYes);
    window.close();
  }
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(read_settings(settings_path()).gain, 77);
}

TEST_F(PickerWindow, AFailedReadKeepsThePreviousFilm) {
  const fs::path good = film("SHOT01.DAT", shot_record());
  load(good);
  state.picks[2] = 12.5f;
  const fs::path bad = film("SHOT02.DAT", "this is a text file and no record");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(q(bad), "Open File");
    dialogs.expect_message("This is not a SEG-2 File", Answer::kOk);
    window.mChargerClick();
  }
  ASSERT_TRUE(state.film);
  EXPECT_EQ(state.film->path, good);
  EXPECT_TRUE(state.displayable);
  EXPECT_FLOAT_EQ(state.picks[2], 12.5f);
  EXPECT_EQ(window.windowTitle(), "QuorPointer 1.1 - " + q(good));
  quit();
}

TEST_F(PickerWindow, PicksWithTheMouseAndSavesThePickFile) {
  load(film("SHOT01.DAT", shot_record()));
  const int width = state.view.column_width;
  for (const int trace : {1, 5, 24}) {
    QTest::mouseClick(window.image(), Qt::LeftButton, {}, QPoint((trace - 1) * width + 2, 80));
  }
  EXPECT_FLOAT_EQ(state.picks[4], 40.0f);  // row 80 at 0.5 ms a row
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(q(data / "SHOT01.fbp"), "Save FBP");
    window.mSauveFBPClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].file.file_name, q(data / "SHOT01.fbp"));
    EXPECT_EQ(dialogs.shown()[0].file.initial_folder, q(data.path()));
  }
  const auto lines = crlf_lines(read_file(data / "SHOT01.fbp"));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "0.0"), 21);
  EXPECT_EQ(lines[4], "40.0");
  // The pick file stands there now: the dialog asks, No (then Cancel) leaves
  // the folder byte for byte as it was, Yes replaces the file.
  QTest::mouseClick(window.image(), Qt::LeftButton, {}, QPoint(1 * width + 2, 80));
  const auto before = korvane::test_support::folder_contents(data.path());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(q(data / "SHOT01.fbp"), "Save FBP");
    dialogs.expect_replace(Answer::kNo);
    window.mSauveFBPClick();
  }
  EXPECT_EQ(korvane::test_support::folder_contents(data.path()), before);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(q(data / "SHOT01.fbp"), "Save FBP");
    dialogs.expect_replace(Answer::kYes);
    window.mSauveFBPClick();
  }
  EXPECT_EQ(crlf_lines(read_file(data / "SHOT01.fbp"))[1], "40.0");
  // The pick file comes back with the film.
  state.picks.fill(0.0f);
  load(data / "SHOT01.DAT");
  EXPECT_FLOAT_EQ(state.picks[23], 40.0f);
  quit();
}

TEST_F(PickerWindow, SaveFilmWritesNothingWithoutAnEditAndKillWritesZeros) {
  const std::string bytes = shot_record(8, 64);
  const fs::path path = film("SHOT01.DAT", bytes);
  load(path);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(q(data / "COPY.DAT"), "Save File");
    window.mSauverClick();
  }
  EXPECT_FALSE(fs::exists(data / "COPY.DAT"));

  window.mKillTraceClick();
  auto* kill = window.findChild<TKillBox*>("TKillBox");
  ASSERT_NE(kill, nullptr);
  EXPECT_FALSE(control<QWidget>("Grpoutil")->isEnabled());
  QTest::mouseClick(window.strip(), Qt::LeftButton, {}, QPoint(4 * state.view.column_width + 3, 5));
  EXPECT_TRUE(state.marks[4]);
  QTest::mouseClick(kill->findChild<QPushButton*>("Kill"), Qt::LeftButton);
  QTest::mouseClick(kill->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
  EXPECT_TRUE(control<QWidget>("Grpoutil")->isEnabled());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(q(path), "Save File");
    dialogs.expect_replace(korvane::Answer::kYes);
    window.mSauverClick();
  }
  const std::string after = read_file(path);
  const size_t start = state.film->traces[4].descriptor.data_position();
  EXPECT_EQ(after.substr(start, 64 * 4), std::string(64 * 4, '\0'));
  EXPECT_EQ(after.substr(0, start), bytes.substr(0, start));
  EXPECT_EQ(after.substr(start + 256), bytes.substr(start + 256));
  quit();
}

TEST_F(PickerWindow, SteppingRightLoadsTheNextFilmAndSavesPicksFirst) {
  load(film("SHOT09.DAT", shot_record()));
  film("SHOT10.DAT", shot_record(12));
  window.findChild<QAction*>("mSauveFBPAuto")->trigger();
  state.picks[0] = 11.0f;
  click("Filmd");
  EXPECT_EQ(state.film->path, data / "SHOT10.DAT");
  EXPECT_EQ(control<QLabel>("FilmNo")->text(), "10");
  EXPECT_EQ(crlf_lines(read_file(data / "SHOT09.fbp")).front(), "11.0");
  EXPECT_FLOAT_EQ(state.picks[0], 0.0f);
  EXPECT_EQ(state.view.range, 12);
  click("Filmd");  // no SHOT11.DAT: nothing happens
  EXPECT_EQ(state.film->path, data / "SHOT10.DAT");
  quit();
}

// The pick file goes beside its film, not into the folder the program runs
// in: stepping away and back finds the picks again.
TEST_F(PickerWindow, SaveFbpWritesBesideTheFilmWhateverTheCurrentFolder) {
  TempFolder elsewhere{"picker-cwd"};
  const fs::path previous = fs::current_path();
  fs::current_path(elsewhere.path());
  load(film("SHOT01.DAT", shot_record()));
  film("SHOT02.DAT", shot_record());
  state.picks[2] = 25.5f;
  {
    // The user keeps the proposed name; a bare name is taken beside the film.
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(QString("SHOT01.fbp"), "Save FBP");
    window.mSauveFBPClick();
  }
  fs::current_path(previous);
  EXPECT_TRUE(fs::exists(data / "SHOT01.fbp"));
  EXPECT_TRUE(korvane::test_support::folder_entries(elsewhere.path()).empty());
  click("Filmd");
  EXPECT_EQ(state.film->path, data / "SHOT02.DAT");
  EXPECT_FLOAT_EQ(state.picks[2], 0.0f);
  click("Filmg");
  EXPECT_EQ(state.film->path, data / "SHOT01.DAT");
  EXPECT_FLOAT_EQ(state.picks[2], 25.5f);
  quit();
}

TEST_F(PickerWindow, ToolPanelsSetTheDisplayCursorAndTheCrossComesBack) {
  load(film("SHOT01.DAT", shot_record(8, 64)));
  struct Row {
    const char* name;
    void (TPointeur::*open)();
    const char* panel;
    const char* close_button;
    Qt::CursorShape shown;
  };
  const Row rows[] = {
      {.name = "mute window, OK",
       .open = &TPointeur::mMuteClick,
       .panel = "TMuteYBox",
       .close_button = "OKBtn",
       .shown = Qt::SizeVerCursor},
      {.name = "mute window, Undo",
       .open = &TPointeur::mMuteClick,
       .panel = "TMuteYBox",
       .close_button = "UndoBtn",
       .shown = Qt::SizeVerCursor},
      {.name = "kill",
       .open = &TPointeur::mKillTraceClick,
       .panel = "TKillBox",
       .close_button = "OKBtn",
       .shown = Qt::ArrowCursor},
      {.name = "invert",
       .open = &TPointeur::mInverserClick,
       .panel = "TInverseBox",
       .close_button = "OKBtn",
       .shown = Qt::ArrowCursor},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(window.image()->cursor().shape(), Qt::CrossCursor);
    (window.*row.open)();
    auto* panel = window.findChild<QWidget*>(row.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window.image()->cursor().shape(), row.shown);
    QTest::mouseClick(panel->findChild<QPushButton*>(row.close_button), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(window.image()->cursor().shape(), Qt::CrossCursor);
  }
  quit();
}

// The zoom's blue zero line shows with "Vertical Axe" and only then, whatever
// the polarity fill.
TEST_F(PickerWindow, ZoomZeroLineFollowsVerticalAxe) {
  load(film("SHOT01.DAT", shot_record()));
  auto* zoom = window.findChild<TZoomBox*>("TZoomBox");
  auto* options = window.findChild<TZOption*>("TZOption");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(options, nullptr);
  struct Row {
    const char* name;
    bool axe;
    Polarity polarity;
  };
  const Row rows[] = {
      {.name = "axe, no fill", .axe = true, .polarity = Polarity::kNone},
      {.name = "no axe, no fill", .axe = false, .polarity = Polarity::kNone},
      {.name = "no axe, positive fill", .axe = false, .polarity = Polarity::kPositive},
      {.name = "no axe, both fills", .axe = false, .polarity = Polarity::kAll},
      {.name = "axe, negative fill", .axe = true, .polarity = Polarity::kNegative},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    options->set_vertical_axe(row.axe);
    korvane::Canvas& canvas = zoom->paint()->canvas();
    canvas.clear_recording();
    zoom->Draw_Zoom(3, 120, 0.5, row.polarity);
    const int centre = zoom->paint()->width() / 2;
    int zero_lines = 0;
    for (const auto& p : canvas.recorded()) {
      if (p.kind == PrimitiveKind::kLine && p.colour == korvane::kBlue && p.points.size() == 2 &&
          p.points[0].x() == centre && p.points[1].x() == centre)
        ++zero_lines;
    }
    EXPECT_EQ(zero_lines, row.axe ? 1 : 0);
  }
  quit();
}

TEST_F(PickerWindow, PrintsTheFilmToPdfAndShowsARecord) {
  load(film("SHOT01.DAT", shot_record()));
  state.picks[0] = 4.0f;
  state.picks[11] = 40.0f;
  control<QComboBox>("Polchx")->setCurrentIndex(1);
  control<QSpinBox>("GainEdit")->setValue(3);
  set_range("12");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Print current Film ?", Answer::kCancel);
    window.mImpressionClick();
  }
  EXPECT_EQ(korvane::test_support::folder_entries(data.path()).size(), 1u)
      << "Cancel prints nothing";
  const std::string pdf = (data / "SHOT01.pdf").string();
  std::vector<korvane::Primitive> drawn;
  QSize page_size;
  {
    auto page = korvane::PageTarget::open_pdf(pdf, {.dpi = 600});
    ASSERT_TRUE(page);
    page_size = (*page)->size_pixels();
    drawn = window.print_to(**page);
    ASSERT_TRUE((*page)->finish());
  }
  EXPECT_GT(fs::file_size(pdf), 1000u);

  // The frame: its top left corner 500 pixels in, 300 pixels of margin right
  // and below, twelve columns wide.
  const int wp = (page_size.width() - 800) / 12;
  const int hp = page_size.height() - 800;
  auto box_at = [&](double x1, double y1, double x2, double y2) {
    return std::count_if(drawn.begin(), drawn.end(), [&](const korvane::Primitive& p) {
      return (p.kind == PrimitiveKind::kBox || p.kind == PrimitiveKind::kFilledBox) &&
             p.points.size() == 2 && std::abs(p.points[0].x() - x1) < 1 &&
             std::abs(p.points[0].y() - y1) < 1 && std::abs(p.points[1].x() - x2) < 1 &&
             std::abs(p.points[1].y() - y2) < 1;
    });
  };
  EXPECT_EQ(box_at(500, 500, 500 + 12 * wp, 500 + hp), 1) << "the frame";
  // Twelve traces on the page: their numbers over their boxes, one wiggle each
  // inside the frame.
  std::vector<std::string> numbers;
  int wiggles = 0;
  for (const auto& p : drawn) {
    // Above the frame and right of the time scale: the trace numbers.
    if (p.kind == PrimitiveKind::kText && p.points.front().y() < 500 &&
        p.points.front().y() > 100 && p.points.front().x() > 480)
      numbers.push_back(p.text);
    if (p.kind != PrimitiveKind::kPolyline) continue;
    ++wiggles;
    const int column = wiggles - 1;
    double top = 1e9;
    double bottom = -1e9;
    double x_sum = 0;
    for (const QPointF& point : p.points) {
      top = std::min(top, point.y());
      bottom = std::max(bottom, point.y());
      x_sum += point.x();
    }
    const double mean_x = x_sum / static_cast<double>(p.points.size());
    EXPECT_GE(top, 500) << "wiggle " << wiggles;
    EXPECT_LE(bottom, 500 + hp + 1) << "wiggle " << wiggles;
    EXPECT_GT(mean_x, 500 + column * wp) << "wiggle " << wiggles << " in its column";
    EXPECT_LT(mean_x, 500 + (column + 1) * wp) << "wiggle " << wiggles << " in its column";
  }
  EXPECT_EQ(wiggles, 12);
  std::vector<std::string> expected_numbers;
  for (int k = 1; k <= 12; ++k) expected_numbers.push_back(std::to_string(k));
  EXPECT_EQ(numbers, expected_numbers);
  if (const auto kept = korvane::test_support::screenshot_path("picker_print.pdf")) {
    fs::copy_file(pdf, *kept, fs::copy_options::overwrite_existing);
    window.grab().save(
        QString::fromStdString((kept->parent_path() / "picker_window.png").string()));
  }
  quit();
}

}  // namespace
}  // namespace picker
