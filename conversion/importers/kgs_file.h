#pragma once
// KGS field files to SU.
//
// A KGS file has no file header: each trace is 120 signed 16-bit
// little-endian header words (240 bytes) and ns samples, 16-bit integers in
// the integer layout or 4-byte IEEE floats in the floating layout, all
// little-endian. ns is the word at byte 114 and the channels per record the
// word at byte 16 of the first trace. The SU header of each trace is made
// from the KGS words by kgs_header_map(); KGS words go sign-extended into
// 4-byte SU words. Files are untrusted: only whole traces are read.

#include <cstdint>
#include <filesystem>
#include <span>

#include "shared/result.h"
#include "shared/su_file.h"

namespace conversion {

enum class KgsLayout { kInteger, kFloating };

struct KgsFile {
  int ns = 0;
  int16_t dt = 0;
  int32_t channels = 0;      // word at byte 16 of trace 1
  int64_t trace_count = 0;   // whole traces
  int64_t partial_bytes = 0;  // bytes after the last whole trace
  int64_t trace_bytes() const;
  KgsLayout layout = KgsLayout::kInteger;
};

// The layout of a KGS file. kNotFound / kOpenFailed; kTruncated ("no whole
// trace: ...") for a file shorter than one whole trace, so no conversion
// writes an empty output; kBadFormat for ns of 0 or below in trace 1.
korvane::Result<KgsFile> read_kgs_file(const std::filesystem::path& path, KgsLayout layout);

// One row of the header map: the SU word at `su_byte` of `width` bytes gets
// the KGS word at byte `integer_source` (integer layout) or
// `floating_source` (floating layout), or `constant` when the source is -1.
struct KgsHeaderRow {
  int su_byte;
  int width;
  int integer_source;
  int floating_source;
  int32_t constant;
};
std::span<const KgsHeaderRow> kgs_header_map();
// SU byte 48 (sdepth) gets the source depth entered by the user.
inline constexpr int kSourceDepthByte = 48;

// The SU header of one KGS header.
korvane::TraceHeader kgs_su_header(std::span<const uint8_t, 240> kgs, KgsLayout layout,
                                   int32_t source_depth);

// Converts every whole trace of `input` into `output`, which is replaced
// only when complete: integer samples become exact floats, floating samples
// are copied as they stand. Errors of read_kgs_file; kBadFormat (detail:
// "trace N") for a trace whose ns word differs from trace 1's; read and write
// errors. `progress` (traces done, traces). Gives the traces written.
korvane::Result<int64_t> convert_kgs(const std::filesystem::path& input,
                                     const std::filesystem::path& output, KgsLayout layout,
                                     int32_t source_depth,
                                     const korvane::ProgressCallback& progress = {});

}  // namespace conversion
