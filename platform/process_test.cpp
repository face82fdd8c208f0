#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <string>
#include <vector>

#include "shared/folders.h"
#include "shared/shell_script.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

// Bound of every wait for a detached program's output file.
constexpr int kDetachedWaitMs = 10000;

const QString kArgvWriter = QStringLiteral(KORVANE_ARGV_WRITER);

std::string path_of(const QTemporaryDir& dir, const char* name) {
  return dir.filePath(QString::fromUtf8(name)).toStdString();
}

// The NUL-terminated words the argv writer left in `path`.
std::vector<std::string> written_words(const QString& path) {
  const std::string bytes = test_support::read_file(path.toStdString());
  std::vector<std::string> words;
  std::string word;
  for (char c : bytes) {
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Arguments that would run something else, or split, if a shell parsed them.
std::vector<std::string> hostile_arguments(const std::string& marker) {
  return {
      "two  blanks",
      "it's",
      "say \"hi\"",
      "a; touch " + marker,
      "$(touch " + marker + ")",
      "`touch " + marker + "`",
      "*",
      "line1\ntouch " + marker,
      "x && touch " + marker,
      "",
      "-c",
  };
}

QStringList to_qt(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << QString::fromStdString(word);
  return list;
}

Status write_script(const QString& path, ShellScript& script) {
  return script.write(path.toStdString());
}

TEST(RunScript, HostileArgumentReachesTheProgramUnchangedAndRunsNothingElse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string marker = path_of(dir, "marker");
  const std::string output = path_of(dir, "argv.bin");
  const std::vector<std::string> words = hostile_arguments(marker);
  std::vector<std::string> argv = {kArgvWriter.toStdString(), output};
  argv.insert(argv.end(), words.begin(), words.end());
  ShellScript script;
  script.command({.argv = argv});
  const QString script_path = dir.filePath("win.sh");
  ASSERT_TRUE(write_script(script_path, script));

  Result<ScriptExit> run = run_script(script_path, {.working_folder = dir.path()});
  ASSERT_TRUE(run.has_value()) << run.error().detail;
  EXPECT_EQ(run->status, 0);
  EXPECT_EQ(written_words(QString::fromStdString(output)), words);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(marker)));
  EXPECT_FALSE(QDir(dir.path()).exists("touch"));
}

TEST(RunScript, GivesTheExitStatusOfTheScript) {
  struct Row {
    const char* name;
    std::vector<std::vector<std::string>> commands;
    int exit_status;
  };
  const Row rows[] = {
      {.name = "success", .commands = {{"true"}}, .exit_status = 0},
      {.name = "failing_command", .commands = {{"false"}}, .exit_status = 1},
      {.name = "failure_then_success_like_a_batch_file",
       .commands = {{"false"}, {"true"}},
       .exit_status = 0},
      {.name = "exit_status_kept", .commands = {{"/bin/sh", "-c", "exit 7"}}, .exit_status = 7},
      {.name = "missing_program", .commands = {{"/no/such/suwind"}}, .exit_status = 127},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShellScript script;
    for (const auto& argv : row.commands) script.command({.argv = argv});
    const QString path = dir.filePath("run.sh");
    ASSERT_TRUE(write_script(path, script));
    Result<ScriptExit> run = run_script(path);
    ASSERT_TRUE(run.has_value()) << run.error().detail;
    EXPECT_EQ(run->status, row.exit_status);
  }
}

TEST(RunScript, KeepsTheLastErrorLinesApartFromTheOutput) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Data on standard output all the way, messages on standard error, the
  // last lines after a long stream of noise and a blank line.
  ShellScript script;
  script.command({.argv = {"/bin/sh", "-c",
                           "i=0; while [ $i -lt 200 ]; do echo \"data $i\"; "
                           "echo \"noise $i\" >&2; i=$((i+1)); done; "
                           "echo >&2; echo 'segyread: /x/T.sgy: truncated trace 3' >&2; "
                           "echo 'more data'; exit 1"}});
  const QString path = dir.filePath("run.sh");
  ASSERT_TRUE(write_script(path, script));
  Result<ScriptExit> run = run_script(path);
  ASSERT_TRUE(run.has_value()) << run.error().detail;
  EXPECT_EQ(run->status, 1);
  EXPECT_EQ(run->error_tail,
            (std::vector<std::string>{"noise 196", "noise 197", "noise 198", "noise 199",
                                      "segyread: /x/T.sgy: truncated trace 3"}));
}

TEST(RunScript, ManyMegabytesOfErrorOutputKeepMemoryBounded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  constexpr long kMegabytes = 32;
  ShellScript script;
  script.command({.argv = {"/bin/sh", "-c",
                           "head -c " + std::to_string(kMegabytes << 20) +
                               " /dev/zero | tr '\\0' 'e' >&2; echo >&2; "
                               "yes 'noise line' | head -n 1000000 >&2; "
                               "echo 'sustack: the last word' >&2; exit 2"}});
  const QString path = dir.filePath("run.sh");
  ASSERT_TRUE(write_script(path, script));
  rusage before{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &before), 0);
  Result<ScriptExit> run = run_script(path);
  rusage after{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
  ASSERT_TRUE(run.has_value()) << run.error().detail;
  EXPECT_EQ(run->status, 2);
  ASSERT_EQ(run->error_tail.size(), kErrorTailLines);
  EXPECT_EQ(run->error_tail.front(), "noise line");
  EXPECT_EQ(run->error_tail.back(), "sustack: the last word");
  // ru_maxrss is in KiB: keeping the output would have raised the peak by
  // at least the 43 MiB written.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16L * 1024);
}

TEST(RunScript, RunsInTheWorkingFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ShellScript script;
  script.command({.argv = {"touch", "made here"}});
  const QString path = dir.filePath("run.sh");
  ASSERT_TRUE(write_script(path, script));
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  Result<ScriptExit> run = run_script(path, {.working_folder = work.path()});
  ASSERT_TRUE(run.has_value());
  EXPECT_TRUE(QFile::exists(work.filePath("made here")));
}

TEST(RunScript, ReportsWhatKeptItFromRunning) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ShellScript script;
  script.command({.argv = {"true"}});
  const QString path = dir.filePath("run.sh");
  ASSERT_TRUE(write_script(path, script));
  struct Row {
    const char* name;
    QString script;
    QString working_folder;
    ErrorCode code;
  };
  const Row rows[] = {
      {.name = "missing_script",
       .script = dir.filePath("none.sh"),
       .working_folder = {},
       .code = ErrorCode::kNotFound},
      {.name = "folder_is_not_a_script",
       .script = dir.path(),
       .working_folder = {},
       .code = ErrorCode::kNotFound},
      {.name = "missing_working_folder",
       .script = path,
       .working_folder = dir.filePath("missing"),
       .code = ErrorCode::kStartFailed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<ScriptExit> run = run_script(row.script, {.working_folder = row.working_folder});
    ASSERT_FALSE(run.has_value());
    EXPECT_EQ(run.error().code, row.code);
    EXPECT_EQ(run.error().detail, row.script.toStdString());
  }
}

TEST(RunScript, KeepsTheEventLoopRunningWhileWaiting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ShellScript script;
  script.command({.argv = {"sleep", "0.5"}});
  const QString path = dir.filePath("run.sh");
  ASSERT_TRUE(write_script(path, script));
  int timer_ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++timer_ticks; });
  timer.start(20);
  int polls = 0;
  Result<ScriptExit> run =
      run_script(path, {.poll_interval = milliseconds(10), .keep_going = [&](milliseconds) {
                          ++polls;
                          return true;
                        }});
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->status, 0);
  EXPECT_GT(timer_ticks, 0);
  EXPECT_GT(polls, 0);
}

TEST(RunScript, StopEndsTheScriptAndTheProgramsItStarted) {
  struct Row {
    const char* name;
    RunOptions options;
  };
  const Row rows[] = {
      {.name = "cancelled_by_callback",
       .options = {.poll_interval = milliseconds(10),
                   .keep_going = [](milliseconds elapsed) { return elapsed < milliseconds(100); }}},
      {.name = "timeout",
       .options = {.timeout = milliseconds(100), .poll_interval = milliseconds(10)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string late_marker = path_of(dir, "late");
    const std::string next_marker = path_of(dir, "next");
    // The child shell outlives its parent unless the whole group is stopped.
    ShellScript script;
    script.command({.argv = {"/bin/sh", "-c", "sleep 0.4; touch \"$0\"", late_marker}})
        .command({.argv = {"touch", next_marker}});
    const QString path = dir.filePath("run.sh");
    ASSERT_TRUE(write_script(path, script));
    Result<ScriptExit> run = run_script(path, row.options);
    ASSERT_FALSE(run.has_value());
    EXPECT_EQ(run.error().code, ErrorCode::kCancelled);
    QTest::qWait(700);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(late_marker)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(next_marker)));
  }
}

TEST(StartProgram, PassesEveryArgumentUnchangedWithoutWaiting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string marker = path_of(dir, "marker");
  const QString output = dir.filePath("argv.bin");
  const std::vector<std::string> words = hostile_arguments(marker);
  ASSERT_TRUE(start_program(kArgvWriter, QStringList{output} + to_qt(words)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output); }, kDetachedWaitMs));
  EXPECT_EQ(written_words(output), words);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(marker)));
}

TEST(StartProgram, FailureNamesTheProgramTried) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile plain(dir.filePath("not_a_program"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("text");
  plain.close();
  struct Row {
    const char* name;
    QString path;
    QString working_folder;
  };
  const Row rows[] = {
      {.name = "missing_program", .path = dir.filePath("tablejoin"), .working_folder = {}},
      {.name = "not_executable", .path = dir.filePath("not_a_program"), .working_folder = {}},
      {.name = "missing_working_folder",
       .path = kArgvWriter,
       .working_folder = dir.filePath("gone")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Status started = start_program(row.path, {}, {.working_folder = row.working_folder});
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().code, ErrorCode::kStartFailed);
    EXPECT_EQ(started.error().detail, row.path.toStdString());
  }
}

TEST(StartSuiteProgram, LooksInTheFolderOfTheRunningProgram) {
  const QString expected = QString::fromStdString(program_folder().string()) + "/no_such_program";
  EXPECT_EQ(suite_program_path("no_such_program"), expected);
  Status started = start_suite_program("no_such_program");
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().code, ErrorCode::kStartFailed);
  EXPECT_EQ(started.error().detail, expected.toStdString());
}

TEST(StartScript, RunsInTheWorkingFolderWithoutWaiting) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ShellScript script;
  script.command({.argv = {kArgvWriter.toStdString(), "done.bin", "it's done"}});
  const QString path = dir.filePath("convert.sh");
  ASSERT_TRUE(write_script(path, script));
  ASSERT_TRUE(start_script(path, {.working_folder = dir.path()}));
  const QString output = dir.filePath("done.bin");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output); }, kDetachedWaitMs));
  EXPECT_EQ(written_words(output), std::vector<std::string>{"it's done"});

  Status missing = start_script(dir.filePath("none.sh"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ErrorCode::kNotFound);
}

// Stands for the desktop's associated program: records what it was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

TEST(OpenDocument, OpensExistingFilesOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString manual = dir.filePath("kv16 manual's.pdf");
  QFile file(manual);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");

  EXPECT_TRUE(open_document(manual));
  Status missing = open_document(dir.filePath("kv16.pdf"));
  Status empty = open_document({});
  QDesktopServices::unsetUrlHandler("file");

  ASSERT_EQ(recorder.opened.size(), 1);
  EXPECT_EQ(recorder.opened.front().toLocalFile(), manual);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ErrorCode::kNotFound);
  EXPECT_EQ(missing.error().detail, dir.filePath("kv16.pdf").toStdString());
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().code, ErrorCode::kNotFound);
}

}  // namespace
}  // namespace korvane

#include "process_test.moc"
