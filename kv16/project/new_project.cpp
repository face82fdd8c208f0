#include "kv16/project/new_project.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <span>

#include "shared/fbp.h"
#include "shared/su_header_words.h"
#include "shared/text_util.h"

namespace kv16 {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Result;
using korvane::Status;

std::string new_project_path(std::string_view su_path) {
  const size_t slash = su_path.find_last_of('/');
  const size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string name(su_path.substr(name_start));
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  for (char& c : name) c = korvane::ascii_lower(c);
  return std::string(su_path.substr(0, name_start)) + name + ".kv5";
}

Status renumber_records(korvane::SuFile& file, int channels_per_record) {
  if (channels_per_record < 1) {
    return fail(ErrorCode::kInvalidArgument, "channels per record must be at least 1");
  }
  std::vector<int32_t> tracf;
  tracf.reserve(static_cast<size_t>(file.trace_count()));
  const Status read = file.read_traces(1, file.trace_count(), [&](const korvane::TraceView& t) {
    tracf.push_back(t.header.tracf());
    return korvane::Visit::kContinue;
  });
  if (!read) return read;
  int32_t record = 1;
  int channel = 0;
  for (size_t k = 0; k < tracf.size(); ++k) {
    if (++channel > channels_per_record) {
      ++record;
      channel = 1;
    }
    const auto trace = static_cast<int64_t>(k) + 1;
    if (Status ok = file.write_word(trace, korvane::kWordEp, record); !ok) return ok;
    if (Status ok = file.write_word(trace, korvane::kWordTracl, tracf[k]); !ok) return ok;
  }
  return {};
}

Result<SuHeaderCopy> copy_su_headers(const std::filesystem::path& su_file) {
  auto file = korvane::SuFile::open(su_file, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  SuHeaderCopy copy;
  copy.file = su_file;
  copy.headers.reserve(static_cast<size_t>(file->trace_count()) * korvane::kTraceHeaderBytes);
  const Status read = file->read_traces(1, file->trace_count(), [&](const korvane::TraceView& t) {
    const auto bytes = t.header.bytes();
    copy.headers.insert(copy.headers.end(), bytes.begin(), bytes.end());
    return korvane::Visit::kContinue;
  });
  if (!read) return korvane::Failure{read.error()};
  return copy;
}

Status restore_su_headers(const SuHeaderCopy& copy) {
  std::vector<int64_t> changed;
  {
    auto file = korvane::SuFile::open(copy.file, korvane::FileAccess::kReadOnly);
    if (!file) return korvane::Failure{file.error()};
    const int64_t count = std::min(file->trace_count(), copy.trace_count());
    const Status read = file->read_traces(1, count, [&](const korvane::TraceView& t) {
      const auto kept =
          copy.headers.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(t.number - 1) *
                                                             korvane::kTraceHeaderBytes);
      const auto now = t.header.bytes();
      if (!std::equal(now.begin(), now.end(), kept)) changed.push_back(t.number);
      return korvane::Visit::kContinue;
    });
    if (!read) return read;
  }
  if (changed.empty()) return {};
  auto file = korvane::SuFile::open(copy.file, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  for (const int64_t trace : changed) {
    const uint8_t* at =
        copy.headers.data() + static_cast<size_t>(trace - 1) * korvane::kTraceHeaderBytes;
    const korvane::TraceHeader header(
        std::span<const uint8_t, korvane::kTraceHeaderBytes>(at, korvane::kTraceHeaderBytes));
    if (Status written = file->write_header(trace, header); !written) return written;
  }
  return {};
}

PickFillCheck check_pick_fill(int64_t trace_count, int nb_shots, int nb_geophones,
                              int channels_per_record) {
  const int64_t needed = int64_t{std::max(nb_shots, 0)} * std::max(nb_geophones, 0);
  PickFillCheck check;
  check.missing_traces = std::max<int64_t>(0, needed - trace_count);
  check.enough_traces = check.missing_traces == 0;
  check.geophones_match_channels = nb_geophones == channels_per_record;
  return check;
}

Result<std::vector<int16_t>> read_fbp_words(const korvane::SuFile& file, int64_t count) {
  std::vector<int16_t> words;
  const int64_t n = std::clamp<int64_t>(count, 0, file.trace_count());
  if (n == 0) return words;
  words.reserve(static_cast<size_t>(n));
  const Status read = file.read_traces(1, n, [&](const korvane::TraceView& t) {
    words.push_back(t.header.fbp());
    return korvane::Visit::kContinue;
  });
  if (!read) return korvane::Failure{read.error()};
  return words;
}

Status build_new_project(ProjectModel& model, const GeometryAnswer& geometry,
                         const std::vector<int16_t>& fbp_words) {
  if (Status ok = check_geometry_answer(geometry); !ok) return ok;
  if (geometry.nb_shots < 1 || geometry.nb_geophones < 1 || geometry.nb_geophones > 32767) {
    return fail(ErrorCode::kOutOfRange, "a project needs at least one shot and one geophone");
  }
  model.Nb_Shots = static_cast<int16_t>(geometry.nb_shots);
  model.Nb_Geophones = static_cast<int16_t>(geometry.nb_geophones);
  model.Line_Length = geometry.line_length;
  Size_Project_Arrays(model);
  for (int s = 1; s <= geometry.nb_shots; ++s) {
    for (int g = 1; g <= geometry.nb_geophones; ++g) {
      const size_t trace = static_cast<size_t>(s - 1) * static_cast<size_t>(geometry.nb_geophones) +
                           static_cast<size_t>(g - 1);
      const int16_t word = trace < fbp_words.size() ? fbp_words[trace] : korvane::kFbpNoPick;
      model.Picks(s, g) = static_cast<float>(korvane::fbp_to_ms(word));
    }
    const auto si = static_cast<size_t>(s);
    if (si <= geometry.shot_positions.size())
      model.Shot_Position[si] = geometry.shot_positions[si - 1];
    if (si <= geometry.shot_elevations.size())
      model.Shot_Elevation[si] = geometry.shot_elevations[si - 1];
  }
  for (int g = 1; g <= geometry.nb_geophones; ++g) {
    model.Receiver_Table(receiver_row::kDistance, g) =
        static_cast<float>((g - 1) * geometry.geophone_spacing + geometry.first_geophone);
    model.Receiver_Table(receiver_row::kElevation, g) = 0;
  }
  return {};
}

}  // namespace kv16
