#include "sutools/tool_io.h"

#include "sutools/tool_args.h"

namespace sutools {
namespace {

std::string_view code_text(korvane::ErrorCode code) {
  switch (code) {
    case korvane::ErrorCode::kNotFound:
      return "not found";
    case korvane::ErrorCode::kOpenFailed:
      return "cannot open";
    case korvane::ErrorCode::kReadFailed:
      return "read error";
    case korvane::ErrorCode::kWriteFailed:
      return "write error";
    case korvane::ErrorCode::kBadFormat:
      return "input is not an SU stream";
    case korvane::ErrorCode::kTruncated:
      return "truncated input";
    case korvane::ErrorCode::kOutOfRange:
      return "value out of range";
    case korvane::ErrorCode::kInvalidArgument:
      return "invalid argument";
    case korvane::ErrorCode::kStartFailed:
      return "cannot start";
    case korvane::ErrorCode::kCancelled:
      return "cancelled";
  }
  return "error";
}

}  // namespace

std::string error_message(const korvane::Error& error) {
  std::string text(code_text(error.code));
  if (!error.detail.empty()) text += ": " + error.detail;
  return text;
}

void check(const korvane::Status& status, std::string_view context) {
  if (status) return;
  std::string text;
  if (!context.empty()) text = std::string(context) + ": ";
  throw ToolError(text + error_message(status.error()));
}

std::optional<korvane::TraceView> next_trace(korvane::SuStreamReader& reader) {
  korvane::Result<std::optional<korvane::TraceView>> trace = reader.next();
  if (!trace) throw ToolError(error_message(trace.error()));
  return *trace;
}

void for_each_trace(korvane::SuStreamReader& reader, const korvane::TraceVisitor& visit) {
  while (std::optional<korvane::TraceView> trace = next_trace(reader)) {
    if (visit(*trace) == korvane::Visit::kStop) return;
  }
  if (reader.traces_read() == 0) throw ToolError("no trace in the input");
}

void for_each_run(korvane::SuStreamReader& reader,
                  const std::function<void(korvane::TraceRun&)>& visit) {
  while (true) {
    korvane::Result<std::optional<korvane::TraceRun>> run = reader.next_run();
    if (!run) throw ToolError(error_message(run.error()));
    if (!*run) break;
    visit(**run);
  }
  if (reader.traces_read() == 0) throw ToolError("no trace in the input");
}

}  // namespace sutools
