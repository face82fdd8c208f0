// The new-project wizard on a private copy of the sample line's SU file,
// without its project, and the time-break window opened from the toolbar.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kv16/autopick/time_break.h"
#include "kv16/autopick/time_break_window.h"
#include "kv16/project/new_project.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/record/record_load.h"
#include "kv16/shell/main_window.h"
#include "platform/dialog_double.h"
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
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::EnvGuard;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;

struct GeometrySeen {
  QString geophones;
  QString shots;
  bool found = false;
};

// Answers the modal geometry window once it shows: records its counts and
// presses `button`. Bounded: gives up after about five seconds.
// `edit`, when given, changes the boxes before the button is pressed.
void answer_rechinfo(const char* button, GeometrySeen& seen,
                     std::function<void(QWidget*)> edit = {}, int tries = 0) {
  QTimer::singleShot(20, [button, &seen, edit, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != "rechinfo") {
      if (tries < 250) answer_rechinfo(button, seen, edit, tries + 1);
      return;
    }
    if (edit) edit(modal);
    seen.found = true;
    seen.geophones = modal->findChild<QLineEdit*>("Text3")->text();
    seen.shots = modal->findChild<QLineEdit*>("Text4")->text();
    if (button == nullptr) {
      modal->close();
    } else {
      QTest::mouseClick(modal->findChild<QPushButton*>(button), Qt::LeftButton);
    }
  });
}

class NewProjectTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    settings() = {};
    display_state() = {};
    su_context() = {};
    fs::create_directories(folder_.path() / "line data");
    su_ = folder_.path() / "line data" / "LINE1.su";
    fs::copy_file(kSampleDir / "LINE1.su", su_);
    // Picks in the headers: shot s, geophone g at 10 + s + g / 4 ms.
    auto file = korvane::SuFile::open(su_, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    for (int s = 1; s <= 5; ++s) {
      std::vector<double> picks;
      for (int g = 1; g <= 24; ++g) picks.push_back(10 + s + g * 0.25);
      ASSERT_TRUE(write_shot_fbp(*file, (s - 1) * 24 + 1, picks).has_value());
    }
    before_ = read_file(su_);
  }
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }

  // The questions up to the geometry window.
  void expect_start(ScriptedDialogs& dialogs) {
    dialogs.expect_message("Did you already convert your field data to SU format", Answer::kYes);
    dialogs.expect_message("Now pick FBP ", Answer::kYes);
    dialogs.expect_open_file(QString::fromStdString(su_.string()));
    dialogs.expect_input("Enter geophone spacing", QString("5"));
  }

  TempFolder folder_{"new-project"};
  fs::path su_;
  std::string before_;
  MainWindow window_;
};

TEST_F(NewProjectTest, AcceptedGeometryBuildsTheProjectBesideTheSuFile) {
  const fs::path project = folder_.path() / "line data" / "line1.kv5";
  ScriptedDialogs dialogs;
  expect_start(dialogs);
  dialogs.expect_save_file(QString::fromStdString(project.string()));
  dialogs.expect_message("You can correct any FBP on FIELD RECORD Pannel", Answer::kOk);
  GeometrySeen seen;
  answer_rechinfo("Command1", seen);
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.geophones.trimmed(), "24");
  EXPECT_EQ(seen.shots.trimmed(), "5");

  ASSERT_TRUE(fs::exists(project));
  const ProjectModel& model = project_model();
  EXPECT_EQ(model.Project_File, project.string());
  EXPECT_EQ(model.SU_File, su_.string());
  ASSERT_EQ(model.Nb_Shots, 5);
  ASSERT_EQ(model.Nb_Geophones, 24);

  auto file = korvane::SuFile::open(su_, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(file.has_value());
  int picked = 0;
  for (int s = 1; s <= 5; ++s) {
    for (int g = 1; g <= 24; ++g) {
      const int64_t trace = (s - 1) * 24 + g;
      const auto fbp = static_cast<int16_t>(file->read_word(trace, korvane::kWordFbp).value());
      EXPECT_FLOAT_EQ(model.Picks(s, g), static_cast<float>(korvane::fbp_to_ms(fbp)))
          << "shot " << s << " geophone " << g;
      picked += fbp > 0 ? 1 : 0;
      EXPECT_EQ(file->read_word(trace, korvane::kWordEp).value(), s);
    }
  }
  EXPECT_EQ(picked, 5 * 24);

  ProjectModel reopened;
  ASSERT_TRUE(Read_Project_File(reopened, project).has_value());
  ASSERT_EQ(reopened.Picks.upper1(), model.Picks.upper1());
  ASSERT_EQ(reopened.Picks.upper2(), model.Picks.upper2());
  for (int s = 0; s <= model.Picks.upper1(); ++s)
    for (int g = 0; g <= model.Picks.upper2(); ++g)
      // The file keeps whole hundredths, rounded down.
      EXPECT_NEAR(reopened.Picks(s, g), model.Picks(s, g), 0.0101)
          << "shot " << s << " geophone " << g;
  EXPECT_EQ(reopened.Shot_Position, model.Shot_Position);
  EXPECT_EQ(reopened.Receiver_Table, model.Receiver_Table);
  EXPECT_EQ(reopened.Nb_Shots, model.Nb_Shots);
  EXPECT_EQ(reopened.Nb_Geophones, model.Nb_Geophones);
  EXPECT_EQ(reopened.Line_Length, model.Line_Length);
  EXPECT_EQ(reopened.Shot_Elevation, model.Shot_Elevation);
  // Written again, the reopened project gives the same file.
  const fs::path again = folder_.path() / "again.kv5";
  ASSERT_TRUE(Write_Project_File(reopened, again.string()).has_value());
  EXPECT_EQ(read_file(again), read_file(project));
}

TEST_F(NewProjectTest, TheReceiversTakeTheShotElevationsAndTheCurrentShotStays) {
  const fs::path project = folder_.path() / "line data" / "line1.kv5";
  display_state().Current_Shot = 4;
  ScriptedDialogs dialogs;
  expect_start(dialogs);
  dialogs.expect_save_file(QString::fromStdString(project.string()));
  dialogs.expect_message("You can correct any FBP on FIELD RECORD Pannel", Answer::kOk);
  GeometrySeen seen;
  // Shot s at elevation 100 + 10 s.
  answer_rechinfo("Command1", seen, [](QWidget* modal) {
    auto* grid = modal->findChild<QTableWidget*>("DataGrid");
    for (int s = 1; s < grid->rowCount(); ++s) {
      grid->item(s, 2)->setText(QString::number(100 + 10 * s));
    }
  });
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(display_state().Current_Shot, 4);

  const ProjectModel& model = project_model();
  ASSERT_EQ(model.Nb_Shots, 5);
  int interpolated = 0;
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    const double x = model.Receiver_Table(receiver_row::kDistance, r);
    for (int s = 1; s < model.Nb_Shots; ++s) {
      const double p1 = value_of(model.Shot_Position[s]);
      const double p2 = value_of(model.Shot_Position[s + 1]);
      if (!(x > p1 && x < p2)) continue;
      const double z1 = value_of(model.Shot_Elevation[s]);
      const double z2 = value_of(model.Shot_Elevation[s + 1]);
      EXPECT_NEAR(model.Receiver_Table(receiver_row::kElevation, r),
                  z1 + (x - p1) * (z2 - z1) / (p2 - p1), 0.0101)
          << "receiver " << r;
      ++interpolated;
    }
  }
  EXPECT_GT(interpolated, 0);
  // The grid and the saved project carry them.
  auto* grid = window_.findChild<QTableWidget*>("Buildgrid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->item(2, model.Nb_Shots + 2)->text().toStdString(),
            korvane::format_pattern_single(model.Receiver_Table(receiver_row::kElevation, 2),
                                           "##00.00"));
  ProjectModel reopened;
  ASSERT_TRUE(Read_Project_File(reopened, project).has_value());
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    EXPECT_NEAR(reopened.Receiver_Table(receiver_row::kElevation, r),
                model.Receiver_Table(receiver_row::kElevation, r), 0.0101);
  }
}

TEST_F(NewProjectTest, CancelOrCloseInTheGeometryWindowLeavesTheSuFileUntouched) {
  const struct {
    const char* name;
    const char* button;  // nullptr: the close box
  } rows[] = {{.name = "Cancel", .button = "Command4"}, {.name = "close box", .button = nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    expect_start(dialogs);
    GeometrySeen seen;
    answer_rechinfo(row.button, seen);
    window_.New_Project_From_SU();
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(read_file(su_), before_);
    EXPECT_FALSE(fs::exists(folder_.path() / "line data" / "line1.kv5"));
  }
}

TEST_F(NewProjectTest, MoreShotsThanTheFileHoldsAreWarnedAndLeftUnpicked) {
  ScriptedDialogs dialogs;
  expect_start(dialogs);
  dialogs.expect_message(QString::fromStdString(su_.string()) + " lacks 24 traces",
                         Answer::kOk, korvane::Match::kContains);
  dialogs.expect_save_file(
      QString::fromStdString((folder_.path() / "line data" / "line1.kv5").string()));
  dialogs.expect_message("You can correct any FBP on FIELD RECORD Pannel", Answer::kOk);
  GeometrySeen seen;
  answer_rechinfo("Command1", seen,
                  [](QWidget* modal) { modal->findChild<QLineEdit*>("Text4")->setText("6"); });
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(project_model().Nb_Shots, 6);
  EXPECT_EQ(project_model().Picks(6, 1), 0) << "shot 6 has no traces in the file";
  EXPECT_FLOAT_EQ(project_model().Picks(5, 24), 21.0f);
}

// "Another SU" in the geometry window: the project, the renumbering and the
// picks come from the file chosen there; the first file is left as it was.
TEST_F(NewProjectTest, AnotherSuInTheGeometryWindowIsTheFileOfTheProject) {
  const fs::path other = folder_.path() / "other" / "LINE2.su";
  fs::create_directories(other.parent_path());
  fs::copy_file(su_, other);
  {
    auto file = korvane::SuFile::open(other, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    for (int s = 1; s <= 5; ++s) {
      ASSERT_TRUE(write_shot_fbp(*file, (s - 1) * 24 + 1, std::vector<double>(24, 40.0 + s)));
    }
    // Headers as a field file leaves them: ep not yet the record number.
    for (int trace = 1; trace <= 120; ++trace) {
      ASSERT_TRUE(file->write_word(trace, korvane::kWordEp, 0).has_value());
    }
  }
  const fs::path project = other.parent_path() / "line2.kv5";
  ScriptedDialogs dialogs;
  expect_start(dialogs);
  dialogs.expect_open_file(QString::fromStdString(other.string()));
  dialogs.expect_save_file(QString::fromStdString(project.string()));
  dialogs.expect_message("You can correct any FBP on FIELD RECORD Pannel", Answer::kOk);
  GeometrySeen seen;
  answer_rechinfo("Command1", seen, [](QWidget* modal) {
    QTest::mouseClick(modal->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  });
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_TRUE(seen.found);

  EXPECT_EQ(read_file(su_), before_) << "the first file is not renumbered";
  const ProjectModel& model = project_model();
  EXPECT_EQ(model.SU_File, other.string());
  EXPECT_EQ(model.Project_File, project.string());
  ASSERT_TRUE(fs::exists(project));
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, project).has_value());
  EXPECT_EQ(saved.SU_File, other.string());
  EXPECT_FLOAT_EQ(saved.Picks(3, 7), 43.0f) << "the picks are the other file's";
  auto file = korvane::SuFile::open(other, korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->read_word(30, korvane::kWordEp).value_or(-1), 2)
      << "the other file is renumbered";
}

// The project file beside the SU file exists already: Yes replaces it at the
// wizard's save; No asks for another name, and when none is chosen the
// project has no path, so that neither the wizard's save nor a later Save
// Data writes over the existing file: Save asks for a name.
TEST_F(NewProjectTest, ADeclinedOverwriteNeverWritesTheExistingProject) {
  const fs::path existing = folder_.path() / "line data" / "line1.kv5";
  const fs::path other = folder_.path() / "line data" / "other.kv5";
  const fs::path later = folder_.path() / "line data" / "later.kv5";
  const QString existing_q = QString::fromStdString(existing.string());
  struct Row {
    const char* name;
    Answer overwrite;
    std::optional<fs::path> new_name;  // the "Select a new Korvane File Name" answer
    QString proposed;                  // the wizard's Save As proposes this name
    std::optional<fs::path> saved_as;  // its answer
    bool existing_replaced;
    std::string project_after;  // Project_File after the wizard
  };
  const Row rows[] = {
      {.name = "Yes replaces the existing file at the save",
       .overwrite = Answer::kYes,
       .new_name = std::nullopt,
       .proposed = existing_q,
       .saved_as = existing,
       .existing_replaced = true,
       .project_after = existing.string()},
      {.name = "No and another name: that name is proposed and written",
       .overwrite = Answer::kNo,
       .new_name = other,
       .proposed = QString::fromStdString(other.string()),
       .saved_as = other,
       .existing_replaced = false,
       .project_after = other.string()},
      {.name = "No and both dialogs cancelled: no path",
       .overwrite = Answer::kNo,
       .new_name = std::nullopt,
       .proposed = QString(),
       .saved_as = std::nullopt,
       .existing_replaced = false,
       .project_after = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_file(existing, "an older project");
    fs::remove(other);
    fs::remove(later);
    ScriptedDialogs dialogs;
    dialogs.expect_message("Did you already convert your field data to SU format", Answer::kYes);
    dialogs.expect_message("Now pick FBP ", Answer::kYes);
    dialogs.expect_open_file(QString::fromStdString(su_.string()));
    dialogs.expect_message(existing_q + " already exists, overwrite ?", row.overwrite);
    if (row.overwrite == Answer::kNo) {
      dialogs.expect_save_file(
          row.new_name ? std::optional<QString>(QString::fromStdString(row.new_name->string()))
                       : std::nullopt,
          "Select a new Korvane File Name");
    }
    dialogs.expect_input("Enter geophone spacing", QString("5"));
    dialogs.expect_save_file(
        row.saved_as ? std::optional<QString>(QString::fromStdString(row.saved_as->string()))
                     : std::nullopt,
        "Select a Korvane File ");
    if (row.saved_as && fs::exists(*row.saved_as)) dialogs.expect_replace(Answer::kYes);
    dialogs.expect_message("You can correct any FBP on FIELD RECORD Pannel", Answer::kOk);
    GeometrySeen seen;
    answer_rechinfo("Command1", seen);
    window_.New_Project_From_SU();
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_TRUE(seen.found);
    const auto& shown = dialogs.shown();
    const auto save_as = std::find_if(shown.begin(), shown.end(), [](const korvane::ShownBox& box) {
      return box.kind == korvane::DialogKind::kSaveFile && box.title == "Select a Korvane File ";
    });
    ASSERT_NE(save_as, shown.end());
    EXPECT_EQ(save_as->file.file_name, row.proposed);
    EXPECT_EQ(project_model().Project_File, row.project_after);
    EXPECT_EQ(read_file(existing) != "an older project", row.existing_replaced);

    // Save Data afterwards: a project without a path asks for one and
    // writes only there, and so does the closing; one with a path writes it.
    if (row.project_after.empty()) {
      dialogs.expect_save_file(std::nullopt, "Select a Korvane File ");
      window_.SaveName_Click();
      EXPECT_EQ(dialogs.pending(), 0u);
      EXPECT_EQ(project_model().Project_File, "");
      // Closing asks to record it, under the name the user gives.
      dialogs.expect_message("Record the new travel time", Answer::kYes);
      dialogs.expect_save_file(QString::fromStdString(later.string()), "Select a Korvane File ");
      window_.close();
      EXPECT_EQ(dialogs.pending(), 0u);
      EXPECT_TRUE(fs::exists(later));
      EXPECT_EQ(project_model().Project_File, later.string());
    } else {
      window_.SaveName_Click();
    }
    EXPECT_EQ(read_file(existing) != "an older project", row.existing_replaced)
        << "the existing project is written only after Yes";
  }
}

// An SU file without record and channel numbers is numbered by the load,
// before the geometry window: a wizard that stops afterwards writes its
// headers back, so the file is byte for byte as it was, and so does one
// that ends on another file chosen with "Another SU".
TEST_F(NewProjectTest, AStoppedWizardLeavesAnUnnumberedFileAsItWas) {
  {
    auto file = korvane::SuFile::open(su_, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    for (int64_t trace = 1; trace <= file->trace_count(); ++trace) {
      ASSERT_TRUE(file->write_word(trace, korvane::kWordFldr, 0).has_value());
      ASSERT_TRUE(file->write_word(trace, korvane::kWordTracf, 0).has_value());
    }
  }
  const std::string unnumbered = read_file(su_);
  struct Row {
    const char* name;
    std::optional<QString> spacing;  // no value: the box cancelled
    const char* button;              // the geometry window's; nullptr: its close box
    bool geometry_shown;
    bool another = false;  // "Another SU" first, then OK: the wizard ends on that file
  };
  const Row rows[] = {
      {.name = "spacing cancelled",
       .spacing = std::nullopt,
       .button = nullptr,
       .geometry_shown = false},
      {.name = "geometry cancelled", .spacing = "5", .button = "Command4", .geometry_shown = true},
      {.name = "geometry closed", .spacing = "5", .button = nullptr, .geometry_shown = true},
      {.name = "another SU file is the line's",
       .spacing = "5",
       .button = "Command1",
       .geometry_shown = true,
       .another = true},
  };
  const fs::path other = folder_.path() / "other" / "LINE2.su";
  fs::create_directories(other.parent_path());
  fs::copy_file(kSampleDir / "LINE1.su", other);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    dialogs.expect_message("Did you already convert your field data to SU format", Answer::kYes);
    dialogs.expect_message("Now pick FBP ", Answer::kYes);
    dialogs.expect_open_file(QString::fromStdString(su_.string()));
    dialogs.expect_input(QString::fromUtf8(kRecordCountQuestion.data(),
                                           static_cast<int>(kRecordCountQuestion.size())),
                         QString("5"));
    dialogs.expect_input(QString::fromUtf8(kChannelCountQuestion.data(),
                                           static_cast<int>(kChannelCountQuestion.size())),
                         QString("24"));
    dialogs.expect_input("Enter geophone spacing", row.spacing);
    GeometrySeen seen;
    if (row.another) {
      dialogs.expect_open_file(QString::fromStdString(other.string()));
      dialogs.expect_save_file(std::nullopt, "Select a Korvane File ");
      dialogs.expect_message("You can correct any FBP on FIELD RECORD Pannel", Answer::kOk,
                             korvane::Match::kContains);
      answer_rechinfo(row.button, seen, [](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>("Command3"), Qt::LeftButton);
      });
    } else if (row.geometry_shown) {
      answer_rechinfo(row.button, seen);
    }
    window_.New_Project_From_SU();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(seen.found, row.geometry_shown);
    EXPECT_EQ(read_file(su_), unnumbered);
    EXPECT_FALSE(fs::exists(folder_.path() / "line data" / "line1.kv5"));
    if (row.another) {
      EXPECT_EQ(project_model().SU_File, other.string());
      auto file = korvane::SuFile::open(other, korvane::FileAccess::kReadOnly);
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(file->read_word(30, korvane::kWordEp).value_or(-1), 2)
          << "the line's file is renumbered";
    }
  }
}

TEST_F(NewProjectTest, NoToTheFirstQuestionStartsFieldconv) {
  TempFolder programs{"wizard-programs"};
  EnvGuard env;
  env.set("KORVANE_BIN_DIR", programs.path().c_str());
  const fs::path fake = programs.path() / "fieldconv";
  write_file(fake, "#!/bin/sh\n: > \"$0.started\"\n");
  fs::permissions(fake, fs::perms::owner_all);
  ScriptedDialogs dialogs;
  dialogs.expect_message("Did you already convert your field data to SU format", Answer::kNo);
  dialogs.expect_message("Now pick FBP ", Answer::kNo);
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  const fs::path started = programs.path() / "fieldconv.started";
  for (int k = 0; k < 250 && !fs::exists(started); ++k) QTest::qWait(20);
  EXPECT_TRUE(fs::exists(started));
  EXPECT_FALSE(fs::exists(programs.path() / "conversion.started"));
}

TEST_F(NewProjectTest, SegTwoToSuEntryWritesTheSettingsThenStartsFieldconv) {
  TempFolder programs{"seg2-programs"};
  EnvGuard env;
  env.set("KORVANE_BIN_DIR", programs.path().c_str());
  const fs::path fake = programs.path() / "fieldconv";
  write_file(fake, "#!/bin/sh\n: > \"$0.started\"\n");
  fs::permissions(fake, fs::perms::owner_all);
  fs::remove(korvane::settings_file(kSettingsFileName));
  QAction* entry = window_.findChild<QAction*>("SEG22SU");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "SEG2 to SU conversion");
  entry->trigger();
  EXPECT_TRUE(fs::exists(korvane::settings_file(kSettingsFileName))) << "settings written first";
  const fs::path started = programs.path() / "fieldconv.started";
  for (int k = 0; k < 250 && !fs::exists(started); ++k) QTest::qWait(20);
  EXPECT_TRUE(fs::exists(started));
}

// An open project with unsaved changes is asked about first; a wizard that
// stops, at the question or later, leaves the open project as it was.
TEST_F(NewProjectTest, AnOpenModifiedProjectIsAskedAboutAndKeptWhenTheWizardStops) {
  const fs::path dir = folder_.path() / "open";
  fs::create_directories(dir);
  fs::copy_file(kSampleDir / "LINE1.KV5", dir / "LINE1.KV5");
  fs::copy_file(kSampleDir / "LINE1.su", dir / "LINE1.su");
  ASSERT_TRUE(window_.open_and_display_project((dir / "LINE1.KV5").string()));
  project_model().Picks(2, 3) += 1.5f;
  const ProjectModel modified = project_model();
  const std::string file_before = read_file(dir / "LINE1.KV5");
  const QString question = "Save the changes of " + QString::fromStdString((dir / "LINE1.KV5").string()) + " ?";
  {
    SCOPED_TRACE("cancel at the question");
    ScriptedDialogs dialogs;
    dialogs.expect_message("Did you already convert your field data to SU format", Answer::kYes);
    dialogs.expect_message("Now pick FBP ", Answer::kYes);
    dialogs.expect_message(question, Answer::kCancel);
    window_.New_Project_From_SU();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(project_model(), modified);
  }
  {
    SCOPED_TRACE("No, then the SU dialog cancelled");
    ScriptedDialogs dialogs;
    dialogs.expect_message("Did you already convert your field data to SU format", Answer::kYes);
    dialogs.expect_message("Now pick FBP ", Answer::kYes);
    dialogs.expect_message(question, Answer::kNo);
    dialogs.expect_open_file(std::nullopt);
    window_.New_Project_From_SU();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(project_model(), modified);
    EXPECT_TRUE(window_.session().modified(project_model()));
  }
  EXPECT_EQ(read_file(dir / "LINE1.KV5"), file_before);
  ASSERT_TRUE(Write_Settings().has_value());
  Settings values;
  ASSERT_TRUE(load_settings_file(korvane::settings_file(kSettingsFileName), values).has_value());
  EXPECT_EQ(values.project.Project_File, (dir / "LINE1.KV5").string())
      << "the last-project setting still names the open project";
}

TEST_F(NewProjectTest, CancelledSuDialogStopsTheWizard) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("Did you already convert your field data to SU format", Answer::kYes);
  dialogs.expect_message("Now pick FBP ", Answer::kYes);
  dialogs.expect_open_file(std::nullopt);
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_model().Nb_Shots, 0);
}

TEST_F(NewProjectTest, WithoutPicksTheWizardEndsOnTheFieldRecord) {
  // Picks cleared from the headers: the file carries none.
  {
    auto file = korvane::SuFile::open(su_, korvane::FileAccess::kReadWrite);
    ASSERT_TRUE(file.has_value());
    for (int s = 1; s <= 5; ++s)
      ASSERT_TRUE(write_shot_fbp(*file, (s - 1) * 24 + 1, std::vector<double>(24, 0)).has_value());
  }
  ScriptedDialogs dialogs;
  expect_start(dialogs);
  dialogs.expect_save_file(QString::fromStdString((folder_.path() / "line data" / "line1.kv5").string()));
  dialogs.expect_message(
      "Now you must pick FBP on screen, the Travel Time will be build automatically", Answer::kOk);
  GeometrySeen seen;
  answer_rechinfo("Command1", seen);
  window_.New_Project_From_SU();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(window_.findChild<QTabWidget*>("SSTab1")->currentIndex(), 2);
  EXPECT_EQ(project_model().Picks(3, 7), 0);
}

TEST_F(NewProjectTest, TheSplashNewProfileButtonStartsTheWizard) {
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* button = modal->findChild<QPushButton*>("Command1");
    ASSERT_TRUE(button->isEnabled());
    button->click();
  });
  ScriptedDialogs dialogs;
  dialogs.expect_message("Did you already convert your field data to SU format", Answer::kCancel);
  StartOptions options;
  options.current_folder = "/";
  options.decimal_separator = ".";
  window_.Form_Load(options);
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(read_file(su_), before_);
}

TEST_F(NewProjectTest, ToolbarOpensTheTimeBreakWindowWithTheShots) {
  project_model().Nb_Shots = 3;
  window_.Toolbar1_ButtonClick("erase");
  EraseTTWindow* erase = window_.erase_tt_window();
  ASSERT_NE(erase, nullptr);
  EXPECT_TRUE(erase->isVisible());
  EXPECT_EQ(erase->findChild<QComboBox*>("Combo1")->count(), 3);
  EXPECT_EQ(erase->findChild<QComboBox*>("Combo1")->itemText(2), " 3");
  EXPECT_EQ(window_.findChild<QAction*>("T_Assembly")->text(), "New travel time");
}

}  // namespace
}  // namespace kv16
