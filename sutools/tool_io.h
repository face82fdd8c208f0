#pragma once
// Error reporting around the shared SU stream for the tools' bodies: errors
// of the shared code become ToolError, whose text tool_main prints as one
// line after "<tool>: ".

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/result.h"
#include "shared/su_stream.h"

namespace sutools {

// One line for an error of the shared code: what kind of failure, then its
// detail ("truncated input: stream ends inside trace 7 (100 of 16240 bytes)").
std::string error_message(const korvane::Error& error);

// Throws ToolError with `context` (may be empty) and error_message() when the
// status is a failure.
void check(const korvane::Status& status, std::string_view context = {});

// The next trace of the input, nothing at its clean end; throws ToolError for
// a read error, a trace that is not SU or a truncated last trace.
std::optional<korvane::TraceView> next_trace(korvane::SuStreamReader& reader);

// Hands every trace of the input to `visit`, in order, until the input ends
// or `visit` returns Visit::kStop. Throws ToolError as next_trace does, and
// when the input holds no trace at all ("no trace in the input"): every tool
// needs at least one.
void for_each_trace(korvane::SuStreamReader& reader, const korvane::TraceVisitor& visit);

// Hands the input to `visit` as runs of whole traces straight from the read
// buffer (korvane::TraceRun), for tools that edit headers in place and write
// the run on with SuStreamWriter::write_run; throws as for_each_trace does.
void for_each_run(korvane::SuStreamReader& reader,
                  const std::function<void(korvane::TraceRun&)>& visit);

}  // namespace sutools
