#include "recordtools/picker/film.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <system_error>

#include "shared/atomic_file.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace picker {

namespace {

using korvane::ErrorCode;
using korvane::fail;
namespace fs = std::filesystem;

uint16_t load_u16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t load_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Two's complement negation that wraps: the most negative value stays itself.
int16_t negate_wrapping(int16_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(0u - static_cast<uint16_t>(v)));
}
int32_t negate_wrapping(int32_t v) {
  return static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}

void negate_i16_at(uint8_t* p) {
  korvane::store_le_i16(p, negate_wrapping(korvane::load_le_i16(p)));
}

// A read error of a trace block: "File Reading Error".
korvane::Failure reading_error(int trace, const std::string& what) {
  return fail(ErrorCode::kTruncated, "trace " + std::to_string(trace) + ": " + what);
}

// The number after a keyword's first `skip` characters, as the film's strings
// hold it ("SAMPLE_INTERVAL 0.00025"); nullopt when the text has no number.
std::optional<double> keyword_number(const std::string& text, size_t skip) {
  if (text.size() <= skip) return std::nullopt;
  const std::string rest = text.substr(skip);
  const auto first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const char c = rest[first];
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')) {
    return std::nullopt;
  }
  return korvane::leading_number(rest);
}

std::vector<float> decoded(const FilmTrace& trace) {
  std::vector<float> values(trace.samples, 0.0f);
  if (!seg2::decode_samples(trace.raw, trace.format, trace.samples, values)) {
    std::fill(values.begin(), values.end(), 0.0f);
  }
  return values;
}

size_t sample_bytes(seg2::DataFormat format) {
  switch (format) {
    case seg2::DataFormat::kInt16:
      return 2;
    case seg2::DataFormat::kInt32:
    case seg2::DataFormat::kFloat32:
      return 4;
    case seg2::DataFormat::kFloat64:
      return 8;
    case seg2::DataFormat::kFloat20:
      return 0;
  }
  return 0;
}

}  // namespace

int16_t Film::display_at(int trace, int64_t index) const {
  if (trace < 1 || trace > trace_count() || ns == 0) return 0;
  const std::vector<int16_t>& display = traces[static_cast<size_t>(trace - 1)].display;
  const uint32_t at = clamp_sample(index);
  return at < display.size() ? display[at] : int16_t{0};
}

uint32_t Film::clamp_sample(int64_t index) const {
  if (ns == 0 || index < 0) return 0;
  return static_cast<uint32_t>(std::min<int64_t>(index, int64_t{ns} - 1));
}

FilmFailure film_failure(const korvane::Error& error) {
  switch (error.code) {
    case ErrorCode::kNotFound:
    case ErrorCode::kOpenFailed:
    case ErrorCode::kReadFailed:
      return {FilmError::kOpen, error.detail};
    case ErrorCode::kBadFormat:
      return {FilmError::kNotSeg2, error.detail};
    case ErrorCode::kTruncated:
      return {FilmError::kReading, error.detail};
    case ErrorCode::kOutOfRange:
      return {FilmError::kDiskSpace, error.detail};
    case ErrorCode::kInvalidArgument:
      return {FilmError::kLayoutChanged, error.detail};
    default:
      return {FilmError::kWrite, error.detail};
  }
}

korvane::Result<FilmRead> read_film(const fs::path& path, double previous_interval,
                                    FilmRatio ratio) {
  auto file = seg2::Seg2File::open(path);
  // kBadFormat from open() means the first word is not 0x3A55; a file cut
  // inside its descriptor is kTruncated, a "File Reading Error".
  if (!file) return korvane::Failure{file.error()};
  FilmRead result;
  Film& film = result.film;
  film.path = path;
  film.sample_interval = previous_interval;
  int count = file->trace_count();
  if (count == 0) return fail(ErrorCode::kTruncated, path.string() + ": no trace");
  if (count > kMaxTraces) {
    result.warnings.push_back(FilmWarning::kTooManyTraces);
    count = kMaxTraces;
  }
  film.descriptor_strings = file->descriptor().strings;
  for (int k = 1; k <= count; ++k) {
    auto descriptor = file->read_trace_descriptor(k);
    if (!descriptor) return reading_error(k, descriptor.error().detail);
    const auto format = seg2::data_format(descriptor->format_code);
    if (!format) return reading_error(k, "data format " + std::to_string(descriptor->format_code));
    if (k == 1) {
      if (descriptor->samples == 0) return reading_error(k, "no sample");
      film.ns = descriptor->samples;
      if (film.ns > kMaxSamples) {
        result.warnings.push_back(FilmWarning::kTooManySamples);
        film.ns = kMaxSamples;
      }
      film.descriptor_strings.insert(film.descriptor_strings.end(), descriptor->strings.begin(),
                                     descriptor->strings.end());
    }
    FilmTrace trace;
    trace.format = *format;
    trace.samples = std::min(descriptor->samples, kMaxSamples);
    const uint64_t needed = seg2::data_bytes(*format, trace.samples);
    if (descriptor->data_block_bytes < needed)
      return reading_error(k, "data block smaller than its samples");
    if (auto read = file->read_data(*descriptor, needed, trace.raw); !read) {
      return reading_error(k, read.error().detail);
    }
    trace.descriptor = std::move(*descriptor);
    trace.display.assign(trace.samples, 0);
    trace.masked.assign(trace.samples, 0);
    film.traces.push_back(std::move(trace));
  }
  for (const auto& text : film.descriptor_strings) {
    if (text.find("SAMPLE_INTERVAL") != std::string::npos) {
      if (auto value = keyword_number(text, 16); value && *value > 0) film.sample_interval = *value;
    }
  }
  for (const auto& text : film.descriptor_strings) {
    if (text.find("DELAY") != std::string::npos) {
      film.delay = static_cast<float>(keyword_number(text, 6).value_or(0.0));
    }
  }
  build_display_samples(film, ratio);
  film.unchanged = true;
  return result;
}

void build_display_samples(Film& film, FilmRatio ratio) {
  std::vector<std::vector<float>> values;
  values.reserve(film.traces.size());
  for (const auto& trace : film.traces) values.push_back(decoded(trace));
  auto largest = [](const std::vector<float>& v) {
    double m = 0;
    for (float x : v) m = std::max(m, std::fabs(static_cast<double>(x)));
    return m;
  };
  double film_max = 0;
  for (const auto& v : values) film_max = std::max(film_max, largest(v));
  for (size_t t = 0; t < film.traces.size(); ++t) {
    FilmTrace& trace = film.traces[t];
    const double max = ratio == FilmRatio::kEachTrace ? largest(values[t]) : film_max;
    const double scale = max > 0 ? kDisplayScale / max : 0.0;
    for (uint32_t i = 0; i < trace.display.size(); ++i) {
      const double v = i < values[t].size() ? values[t][i] * scale : 0.0;
      trace.display[i] = trace.masked[i] ? int16_t{0} : korvane::to_int16_or(v, 0);
    }
  }
}

void mask_samples(Film& film, int trace, int64_t first, int64_t last) {
  if (trace < 1 || trace > film.trace_count()) return;
  FilmTrace& t = film.traces[static_cast<size_t>(trace - 1)];
  const int64_t own_last = static_cast<int64_t>(t.display.size()) - 1;
  if (last < first || last < 0 || first > own_last) return;
  const auto to = static_cast<size_t>(std::min(last, own_last));
  for (size_t i = static_cast<size_t>(std::max<int64_t>(first, 0)); i <= to; ++i) {
    t.display[i] = 0;
    t.masked[i] = 1;
  }
}

void invert_trace(Film& film, int trace) {
  if (trace < 1 || trace > film.trace_count()) return;
  FilmTrace& t = film.traces[static_cast<size_t>(trace - 1)];
  for (auto& v : t.display) v = negate_wrapping(v);
  uint8_t* p = t.raw.data();
  switch (t.format) {
    case seg2::DataFormat::kInt16:
      for (uint32_t i = 0; i < t.samples; ++i) negate_i16_at(p + 2 * size_t{i});
      break;
    case seg2::DataFormat::kInt32:
      for (uint32_t i = 0; i < t.samples; ++i) {
        uint8_t* at = p + 4 * size_t{i};
        korvane::store_le_i32(at, negate_wrapping(static_cast<int32_t>(load_u32(at))));
      }
      break;
    case seg2::DataFormat::kFloat32:
      for (uint32_t i = 0; i < t.samples; ++i) p[4 * size_t{i} + 3] ^= 0x80;
      break;
    case seg2::DataFormat::kFloat64:
      for (uint32_t i = 0; i < t.samples; ++i) p[8 * size_t{i} + 7] ^= 0x80;
      break;
    case seg2::DataFormat::kFloat20:
      seg2::invert_float20(t.raw, t.samples);
      break;
  }
}

std::vector<uint8_t> written_block(const FilmTrace& trace) {
  std::vector<uint8_t> block = trace.raw;
  const uint32_t limit =
      std::min<uint32_t>(trace.samples, static_cast<uint32_t>(trace.masked.size()));
  for (uint32_t i = 0; i < limit; ++i) {
    if (!trace.masked[i]) continue;
    if (trace.format == seg2::DataFormat::kFloat20) {
      seg2::zero_float20_sample(block, i);
    } else {
      const size_t size = sample_bytes(trace.format);
      std::memset(block.data() + size * i, 0, size);
    }
  }
  return block;
}

korvane::Result<WriteOutcome> write_film(const Film& film, const fs::path& target) {
  if (film.unchanged) return WriteOutcome::kUnchanged;
  auto source = korvane::open_existing_file(film.path, korvane::FileAccess::kReadOnly);
  if (!source) return korvane::Failure{source.error()};
  auto length = korvane::file_length(source->fd());
  if (!length) return korvane::Failure{length.error()};
  std::vector<uint8_t> bytes(*length);
  if (auto read = korvane::pread_all(source->fd(), bytes, 0); !read)
    return korvane::Failure{read.error()};
  (void)source->close();

  for (int k = 1; k <= film.trace_count(); ++k) {
    const FilmTrace& trace = film.traces[static_cast<size_t>(k - 1)];
    const seg2::TraceDescriptor& d = trace.descriptor;
    const auto changed = [&](const std::string& what) {
      return fail(ErrorCode::kInvalidArgument, "trace " + std::to_string(k) + ": " + what);
    };
    const uint64_t pointer_at = seg2::kDescriptorFixedBytes + 4 * uint64_t(k - 1);
    if (pointer_at + 4 > bytes.size() || load_u32(&bytes[pointer_at]) != d.position) {
      return changed("trace pointer");
    }
    if (uint64_t{d.position} + seg2::kDescriptorFixedBytes > bytes.size())
      return changed("descriptor");
    const uint8_t* block = &bytes[d.position];
    if (load_u16(block) != seg2::kTraceDescriptorId || load_u16(block + 2) != d.block_bytes ||
        load_u32(block + 4) != d.data_block_bytes || load_u32(block + 8) != d.samples ||
        block[12] != d.format_code) {
      return changed("descriptor block");
    }
    const std::vector<uint8_t> data = written_block(trace);
    if (d.data_position() + data.size() > bytes.size() || data.size() > d.data_block_bytes) {
      return changed("data block size");
    }
    std::copy(data.begin(), data.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(d.data_position()));
  }

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  const fs::space_info space = fs::space(folder, ec);
  if (ec) return fail(ErrorCode::kWriteFailed, target.string() + ": " + ec.message());
  if (space.available < bytes.size()) return fail(ErrorCode::kOutOfRange, target.string());

  korvane::AtomicWriteOptions options;
  const fs::perms source_perms = fs::status(film.path, ec).permissions();
  if (!ec && (source_perms & fs::perms::owner_write) == fs::perms::none)
    options.mode = source_perms;
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto written = korvane::write_file_atomically(target, view, options); !written) {
    return fail(ErrorCode::kWriteFailed, written.error().detail);
  }
  return WriteOutcome::kWritten;
}

}  // namespace picker
