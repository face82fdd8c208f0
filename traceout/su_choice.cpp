#include "traceout/su_choice.h"

#include <algorithm>
#include <limits>

#include "shared/numbers.h"
#include "shared/su_file.h"

namespace traceout {

std::string Extraction_Dossier(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash + 1));
}

std::string plot_title(std::string_view path, std::string_view date) {
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(name) + " Date: " + std::string(date);
}

korvane::Result<HeaderFields> Lecture_Entete_SU(TraceoutState& state, const std::string& path) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  if (file->trace_count() < 1) return korvane::fail(korvane::ErrorCode::kTruncated, path);
  state.Nb_Samples = file->ns();
  state.Sample_Interval = file->dt();
  state.Trace_Count = static_cast<std::int32_t>(
      std::min<std::int64_t>(file->trace_count(), std::numeric_limits<std::int32_t>::max()));
  HeaderFields fields;
  fields.Text3 = korvane::plain_text(state.Trace_Count);
  fields.Text6 = korvane::plain_text(state.Sample_Interval / 1000.0 * state.Nb_Samples);
  return fields;
}

std::string unreadable_file_text(std::string_view path) {
  return std::string(path) + " is not a readable SU file";
}

}  // namespace traceout
