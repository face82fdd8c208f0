// Opening projects in the main window with the sample line open: the pick
// scaling's open of another project, the blank question's renaming of the
// side files, and a project file with typos.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::folder_entries;
using korvane::test_support::read_file;
using korvane::test_support::write_file;
using shell_testing::SampleLineInFrame;

class OpenInFrame : public SampleLineInFrame {
 protected:
  QString qpath(const fs::path& path) const { return QString::fromStdString(path.string()); }
  QString plot_title() { return window_.findChild<QLineEdit*>("Text14")->text(); }
  QString grid_text(int row, int column) {
    const QTableWidgetItem* item = window_.findChild<QTableWidget*>("Buildgrid")->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
  // A copy of the sample line's project in `dir` as `name`, with its own SU
  // file and the first pick changed to `first_pick`.
  fs::path second_project(const fs::path& dir, const std::string& name, float first_pick) {
    fs::create_directories(dir);
    fs::copy_file(folder_ / "LINE1.su", dir / "LINE2.su");
    ProjectModel model;
    EXPECT_TRUE(Read_Project_File(model, folder_ / "LINE1.KV5").has_value());
    model.SU_File = (dir / "LINE2.su").string();
    model.Picks(1, 1) = first_pick;
    EXPECT_TRUE(Write_Project_File(model, dir / name).has_value());
    return dir / name;
  }
};

// "Time pick scale or shift" on another project opens it as every open
// does, caption, title box, record and grid included, or opens nothing; the
// next Save writes the project on screen.
TEST_F(OpenInFrame, PickScalingOpensTheChosenProjectWholeOrNotAtAll) {
  const fs::path first = folder_ / "LINE1.KV5";
  const fs::path second = second_project(folder_ / "second", "LINE2.KV5", 50);
  const std::string first_bytes = read_file(first);
  const std::string second_bytes = read_file(second);
  struct Row {
    const char* name;
    fs::path chosen;
    const char* refusal;            // the open's message; nullptr: it opens
    std::optional<QString> factor;  // no value: the factor box cancelled
  };
  const Row rows[] = {
      {.name = "a missing project opens nothing",
       .chosen = folder_ / "second" / "NONE.KV5",
       .refusal = "This file does not exist !",
       .factor = std::nullopt},
      {.name = "not a project file opens nothing",
       .chosen = folder_ / "second" / "LINE2.su",
       .refusal = "No KV5 file selected ",
       .factor = std::nullopt},
      {.name = "the factor box cancelled: opened, unchanged",
       .chosen = second,
       .refusal = nullptr,
       .factor = std::nullopt},
      {.name = "scaled by 2", .chosen = second, .refusal = nullptr, .factor = "2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(window_.open_and_display_project(first.string()));
    const ProjectModel before = project_model();
    const QString caption = window_.windowTitle();
    const QString title = plot_title();
    const QString record = window_.record_page().record_name();
    ScriptedDialogs dialogs;
    dialogs.expect_input("Type 1 to scale all FBP", "1", Match::kContains);
    dialogs.expect_open_file(qpath(row.chosen), "Korvane File selection");
    if (row.refusal != nullptr) {
      dialogs.expect_message(row.refusal, Answer::kOk);
    } else {
      dialogs.expect_input(" Enter the factor to apply to all FBP", row.factor);
      if (row.factor)
        dialogs.expect_message("FBP time updated, Save your new travel time", Answer::kOk);
    }
    window_.findChild<QAction*>("shiftFBP")->trigger();
    EXPECT_EQ(dialogs.pending(), 0u);
    if (row.refusal != nullptr) {
      EXPECT_TRUE(project_model() == before);
      EXPECT_EQ(window_.windowTitle(), caption);
      EXPECT_EQ(plot_title(), title);
      EXPECT_EQ(window_.record_page().record_name(), record);
      EXPECT_FALSE(window_.session().modified(project_model()));
      window_.SaveName_Click();
      EXPECT_EQ(read_file(first), first_bytes) << "Save writes the project on screen";
      EXPECT_EQ(read_file(second), second_bytes);
      continue;
    }
    const float scale = row.factor ? 2.0f : 1.0f;
    EXPECT_EQ(project_model().Project_File, second.string());
    EXPECT_TRUE(window_.windowTitle().contains("LINE2.KV5")) << window_.windowTitle().toStdString();
    EXPECT_EQ(plot_title(), qpath(second));
    EXPECT_EQ(window_.record_page().record_name(), qpath(folder_ / "second" / "LINE2.su"));
    EXPECT_FLOAT_EQ(project_model().Picks(1, 1), 50 * scale);
    EXPECT_EQ(grid_text(1, 1).toDouble(), 50 * scale) << "the grid shows the chosen project";
    EXPECT_EQ(window_.session().modified(project_model()), row.factor.has_value());
    window_.SaveName_Click();
    EXPECT_EQ(read_file(first), first_bytes) << "the first project is never written";
    ProjectModel saved;
    ASSERT_TRUE(Read_Project_File(saved, second).has_value());
    EXPECT_FLOAT_EQ(saved.Picks(1, 1), 50 * scale);
    write_file(second, second_bytes);
  }
}

// Yes to the blank question renames the project's GRM, backup and notes
// files with it; a new name that is taken renames nothing and says so.
TEST_F(OpenInFrame, ABlankRemovedRenamesTheSideFilesWithTheProject) {
  struct Row {
    const char* name;
    bool notes_name_taken;
  };
  const Row rows[] = {{.name = "every side file follows", .notes_name_taken = false},
                      {.name = "the notes file's new name is taken", .notes_name_taken = true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path dir = folder_ / (row.notes_name_taken ? "taken" : "free");
    const fs::path project = second_project(dir, "line 1.KV5", 50);
    ProjectModel grm;
    ASSERT_TRUE(Read_Project_File(grm, project).has_value());
    grm.Total_Time = 44;
    ASSERT_TRUE(Write_GRM_File(grm, dir / "line 1.grm").has_value());
    const std::string grm_bytes = read_file(dir / "line 1.grm");
    write_file(dir / "line 1.bak", "the backup");
    write_file(dir / "line 1.rtf", "the notes");
    if (row.notes_name_taken) write_file(dir / "line1.rtf", "other notes");
    const auto files_before = folder_entries(dir);

    ScriptedDialogs dialogs;
    dialogs.expect_message(qpath(project) +
                               " file name contains a space, correct it ? (FOR "
                               "DIRECTORY DO NOT CORRECT HERE ! ) ",
                           Answer::kYes);
    if (row.notes_name_taken) {
      dialogs.expect_message(
          qpath(project) + " keeps its name: " + qpath(dir / "line1.rtf") + " exists already",
          Answer::kOk);
    }
    ASSERT_TRUE(window_.open_and_display_project(project.string()));
    EXPECT_EQ(dialogs.pending(), 0u);
    if (row.notes_name_taken) {
      EXPECT_EQ(project_model().Project_File, project.string());
      EXPECT_EQ(folder_entries(dir), files_before);
      EXPECT_EQ(read_file(dir / "line 1.rtf"), "the notes");
      EXPECT_EQ(read_file(dir / "line1.rtf"), "other notes");
      continue;
    }
    EXPECT_EQ(project_model().Project_File, (dir / "line1.KV5").string());
    EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"LINE2.su", "line1.KV5", "line1.bak",
                                                             "line1.grm", "line1.rtf"}));
    EXPECT_EQ(read_file(dir / "line1.grm"), grm_bytes);
    EXPECT_EQ(read_file(dir / "line1.rtf"), "the notes");
    EXPECT_EQ(read_file(dir / "line1.bak"), read_file(dir / "line1.KV5"))
        << "the open's backup is made under the new name";
  }
}

// A project file with typos opens with one warning naming the doubtful
// lines (the first ten and how many more), and the project is not modified
// until the user changes it: opening another one asks nothing.
TEST_F(OpenInFrame, ATypoProjectOpensWithOneWarningAndUnmodified) {
  struct Row {
    const char* name;
    // The line length "120" typed "12O" (line 1) and the first pick "500"
    // typed "42x2" (line 2), else lines 1 .. typo_lines get an "x" after
    // their first item (" 500 " -> " 500x ").
    bool line_length_typo;
    int typo_lines;
    const char* more;  // nullptr: no "more" clause
  };
  const Row rows[] = {
      {.name = "the line length and a pick",
       .line_length_typo = true,
       .typo_lines = 2,
       .more = nullptr},
      {.name = "ten lines", .line_length_typo = false, .typo_lines = 10, .more = nullptr},
      {.name = "twelve lines",
       .line_length_typo = false,
       .typo_lines = 12,
       .more = "and 2 more lines"},
  };
  const fs::path first = folder_ / "LINE1.KV5";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path typos = folder_ / "typos" / (std::to_string(row.typo_lines) + ".KV5");
    fs::create_directories(typos.parent_path());
    std::string text = read_file(first);
    if (row.line_length_typo) {
      const std::size_t length = text.find(" 120 ");
      ASSERT_LT(length, text.find('\n'));
      text.replace(length, 5, " 12O ");
      const std::size_t pick = text.find(" 500 ", text.find('\n'));
      text.replace(pick, 5, " 42x2 ");
    } else {
      std::size_t at = 0;
      for (int line = 1; line <= row.typo_lines; ++line) {
        const std::size_t item = text.find_first_not_of(' ', at);
        const std::size_t end = text.find(' ', item);
        text.insert(end, "x");
        at = text.find('\n', end) + 1;
      }
    }
    write_file(typos, text);

    ScriptedDialogs dialogs;
    dialogs.expect_open_file(qpath(typos));
    dialogs.expect_message(qpath(typos) + ": line 1 ", Answer::kOk, Match::kContains);
    ASSERT_TRUE(window_.Choose_Project_File());
    EXPECT_EQ(dialogs.pending(), 0u);
    const QString warning = dialogs.shown().back().text;
    for (int line = 1; line <= 12; ++line) {
      const bool named = line <= std::min(row.typo_lines, 10);
      EXPECT_EQ(warning.contains(QString("line %1 holds").arg(line)), named)
          << "line " << line << ": " << warning.toStdString();
    }
    EXPECT_EQ(warning.contains("more lines"), row.more != nullptr);
    if (row.more != nullptr) {
      EXPECT_TRUE(warning.contains(row.more)) << warning.toStdString();
    }
    // Drawing, resizing and visiting every tab (the pick grid's is read
    // back when shown) change nothing.
    EXPECT_FALSE(window_.session().modified(project_model())) << "after the open";
    window_.redraw_travel_time_views();
    window_.resize(1100, 800);
    QApplication::processEvents();
    for (int tab = 0; tab < 5; ++tab) {
      window_.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
      QApplication::processEvents();
      EXPECT_FALSE(window_.session().modified(project_model())) << "after tab " << tab;
    }

    // Nothing changed: opening the sample line again asks nothing.
    dialogs.expect_open_file(qpath(first));
    ASSERT_TRUE(window_.Choose_Project_File());
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(project_model().Project_File, first.string());
  }
}

}  // namespace
}  // namespace kv16
