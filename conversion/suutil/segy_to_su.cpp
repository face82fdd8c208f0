#include "conversion/suutil/segy_to_su.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "conversion/hub/hub_helpers.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

constexpr uint64_t kFormatCodeByte = 3224;
constexpr uint64_t kFirstNsByte = 3714;
constexpr int kMaxDrawnSamples = 10000;

int16_t be16(const uint8_t* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>((bytes[0] << 8) | bytes[1]));
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// A whole number >= 0 of at most 12 digits; an empty text is 0.
korvane::Result<int64_t> whole(std::string_view text, std::string_view name) {
  text = trimmed(text);
  if (text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return fail(ErrorCode::kInvalidArgument, std::string(name));
  }
  int64_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

korvane::Result<int> bit(std::string_view text, std::string_view name) {
  text = trimmed(text);
  if (text == "0") return 0;
  if (text == "1") return 1;
  return fail(ErrorCode::kInvalidArgument, std::string(name));
}

int32_t round_pixel(double value) {
  const double r = korvane::nearest(value);
  return static_cast<int32_t>(std::clamp(r, -2.0e9, 2.0e9));
}

}  // namespace

int64_t segy_trace_count(uint64_t file_bytes, int32_t ns) {
  if (ns < 1 || file_bytes <= static_cast<uint64_t>(kSegyReelBytes)) return 0;
  const double traces = static_cast<double>(file_bytes - kSegyReelBytes) /
                        (240.0 + 4.0 * static_cast<double>(ns));
  return static_cast<int64_t>(korvane::nearest(traces));
}

korvane::Result<SegyFirstTrace> read_segy_first_trace(const fs::path& path) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  auto length = korvane::file_length(file->fd());
  if (!length) return fail(length.error().code, length.error().detail);
  if (*length < kFirstNsByte + 4) return fail(ErrorCode::kTruncated, path.string());
  std::array<uint8_t, 2> code{};
  std::array<uint8_t, 4> words{};
  if (auto read = korvane::pread_all(file->fd(), code, kFormatCodeByte); !read) {
    return fail(read.error().code, path.string());
  }
  if (auto read = korvane::pread_all(file->fd(), words, kFirstNsByte); !read) {
    return fail(read.error().code, path.string());
  }
  SegyFirstTrace first;
  first.file_bytes = *length;
  const int16_t code_be = be16(code.data());
  const int16_t code_le = korvane::load_le_i16(code.data());
  if (code_be >= 1 && code_be <= 16) {
    first.big_endian = true;
  } else if (code_le >= 1 && code_le <= 16) {
    first.big_endian = false;
  } else {
    first.big_endian = korvane::load_le_i16(words.data()) < 100;
  }
  const int16_t ns_le = korvane::load_le_i16(words.data());
  const int16_t dt_le = korvane::load_le_i16(words.data() + 2);
  first.format_code = first.big_endian ? code_be : code_le;
  first.ns = first.big_endian ? Swap_Bytes(ns_le) : ns_le;
  first.dt = first.big_endian ? Swap_Bytes(dt_le) : dt_le;
  first.trace_count = segy_trace_count(first.file_bytes, first.ns);
  return first;
}

korvane::Result<SegyReadParams> check_segyread_texts(const SegyReadTexts& texts) {
  SegyReadParams params;
  auto conv = bit(texts.conv, "Conv=");
  if (!conv) return fail(conv.error().code, conv.error().detail);
  auto over = bit(texts.over, "Over=");
  if (!over) return fail(over.error().code, over.error().detail);
  auto endian = bit(texts.endian, "Endian=");
  if (!endian) return fail(endian.error().code, endian.error().detail);
  auto ns = whole(texts.ns, "Sample");
  if (!ns) return fail(ns.error().code, ns.error().detail);
  if (*ns > 32767) return fail(ErrorCode::kInvalidArgument, "Sample");
  auto trmin = whole(texts.trmin, "Convert from trace");
  if (!trmin) return fail(trmin.error().code, trmin.error().detail);
  auto trmax = whole(texts.trmax, "To trace");
  if (!trmax) return fail(trmax.error().code, trmax.error().detail);
  params.conv = *conv;
  params.over = *over;
  params.endian = *endian;
  params.ns = *ns;
  params.trmin = *trmin;
  params.trmax = *trmax;
  return params;
}

std::vector<std::string> segyread_words(const fs::path& tape, const SegyReadParams& params) {
  std::vector<std::string> words{"tape=" + tape.string(), "conv=" + std::to_string(params.conv),
                                 "over=" + std::to_string(params.over),
                                 "endian=" + std::to_string(params.endian)};
  if (params.ns != 0) words.push_back("ns=" + std::to_string(params.ns));
  if (params.trmin != 0 && params.trmax != 0) {
    words.push_back("trmin=" + std::to_string(params.trmin));
    words.push_back("trmax=" + std::to_string(params.trmax));
  }
  return words;
}

korvane::Result<std::vector<std::string>> segywrite_words(const fs::path& tape,
                                                          const SegyWriteTexts& texts) {
  auto conv = bit(texts.conv, "convert (0= dont convert to IBM)");
  if (!conv) return fail(conv.error().code, conv.error().detail);
  auto endian = bit(texts.endian, "Endian (0 for PC)");
  if (!endian) return fail(endian.error().code, endian.error().detail);
  auto buffer = bit(texts.buffer, "Buffered (0 or 1)");
  if (!buffer) return fail(buffer.error().code, buffer.error().detail);
  auto trmin = whole(texts.trmin, "Trace minimum");
  if (!trmin) return fail(trmin.error().code, trmin.error().detail);
  auto trmax = whole(texts.trmax, "Trace maximum");
  if (!trmax) return fail(trmax.error().code, trmax.error().detail);
  auto errmax = whole(texts.errmax, "Maximum errors");
  if (!errmax) return fail(errmax.error().code, errmax.error().detail);
  return std::vector<std::string>{
      "tape=" + tape.string(),           "conv=" + std::to_string(*conv),
      "trmin=" + std::to_string(*trmin), "trmax=" + std::to_string(*trmax),
      "endian=" + std::to_string(*endian), "buffer=" + std::to_string(*buffer),
      "errmax=" + std::to_string(*errmax)};
}

DisplayScale display_scale(int width, int height, int traces, int ns) {
  DisplayScale scale;
  if (traces >= 1 && width > 0) scale.px = static_cast<double>(width) / (20.0 * traces);
  // The picture runs from sample 1 at the top to sample ns at the bottom; one
  // sample has no height, and is drawn one pixel a unit.
  if (ns > 1 && height > 0) scale.py = static_cast<double>(height) / (ns - 1);
  return scale;
}

std::vector<TraceDrawing> display_geometry(std::span<const std::vector<float>> traces,
                                           double factor, DisplayScale scale) {
  std::vector<TraceDrawing> drawings;
  drawings.reserve(traces.size());
  double gain = 0;
  for (size_t i = 0; i < traces.size(); ++i) {
    const std::vector<float>& samples = traces[i];
    float largest = 0;
    for (float s : samples) {
      if (s > largest) largest = s;  // NaN never compares above
    }
    if (largest != 0 && std::isfinite(largest)) gain = 10.0 / largest;
    const double u0 = static_cast<double>(i) * 20.0 + 10.0;
    const int32_t xc = round_pixel(u0 * scale.px);
    TraceDrawing drawing;
    std::vector<PixelPoint> fill;
    bool in_lobe = false;
    float previous = 0;
    const size_t drawn = std::min(samples.size(), static_cast<size_t>(kMaxDrawnSamples));
    drawing.wiggle.reserve(drawn);
    for (size_t k = 1; k <= drawn; ++k) {
      const float a = static_cast<float>(factor * gain * samples[k - 1]);
      const PixelPoint point{round_pixel((u0 + a) * scale.px),
                             round_pixel(static_cast<double>(k) * scale.py)};
      if (a > 0 && !(previous > 0)) {
        fill.push_back({xc, point.y});
        in_lobe = true;
      }
      if (a > 0 && in_lobe) fill.push_back(point);
      if (!(a > 0) && previous > 0) {
        fill.push_back({xc, point.y});
        in_lobe = false;
        drawing.lobes.push_back(std::move(fill));
        fill.clear();
      }
      drawing.wiggle.push_back(point);
      previous = a;
    }
    drawings.push_back(std::move(drawing));
  }
  return drawings;
}

korvane::Result<DisplayRecord> read_display_record(const fs::path& path, int64_t count) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  DisplayRecord record;
  record.ns = file->ns();
  record.dt = file->dt();
  const int64_t traces = std::clamp<int64_t>(count, 0, file->trace_count());
  record.traces.reserve(static_cast<size_t>(traces));
  for (int64_t t = 1; t <= traces; ++t) {
    auto samples = file->read_samples(t);
    if (!samples) return fail(samples.error().code, samples.error().detail);
    record.traces.push_back(std::move(*samples));
  }
  return record;
}

std::string display_tip(double dt, double x, double y) {
  return korvane::number_text(dt * y / 1000.0) + " ms Trace=" +
         korvane::number_text(korvane::whole_part(x / 20.0));
}

}  // namespace conversion
