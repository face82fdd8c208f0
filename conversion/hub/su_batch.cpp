#include "conversion/hub/su_batch.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "conversion/hub/hub_helpers.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/window_helpers.h"
#include "shared/folders.h"
#include "shared/profile.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;

bool g_running = false;

class RunGuard {
 public:
  RunGuard() { g_running = true; }
  ~RunGuard() { g_running = false; }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
};

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// A script name that no earlier or parallel run of this program uses.
fs::path new_script_path() {
  static std::atomic<unsigned> counter{0};
  auto folder = korvane::writable_folder_for_outputs();
  const fs::path base = folder ? *folder : korvane::work_folder();
  return base /
         ("conversion-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".sh");
}

BatchResult not_started(const QString& shown, std::string detail, const BatchOptions& options) {
  const QString text = options.start_failure_text.isEmpty() ? "Unable to shell application:" + shown
                                                            : options.start_failure_text;
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kNone,
                       qs(std::string(kProgramTitle)));
  return BatchResult{BatchOutcome::kNotStarted, {}, std::move(detail)};
}

}  // namespace

QString failure_text(const QString& own_text, const BatchResult& result) {
  return qs(sutools::tool_failure_text(own_text.toStdString(), result.detail));
}

bool su_batch_running() {
  return g_running;
}

BatchResult Run_SU_Batch(const std::vector<sutools::ToolPipeline>& pipelines, ShowMode show_mode,
                         const BatchOptions& options, ConversionState& state) {
  (void)show_mode;
  if (g_running) return BatchResult{BatchOutcome::kBusy, {}, "a run is going on"};
  const RunGuard guard;
  const korvane::WaitCursor wait;

  const auto settings = korvane::Profile::load(korvane::settings_file(kSettingsFileName));
  // The Windows default "C:\korvane\" names no folder here; only an absolute
  // folder is searched, never one relative to the working folder.
  std::string directory1 = su_directory1(settings ? *settings : korvane::Profile());
  if (!fs::path(directory1).is_absolute()) directory1.clear();
  const sutools::ToolScriptOptions tool_options{.program_folder = korvane::program_folder(),
                                                .directory1 = std::move(directory1)};
  auto script = sutools::tool_script(pipelines, tool_options);
  if (!script) {
    const korvane::Error& error = script.error();
    if (error.code == korvane::ErrorCode::kNotFound) {
      return not_started(qs(error.detail), error.detail, options);
    }
    return BatchResult{BatchOutcome::kNotStarted, {}, error.detail};
  }

  const fs::path script_path = new_script_path();
  state.Script_File = script_path.string();
  struct RemoveScript {
    const fs::path& path;
    ~RemoveScript() {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  } remove_script{script_path};

  if (auto written = script->script.write(script_path); !written) {
    return not_started(qs(script_path.string()), written.error().detail, options);
  }
  const korvane::Result<korvane::ScriptExit> status = korvane::run_script(
      qs(script_path.string()),
      korvane::RunOptions{.working_folder = qs(korvane::program_folder().string())});
  auto checked = sutools::check_tool_run(*script, status, options.expected);
  if (!status && status.error().code != korvane::ErrorCode::kCancelled) {
    return not_started(qs(script_path.string()), status.error().detail, options);
  }
  if (!checked) {
    return BatchResult{BatchOutcome::kFailed, {}, checked.error().detail};
  }
  return BatchResult{BatchOutcome::kDone, std::move(*checked), {}};
}

}  // namespace conversion
