#include "kv16/shell/project_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_file.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

// A small line: 2 shots, 3 receivers, picks 10 + shot + receiver ms.
ProjectModel small_line(const std::string& su_file = "") {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 3;
  model.Line_Length = 30;
  Size_Project_Arrays(model);
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 3; ++g) model.Picks(s, g) = static_cast<float>(10 + s + g);
  }
  model.SU_File = su_file;
  return model;
}

void write_project(const fs::path& path, const ProjectModel& model) {
  ASSERT_TRUE(Write_Project_File(model, path).has_value());
}

TEST(OpenProject, RefusedOpensLeaveModelAndFilesAsTheyWere) {
  TempFolder folder;
  write_project(folder / "OLD.KV5", small_line());
  ProjectModel before;
  ASSERT_TRUE(Open_Project(before, (folder / "OLD.KV5").string()).has_value());
  write_file(folder / "line.kv4", "2 30 3\r\n");
  write_file(folder / "BAD.KV5", "-4 30 3\r\n");
  write_file(folder / "SHORT.KV5", " 2 30 3\r\n 1 2\r\n");
  const auto files_before = korvane::test_support::folder_entries(folder.path());

  struct Row {
    const char* name;
    std::string path;
    ErrorCode code;
  };
  const Row rows[] = {
      {.name = "path too long",
       .path = "/" + std::string(kMaxProjectPathLength, 'a') + ".KV5",
       .code = ErrorCode::kOutOfRange},
      {.name = "older project file",
       .path = (folder / "line.kv4").string(),
       .code = ErrorCode::kInvalidArgument},
      {.name = "missing file",
       .path = (folder / "NONE.KV5").string(),
       .code = ErrorCode::kNotFound},
      {.name = "folder named like a project",
       .path = folder.path().string() + "/",
       .code = ErrorCode::kInvalidArgument},
      {.name = "negative count",
       .path = (folder / "BAD.KV5").string(),
       .code = ErrorCode::kBadFormat},
      {.name = "truncated file",
       .path = (folder / "SHORT.KV5").string(),
       .code = ErrorCode::kTruncated},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = before;
    auto opened = Open_Project(model, row.path);
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().code, row.code) << korvane::error_code_name(opened.error().code);
    EXPECT_TRUE(model == before) << "the model, its paths included, is unchanged";
    EXPECT_EQ(korvane::test_support::folder_entries(folder.path()), files_before)
        << "no backup is made of a refused file";
  }
}

TEST(OpenProject, ExactlyTheLongestPathIsAccepted) {
  std::string path(kMaxProjectPathLength - 4, 'a');
  path += ".KV5";
  EXPECT_EQ(check_project_path(path).error().code, ErrorCode::kNotFound) << "length passes";
  EXPECT_EQ(check_project_path(path + "x").error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(check_project_path("/d/line.kv5").error().code, ErrorCode::kNotFound)
      << "the extension is compared in any case";
}

TEST(OpenProject, OpensAndKeepsABackupBesideTheFile) {
  TempFolder folder;
  fs::create_directories(folder / "kv5data.v2");
  const fs::path project = folder / "kv5data.v2" / "LINE1.KV5";
  write_project(project, small_line());

  ProjectModel model;
  auto opened = Open_Project(model, project.string());
  ASSERT_TRUE(opened.has_value());
  EXPECT_TRUE(opened->backup_made);
  EXPECT_FALSE(opened->grm_read);
  EXPECT_EQ(model.Project_File, project.string());
  EXPECT_EQ(model.Project_Name, "LINE1");
  EXPECT_EQ(model.Project_Dir, (folder / "kv5data.v2").string() + "/");
  EXPECT_EQ(model.Nb_Shots, 2);
  EXPECT_FLOAT_EQ(model.Picks(2, 3), 15.0f);
  // Only the extension of the file name changes; the folder keeps its "kv5".
  EXPECT_EQ(read_file(folder / "kv5data.v2" / "LINE1.bak"), read_file(project));
}

TEST(OpenProject, AnExistingBackupOfAnyCaseIsReplaced) {
  TempFolder folder;
  write_project(folder / "LINE1.KV5", small_line());
  write_file(folder / "line1.BAK", "old backup");
  ProjectModel model;
  ASSERT_TRUE(Open_Project(model, (folder / "LINE1.KV5").string()).has_value());
  EXPECT_EQ(read_file(folder / "line1.BAK"), read_file(folder / "LINE1.KV5"));
  EXPECT_FALSE(fs::exists(folder / "LINE1.bak"));
}

TEST(OpenProject, RecordFileRules) {
  TempFolder folder;
  write_file(folder / "stored.su", "x");
  write_file(folder / "LINE1.SU", "x");
  write_file(folder / "SHOTS_FLT.SU", "x");
  write_file(folder / "shots.su", "x");
  struct Row {
    const char* name;
    std::string stored;
    bool derived_exists;
    std::string want_open;          // SU_File after Open_Project
    std::string want_command_line;  // command_line_record_file
    std::string want_unfiltered;
  };
  const std::string dir = folder.path().string() + "/";
  const Row rows[] = {
      {.name = "stored record wins when it exists",
       .stored = dir + "stored.su",
       .derived_exists = true,
       .want_open = dir + "stored.su",
       .want_command_line = dir + "stored.su",
       .want_unfiltered = ""},
      {.name = "derived record of any case is the fallback",
       .stored = dir + "gone.su",
       .derived_exists = true,
       .want_open = dir + "LINE1.SU",
       .want_command_line = dir + "LINE1.SU",
       .want_unfiltered = ""},
      {.name = "neither exists",
       .stored = dir + "gone.su",
       .derived_exists = false,
       .want_open = dir + "gone.su",
       .want_command_line = dir + "LINE2.su",
       .want_unfiltered = ""},
      {.name = "filtered copy finds its unfiltered record",
       .stored = dir + "SHOTS_FLT.SU",
       .derived_exists = true,
       .want_open = dir + "SHOTS_FLT.SU",
       .want_command_line = dir + "SHOTS_FLT.SU",
       .want_unfiltered = dir + "shots.su"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path project = folder / (row.derived_exists ? "LINE1.KV5" : "LINE2.KV5");
    write_project(project, small_line(row.stored));
    ProjectModel model;
    ASSERT_TRUE(Open_Project(model, project.string()).has_value());
    EXPECT_EQ(model.SU_File, row.want_open);
    EXPECT_EQ(model.SU_File_Unfiltered, row.want_unfiltered);
    model.SU_File = row.stored;
    EXPECT_EQ(command_line_record_file(model), row.want_command_line);
  }
}

TEST(OpenProject, ReadOnlyFileIsMadeWritable) {
  TempFolder folder;
  const fs::path project = folder / "RO.KV5";
  write_project(project, small_line());
  fs::permissions(project, fs::perms::owner_read);
  EXPECT_TRUE(is_read_only(project));
  ASSERT_TRUE(make_writable(project).has_value());
  EXPECT_FALSE(is_read_only(project));
  EXPECT_FALSE(is_read_only(folder / "missing.KV5"));
}

// The first blank leaves the project's name and, with it, the names of its
// GRM, backup and notes files, whatever their case; a new name that is taken
// already, or a rename that cannot be done, renames nothing at all.
TEST(RemoveFirstBlank, RenamesTheProjectWithItsSideFilesOrNothing) {
  struct Row {
    const char* name;
    std::vector<std::string> files;  // in `dir`, each holding its own name
    std::string project;             // relative to `dir`
    std::optional<std::string> renamed;
    std::vector<std::string> after;  // the files in `dir` afterwards
  };
  const Row rows[] = {
      {.name = "with every side file",
       .files = {"line 1.KV5", "line 1.grm", "line 1.bak", "line 1.rtf", "line 1.su"},
       .project = "line 1.KV5",
       .renamed = "line1.KV5",
       .after = {"line 1.su", "line1.KV5", "line1.bak", "line1.grm", "line1.rtf"}},
      {.name = "side files of another case keep it",
       .files = {"line 1.KV5", "LINE 1.GRM", "Line 1.BAK"},
       .project = "line 1.KV5",
       .renamed = "line1.KV5",
       .after = {"LINE1.GRM", "Line1.BAK", "line1.KV5"}},
      {.name = "without side files",
       .files = {"a b c.KV5"},
       .project = "a b c.KV5",
       .renamed = "ab c.KV5",
       .after = {"ab c.KV5"}},
      {.name = "the new project name is taken",
       .files = {"line 1.KV5", "line 1.grm", "line1.KV5"},
       .project = "line 1.KV5",
       .renamed = std::nullopt,
       .after = {"line 1.KV5", "line 1.grm", "line1.KV5"}},
      {.name = "a side file's new name is taken, in any case",
       .files = {"line 1.KV5", "line 1.rtf", "LINE1.RTF"},
       .project = "line 1.KV5",
       .renamed = std::nullopt,
       .after = {"LINE1.RTF", "line 1.KV5", "line 1.rtf"}},
      {.name = "a blank in a folder's name",
       .files = {"my data/LINE1.KV5"},
       .project = "my data/LINE1.KV5",
       .renamed = std::nullopt,
       .after = {"my data"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const fs::path dir = folder / "d";
    for (const std::string& file : row.files) {
      fs::create_directories((dir / file).parent_path());
      write_file(dir / file, file);
    }
    const auto renamed = remove_first_blank((dir / row.project).string());
    ASSERT_EQ(renamed.has_value(), row.renamed.has_value());
    if (renamed) {
      EXPECT_EQ(*renamed, (dir / *row.renamed).string());
    } else {
      EXPECT_EQ(renamed.error().code, ErrorCode::kWriteFailed);
      EXPECT_FALSE(renamed.error().detail.empty()) << "the box says why";
    }
    EXPECT_EQ(korvane::test_support::folder_entries(dir), row.after);
    // Each file keeps its bytes under its new name.
    if (renamed) {
      EXPECT_EQ(read_file(*renamed), row.project);
    }
  }
  EXPECT_EQ(remove_first_blank("/no/blank.KV5").error().code, ErrorCode::kInvalidArgument);
}

TEST(OpenWarningText, NamesTheReportedLinesAndCountsTheRest) {
  const ProjectWarning typo{.doubt = ProjectDoubt::kNotANumber, .line = 1, .text = "5  12O  24"};
  const ProjectWarning pick{.doubt = ProjectDoubt::kNotANumber, .line = 2, .text = "42x2  500"};
  const ProjectWarning after{.doubt = ProjectDoubt::kDataAfterEnd, .line = 47, .text = "7  8"};
  struct Row {
    const char* name;
    std::vector<ProjectWarning> warnings;
    int lines;
    std::string text;
  };
  const Row rows[] = {
      {.name = "none", .warnings = {}, .lines = 0, .text = ""},
      {.name = "one line",
       .warnings = {typo},
       .lines = 1,
       .text = "/d/l.KV5: line 1 holds an item that is not a number (\"5  12O  24\").\r\n"
               "The project is opened as the file could be read: check it before saving."},
      {.name = "two lines and the data after the end",
       .warnings = {typo, pick, after},
       .lines = 3,
       .text = "/d/l.KV5: line 1 holds an item that is not a number (\"5  12O  24\");\r\n"
               "line 2 holds an item that is not a number (\"42x2  500\");\r\n"
               "line 47 holds data after the end of the project (\"7  8\").\r\n"
               "The project is opened as the file could be read: check it before saving."},
      {.name = "more lines than reported",
       .warnings = {typo, pick},
       .lines = 14,
       .text = "/d/l.KV5: line 1 holds an item that is not a number (\"5  12O  24\");\r\n"
               "line 2 holds an item that is not a number (\"42x2  500\");\r\n"
               "and 12 more lines.\r\n"
               "The project is opened as the file could be read: check it before saving."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpenReport report;
    report.project_warnings = row.warnings;
    report.doubtful_lines = row.lines;
    EXPECT_EQ(open_warning_text("/d/l.KV5", report), row.text);
  }
}

TEST(SaveAs, EmergencySaveMakesItsFolder) {
  TempFolder folder;
  auto saved = emergency_save(small_line(), folder / "work" / "korvane");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, folder / "work" / "korvane" / "ERROR.KV5");
  ProjectModel back;
  ASSERT_TRUE(Open_Project(back, saved->string()).has_value());
  EXPECT_FLOAT_EQ(back.Picks(1, 1), 12.0f);
}

TEST(RestoreBackup, KeepsACopyOfTheReplacedFile) {
  TempFolder folder;
  const fs::path project = folder / "LINE1.KV5";
  write_file(project, "current");
  write_file(folder / "LINE1.bak", "backup");
  auto restored = restore_backup(project, folder / "LINE1.bak");
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(read_file(project), "backup");
  ASSERT_TRUE(restored->kept_copy.has_value());
  EXPECT_EQ(*restored->kept_copy, folder / "LINE1.KV5.old");
  EXPECT_EQ(read_file(folder / "LINE1.KV5.old"), "current");
}

TEST(RestoreBackup, RefusalsChangeNothing) {
  TempFolder folder;
  const fs::path project = folder / "LINE1.KV5";
  write_file(project, "current");
  EXPECT_EQ(restore_backup(project, folder / "none.bak").error().code, ErrorCode::kNotFound);
  EXPECT_EQ(restore_backup(project, project).error().code, ErrorCode::kInvalidArgument);
  EXPECT_EQ(read_file(project), "current");
  EXPECT_FALSE(fs::exists(folder / "LINE1.KV5.old"));
}

TEST(RecentFiles, PushMovesEveryEntryDown) {
  std::array<std::string, 6> recent = {"",         "/a/1.KV5", "/a/2.KV5",
                                       "/a/3.KV5", "/a/4.KV5", "/a/5.KV5"};
  push_recent_file(recent, "/a/new.KV5");
  EXPECT_EQ(recent, (std::array<std::string, 6>{"", "/a/new.KV5", "/a/1.KV5", "/a/2.KV5",
                                                "/a/3.KV5", "/a/4.KV5"}));
  push_recent_file(recent, "/a/new.KV5");
  EXPECT_EQ(recent[1], "/a/new.KV5");
  EXPECT_EQ(recent[2], "/a/new.KV5") << "the same file twice fills entries 1 and 2";
  push_recent_file(recent, "a.KV5");
  EXPECT_EQ(recent[1], "/a/new.KV5") << "a path under 6 characters is not pushed";

  const auto captions = recent_captions("/cur/P.KV5", recent);
  EXPECT_EQ(captions[1], "/cur/P.KV5");
  EXPECT_EQ(captions[2], recent[2]);
  EXPECT_EQ(captions[5], recent[5]);
}

TEST(ProjectSessionTest, ModifiedAndShutdownQuestions) {
  TempFolder folder;
  ProjectSession session;
  ProjectModel model = small_line();
  model.Project_File = (folder / "P.KV5").string();
  EXPECT_FALSE(session.modified(model)) << "nothing loaded: nothing to save";
  EXPECT_FALSE(shutdown_questions(session, model).ask_record);
  EXPECT_FALSE(shutdown_questions(session, model).ask_backup) << "no file to copy";

  write_project(model.Project_File, model);
  session.mark_saved(model);
  EXPECT_FALSE(session.modified(model));
  model.Picks(1, 2) = 99;
  EXPECT_TRUE(session.modified(model));
  const ShutdownQuestions questions = shutdown_questions(session, model);
  EXPECT_TRUE(questions.ask_record);
  EXPECT_TRUE(questions.ask_backup);

  // Created without a path (its overwrite declined): recorded under a new
  // name, nothing to back up; once saved and emptied of a path, not asked.
  model.Project_File.clear();
  session.mark_created();
  EXPECT_TRUE(shutdown_questions(session, model).ask_record);
  EXPECT_FALSE(shutdown_questions(session, model).ask_backup);
  session.mark_saved(model);
  EXPECT_FALSE(shutdown_questions(session, model).ask_record);
}

}  // namespace
}  // namespace kv16
