#pragma once
// The runner of the Utility menu's Seismic Unix entries ("Extract traces",
// "Resize channels"): it writes an entry's script, runs it to its end and
// judges its output, one entry at a time. An entry takes its turn before its
// first question and keeps it to its last message: the boxes and the run
// keep the event loop going, and a second click meanwhile must not start a
// second run. The frame owns one runner.

#include <filesystem>
#include <string>

#include "kv16/shell/utility_su.h"

namespace kv16 {

class UtilityScriptRunner {
 public:
  // An entry's turn, given back when it goes. An empty turn (false) means
  // another entry holds the runner: the click does nothing.
  class Turn {
   public:
    Turn(Turn&& other) noexcept : runner_(other.runner_) { other.runner_ = nullptr; }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    Turn& operator=(Turn&&) = delete;
    ~Turn();
    explicit operator bool() const { return runner_ != nullptr; }

   private:
    friend class UtilityScriptRunner;
    explicit Turn(UtilityScriptRunner* runner) : runner_(runner) {}
    UtilityScriptRunner* runner_;
  };

  enum class Outcome {
    kDone,        // the tools ran and the output is whole
    kNotStarted,  // the script could not be written or started
    kFailed,      // a tool failed or the output is not what was expected
  };
  struct Report {
    Outcome outcome = Outcome::kDone;
    // kFailed: the fault and the tools' own error lines (check_tool_run).
    std::string detail;
  };

  Turn take_turn();
  // True while an entry holds its turn.
  bool busy() const { return busy_; }

  // Writes `run`'s script at `script`, runs it to its end and checks its
  // output; a failed run leaves no output and no step file behind.
  Report run(const SuRun& run, const std::filesystem::path& script) const;

 private:
  bool busy_ = false;
};

}  // namespace kv16
