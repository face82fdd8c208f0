#include "kv16/project/geometry_core.h"

#include <algorithm>

#include "kv16/project/project_model.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace kv16 {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Result;
using korvane::Status;

Result<SuLineHeaders> read_su_line_headers(const std::filesystem::path& su_file) {
  Result<korvane::SuFile> file = korvane::SuFile::open(su_file, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  // More than half a trace would round to one trace, but no header can be
  // read from it.
  if (file->trace_count() < 1) {
    return korvane::fail(korvane::ErrorCode::kTruncated,
                         su_file.string() + ": shorter than one whole trace");
  }
  SuLineHeaders headers;
  headers.ns = file->ns();
  headers.dt_us = file->dt();
  headers.trace_count = static_cast<int64_t>(korvane::nearest(
      static_cast<double>(file->file_bytes()) / static_cast<double>(file->trace_bytes())));
  const Result<korvane::TraceHeader> first = file->read_header(1);
  if (!first) return korvane::Failure{first.error()};
  headers.selev = first->get(korvane::kWordSelev).value_or(0);
  headers.sdepth = first->get(korvane::kWordSdepth).value_or(0);

  int largest = 1;
  const Status read = file->read_traces(1, file->trace_count(), [&](const korvane::TraceView& t) {
    const auto tracf = static_cast<int16_t>(t.header.tracf() & 0xFFFF);
    largest = std::max<int>(largest, tracf);
    return korvane::Visit::kContinue;
  });
  if (!read) return korvane::Failure{read.error()};
  headers.nb_geophones = largest;
  return headers;
}

int shot_stations(const SuLineHeaders& headers) {
  if (headers.nb_geophones <= 0) return 0;
  return korvane::to_int32_or(
      static_cast<double>(headers.trace_count) / static_cast<double>(headers.nb_geophones), 0);
}

std::optional<double> shot_spacing(double geophone_spacing, int nb_geophones, int nb_shots,
                                   bool offsets) {
  const int divisor = offsets ? nb_shots - 3 : nb_shots - 1;
  if (divisor == 0) return std::nullopt;
  return geophone_spacing * nb_geophones / divisor;
}

double shot_position(int shot, double spacing, bool offsets) {
  return (offsets ? shot - 2 : shot - 1) * spacing;
}

std::vector<ShotTableRow> shot_table(int nb_shots, double spacing,
                                     const ShotTableOptions& options) {
  std::vector<ShotTableRow> rows;
  for (int i = 1; i <= nb_shots; ++i) {
    rows.push_back(
        {.label = std::string(options.stations ? "Station " : "Shot ") + korvane::number_text(i),
         .position = korvane::plain_text(shot_position(i, spacing, options.offsets)),
         .elevation = korvane::plain_text(options.elevation)});
  }
  return rows;
}

ProposedGeometry propose_geometry(const SuLineHeaders& headers, double geophone_spacing,
                                  const ProposeOptions& options) {
  ProposedGeometry g;
  g.geophone_spacing = geophone_spacing;
  g.first_geophone = geophone_spacing / 2;
  g.nb_geophones = std::max(1, headers.nb_geophones);
  g.nb_shots = options.stations.value_or(shot_stations(headers));
  g.shot_depth = headers.sdepth;
  g.line_length = geophone_spacing * g.nb_geophones;
  g.shot_spacing = shot_spacing(geophone_spacing, g.nb_geophones, g.nb_shots, options.offsets);
  g.shots = shot_table(g.nb_shots, g.shot_spacing.value_or(options.previous_spacing),
                       {.offsets = options.offsets,
                        .stations = options.stations.has_value(),
                        .elevation = headers.selev});
  return g;
}

Status check_geometry_answer(const GeometryAnswer& answer) {
  if (answer.nb_shots > kMaxShots) return fail(ErrorCode::kOutOfRange, kTooManyShotsText);
  return {};
}

}  // namespace kv16
