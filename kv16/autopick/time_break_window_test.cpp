#include "kv16/autopick/time_break_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/record/time_shift.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/su_stream.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;

constexpr int kShots = 2;
constexpr int kGeophones = 3;
constexpr int kSamples = 16;

// Two shots of three traces, every sample 1000 x trace + its index (from 1),
// picks 12.5 ms (fbp 125) on every trace.
void write_line(const fs::path& path, int dt_us) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  ASSERT_TRUE(file.has_value());
  korvane::SuStreamWriter writer(file->fd());
  for (int k = 1; k <= kShots * kGeophones; ++k) {
    korvane::TraceHeader header;
    ASSERT_TRUE(header.set(korvane::kWordTracl, k).has_value());
    ASSERT_TRUE(header.set(korvane::kWordNs, kSamples).has_value());
    ASSERT_TRUE(header.set(korvane::kWordDt, dt_us).has_value());
    ASSERT_TRUE(header.set(korvane::kWordFbp, 125).has_value());
    std::vector<float> samples(kSamples);
    for (int i = 0; i < kSamples; ++i)
      samples[static_cast<size_t>(i)] = static_cast<float>(1000 * k + i + 1);
    ASSERT_TRUE(writer.write(header, samples).has_value());
  }
  ASSERT_TRUE(writer.flush().has_value());
}

class EraseTTWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    su_path = folder.path() / "line.su";
    ProjectModel& model = project_model();
    model = ProjectModel{};
    model.Project_File = (folder.path() / "line.KV5").string();
    model.SU_File = su_path.string();
    model.Nb_Shots = kShots;
    model.Nb_Geophones = kGeophones;
    model.Line_Length = 15;
    Size_Project_Arrays(model);
    grid.setRowCount(kGeophones + 3);
    grid.setColumnCount(kShots + 4);
    for (int s = 1; s <= kShots; ++s) {
      for (int g = 1; g <= kGeophones; ++g) {
        model.Picks(s, g) = 12.5f;
        grid.setItem(g, s, new QTableWidgetItem(" 12.5"));
      }
    }
  }

  EraseTTWindow& make_window() {
    EraseTTHooks hooks;
    hooks.dromo = &chart.canvas();
    hooks.buildgrid = &grid;
    hooks.draw_travel_times = [this] { ++redraws; };
    hooks.save_project_as = [this] {
      ++saves;
      return save_chosen;
    };
    hooks.display_field_record = [this] { ++record_displays; };
    window = std::make_unique<EraseTTWindow>(hooks);
    window->Form_Load();
    return *window;
  }

  template <typename T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }

  QString cell(int g, int s) { return grid.item(g, s)->text(); }

  TempFolder folder{"erase-tt"};
  fs::path su_path;
  QTableWidget grid;
  korvane::CanvasWidget chart{nullptr, QSize(400, 300)};
  std::unique_ptr<EraseTTWindow> window;
  int redraws = 0;
  int saves = 0;
  int record_displays = 0;
  bool save_chosen = true;
};

TEST_F(EraseTTWindowTest, SaveMovesPicksAndSamplesOfTheShotByTheSameWholeSamples) {
  const struct {
    const char* name;
    const char* button;
    int dt_us;
    QString shown_shift;
    QString cell;
    int16_t fbp;
    int k;  // samples later
  } rows[] = {
      {.name = "slow up at 250 us: one sample later",
       .button = "Command1",
       .dt_us = 250,
       .shown_shift = "-.25",
       .cell = " 12.75",
       .fbp = 128,
       .k = 1},
      {.name = "quick down at 250 us: eight samples earlier",
       .button = "Command6",
       .dt_us = 250,
       .shown_shift = " 2",
       .cell = " 10.5",
       .fbp = 105,
       .k = -8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    saves = 0;
    record_displays = 0;
    write_line(su_path, row.dt_us);
    EraseTTWindow& erase = make_window();
    child<QLineEdit>("Text1")->setText("0");
    child<QWidget>("Combo1")->setProperty("currentText", " 2");
    QTest::mouseClick(child<QPushButton>(row.button), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>("Text1")->text(), row.shown_shift);
    ASSERT_TRUE(child<QPushButton>("Command3")->isEnabled());
    EXPECT_EQ(read_file(su_path).size(), fs::file_size(su_path)) << "a move writes nothing";

    ScriptedDialogs dialogs;
    dialogs.expect_message("Record the new First Break Time ?", Answer::kYes);
    QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(child<QPushButton>("Command3")->isEnabled());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(record_displays, 1);
    EXPECT_TRUE(fs::exists(SampleBackups::backup_name(su_path)));

    auto file = korvane::SuFile::open(su_path, korvane::FileAccess::kReadOnly);
    ASSERT_TRUE(file.has_value());
    for (int g = 1; g <= kGeophones; ++g) {
      EXPECT_EQ(cell(g, 2), row.cell);
      EXPECT_EQ(cell(g, 1), " 12.5") << "the other shot keeps its picks";
      EXPECT_FLOAT_EQ(project_model().Picks(2, g), static_cast<float>(
                                                        korvane::leading_number(row.cell.toStdString())));
      const int64_t trace = kGeophones + g;
      EXPECT_EQ(file->read_word(trace, korvane::kWordFbp).value(), row.fbp);
      EXPECT_EQ(file->read_word(g, korvane::kWordFbp).value(), 125);
      const std::vector<float> samples = file->read_samples(trace).value();
      for (int i = 0; i < kSamples; ++i) {
        const int from = i - row.k;
        const float expected =
            from < 0 || from >= kSamples ? 0.0f : static_cast<float>(1000 * trace + from + 1);
        EXPECT_EQ(samples[static_cast<size_t>(i)], expected) << "trace " << trace << " i " << i;
      }
      EXPECT_EQ(file->read_samples(g).value()[0], static_cast<float>(1000 * g + 1));
    }
    (void)erase;
    window.reset();
    sample_backups() = SampleBackups{};
  }
}

TEST_F(EraseTTWindowTest, HalfASampleIsShownAsNoShiftAndMovesNothing) {
  write_line(su_path, 500);
  const std::string before = read_file(su_path);
  make_window();
  child<QWidget>("Combo1")->setProperty("currentText", " 2");
  child<QLineEdit>("Text1")->setText(" .25");
  window->Save_TT_Translation();
  EXPECT_EQ(child<QLineEdit>("Text1")->text(), " 0");
  EXPECT_EQ(cell(1, 2), " 12.5");
  EXPECT_EQ(read_file(su_path), before);
  EXPECT_EQ(saves, 0);
}

TEST_F(EraseTTWindowTest, MissingSuFileStopsTheSaveAndCreatesNothing) {
  make_window();
  child<QWidget>("Combo1")->setProperty("currentText", " 2");
  child<QLineEdit>("Text1")->setText("-.25");
  ScriptedDialogs dialogs;
  dialogs.expect_message(QString::fromStdString(su_path.string()) +
                             " is missing, no correction possible on SU file",
                         Answer::kOk);
  window->Save_TT_Translation();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_FALSE(fs::exists(su_path));
  EXPECT_EQ(cell(1, 2), " 12.5");
  EXPECT_FLOAT_EQ(project_model().Picks(2, 1), 12.5f);
  EXPECT_EQ(saves, 0);
}

TEST_F(EraseTTWindowTest, CancelledSaveAsLeavesPicksAndSamplesAsTheyWere) {
  write_line(su_path, 250);
  const std::string before = read_file(su_path);
  save_chosen = false;
  make_window();
  child<QWidget>("Combo1")->setProperty("currentText", " 2");
  child<QLineEdit>("Text1")->setText("-.25");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Record the new First Break Time ?", Answer::kYes);
  window->Save_TT_Translation();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(read_file(su_path), before);
  for (int g = 1; g <= kGeophones; ++g) {
    EXPECT_EQ(cell(g, 2), " 12.5");
    EXPECT_FLOAT_EQ(project_model().Picks(2, g), 12.5f);
  }
  EXPECT_EQ(record_displays, 0);
  sample_backups() = SampleBackups{};
}

TEST_F(EraseTTWindowTest, MovesDrawExclusiveOrAndClosingAsksOnlyAfterUnsavedMoves) {
  write_line(su_path, 250);
  make_window();
  child<QWidget>("Combo1")->setProperty("currentText", " 1");
  window->show();
  // The first move after choosing the shot starts afresh and draws nothing.
  QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_EQ(window->translation().Previous_Translation, 0);
  const size_t after_first = chart.canvas().recorded().size();
  QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window->translation().Previous_Translation, 0.5);
  const auto& recorded = chart.canvas().recorded();
  EXPECT_TRUE(std::any_of(recorded.begin() + static_cast<std::ptrdiff_t>(after_first),
                          recorded.end(), [](const korvane::Primitive& p) {
                            return p.draw_mode == korvane::DrawMode::kXorPen;
                          }));
  EXPECT_EQ(chart.canvas().draw_mode(), korvane::DrawMode::kCopyPen);
  EXPECT_TRUE(chart.target().has_overlay()) << "the moved curve shows over the chart";
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");

  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" Save trace translation ?", Answer::kNo);
    window->close();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(display_state().Mode_Affichage, "");
  display_state().Mode_Affichage = "DROMO";
}

TEST_F(EraseTTWindowTest, HelpShowsTheInformationText) {
  make_window();
  ScriptedDialogs dialogs;
  dialogs.expect_message("TIME BREAK CORRECTION info", Answer::kOk, korvane::Match::kContains);
  QTest::mouseClick(child<QPushButton>("Command4"), Qt::LeftButton);
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_TRUE(erase_tt_help_text().endsWith("trigger problems \r\n"));
}

}  // namespace
}  // namespace kv16
