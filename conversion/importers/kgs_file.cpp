#include "conversion/importers/kgs_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/su_header_words.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

int16_t word16(std::span<const uint8_t, 240> kgs, int byte) {
  return korvane::load_le_i16(kgs.data() + byte);
}

void store(std::span<uint8_t, 240> su, int byte, int width, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int k = 0; k < width; ++k) {
    su[static_cast<size_t>(byte + k)] = static_cast<uint8_t>(bits >> (8 * k));
  }
}

constexpr KgsHeaderRow kMap[] = {
    {0, 4, 170, 172, 0},   {4, 4, 182, 184, 0},   {8, 4, 12, 12, 0},    {12, 4, 16, 26, 0},
    {16, 4, 172, 172, 0},  {20, 4, 22, 22, 0},    {24, 4, 26, 26, 0},   {28, 2, 28, 28, 0},
    {30, 2, 30, 30, 0},    {32, 2, 32, 32, 0},    {34, 2, -1, -1, 1},   {36, 4, 36, 36, 0},
    {40, 4, 40, 40, 0},    {44, 4, 44, 44, 0},    {52, 4, 52, 52, 0},   {56, 4, 52, 52, 0},
    {68, 2, -1, -1, 1},    {70, 2, 70, 70, 0},    {72, 4, 76, 76, 0},   {76, 4, 78, 78, 0},
    {80, 4, 70, 70, 0},    {84, 4, 72, 72, 0},    {88, 2, -1, -1, 1},   {98, 2, 98, 98, 0},
    {100, 2, 100, 100, 0}, {102, 2, 102, 102, 0}, {108, 2, 108, 108, 0}, {114, 2, 114, 114, 0},
    {116, 2, 116, 116, 0}, {118, 2, -1, -1, 3},   {148, 2, 148, 148, 0}, {150, 2, 150, 150, 0},
};

}  // namespace

int64_t KgsFile::trace_bytes() const {
  return 240 + (layout == KgsLayout::kInteger ? 2 : 4) * static_cast<int64_t>(ns);
}

std::span<const KgsHeaderRow> kgs_header_map() {
  return kMap;
}

korvane::TraceHeader kgs_su_header(std::span<const uint8_t, 240> kgs, KgsLayout layout,
                                   int32_t source_depth) {
  korvane::TraceHeader header;
  const std::span<uint8_t, 240> su = header.bytes();
  for (const KgsHeaderRow& row : kMap) {
    const int source = layout == KgsLayout::kInteger ? row.integer_source : row.floating_source;
    store(su, row.su_byte, row.width, source < 0 ? row.constant : word16(kgs, source));
  }
  store(su, kSourceDepthByte, 4, source_depth);
  return header;
}

korvane::Result<KgsFile> read_kgs_file(const fs::path& path, KgsLayout layout) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return fail(file.error().code, file.error().detail);
  auto length = korvane::file_length(file->fd());
  if (!length) return fail(length.error().code, length.error().detail);
  if (*length < 240) {
    return fail(ErrorCode::kTruncated,
                "no whole trace: " + std::to_string(*length) + " bytes, shorter than a header");
  }
  std::array<uint8_t, 240> first{};
  if (auto read = korvane::pread_all(file->fd(), first, 0); !read) {
    return fail(read.error().code, path.string());
  }
  KgsFile kgs;
  kgs.layout = layout;
  kgs.ns = word16(first, 114);
  kgs.dt = word16(first, 116);
  kgs.channels = word16(first, 16);
  if (kgs.ns < 1) {
    return fail(ErrorCode::kBadFormat, path.string() + ": " + std::to_string(kgs.ns) +
                                           " samples per trace in trace 1");
  }
  kgs.trace_count = static_cast<int64_t>(*length) / kgs.trace_bytes();
  kgs.partial_bytes = static_cast<int64_t>(*length) % kgs.trace_bytes();
  if (kgs.trace_count == 0) {
    return fail(ErrorCode::kTruncated, "no whole trace: " + std::to_string(*length) +
                                           " bytes, a trace of " + std::to_string(kgs.ns) +
                                           " samples takes " + std::to_string(kgs.trace_bytes()));
  }
  return kgs;
}

korvane::Result<int64_t> convert_kgs(const fs::path& input, const fs::path& output,
                                     KgsLayout layout, int32_t source_depth,
                                     const korvane::ProgressCallback& progress) {
  auto kgs = read_kgs_file(input, layout);
  if (!kgs) return fail(kgs.error().code, kgs.error().detail);
  auto in = korvane::open_existing_file(input, korvane::FileAccess::kReadOnly);
  if (!in) return fail(in.error().code, in.error().detail);
  auto out = korvane::OutputFile::create(output);
  if (!out) return fail(out.error().code, out.error().detail);
  std::vector<uint8_t> trace(static_cast<size_t>(kgs->trace_bytes()));
  std::vector<uint8_t> su(240 + 4 * static_cast<size_t>(kgs->ns));
  for (int64_t t = 1; t <= kgs->trace_count; ++t) {
    if (auto read = korvane::pread_all(in->fd(), trace,
                                       static_cast<uint64_t>((t - 1) * kgs->trace_bytes()));
        !read) {
      return fail(ErrorCode::kReadFailed, input.string());
    }
    const std::span<const uint8_t, 240> header(trace.data(), 240);
    if (word16(header, 114) != kgs->ns) {
      return fail(ErrorCode::kBadFormat, "trace " + std::to_string(t));
    }
    const korvane::TraceHeader su_header = kgs_su_header(header, layout, source_depth);
    std::memcpy(su.data(), su_header.bytes().data(), 240);
    if (layout == KgsLayout::kFloating) {
      std::memcpy(su.data() + 240, trace.data() + 240, 4 * static_cast<size_t>(kgs->ns));
    } else {
      for (int j = 0; j < kgs->ns; ++j) {
        const auto at = static_cast<size_t>(j);
        korvane::store_le_f32(
            su.data() + 240 + 4 * at,
            static_cast<float>(korvane::load_le_i16(trace.data() + 240 + 2 * at)));
      }
    }
    if (auto written = out->write(su); !written) return fail(written.error().code, written.error().detail);
    if (progress && !progress(t, kgs->trace_count)) return fail(ErrorCode::kCancelled, output.string());
  }
  if (auto committed = out->commit(); !committed) {
    return fail(committed.error().code, committed.error().detail);
  }
  return kgs->trace_count;
}

}  // namespace conversion
