#include "kv16/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "kv16/autopick/automatic_picking_window.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/splash_window.h"
#include "kv16/record/record_page.h"
#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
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
using korvane::test_support::folder_entries;
using korvane::test_support::read_file;
using korvane::test_support::write_file;
using korvane::test_support::TempFolder;

const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;

// Each test starts as a fresh run: no settings file, empty program state.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove(settings_path());
    project_model() = {};
    settings() = {};
    display_state() = {};
  }
  void TearDown() override {
    // Tests leave the window by the close sequence only when they say so.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }
  static fs::path settings_path() { return korvane::settings_file(kSettingsFileName); }

  // The sample line copied into `folder` (a subfolder name may hold blanks),
  // its project naming the copied record: the build's sample stays pristine.
  fs::path copy_sample(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(kSampleDir / "LINE1.KV5", folder / "LINE1.KV5");
    fs::copy_file(kSampleDir / "LINE1.su", folder / "LINE1.su");
    ProjectModel model;
    EXPECT_TRUE(Read_Project_File(model, folder / "LINE1.KV5").has_value());
    model.SU_File = (folder / "LINE1.su").string();
    EXPECT_TRUE(Write_Project_File(model, folder / "LINE1.KV5").has_value());
    return folder / "LINE1.KV5";
  }

  StartOptions with_args(std::vector<std::string> args, fs::path cwd = "/") {
    StartOptions options;
    options.args = std::move(args);
    options.current_folder = std::move(cwd);
    options.decimal_separator = ".";
    return options;
  }

  template <typename T>
  static T* find(MainWindow& window, const char* name) {
    return window.findChild<T*>(name);
  }
};

// Clicks `button` of the splash window as soon as it runs modally.
void click_on_splash(const char* button) {
  QTimer::singleShot(0, [button] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << "the splash window is modal";
    EXPECT_EQ(modal->objectName(), "frmSplash");
    auto* target = modal->findChild<QPushButton*>(button);
    ASSERT_NE(target, nullptr);
    target->click();
  });
  // A safety net: the splash never outlives a test.
  QTimer::singleShot(5000, [] {
    if (auto* modal = QApplication::activeModalWidget()) modal->close();
  });
}

TEST_F(MainWindowTest, StartsWithTheSplashOverFiveTabs) {
  MainWindow window;
  QString display_caption;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(window.isVisible()) << "the main window shows under the splash";
    display_caption = modal->findChild<QPushButton*>("Command5")->text();
    EXPECT_TRUE(modal->findChild<QPushButton*>("Command1")->isEnabled())
        << "the new-profile button starts the wizard";
    EXPECT_EQ(modal->findChild<QPushButton*>("Command6")->text(), "END Korvane 16.5");
  });
  click_on_splash("Command3");
  window.Form_Load(with_args({}));

  auto* tabs = find<QTabWidget>(window, "SSTab1");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 5);
  EXPECT_EQ(tabs->tabText(0), "Travel Time");
  EXPECT_EQ(tabs->tabText(4), "Seismic Profile");
  EXPECT_EQ(tabs->currentIndex(), 0);
  // Without a settings file the last project is the sample line's working copy.
  EXPECT_EQ(display_caption.toStdString(), "Display " + sample_working_copy());
  EXPECT_EQ(find<QAction>(window, "F1_F")->text().toStdString(), sample_working_copy());
  EXPECT_EQ(window.windowTitle(), "Korvane 16 [Dromo File]");
  EXPECT_FALSE(window.session().loaded) << "the last project is not reopened by itself";
  EXPECT_EQ(find<QLineEdit>(window, "Text23")->text(), "");
  EXPECT_EQ(window.explosion_depth(), 0);
  EXPECT_FALSE(window.end_requested());
}

// A run that opened no project writes no project file: the settings' last
// project, which Project_File names at start-up, keeps its bytes when a
// record is loaded and shifted or picked automatically and saved.
TEST_F(MainWindowTest, WithoutAnOpenedProjectNoEntryWritesAProjectFile) {
  struct Row {
    const char* name;
    bool settings_file;
    bool breakfind_save;  // else the trace time shift
  };
  const Row rows[] = {
      {.name = "trace time shift", .settings_file = true, .breakfind_save = false},
      {.name = "automatic-picking Save", .settings_file = true, .breakfind_save = true},
      {.name = "no settings file, trace time shift", .settings_file = false, .breakfind_save = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    su_context() = {};
    TempFolder folder;
    const fs::path last = copy_sample(folder.path() / "last");
    const fs::path loaded = folder.path() / "loaded";
    fs::create_directories(loaded);
    fs::copy_file(kSampleDir / "LINE1.su", loaded / "REC.su");
    if (row.settings_file) {
      write_file(settings_path(), "[DROMO]\r\nFile=" + last.string() + "\r\n");
    }
    const std::string last_bytes = read_file(last);
    {
      MainWindow window;
      click_on_splash("Command3");
      window.Form_Load(with_args({}));
      ASSERT_TRUE(window.record_page().Load_SU_File((loaded / "REC.su").string()));
      ScriptedDialogs dialogs;
      if (row.breakfind_save) {
        find<QPushButton>(window, "Command5")->click();
        dialogs.expect_message("No files loaded", Answer::kOk);
        window.breakfind_window()->findChild<QPushButton*>("Command3")->click();
      } else {
        find<QComboBox>(window, "Combo6")->setEditText("+5");
        dialogs.expect_input("Do you want to shift 1-Active trace 2-Active shot 3-All shots ",
                             QString("3"));
        window.record_page().Label22_Click();
      }
      EXPECT_EQ(dialogs.pending(), 0u);
      EXPECT_FALSE(window.session().loaded);
    }
    EXPECT_EQ(read_file(last), last_bytes);
    for (const std::string& name : folder_entries(loaded)) {
      EXPECT_EQ(name.find(".KV5"), std::string::npos) << name;
      EXPECT_EQ(name.find(".kv5"), std::string::npos) << name;
    }
    if (!row.settings_file) {
      EXPECT_FALSE(fs::exists(sample_working_copy())) << "the default last project is not made";
      EXPECT_FALSE(fs::exists(fs::current_path() / "C:\\KORVANE\\DATA\\DEMO1\\DEMO1.KV5"));
    }
  }
}

// The profile labels of section 8 show in remark_grid on every open, and
// what the user types there is saved, texts with commas and quotes whole.
TEST_F(MainWindowTest, ProfileLabelsShowOnOpenAndTheirEditsAreSaved) {
  TempFolder folder;
  const fs::path path = copy_sample(folder.path() / "labels");
  ProjectModel labelled;
  ASSERT_TRUE(Read_Project_File(labelled, path).has_value());
  labelled.Remarks[0].cells = {"12.5", "40", "0", "Road, north side"};
  labelled.Remarks[1].cells = {"30", "41", "1", "the \"old\" well"};
  labelled.Remarks[2].cells = {"45", "42", "0", ""};
  ASSERT_TRUE(Write_Project_File(labelled, path).has_value());
  ProjectModel before;
  ASSERT_TRUE(Read_Project_File(before, path).has_value());

  MainWindow window;
  window.Form_Load(with_args({path.string()}));
  auto* grid = find<QTableWidget>(window, "remark_grid");
  auto cell = [&](int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
  };
  EXPECT_EQ(cell(2, 3), "Road, north side");
  EXPECT_EQ(cell(3, 3), "the \"old\" well");
  EXPECT_EQ(cell(4, 0), "45");
  EXPECT_EQ(cell(4, 3), "");
  EXPECT_EQ(cell(0, 3), "Text to write on the profile");

  grid->item(3, 3)->setText("the \"new\" well, east");
  {
    ScriptedDialogs dialogs;
    window.SaveName_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  ProjectModel after;
  ASSERT_TRUE(Read_Project_File(after, path).has_value());
  EXPECT_EQ(after.Remarks[1].cells[3], "the \"new\" well, east");
  after.Remarks[1].cells[3] = before.Remarks[1].cells[3];
  EXPECT_EQ(after, before) << "nothing else changed";

  // Another project's labels replace them on the next open.
  const fs::path other = copy_sample(folder.path() / "other");
  ASSERT_TRUE(window.open_and_display_project(other.string()));
  EXPECT_EQ(cell(2, 3), "");
}

// A record loaded under a long path is shown again when its project is
// reopened: record paths have the limit of project paths.
TEST_F(MainWindowTest, LongRecordPathsAreShownAfterReopening) {
  for (const std::size_t length : {std::size_t{90}, std::size_t{91}, std::size_t{300}}) {
    SCOPED_TRACE(length);
    SetUp();
    su_context() = {};
    TempFolder folder;
    const fs::path project = copy_sample(folder.path() / "p");
    fs::path record = folder.path();
    std::size_t left = length - record.string().size() - 1;
    ASSERT_GT(left, 10u) << "the temporary folder's path is too long for this row";
    while (left > 120) {
      record /= std::string(99, 'd');
      left -= 100;
    }
    fs::create_directories(record);
    record /= std::string(left - 3, 'r') + ".su";
    ASSERT_EQ(record.string().size(), length);
    fs::copy_file(kSampleDir / "LINE1.su", record);
    ProjectModel model;
    ASSERT_TRUE(Read_Project_File(model, project).has_value());
    model.SU_File = record.string();
    ASSERT_TRUE(Write_Project_File(model, project).has_value());

    MainWindow window;
    window.Form_Load(with_args({project.string()}));
    EXPECT_EQ(project_model().SU_File, record.string());
    EXPECT_EQ(su_context().Nb_Samples, 1000) << "the record was read";
    EXPECT_FALSE(find<korvane::CanvasWidget>(window, "ecran")->canvas().recorded().empty())
        << "the record is drawn";
  }
}

TEST_F(MainWindowTest, AMalformedGrmFileIsReportedAndNothingOfItLoaded) {
  TempFolder folder;
  const fs::path project = copy_sample(folder.path() / "grm");
  write_file(folder.path() / "grm" / "line1.grm", "12.5 not-a-number\r\n1 2 3\r\n");
  ScriptedDialogs dialogs;
  dialogs.expect_message(" is not a GRM file of this project", Answer::kOk, Match::kContains);
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_TRUE(window.session().loaded);
  const ProjectModel& model = project_model();
  for (int r = 1; r <= 9; ++r) {
    for (int j = 1; j <= model.Nb_Geophones; ++j) {
      ASSERT_FALSE(model.GRM_Table(r, j).has_value()) << r << "/" << j;
    }
  }
  ProjectModel from_file;
  ASSERT_TRUE(Read_Project_File(from_file, project).has_value());
  EXPECT_EQ(model.Total_Time, from_file.Total_Time) << "the total time stays the project's";
}

// A blank in the path: the file is renamed without it only when the user
// agrees, and a blank in a folder's name cannot be mended here.
TEST_F(MainWindowTest, ABlankInTheProjectPathIsRemovedOnlyWhenTheUserAgrees) {
  struct Row {
    const char* name;
    const char* folder;
    const char* file;
    Answer answer;
    const char* opened;  // file name opened, in `folder`
    bool refused;        // the rename cannot be done: a box says why
  };
  const Row rows[] = {
      {.name = "Yes renames the file",
       .folder = "data",
       .file = "line 1.KV5",
       .answer = Answer::kYes,
       .opened = "line1.KV5",
       .refused = false},
      {.name = "No keeps the name",
       .folder = "data",
       .file = "line 1.KV5",
       .answer = Answer::kNo,
       .opened = "line 1.KV5",
       .refused = false},
      {.name = "a blank in the folder stays",
       .folder = "my data",
       .file = "LINE1.KV5",
       .answer = Answer::kYes,
       .opened = "LINE1.KV5",
       .refused = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    TempFolder folder;
    const fs::path dir = folder.path() / row.folder;
    const fs::path sample = copy_sample(dir);
    fs::rename(sample, dir / row.file);
    MainWindow window;
    click_on_splash("Command3");
    window.Form_Load(with_args({}));
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString((dir / row.file).string()) +
                               " file name contains a space, correct it ? (FOR DIRECTORY DO NOT "
                               "CORRECT HERE ! ) ",
                           row.answer);
    if (row.refused) {
      dialogs.expect_message(
          QString::fromStdString((dir / row.file).string()) + " keeps its name: ", Answer::kOk,
          Match::kContains);
    }
    EXPECT_TRUE(window.open_and_display_project((dir / row.file).string()));
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(project_model().Project_File, (dir / row.opened).string());
    EXPECT_TRUE(fs::exists(dir / row.opened));
  }
}

// Opening fills the total time, end shot and line length boxes.
TEST_F(MainWindowTest, OpeningShowsTheTotalTimeEndShotAndLineLength) {
  TempFolder folder;
  const fs::path project = copy_sample(folder.path() / "values");
  ProjectModel model;
  ASSERT_TRUE(Read_Project_File(model, project).has_value());
  model.Total_Time = 88.5;
  model.End_Shot_1 = 3.0;
  ASSERT_TRUE(Write_Project_File(model, project).has_value());
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  EXPECT_EQ(find<QLineEdit>(window, "Text25")->text(), " 88.5");
  EXPECT_EQ(find<QLineEdit>(window, "Text16")->text(), " 3");
  EXPECT_EQ(find<QLineEdit>(window, "Text6")->text().toStdString(),
            korvane::number_text(*model.Line_Length));
}

TEST_F(MainWindowTest, TravelTimeSelectionOffersToLocateAMissingRecord) {
  TempFolder folder;
  const fs::path project = copy_sample(folder.path() / "norecord");
  fs::remove(folder.path() / "norecord" / "LINE1.su");
  MainWindow window;
  click_on_splash("Command3");
  window.Form_Load(with_args({}));
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(project.string()));
  dialogs.expect_message("Do you want to display field record", Answer::kNo);
  dialogs.expect_message("Do you want to locate the SU File", Answer::kNo);
  dialogs.expect_message(" You must (re)compute all thickness to load data in memroy",
                         Answer::kOk);
  // Then the depth computation window, modal.
  QString modal_window;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal_window = modal->objectName();
      modal->close();
    }
  });
  closer.start(10);
  window.NewDromoName_Click();
  closer.stop();
  EXPECT_EQ(modal_window, "Fcalcul");
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_TRUE(window.session().loaded);
  // A cancelled choice asks nothing more.
  dialogs.expect_open_file(std::nullopt);
  window.NewDromoName_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(MainWindowTest, SplashEndAsksAndEndsWithoutWritingSettings) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("Do you stop Korvane 16.5?", Answer::kNo);
  dialogs.expect_message("Do you stop Korvane 16.5?", Answer::kYes);
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* end = modal->findChild<QPushButton*>("Command6");
    end->click();
    EXPECT_TRUE(modal->isVisible()) << "No keeps the splash open";
    end->click();
  });
  QTimer::singleShot(5000, [] {
    if (auto* modal = QApplication::activeModalWidget()) modal->close();
  });
  MainWindow window;
  window.Form_Load(with_args({}));
  EXPECT_TRUE(window.end_requested());
  EXPECT_FALSE(fs::exists(settings_path()));
}

TEST_F(MainWindowTest, CommandLineOpensTheProject) {
  TempFolder folder;
  const fs::path plain = copy_sample(folder / "plain");
  const fs::path blanks = copy_sample(folder / "my line data");
  struct Row {
    const char* name;
    std::string arg;
    fs::path cwd;
    fs::path project;
  };
  const Row rows[] = {
      {.name = "absolute", .arg = plain.string(), .cwd = "/", .project = plain},
      {.name = "absolute in quotes",
       .arg = "\"" + plain.string() + "\"",
       .cwd = "/",
       .project = plain},
      {.name = "relative", .arg = "LINE1.KV5", .cwd = folder / "plain", .project = plain},
      {.name = "relative in quotes",
       .arg = "\"plain/LINE1.KV5\"",
       .cwd = folder.path(),
       .project = plain},
      {.name = "blanks in the path",
       .arg = "\"" + blanks.string() + "\"",
       .cwd = "/",
       .project = blanks},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    MainWindow window;
    {
      ScriptedDialogs dialogs;
      if (row.project.string().find(' ') != std::string::npos) {
        dialogs.expect_message(" file name contains a space, correct it ?", Answer::kNo,
                               Match::kContains);
      }
      window.Form_Load(with_args({row.arg}, row.cwd));
    }
    const ProjectModel& model = project_model();
    EXPECT_EQ(model.Project_File, row.project.string());
    EXPECT_TRUE(window.session().loaded);
    EXPECT_EQ(window.windowTitle().toStdString(), project_caption(row.project.string()));
    // The record the project names exists.
    EXPECT_EQ(model.SU_File, (row.project.parent_path() / "LINE1.su").string());
    EXPECT_EQ(display_state().Mode_Affichage, "DROMO");

    auto* grid = find<QTableWidget>(window, "Buildgrid");
    ASSERT_EQ(grid->rowCount(), model.Nb_Geophones + 3);
    ASSERT_EQ(grid->columnCount(), model.Nb_Shots + 4);
    EXPECT_EQ(grid->item(0, 1) ? grid->item(0, 1)->text() : QString(), "Shot 1");
    EXPECT_FALSE(find<korvane::CanvasWidget>(window, "Dromo")->canvas().recorded().empty())
        << "the curves are drawn";
  }
}

TEST_F(MainWindowTest, GridEditIsSavedAndReopened) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  auto* grid = find<QTableWidget>(window, "Buildgrid");
  grid->item(3, 2)->setText("77.25");
  EXPECT_FLOAT_EQ(project_model().Picks(2, 3), 77.25f);
  EXPECT_TRUE(window.session().modified(project_model()));

  window.SaveName_Click();
  EXPECT_FALSE(window.session().modified(project_model()));
  ProjectModel reread;
  ASSERT_TRUE(Read_Project_File(reread, project).has_value());
  EXPECT_FLOAT_EQ(reread.Picks(2, 3), 77.25f);

  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(project.string()), "Korvane File selection");
  ASSERT_TRUE(window.Choose_Project_File());
  EXPECT_EQ(grid->item(3, 2)->text(), "77.25");
  EXPECT_EQ(settings().Recent_Files[1], project.string());
  EXPECT_EQ(find<QAction>(window, "F1_F")->text().toStdString(), project.string());
}

TEST_F(MainWindowTest, APickDraggedOnTheChartIsWrittenEverywhere) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  window.resize(1280, 900);
  QApplication::processEvents();
  ProjectModel& model = project_model();
  const int channels = model.Nb_Geophones;
  const float old_pick = model.Picks(2, 3);
  ASSERT_GT(old_pick, 0.0f);
  const double x = *Receiver_Position(model, 3);
  const double factor = display_state().Time_Factor;
  auto& dromo = *window.findChild<korvane::CanvasWidget*>("Dromo");
  TravelTimePage& page = window.travel_time_page();
  page.Dromo_MouseMove(x, old_pick / factor);
  emit dromo.mouse_pressed(Qt::LeftButton, Qt::NoModifier, x, old_pick / factor);
  emit dromo.mouse_released(Qt::LeftButton, Qt::NoModifier, x, old_pick / factor);
  emit dromo.double_clicked(Qt::LeftButton, Qt::NoModifier, x, old_pick / factor);
  ASSERT_EQ(display_state().Pick_Selected, 1);
  EXPECT_EQ(display_state().Selected_Receiver, 3);
  EXPECT_EQ(display_state().Selected_Shot, 2);
  const double y = (old_pick + 4.5) / factor;
  emit dromo.mouse_released(Qt::LeftButton, Qt::NoModifier, x + 10, y);

  const float moved = static_cast<float>(factor * y);
  EXPECT_EQ(model.Picks(2, 3), moved);
  EXPECT_EQ(find<QTableWidget>(window, "Buildgrid")->item(3, 2)->text().toStdString(),
            korvane::format_pattern(moved, "##00.00"));
  const auto su = korvane::SuFile::open(folder / "line" / "LINE1.su",
                                        korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(su);
  EXPECT_EQ(su->read_word(channels + 3, korvane::kWordFbp).value_or(-1),
            std::lround(10 * std::stod(korvane::format_pattern(moved, "##00.00"))));
  ProjectModel reread;
  ASSERT_TRUE(Read_Project_File(reread, project).has_value());
  EXPECT_EQ(reread.Picks(2, 3), moved);
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
}

TEST_F(MainWindowTest, OpeningAnotherProjectAsksAboutChanges) {
  TempFolder folder;
  const fs::path first = copy_sample(folder / "a");
  const fs::path second = copy_sample(folder / "b");
  MainWindow window;
  window.Form_Load(with_args({first.string()}));
  find<QTableWidget>(window, "Buildgrid")->item(1, 1)->setText("1.5");
  const std::string before = read_file(first);

  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(second.string()));
  dialogs.expect_message("Save the changes of " + QString::fromStdString(first.string()) + " ?",
                         Answer::kCancel);
  EXPECT_FALSE(window.Choose_Project_File());
  EXPECT_EQ(project_model().Project_File, first.string()) << "Cancel keeps the project";
  EXPECT_EQ(read_file(first), before);
}

TEST_F(MainWindowTest, SaveAsAddsTheExtension) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  ScriptedDialogs dialogs;
  dialogs.expect_save_file(QString::fromStdString((folder / "line" / "line2").string()),
                           "Select a Korvane File ");
  window.Save_As_Click();
  EXPECT_TRUE(fs::exists(folder / "line" / "line2.KV5"));
  EXPECT_EQ(project_model().Project_File, (folder / "line" / "line2.KV5").string());

  dialogs.expect_save_file(std::nullopt, "Select a Korvane File ");
  window.Save_As_Click();
  EXPECT_FALSE(fs::exists(korvane::work_folder() / "ERROR.KV5")) << "a cancel writes nothing";
}

// Save As over another project: the dialog's own question for the name it
// gives, the program's question for the name that ".KV5" completes. No
// leaves the folder byte for byte as it was; Yes replaces the project.
TEST_F(MainWindowTest, SaveAsAsksBeforeReplacingAnotherProject) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  const fs::path other = folder / "line" / "OTHER.KV5";

  struct Row {
    const char* name;
    fs::path chosen;  // what the dialog gives
    bool dialog_asks;
  };
  const Row rows[] = {
      {.name = "name given by the dialog", .chosen = other, .dialog_asks = true},
      {.name = "name completed with .KV5",
       .chosen = folder / "line" / "OTHER",
       .dialog_asks = false},
  };
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  for (const Row& row : rows) {
    for (const Answer answer : {Answer::kNo, Answer::kYes}) {
      SCOPED_TRACE(std::string(row.name) + (answer == Answer::kYes ? ", Yes" : ", No"));
      write_file(other, "another project");
      const auto before = korvane::test_support::folder_contents(folder / "line");
      const std::string open_before = project_model().Project_File;
      {
        ScriptedDialogs dialogs;
        dialogs.expect_save_file(QString::fromStdString(row.chosen.string()),
                                 "Select a Korvane File ");
        if (row.dialog_asks) {
          dialogs.expect_replace(answer);
        } else {
          dialogs.expect_message(korvane::replace_question(QString::fromStdString(other.string())),
                                 answer);
        }
        window.Save_As_Click();
      }
      if (answer == Answer::kNo) {
        EXPECT_EQ(korvane::test_support::folder_contents(folder / "line"), before);
        EXPECT_EQ(project_model().Project_File, open_before);
      } else {
        EXPECT_NE(read_file(other), "another project");
        EXPECT_EQ(project_model().Project_File, other.string());
      }
    }
  }
}

TEST_F(MainWindowTest, RefusedOpensLeaveProjectAndFiles) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  korvane::test_support::write_file(folder / "line" / "old.kv4", " 1 10 2\r\n");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  const ProjectModel before = project_model();
  const auto recent_before = settings().Recent_Files;
  const auto files_before = korvane::test_support::folder_entries(folder / "line");

  struct Row {
    const char* name;
    std::string chosen;
    QString message;
  };
  const Row rows[] = {
      {.name = "not a KV5",
       .chosen = (folder / "line" / "old.kv4").string(),
       .message = "No KV5 file selected "},
      {.name = "missing",
       .chosen = (folder / "line" / "NONE.KV5").string(),
       .message = "This file does not exist !"},
      {.name = "too long",
       .chosen = "/" + std::string(kMaxProjectPathLength, 'x') + ".KV5",
       .message = " path is too long"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString::fromStdString(row.chosen));
    dialogs.expect_message(row.message, Answer::kOk, Match::kContains);
    EXPECT_FALSE(window.Choose_Project_File());
    EXPECT_TRUE(project_model() == before);
    EXPECT_EQ(settings().Recent_Files, recent_before);
    EXPECT_EQ(korvane::test_support::folder_entries(folder / "line"), files_before);
  }
  // The next Save still writes the project that is open, where it came from.
  window.SaveName_Click();
  EXPECT_EQ(korvane::test_support::folder_entries(folder / "line"), files_before);
}

// A project file that the reader had to guess at still opens, and the user
// is told which line to look at.
TEST_F(MainWindowTest, AProjectReadWithAGuessOpensWithOneWarning) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  korvane::test_support::write_file(project, read_file(project) + " 1  2  3 \r\n 4 \r\n");
  MainWindow window;
  ScriptedDialogs dialogs;
  dialogs.expect_message(QString::fromStdString(project.string()) + ": line ", Answer::kOk,
                         Match::kContains);
  window.Form_Load(with_args({project.string()}));
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_TRUE(dialogs.shown()[0].text.contains("data after the end of the project (\"1  2  3\")"))
      << dialogs.shown()[0].text.toStdString();
  EXPECT_EQ(project_model().Project_File, project.string());
}

TEST_F(MainWindowTest, WindowIsNeverSmallerThanTheMinimum) {
  MainWindow window;
  window.show();
  window.resize(800, 600);
  EXPECT_GE(window.width(), 1024);
  EXPECT_GE(window.height(), 768);
  window.resize(1400, 1000);
  const MainLayout layout = window.current_layout();
  // Within the pixel that twips round to.
  EXPECT_NEAR(layout.SSTab1.width, 1400 * 15 - 500, 15);
  EXPECT_NEAR(layout.SSTab1.height, 1000 * 15 - 1500, 15);
  EXPECT_NEAR(layout.Dromo.width, layout.SSTab1.width - 2000, 15);
  EXPECT_EQ(layout.EchelleY.left, layout.Dromo.left + layout.Dromo.width);
}

TEST_F(MainWindowTest, ShutDownAsksAndWritesTheSettings) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "LINE DATA");
  MainWindow window;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" file name contains a space, correct it ?", Answer::kNo,
                           Match::kContains);
    window.Form_Load(with_args({project.string()}));
  }
  fs::remove(settings_path());
  find<QTableWidget>(window, "Buildgrid")->item(2, 1)->setText("33.5");

  ScriptedDialogs dialogs;
  const QString path = QString::fromStdString(project.string());
  dialogs.expect_message("Record " + path, Answer::kYes);
  dialogs.expect_message("Record a Back Up file of " + path, Answer::kYes);
  window.close();
  EXPECT_EQ(dialogs.pending(), 0u);
  ProjectModel reread;
  ASSERT_TRUE(Read_Project_File(reread, project).has_value());
  EXPECT_FLOAT_EQ(reread.Picks(1, 2), 33.5f);
  EXPECT_EQ(read_file(folder / "LINE DATA" / "LINE1.bak"), read_file(project));
  ASSERT_TRUE(fs::exists(settings_path()));
  EXPECT_NE(read_file(settings_path()).find(project.string()), std::string::npos);
}

TEST_F(MainWindowTest, ShutDownWithoutAProjectDoesNotOfferToRecord) {
  TempFolder folder;
  const fs::path last = copy_sample(folder / "last");
  korvane::test_support::write_file(settings_path(), "[DROMO]\r\nFile=" + last.string() + "\r\n");
  const std::string before = read_file(last);
  MainWindow window;
  click_on_splash("Command3");
  window.Form_Load(with_args({}));
  ScriptedDialogs dialogs;
  dialogs.expect_message("Record a Back Up file of " + QString::fromStdString(last.string()),
                         Answer::kNo);
  window.close();
  EXPECT_EQ(read_file(last), before);
}

TEST_F(MainWindowTest, CommaDecimalSeparatorIsOfferedOnce) {
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  StartOptions options = with_args({project.string()});
  options.decimal_separator = ",";
  ScriptedDialogs dialogs;
  dialogs.expect_message("a point is required to run correctly all modules! ", Answer::kCancel,
                         Match::kContains);
  MainWindow window;
  window.Form_Load(options);
  EXPECT_EQ(dialogs.shown().front().buttons, korvane::Buttons::kOkCancel);
  EXPECT_EQ(dialogs.shown().front().title, "Korvane 16.5");
  EXPECT_TRUE(window.session().loaded) << "Cancel changes nothing and start-up goes on";
}

TEST_F(MainWindowTest, EndMenuAsksFirst) {
  MainWindow window;
  click_on_splash("Command3");
  window.Form_Load(with_args({}));
  ScriptedDialogs dialogs;
  dialogs.expect_message("This will end your Korvane session", Answer::kNo);
  window.Fin_Mnu_Click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(fs::exists(settings_path()));
}

// True when the picture shows ink near where its canvas now maps the
// midpoint of each of its longest recorded lines: what is drawn is what the
// mouse positions mean.
::testing::AssertionResult lines_sit_at_their_mapping(korvane::CanvasWidget& picture) {
  const korvane::Canvas& canvas = picture.canvas();
  const QImage image = picture.picture();
  if (image.size() != picture.size()) {
    return ::testing::AssertionFailure() << "picture " << image.width() << "x" << image.height()
                                         << " in a widget of " << picture.width() << "x"
                                         << picture.height();
  }
  std::vector<const korvane::Primitive*> lines;
  for (const korvane::Primitive& p : canvas.recorded()) {
    if (p.kind == korvane::PrimitiveKind::kLine && p.layer == korvane::CanvasLayer::kPersistent &&
        !p.device_points && p.colour != canvas.back_colour()) {
      lines.push_back(&p);
    }
  }
  auto device_length = [&](const korvane::Primitive* p) {
    const QPointF a = canvas.to_device(p->points[0].x(), p->points[0].y());
    const QPointF b = canvas.to_device(p->points[1].x(), p->points[1].y());
    return std::hypot(a.x() - b.x(), a.y() - b.y());
  };
  std::sort(lines.begin(), lines.end(),
            [&](auto* a, auto* b) { return device_length(a) > device_length(b); });
  int checked = 0;
  for (const korvane::Primitive* line : lines) {
    if (checked == 5) break;
    const QPointF a = canvas.to_device(line->points[0].x(), line->points[0].y());
    const QPointF b = canvas.to_device(line->points[1].x(), line->points[1].y());
    const QPoint mid = ((a + b) / 2).toPoint();
    if (!image.rect().contains(mid)) continue;
    ++checked;
    bool inked = false;
    for (int dx = -2; dx <= 2 && !inked; ++dx) {
      for (int dy = -2; dy <= 2 && !inked; ++dy) {
        const QPoint q = mid + QPoint(dx, dy);
        if (!image.rect().contains(q)) continue;
        const QColor c = image.pixelColor(q);
        const korvane::Colour bgr = static_cast<korvane::Colour>(
            (c.blue() << 16) | (c.green() << 8) | c.red());
        inked = bgr != canvas.back_colour();
      }
    }
    if (!inked) {
      return ::testing::AssertionFailure()
             << "nothing drawn at (" << mid.x() << ", " << mid.y() << "), where a line maps";
    }
  }
  int texts = 0;
  for (const korvane::Primitive& p : canvas.recorded()) {
    if (p.kind != korvane::PrimitiveKind::kText || p.text.empty() || texts == 5) continue;
    const QPoint corner = canvas.to_device(p.points[0].x(), p.points[0].y()).toPoint();
    if (!image.rect().contains(corner)) continue;
    ++texts;
    bool inked = false;
    for (int dx = 0; dx <= 30 && !inked; ++dx) {
      for (int dy = 0; dy <= 14 && !inked; ++dy) {
        const QPoint q = corner + QPoint(dx, dy);
        if (!image.rect().contains(q)) continue;
        const QColor c = image.pixelColor(q);
        inked = static_cast<korvane::Colour>((c.blue() << 16) | (c.green() << 8) | c.red()) !=
                canvas.back_colour();
      }
    }
    if (!inked) {
      return ::testing::AssertionFailure() << "the text \"" << p.text << "\" is not drawn at ("
                                           << corner.x() << ", " << corner.y() << ")";
    }
  }
  if (checked + texts == 0) {
    return ::testing::AssertionFailure() << "nothing drawn maps inside the picture";
  }
  return ::testing::AssertionSuccess();
}

// A picture resized while its tab is hidden draws itself again, from the
// model, when it is shown.
TEST_F(MainWindowTest, PicturesResizedOnAHiddenTabRedrawWhenShown) {
  TempFolder folder;
  const fs::path project = copy_sample(folder.path() / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  auto* tabs = find<QTabWidget>(window, "SSTab1");
  struct Row {
    const char* picture;
    int tab;
  };
  const Row rows[] = {{"Dromo", 0}, {"EchelleX", 0}, {"EchelleY", 0},
                      {"ecran", 2}, {"echelle3", 2}};
  const QSize sizes[] = {QSize(1024, 768), QSize(1600, 1100), QSize(1100, 800)};
  for (const QSize& size : sizes) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.picture) + " at " + std::to_string(size.width()));
      tabs->setCurrentIndex(row.tab == 0 ? 2 : 0);
      QApplication::processEvents();
      window.resize(size);
      QApplication::processEvents();
      tabs->setCurrentIndex(row.tab);
      QApplication::processEvents();
      auto* picture = find<korvane::CanvasWidget>(window, row.picture);
      ASSERT_NE(picture, nullptr);
      EXPECT_TRUE(lines_sit_at_their_mapping(*picture));
    }
  }
}

// At the smallest window the automatic-picking window opens beside the
// record, over its last traces at most, not over half of it.
TEST_F(MainWindowTest, AutomaticPickingOpensBesideTheRecord) {
  TempFolder folder;
  const fs::path project = copy_sample(folder.path() / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  window.resize(1024, 768);
  find<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
  QApplication::processEvents();
  find<QPushButton>(window, "Command5")->click();
  QApplication::processEvents();
  auto* record = find<korvane::CanvasWidget>(window, "ecran");
  const QRect on_screen(record->mapToGlobal(QPoint(0, 0)), record->size());
  const QRect covered = on_screen.intersected(window.breakfind_window()->frameGeometry());
  EXPECT_LT(covered.width() * 3, on_screen.width()) << "covers less than a third of the record";
  EXPECT_GE(window.breakfind_window()->frameGeometry().center().x(), on_screen.center().x());
  window.breakfind_window()->Form_Unload();
}

TEST_F(MainWindowTest, Screenshot) {
  // KORVANE_SCREENSHOTS=<folder> keeps kv16.png, the window on the sample
  // line; KV16_SCREENSHOT_TAB picks the tab (0 to 4), KV16_SCREENSHOT_SIZE the
  // window size ("1024x768"; default 1280x900), reached while another tab is
  // shown, as a maximise from another tab does.
  const auto picture = korvane::test_support::screenshot_path("kv16.png");
  if (!picture) GTEST_SKIP() << "set KORVANE_SCREENSHOTS to a folder";
  const QString target = QString::fromStdString(picture->string());
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  QApplication::processEvents();
  const int tab =
      std::getenv("KV16_SCREENSHOT_TAB") ? std::atoi(std::getenv("KV16_SCREENSHOT_TAB")) : 0;
  QSize size(1280, 900);
  if (const char* wanted = std::getenv("KV16_SCREENSHOT_SIZE")) {
    const QStringList parts = QString(wanted).split('x');
    if (parts.size() == 2) size = QSize(parts[0].toInt(), parts[1].toInt());
  }
  auto* tabs = find<QTabWidget>(window, "SSTab1");
  tabs->setCurrentIndex(tab == 3 ? 2 : 3);
  QApplication::processEvents();
  window.resize(size);
  QApplication::processEvents();
  tabs->setCurrentIndex(tab);
  QApplication::processEvents();
  // KV16_SCREENSHOT_CHART: "rubber" (a two-point line being drawn), "ruler"
  // (the velocity ruler at 1000 and 2000 m/s), "double" (the second chart,
  // saved beside the target as -double.png).
  if (const char* chart = std::getenv("KV16_SCREENSHOT_CHART")) {
    struct RulerVelocities : ChartClients {
      std::string ruler_velocity_left() override { return "1000"; }
      std::string ruler_velocity_right() override { return "2000"; }
    } clients;
    TravelTimePage& page = window.travel_time_page();
    DisplayState& display = display_state();
    const std::string which = chart;
    if (which == "rubber") {
      display.Mode_Affichage = "Vitesse2";
      display.Mouse_Down_X = 20;
      display.Mouse_Down_Y = 10;
      display.Line_X1 = static_cast<int16_t>(20 * value_of(project_model().Line_Length) / 96);
      display.Line_Y1 = static_cast<int16_t>(10 * display.Time_Factor);
      page.Dromo_MouseMove(60, 40);
    } else if (which == "ruler") {
      page.set_chart_clients(&clients);
      display.Velocity_Ruler_On = 1;
      page.Dromo_MouseMove(50, 30);
      page.Dromo_MouseMove(48, 35);
    } else if (which == "double") {
      window.Toolbar1_ButtonClick("Double");
      QApplication::processEvents();
      QWidget* second = window.findChild<QWidget*>("Travel_Time_2");
      ASSERT_NE(second, nullptr);
      EXPECT_TRUE(second->grab().save(QString(target).replace(".png", "-double.png")));
    }
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(target));
    page.set_chart_clients(nullptr);
    return;
  }
  if (std::getenv("KV16_SCREENSHOT_BREAKFIND") != nullptr) {
    find<QPushButton>(window, "Command5")->click();
    QApplication::processEvents();
    QPixmap shot = window.grab();
    QWidget* picking = window.breakfind_window();
    QPainter painter(&shot);
    painter.drawPixmap(picking->geometry().topLeft() - window.geometry().topLeft(),
                       picking->grab());
    painter.end();
    EXPECT_TRUE(shot.save(target));
    return;
  }
  EXPECT_TRUE(window.grab().save(target));
}

// The page changes of the geometry: "First break times" stores what the grid
// shows and draws the profile from it; "Profile parameters" computes the
// range of the line with a project open.
TEST_F(MainWindowTest, GeometryPagesReadTheGridAndComputeTheRange) {
  TempFolder folder;
  const fs::path path = copy_sample(folder.path() / "pages");
  MainWindow window;
  window.resize(1280, 900);
  window.Form_Load(with_args({path.string()}));
  ProjectModel& model = project_model();
  ASSERT_GT(model.Nb_Shots, 0);
  auto* tabs = find<QTabWidget>(window, "SSTab1");
  auto* grid = find<QTableWidget>(window, "Buildgrid");
  const int elevation_column = model.Nb_Shots + 2;
  {
    const QSignalBlocker quiet(grid);
    grid->item(1, elevation_column)->setText("500");
  }
  tabs->setCurrentIndex(1);
  EXPECT_EQ(model.Receiver_Table(receiver_row::kElevation, 1), 500);
  EXPECT_EQ(display_state().Profile_Elevation_Max, 500);

  tabs->setCurrentIndex(3);
  EXPECT_EQ(find<QLineEdit>(window, "Text27")->text(), "510");
  EXPECT_EQ(display_state().Profile_Elevation_Max, 510);
}

}  // namespace
}  // namespace kv16
