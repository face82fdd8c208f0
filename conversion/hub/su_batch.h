#pragma once
// Running the Seismic Unix tools for conversion's windows: the one way a
// window starts a tool.
//
// Run_SU_Batch writes the tool script of the pipelines (sutools/pipeline.h:
// every path quoted, each output written whole), runs it with the event loop
// running and judges what it left. The script gets a name of its own in the
// program folder (or the work folder when that cannot be written), is kept in
// Script_File while it runs and removed afterwards. Only one run at a time in
// the whole program: a call while another runs is refused at once.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/hub/conversion_state.h"
#include "sutools/pipeline.h"

namespace conversion {

// The window-show code of the old batch runs (0 hidden, 1 normal, 2
// minimised). The tools have no console here, so it changes nothing.
enum class ShowMode : int16_t { kHidden = 0, kNormal = 1, kMinimised = 2 };

enum class BatchOutcome {
  kDone,        // every tool succeeded and every output holds what it must
  kBusy,        // another run is going on: nothing done, no box
  kNotStarted,  // a tool is missing or the script could not be written or started
  kFailed,      // the script ran and a tool failed, or an output is wrong;
                // every output kept what it held before
};

struct BatchResult {
  BatchOutcome outcome = BatchOutcome::kDone;
  std::vector<int64_t> traces;  // of each output, in order, after kDone
  // The missing tool, the script, or what failed; after kFailed the tools'
  // own last error lines (sutools::check_tool_run), for the window's box
  // (sutools::tool_failure_text).
  std::string detail;
  bool ok() const { return outcome == BatchOutcome::kDone; }
};

struct BatchOptions {
  // Expected trace counts of the outputs (sutools::check_tool_run).
  std::vector<sutools::ExpectedOutput> expected = {};
  // The box shown when the script cannot start: empty gives
  // "Unable to shell application:" followed by the script's path (or the
  // missing tool), title "KELTO"; a window whose own text it is
  // ("SEGDREAD error") gives it here.
  QString start_failure_text = {};
};

// Runs the pipelines (see the top of this file); shows a box only when the
// script cannot start. The caller reports success only after kDone.
BatchResult Run_SU_Batch(const std::vector<sutools::ToolPipeline>& pipelines, ShowMode show_mode,
                         const BatchOptions& options = {},
                         ConversionState& state = conversion::state());

// The box text of a run that failed: `own_text` (the window's own message),
// then the run's detail on the lines below (sutools::tool_failure_text).
QString failure_text(const QString& own_text, const BatchResult& result);

// True while a run is going on.
bool su_batch_running();

}  // namespace conversion
