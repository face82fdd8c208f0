#pragma once
// Starting programs, opening documents and running shell scripts: what the
// suite did through the shell's "open" verb and batch files.
//
// Arguments always travel as a list, one entry per argument, and are never
// parsed by a shell: a path with blanks, quotes or ";" reaches the program as
// the one argument it is. Failures come back as a Status; the window layer
// turns them into its own message ("Unable to shell application:" followed
// by the path, which is the error's detail).
//
// Working folder: empty means the program folder (shared/folders), the folder
// the suite always started its programs in.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>

#include "shared/associated_program.h"
#include "shared/error_tail.h"
#include "shared/result.h"

namespace korvane {

struct StartOptions {
  QString working_folder = {};  // empty: the program folder
};

// Starts the program at `path` with `args` and does not wait for it; the
// program outlives this one. kStartFailed (detail: path) when it cannot be
// started: missing, not executable, or a working folder that does not exist.
Status start_program(const QString& path, const QStringList& args = {},
                     const StartOptions& options = {});

// Starts an application of the desktop (shared/associated_program.h) on
// `documents`, each one argument, without waiting: a console program inside
// the desktop's terminal. kStartFailed (detail: the program's path) when it
// cannot be started, also when it needs a terminal and there is none.
Status start_desktop_program(const DesktopProgram& program, const QStringList& documents = {},
                             const StartOptions& options = {});

// Full path of the suite's program `name` ("conversion", "picker"): the
// program folder followed by "/" and the name.
QString suite_program_path(const QString& name);

// start_program on suite_program_path(name); the error's detail is that path.
Status start_suite_program(const QString& name, const QStringList& args = {},
                           const StartOptions& options = {});

// Opens a document (PDF manual, CSV table, video) in the program the desktop
// associates with it, without waiting. kNotFound (detail: path) when there is
// no such file; kStartFailed when the desktop has no program for it.
Status open_document(const QString& path);

// Opens a web address in the desktop's browser; kStartFailed when none opens it.
Status open_url(const QUrl& url);

struct RunOptions {
  QString working_folder = {};                  // empty: the program folder
  std::chrono::milliseconds timeout{0};         // 0: no limit
  std::chrono::milliseconds poll_interval{50};  // how often keep_going is asked
  // Asked every poll_interval with the time since the start; false stops the
  // script and every program it started. Empty: runs to the end.
  std::function<bool(std::chrono::milliseconds elapsed)> keep_going = {};
};

// Runs `/bin/sh script` and waits for it while the event loop keeps running,
// so windows repaint, timers fire and a Cancel button can be pressed; the
// caller keeps its own action from being started twice meanwhile. The script
// reads no input; its standard output is discarded (the tools write their
// data into files) and its error output is read as it comes into an
// ErrorTail (shared/error_tail.h), so only its last lines are kept, however
// much it writes. Gives the script's exit status and those lines. kNotFound
// (detail: script) when the script is missing; kStartFailed when /bin/sh
// cannot start (for example in a working folder that does not exist);
// kCancelled when keep_going said stop, the timeout passed or the script was
// ended by a signal.
Result<ScriptExit> run_script(const QString& script, const RunOptions& options = {});

// Starts `/bin/sh script` and does not wait, for callers that go on at once.
// kNotFound (detail: script) when the script is missing; kStartFailed
// (detail: script) when /bin/sh cannot start.
Status start_script(const QString& script, const StartOptions& options = {});

}  // namespace korvane
