#pragma once
// The Seismic Unix entries of kv16's Utility menu as tool scripts:
// "Extract traces" (suwind then sushw: a window of channels of every field
// record, numbered again from 1) and "Resize channels" (suresamp to 1 ms,
// one and a half times the latest first break long).
//
// Outputs lie beside the record and are named from it with its extension,
// whatever it is, replaced: "line 1.su" -> "line 1_Xtract.su", "line1_RS.SU".
// The scripts write each output whole (sutools/pipeline.h): a failed run
// leaves no partial output and no step file behind.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "kv16/project/project_model.h"
#include "shared/result.h"
#include "sutools/pipeline.h"

namespace kv16 {

std::filesystem::path extract_output_path(const std::filesystem::path& record);
std::filesystem::path resample_output_path(const std::filesystem::path& record);

struct ExtractRequest {
  std::filesystem::path record;  // SU_File
  int first = 0;                 // first channel kept, from 1
  int last = 0;                  // last channel kept, at most channels_per_record
  int channels_per_record = 0;
  // Whole traces of the record; with a whole number of records the output
  // must hold count traces of each, otherwise any number but none.
  int64_t trace_count = 0;
};

struct SuRun {
  sutools::ToolScript script;
  std::filesystem::path output;
  sutools::ExpectedOutput expected;
};

// kInvalidArgument (detail: the message to show) without a record, for a first channel below 1,
// a last channel beyond channels_per_record or a first above the last; the
// errors of tool_script otherwise (kNotFound: a tool is missing).
korvane::Result<SuRun> extract_traces_run(const ExtractRequest& request,
                                          const sutools::ToolScriptOptions& options = {});

// The largest pick of the project rounded (halves to even) times 1.5,
// rounded again: the samples at 1 ms of the resized traces. 0 without picks.
int resize_sample_count(const ProjectModel& model);

// kInvalidArgument (detail: the message to show) without a record or for nt = 0; the errors of
// tool_script otherwise.
korvane::Result<SuRun> resize_channels_run(const std::filesystem::path& record, int nt,
                                           int64_t trace_count,
                                           const sutools::ToolScriptOptions& options = {});

}  // namespace kv16
