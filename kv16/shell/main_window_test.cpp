#include "kv16/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/splash_window.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/folders.h"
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

  // The sample line copied into `folder` (a subfolder name may hold blanks).
  fs::path copy_sample(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(kSampleDir / "LINE1.KV5", folder / "LINE1.KV5");
    fs::copy_file(kSampleDir / "LINE1.su", folder / "LINE1.su");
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
  EXPECT_EQ(display_caption, "Display C:\\KORVANE\\DATA\\DEMO1\\DEMO1.KV5");
  EXPECT_EQ(find<QAction>(window, "F1_F")->text(), "C:\\KORVANE\\DATA\\DEMO1\\DEMO1.KV5");
  EXPECT_EQ(window.windowTitle(), "Korvane 16 [Dromo File]");
  EXPECT_FALSE(window.session().loaded) << "the last project is not reopened by itself";
  EXPECT_EQ(find<QLineEdit>(window, "Text23")->text(), "");
  EXPECT_EQ(window.explosion_depth(), 0);
  EXPECT_FALSE(window.end_requested());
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
    window.Form_Load(with_args({row.arg}, row.cwd));
    const ProjectModel& model = project_model();
    EXPECT_EQ(model.Project_File, row.project.string());
    EXPECT_TRUE(window.session().loaded);
    EXPECT_EQ(window.windowTitle().toStdString(), project_caption(row.project.string()));
    // The record the project names exists, so it wins over the ".su" beside it.
    EXPECT_EQ(model.SU_File, (kSampleDir / "LINE1.su").string());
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
  window.Form_Load(with_args({project.string()}));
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

TEST_F(MainWindowTest, Screenshot) {
  // KV16_SCREENSHOT=/tmp/kv16.png keeps a picture of the window on the sample line.
  const char* target = std::getenv("KV16_SCREENSHOT");
  if (target == nullptr) GTEST_SKIP() << "set KV16_SCREENSHOT to a PNG path";
  TempFolder folder;
  const fs::path project = copy_sample(folder / "line");
  MainWindow window;
  window.Form_Load(with_args({project.string()}));
  window.resize(1280, 900);
  QApplication::processEvents();
  const int tab =
      std::getenv("KV16_SCREENSHOT_TAB") ? std::atoi(std::getenv("KV16_SCREENSHOT_TAB")) : 0;
  find<QTabWidget>(window, "SSTab1")->setCurrentIndex(tab);
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(target));
}

}  // namespace
}  // namespace kv16
