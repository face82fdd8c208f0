#include "platform/process.h"

#include "shared/folders.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string_view>

namespace korvane {
namespace {

using std::chrono::milliseconds;

const QString kShell = QStringLiteral("/bin/sh");

// Time given to a script's programs to end after they are killed.
constexpr int kKillWaitMs = 2000;

// The folder of the suite's programs; the executable's own folder when the
// shared lookup knows none.
QString program_folder_text() {
  const std::filesystem::path folder = program_folder();
  if (folder.empty()) return QCoreApplication::applicationDirPath();
  return QString::fromStdString(folder.string());
}

QString working_folder_or_default(const QString& folder) {
  return folder.isEmpty() ? program_folder_text() : folder;
}

std::string to_detail(const QString& text) {
  return text.toStdString();
}

// Sets `process` up to run the script at `script` (an existing file) with the
// shell, in `working_folder` (empty: the program folder), reading nothing.
void set_up_script(QProcess& process, const QFileInfo& script, const QString& working_folder) {
  process.setProgram(kShell);
  // Absolute, so that a script name beginning with "-" is not an option of sh.
  process.setArguments({script.absoluteFilePath()});
  process.setWorkingDirectory(working_folder_or_default(working_folder));
  process.setStandardInputFile(QProcess::nullDevice());
}

// Ends the script and everything it started: the script leads a process
// group of its own (see run_script), so the whole group is killed.
void kill_script_group(QProcess& process) {
  const qint64 pid = process.processId();
  if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
  process.kill();
  process.waitForFinished(kKillWaitMs);
}

}  // namespace

Status start_program(const QString& path, const QStringList& args, const StartOptions& options) {
  QProcess process;
  process.setProgram(path);
  process.setArguments(args);
  process.setWorkingDirectory(working_folder_or_default(options.working_folder));
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached()) return fail(ErrorCode::kStartFailed, to_detail(path));
  return {};
}

Status start_desktop_program(const DesktopProgram& program, const QStringList& documents,
                             const StartOptions& options) {
  std::vector<std::string> words;
  for (const QString& document : documents) words.push_back(document.toStdString());
  const std::optional<std::vector<std::string>> command = launch_command(program, words);
  if (!command || command->empty()) {
    return fail(ErrorCode::kStartFailed, to_detail(QString::fromStdString(program.program)));
  }
  QStringList args;
  for (std::size_t k = 1; k < command->size(); ++k) args << QString::fromStdString((*command)[k]);
  if (Status started = start_program(QString::fromStdString(command->front()), args, options);
      !started) {
    return fail(ErrorCode::kStartFailed, to_detail(QString::fromStdString(program.program)));
  }
  return {};
}

QString suite_program_path(const QString& name) {
  return program_folder_text() + u'/' + name;
}

Status start_suite_program(const QString& name, const QStringList& args,
                           const StartOptions& options) {
  return start_program(suite_program_path(name), args, options);
}

Status open_document(const QString& path) {
  QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return fail(ErrorCode::kNotFound, to_detail(path));
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) {
    return fail(ErrorCode::kStartFailed, to_detail(path));
  }
  return {};
}

Status open_url(const QUrl& url) {
  if (!url.isValid() || !QDesktopServices::openUrl(url)) {
    return fail(ErrorCode::kStartFailed, to_detail(url.toString()));
  }
  return {};
}

Result<ScriptExit> run_script(const QString& script, const RunOptions& options) {
  QFileInfo info(script);
  if (script.isEmpty() || !info.isFile()) return fail(ErrorCode::kNotFound, to_detail(script));

  QProcess process;
  set_up_script(process, info, options.working_folder);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardOutputFile(QProcess::nullDevice());
  ErrorTail errors;
  auto read_errors = [&] {
    const QByteArray bytes = process.readAllStandardError();
    errors.add(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  };
  QObject::connect(&process, &QProcess::readyReadStandardError, read_errors);
  // A group of its own, so that a stop reaches the programs the script runs.
  process.setChildProcessModifier([] { ::setpgid(0, 0); });

  QEventLoop loop;
  bool failed_to_start = false;
  bool stopped = false;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    failed_to_start = true;
    loop.quit();
  });

  QElapsedTimer clock;
  QTimer poll;
  poll.setInterval(static_cast<int>(std::max<milliseconds::rep>(1, options.poll_interval.count())));
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    const milliseconds elapsed(clock.elapsed());
    const bool timed_out = options.timeout.count() > 0 && elapsed >= options.timeout;
    if (timed_out || (options.keep_going && !options.keep_going(elapsed))) {
      stopped = true;
      loop.quit();
    }
  });

  clock.start();
  process.start();
  poll.start();
  if (!failed_to_start && process.state() != QProcess::NotRunning) loop.exec();
  poll.stop();

  if (failed_to_start) return fail(ErrorCode::kStartFailed, to_detail(script));
  if (stopped && process.state() != QProcess::NotRunning) {
    kill_script_group(process);
    return fail(ErrorCode::kCancelled, to_detail(script));
  }
  if (process.exitStatus() == QProcess::CrashExit) {
    return fail(ErrorCode::kCancelled, to_detail(script));
  }
  read_errors();
  return ScriptExit{.status = process.exitCode(), .error_tail = errors.lines()};
}

Status start_script(const QString& script, const StartOptions& options) {
  QFileInfo info(script);
  if (script.isEmpty() || !info.isFile()) return fail(ErrorCode::kNotFound, to_detail(script));
  QProcess process;
  set_up_script(process, info, options.working_folder);
  if (!process.startDetached()) return fail(ErrorCode::kStartFailed, to_detail(script));
  return {};
}

}  // namespace korvane
