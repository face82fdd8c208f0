// The main window's launch entries with fake companion programs that record
// their arguments, "Extract traces" and "Resize channels" with the suite's
// own tools, and "Edit Delay times".

#include <gtest/gtest.h>

#include <QAction>
#include <QScrollBar>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/record/record_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/shell/sample_line_frame_test_support.h"
#include "platform/dialog_double.h"
#include "shared/associated_program.h"
#include "shared/folders.h"
#include "shared/su_file.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::folder_entries;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;

// Stands for the desktop's associated program: records what it was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

class LaunchTest : public testing::Test {
 protected:
  void SetUp() override {
    tools_ = korvane::test_support::build_program_folder();
    fs::create_directories(program_folder_);
    env_.set("KORVANE_BIN_DIR", program_folder_.c_str());
    project_model() = {};
    display_state() = {};
    su_context() = {};
    window_ = std::make_unique<MainWindow>();
    window_->resize(1280, 900);
  }
  void TearDown() override { window_.reset(); }

  // A companion program that writes its arguments, one a line, beside itself.
  void fake_program(const std::string& name) {
    const fs::path path = program_folder_ / name;
    write_file(path,
               "#!/bin/sh\n"
               "out=\"$0.args\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n");
    fs::permissions(path, fs::perms::owner_all);
  }
  // The arguments the fake program got, once it has run.
  std::optional<std::vector<std::string>> arguments_of(const std::string& name) {
    const fs::path args = program_folder_ / (name + ".args");
    for (int k = 0; k < 250 && !fs::exists(args); ++k) QTest::qWait(20);
    if (!fs::exists(args)) return std::nullopt;
    std::vector<std::string> lines;
    std::string text = read_file(args);
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  void link_tool(const char* tool) {
    fs::create_symlink(korvane::test_support::require_program(tools_ / tool),
                       program_folder_ / tool);
  }
  // The sample line's record in a folder whose name holds a blank.
  fs::path sample_record() {
    const fs::path dir = folder_ / "line one";
    fs::create_directories(dir);
    fs::copy_file(kSampleDir / "LINE1.su", dir / "LINE 1.su");
    return dir / "LINE 1.su";
  }

  TempFolder folder_;
  const fs::path program_folder_ = folder_ / "program folder";
  fs::path tools_;
  EnvGuard env_;
  std::unique_ptr<MainWindow> window_;
};

struct EntryRow {
  const char* name;
  void (MainWindow::*click)();
  const char* program;
  bool gets_project;
  const char* failure;  // followed by the program's path
};

const EntryRow kEntries[] = {
    {.name = "Dromo Printer module",
     .click = &MainWindow::Start_Superprint,
     .program = "sheetout",
     .gets_project = true,
     .failure = "Unable to shell application:"},
    {.name = "SU Record printer module",
     .click = &MainWindow::Print_rec_Click,
     .program = "traceout",
     .gets_project = false,
     .failure = "Unable to shell application:"},
    {.name = "Filtering + AGC",
     .click = &MainWindow::filtr_Click,
     .program = "reverse",
     .gets_project = true,
     .failure = "Unable to shell "},
    {.name = "Reverse traces",
     .click = &MainWindow::Rev_Trace_Click,
     .program = "reverse",
     .gets_project = true,
     .failure = "Unable to shell "},
    {.name = "Display Profile",
     .click = &MainWindow::dp_Click,
     .program = "crossview",
     .gets_project = false,
     .failure = "Unable to shell application:"},
    {.name = "Merge CSV files",
     .click = &MainWindow::MF_Click,
     .program = "csvfuse",
     .gets_project = false,
     .failure = "Unable to shell "},
};

TEST_F(LaunchTest, EachEntryStartsItsProgramWithTheProjectPathWhole) {
  project_model().Project_File = (folder_ / "my line" / "LINE 1; rm.KV5").string();
  for (const EntryRow& row : kEntries) {
    SCOPED_TRACE(row.name);
    fs::remove(program_folder_ / (std::string(row.program) + ".args"));
    fake_program(row.program);
    ScriptedDialogs dialogs;
    (window_.get()->*row.click)();
    const auto args = arguments_of(row.program);
    ASSERT_TRUE(args);
    const std::vector<std::string> expected =
        row.gets_project ? std::vector<std::string>{project_model().Project_File}
                         : std::vector<std::string>{};
    EXPECT_EQ(*args, expected);
  }
}

TEST_F(LaunchTest, MissingProgramShowsItsFailureTextWithThePath) {
  project_model().Project_File = (folder_ / "LINE1.KV5").string();
  for (const EntryRow& row : kEntries) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        row.failure + QString::fromStdString((program_folder_ / row.program).string()),
        Answer::kOk);
    (window_.get()->*row.click)();
  }
}

TEST_F(LaunchTest, TablejoinAsksFirstAndCancelStartsNothing) {
  fake_program("tablejoin");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Use this module to group many CSV (computation result)",
                           Answer::kCancel);
    window_->tablejoin_Click();
  }
  QTest::qWait(200);
  EXPECT_FALSE(fs::exists(program_folder_ / "tablejoin.args"));
  ScriptedDialogs dialogs;
  dialogs.expect_message("Use this module to group many CSV (computation result)", Answer::kOk);
  window_->tablejoin_Click();
  const auto args = arguments_of("tablejoin");
  ASSERT_TRUE(args);
  EXPECT_TRUE(args->empty());
}

TEST_F(LaunchTest, PrinterSelectionShowsThePrinterDialogOnly) {
  QAction* entry = window_->findChild<QAction*>("psetup");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Printer selection");
  ScriptedDialogs dialogs;
  dialogs.expect_printer(false);
  entry->trigger();
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown().front().kind, korvane::DialogKind::kPrinter);
}

// The .KV5 type belongs to kv16 on an installed desktop: the project file
// goes to the text editor of text/plain, never through its own association.
TEST_F(LaunchTest, EditDataFileBacksUpThenOpensTheProjectInTheTextEditor) {
  if (!korvane::resolve_program("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed";
  const fs::path project = folder_ / "my line" / "LINE 1.KV5";
  fs::create_directories(project.parent_path());
  write_file(project, "project text");
  project_model().Project_File = project.string();
  EnvGuard desktop_env;
  const fs::path root = folder_ / "desktop";
  korvane::test_support::use_fixture_desktop(desktop_env, root);
  const fs::path editor = root / "editor";
  write_file(editor,
             "#!/bin/sh\n"
             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
             "mv \"$0.args.part\" \"$0.args\"\n");
  fs::permissions(editor, fs::perms::owner_all);
  const fs::path kv16_entry = root / "kv16-fake";
  write_file(kv16_entry, "#!/bin/sh\n: > \"$0.started\"\n");
  fs::permissions(kv16_entry, fs::perms::owner_all);
  write_file(root / "data/mime/globs2", "50:application/x-korvane-kv5:*.kv5\n");
  write_file(root / "data/applications/editor.desktop",
             "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + editor.string() + " %f\n");
  write_file(root / "data/applications/kv16.desktop",
             "[Desktop Entry]\nType=Application\nName=kv16\nExec=" + kv16_entry.string() +
                 " %f\n");
  write_file(root / "config/mimeapps.list",
             "[Default Applications]\ntext/plain=editor.desktop\n"
             "application/x-korvane-kv5=kv16.desktop\n");
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Be careful, make a backup copy first...", Answer::kOk);
    window_->Edit_Mnu_Click();
  }
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(read_file(project.parent_path() / "LINE 1.bak"), "project text");
  EXPECT_TRUE(recorder.opened.isEmpty()) << "not through the file's own association";
  const fs::path args = root / "editor.args";
  for (int k = 0; k < 250 && !fs::exists(args); ++k) QTest::qWait(20);
  EXPECT_EQ(read_file(args), project.string() + "\n");
  EXPECT_FALSE(fs::exists(root / "kv16-fake.started"));
}

TEST_F(LaunchTest, EditDataFileWithoutATextEditorSaysSo) {
  const fs::path project = folder_ / "LINE1.KV5";
  write_file(project, "project text");
  project_model().Project_File = project.string();
  EnvGuard desktop_env;
  korvane::test_support::use_fixture_desktop(desktop_env, folder_ / "empty desktop");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Be careful, make a backup copy first...", Answer::kOk);
  dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
  window_->Edit_Mnu_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
}

// The desktop's text editor is a console program (Terminal=true).
struct ConsoleEditorCase {
  const char* name;
  bool terminal;          // the desktop has a terminal ($TERMINAL, a fake one)
  bool graphical_listed;  // a graphical editor is listed for text/plain too
  const char* started;    // the program given the project; nullptr: none, and the message
};

void PrintTo(const ConsoleEditorCase& row, std::ostream* out) {
  *out << row.name;
}

class ConsoleEditorTest : public shell_testing::SampleLineInFrame,
                          public testing::WithParamInterface<ConsoleEditorCase> {};

// "Edit Data File" on the sample line with a console editor as the text
// editor: it starts in the desktop's terminal; without a terminal the
// graphical editor of text files starts instead; without either, the box
// says the editor cannot be started (no invisible editor is left running).
TEST_P(ConsoleEditorTest, EditDataFileStartsAConsoleEditorInATerminal) {
  const ConsoleEditorCase& row = GetParam();
  if (!korvane::resolve_program("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed";
  if (!row.terminal) {
    EnvGuard no_choice;
    no_choice.set("TERMINAL", nullptr);
    if (korvane::terminal_command()) GTEST_SKIP() << "this machine has a terminal";
  }
  const fs::path root = folder_.path() / "desktop";
  EnvGuard env;
  korvane::test_support::use_fixture_desktop(env, root);
  // Each program writes the arguments it was given, one a line, beside itself.
  for (const char* name : {"console-editor", "window-editor", "terminal"}) {
    write_file(root / name,
               "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
               "mv \"$0.args.part\" \"$0.args\"\n");
    fs::permissions(root / name, fs::perms::owner_all);
  }
  env.set("TERMINAL", row.terminal ? (root / "terminal").c_str() : nullptr);
  write_file(root / "data/applications/console.desktop",
             "[Desktop Entry]\nType=Application\nName=Console\nTerminal=true\nExec=" +
                 (root / "console-editor").string() + " %F\n");
  write_file(root / "data/applications/window.desktop",
             "[Desktop Entry]\nType=Application\nName=Window\nExec=" +
                 (root / "window-editor").string() + " %F\n");
  write_file(root / "config/mimeapps.list", "[Default Applications]\ntext/plain=console.desktop\n");
  write_file(root / "data/applications/mimeinfo.cache",
             std::string("[MIME Cache]\ntext/plain=console.desktop;") +
                 (row.graphical_listed ? "window.desktop;" : "") + "\n");
  const std::string project = project_model().Project_File;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Be careful, make a backup copy first...", Answer::kOk);
    if (row.started == nullptr) dialogs.expect_message("Unable to lauch NOTEPAD ", Answer::kOk);
    window_.Edit_Mnu_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  std::map<std::string, std::vector<std::string>> expected;
  if (row.started != nullptr && std::string(row.started) == "terminal") {
    expected["terminal"] = {"-e", (root / "console-editor").string(), project};
  } else if (row.started != nullptr) {
    expected[row.started] = {project};
  }
  if (!expected.empty()) {
    const fs::path args = root / (expected.begin()->first + ".args");
    for (int k = 0; k < 250 && !fs::exists(args); ++k) QTest::qWait(20);
  } else {
    QTest::qWait(100);
  }
  for (const char* name : {"console-editor", "window-editor", "terminal"}) {
    SCOPED_TRACE(name);
    const fs::path args = root / (std::string(name) + ".args");
    const auto found = expected.find(name);
    if (found == expected.end()) {
      EXPECT_FALSE(fs::exists(args)) << "started without being asked for";
      continue;
    }
    std::string lines;
    for (const std::string& line : found->second) lines += line + "\n";
    EXPECT_EQ(read_file(args), lines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ConsoleEditorTest,
    testing::Values(ConsoleEditorCase{"InTheTerminal", true, true, "terminal"},
                    ConsoleEditorCase{"GraphicalWithoutATerminal", false, true, "window-editor"},
                    ConsoleEditorCase{"NothingToStart", false, false, nullptr}),
    [](const testing::TestParamInfo<ConsoleEditorCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(LaunchTest, DelayReportIsWrittenInTheProgramFolderAndOpened) {
  project_model().Nb_Shots = 1;
  project_model().Nb_Geophones = 1;
  Size_Project_Arrays(project_model());
  project_model().Receiver_Table(receiver_row::kElevation, 1) = 3276.8f;
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  window_->NEditABC_Click();
  QDesktopServices::unsetUrlHandler("file");
  const fs::path report = program_folder_ / "tempo.dat";
  EXPECT_NE(read_file(report).find("Elevation= 3276.8 \r\n"), std::string::npos);
  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(recorder.opened[0].toLocalFile().toStdString(), report.string());
  ASSERT_NE(window_->findChild<QAction*>("NEditABC"), nullptr);
  EXPECT_TRUE(window_->findChild<QAction*>("NEditABC")->isEnabled());
}

TEST_F(LaunchTest, ExtractTracesWritesRenumberedChannelsAndShowsThem) {
  link_tool("suwind");
  link_tool("sushw");
  const fs::path record = sample_record();
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  window_->findChild<QScrollBar*>("HScroll2")->setValue(2);
  const fs::path output = record.parent_path() / "LINE 1_Xtract.su";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the first trace to keep (0=exit)", "3");
    dialogs.expect_input("Enter the Last trace to keep (0=exit)", "20");
    dialogs.expect_message("Trace extraction OK ! New SU file has been recorded as " +
                               QString::fromStdString(output.string()),
                           Answer::kOk);
    window_->extrax_Click();
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].default_text, "24");
  }
  const auto input = sutools::testing::read_su(record);
  const auto traces = sutools::testing::read_su(output);
  ASSERT_EQ(input.size(), 120u);
  ASSERT_EQ(traces.size(), 5u * 18u);
  for (std::size_t k = 0; k < traces.size(); ++k) {
    SCOPED_TRACE(k);
    const std::size_t shot = k / 18;
    const std::size_t channel = k % 18;
    EXPECT_EQ(sutools::testing::word(traces[k].header, "tracf"), channel + 1.0);
    EXPECT_EQ(traces[k].samples, input[shot * 24 + channel + 2].samples);
  }
  EXPECT_EQ(project_model().SU_File, output.string());
  EXPECT_EQ(window_->findChild<QLabel*>("Label16")->text().toStdString(), output.string());
  EXPECT_EQ(su_context().Channels_Per_Record, 18);
  EXPECT_EQ(su_context().Trace_Count, 90);
  // Shown as the current record, on the record the window was on.
  EXPECT_EQ(su_context().Current_Record, 2);
  EXPECT_EQ(su_context().First_Trace, 19);
  EXPECT_EQ(su_context().Last_Trace, 36);
  for (const std::string& name : folder_entries(record.parent_path())) {
    EXPECT_TRUE(name.rfind("LINE 1.", 0) == 0 || name.rfind("LINE 1_Xtract.", 0) == 0) << name;
  }
}

TEST_F(LaunchTest, FailedExtractionKeepsTheRecordAndLeavesNoOutput) {
  struct Row {
    const char* name;
    bool tools_present;
    QString message;
  };
  const Row rows[] = {
      {.name = "tool missing", .tools_present = false, .message = "Unable to launch  "},
      {.name = "tool fails",
       .tools_present = true,
       .message = "Trace extraction failed:\nsuwind: key=tracf: bad key"},
  };
  const fs::path record = sample_record();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.tools_present) {
      link_tool("sushw");
      write_file(program_folder_ / "suwind",
                 "#!/bin/sh\necho 'suwind: key=tracf: bad key' >&2\nexit 3\n");
      fs::permissions(program_folder_ / "suwind", fs::perms::owner_all);
    }
    ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
    const auto before = folder_entries(record.parent_path());
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the first trace to keep (0=exit)", "3");
    dialogs.expect_input("Enter the Last trace to keep (0=exit)", "20");
    dialogs.expect_message(row.message, Answer::kOk, Match::kContains);
    window_->extrax_Click();
    EXPECT_EQ(project_model().SU_File, record.string());
    EXPECT_EQ(window_->findChild<QLabel*>("Label16")->text().toStdString(), record.string());
    EXPECT_EQ(su_context().Channels_Per_Record, 24);
    EXPECT_EQ(folder_entries(record.parent_path()), before);
  }
}

TEST_F(LaunchTest, ExtractionAsksBeforeReplacingAndRefusesBadBounds) {
  link_tool("suwind");
  link_tool("sushw");
  const fs::path record = sample_record();
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  const fs::path output = record.parent_path() / "LINE 1_Xtract.su";
  write_file(output, "older extraction");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the first trace to keep (0=exit)", "5");
    dialogs.expect_input("Enter the Last trace to keep (0=exit)", "2");
    dialogs.expect_message("The first trace to keep must not exceed the last one", Answer::kOk);
    dialogs.expect_input("Enter the first trace to keep (0=exit)", "1");
    dialogs.expect_input("Enter the Last trace to keep (0=exit)", "2");
    dialogs.expect_message(korvane::replace_question(QString::fromStdString(output.string())),
                           Answer::kNo);
    dialogs.expect_input("Enter the first trace to keep (0=exit)", "0");
    window_->extrax_Click();
    window_->extrax_Click();
    window_->extrax_Click();
  }
  EXPECT_EQ(read_file(output), "older extraction");
  EXPECT_EQ(project_model().SU_File, record.string());
}

TEST_F(LaunchTest, ResizeChannelsResamplesToOneAndAHalfTimesTheLatestPick) {
  link_tool("suresamp");
  const fs::path record = sample_record();
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  ProjectModel& model = project_model();
  model.Nb_Shots = 2;
  model.Nb_Geophones = 3;
  Size_Project_Arrays(model);
  model.Picks(1, 2) = 101;
  model.Picks(2, 3) = 64.5f;
  const fs::path output = record.parent_path() / "LINE 1_RS.SU";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(QString::fromStdString(output.string()) + " has been recorded ",
                           Answer::kOk);
    window_->Resize_Click();
  }
  const auto traces = sutools::testing::read_su(output);
  ASSERT_EQ(traces.size(), 120u);
  EXPECT_EQ(sutools::testing::word(traces[0].header, "ns"), 152);
  EXPECT_EQ(sutools::testing::word(traces[0].header, "dt"), 1000);
  EXPECT_EQ(project_model().SU_File, record.string()) << "the record stays on screen";
}

TEST_F(LaunchTest, ResizeOfARecordCutShortShowsTheToolsOwnMessage) {
  link_tool("suresamp");
  const fs::path record = sample_record();
  ASSERT_TRUE(window_->record_page().Load_SU_File(record.string()));
  // The file loses the end of its last trace after it was loaded.
  const std::string bytes = read_file(record);
  write_file(record, bytes.substr(0, bytes.size() - 100));
  ProjectModel& model = project_model();
  model.Nb_Shots = 1;
  model.Nb_Geophones = 1;
  Size_Project_Arrays(model);
  model.Picks(1, 1) = 100;
  const fs::path output = record.parent_path() / "LINE 1_RS.SU";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(
        "Unable to shell SURESAMP\nsuresamp: truncated input: stream ends "
        "inside trace 120 (4140 of 4240 bytes)",
        Answer::kOk);
    window_->Resize_Click();
  }
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(folder_entries(record.parent_path()), std::vector<std::string>{"LINE 1.su"});
}

TEST_F(LaunchTest, FilteringNamesProjectAndRecordInTheSettingsEvenWhenReverseIsMissing) {
  project_model().Project_File = (folder_ / "my line" / "LINE 1.KV5").string();
  project_model().SU_File = (folder_ / "my line" / "LINE 1.su").string();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Unable to shell ", Answer::kOk, Match::kContains);
    window_->filtr_Click();
  }
  const std::string ini = read_file(korvane::settings_file("Korvan32.INI"));
  EXPECT_NE(ini.find("File=" + project_model().Project_File), std::string::npos) << ini;
  EXPECT_NE(ini.find("SU=" + project_model().SU_File), std::string::npos) << ini;
}

// A desktop of our own for the Info documents: a PDF program (a fake that
// records its arguments, or none) and nothing for slide shows.
void use_pdf_desktop(EnvGuard& env, const fs::path& root, const fs::path& pdf_viewer) {
  korvane::test_support::use_fixture_desktop(env, root);
  write_file(root / "data/mime/globs2", "50:application/pdf:*.pdf\n");
  if (!pdf_viewer.empty()) {
    write_file(root / "data/applications/viewer.desktop",
               "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + pdf_viewer.string() +
                   " %f\n");
    write_file(root / "config/mimeapps.list",
               "[Default Applications]\napplication/pdf=viewer.desktop\n");
  }
}

TEST_F(LaunchTest, InfoDocumentsOpenFromTheProgramFolder) {
  if (!korvane::resolve_program("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed";
  fs::create_directories(program_folder_ / "video");
  write_file(program_folder_ / "Korvane_History.pdf", "%PDF");
  write_file(program_folder_ / "video" / "korvane.ppsx", "show");
  write_file(program_folder_ / "video" / "intro.AVI", "video");
  // The desktop's tools cannot take a program path holding blanks: the fake
  // PDF program lives outside the program folder.
  const fs::path viewer = folder_ / "desktop" / "pdfviewer";
  fs::create_directories(viewer.parent_path());
  write_file(viewer,
             "#!/bin/sh\n"
             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
             "mv \"$0.args.part\" \"$0.args\"\n");
  fs::permissions(viewer, fs::perms::owner_all);
  EnvGuard env;
  use_pdf_desktop(env, folder_ / "desktop", viewer);
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  {
    ScriptedDialogs dialogs;
    // The book is missing: its full path is named and nothing opens.
    dialogs.expect_message(
        QString::fromStdString("You must install " +
                               (program_folder_ / "manual" / "tessaly.pdf").string() +
                               " from the CD-ROM"),
        Answer::kOk);
    // No slide-show program: the box, and the show is opened all the same.
    dialogs.expect_message("You must install a POWER POINT viewer", Answer::kOk);
    dialogs.expect_open_file(std::nullopt, "Korvane Video selection");
    dialogs.expect_open_file(
        QString::fromStdString((program_folder_ / "video" / "intro.AVI").string()),
        "Korvane Video selection");
    window_->KVH_Click();
    window_->TESSALY_Click();
    window_->pps_Click();
    window_->video_Click();
    window_->video_Click();
    EXPECT_EQ(dialogs.shown()[2].file.initial_folder.toStdString(),
              (program_folder_ / "video").string());
  }
  QDesktopServices::unsetUrlHandler("file");
  const fs::path viewer_args = folder_ / "desktop" / "pdfviewer.args";
  for (int k = 0; k < 250 && !fs::exists(viewer_args); ++k) QTest::qWait(20);
  EXPECT_EQ(read_file(viewer_args), (program_folder_ / "Korvane_History.pdf").string() + "\n")
      << "the history is shown by the PDF program";
  std::vector<std::string> opened;
  for (const QUrl& url : recorder.opened) opened.push_back(url.toLocalFile().toStdString());
  EXPECT_EQ(opened, (std::vector<std::string>{(program_folder_ / "video" / "korvane.ppsx").string(),
                                              (program_folder_ / "video" / "intro.AVI").string()}));
}

TEST_F(LaunchTest, PdfDocumentsWithoutAPdfProgramOpenNothing) {
  write_file(program_folder_ / "Korvane_History.pdf", "%PDF");
  EnvGuard env;
  use_pdf_desktop(env, folder_ / "desktop", {});
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("You must intstall ACROBAT READER from the CD-ROM", Answer::kOk);
    dialogs.expect_message("You must intstall ACROBAT READER from the CD-ROM", Answer::kOk);
    window_->KVH_Click();
    window_->TESSALY_Click();
  }
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_TRUE(recorder.opened.empty());
}

}  // namespace
}  // namespace kv16

#include "main_window_launch_test.moc"
