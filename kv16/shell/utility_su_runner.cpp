#include "kv16/shell/utility_su_runner.h"

#include "platform/box_text.h"
#include "platform/process.h"
#include "sutools/pipeline.h"

namespace kv16 {

UtilityScriptRunner::Turn::~Turn() {
  if (runner_ != nullptr) runner_->busy_ = false;
}

UtilityScriptRunner::Turn UtilityScriptRunner::take_turn() {
  if (busy_) return Turn(nullptr);
  busy_ = true;
  return Turn(this);
}

UtilityScriptRunner::Report UtilityScriptRunner::run(const SuRun& run,
                                                     const std::filesystem::path& script) const {
  if (!run.script.script.write(script)) return {Outcome::kNotStarted, {}};
  const korvane::Result<korvane::ScriptExit> status =
      korvane::run_script(korvane::qs(script.string()));
  if (!status) {
    // Removes what a run that never started may have left.
    (void)sutools::check_tool_run(run.script, status, {run.expected});
    return {Outcome::kNotStarted, {}};
  }
  auto checked = sutools::check_tool_run(run.script, status, {run.expected});
  if (!checked) return {Outcome::kFailed, checked.error().detail};
  return {};
}

}  // namespace kv16
