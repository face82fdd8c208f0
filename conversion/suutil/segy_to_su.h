#pragma once
// The work of the SEG-Y to SU window that needs no window: the look at the
// first trace header of a SEG-Y file, the checked parameters and words of the
// segyread runs, and the geometry of the test record drawing.
//
// The conversion itself is left to the suite's segyread and segyclean; nothing
// here decodes SEG-Y samples. Every reader takes its file as untrusted: it
// reads only the bytes the file has and fails with a Result.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace conversion {

// A SEG-Y file's 3200-byte text header and 400-byte binary header.
inline constexpr int64_t kSegyReelBytes = 3600;

// What the first trace header of a SEG-Y file says.
struct SegyFirstTrace {
  int32_t ns = 0;           // samples per trace, in the byte order found
  int32_t dt = 0;           // sample interval, microseconds
  bool big_endian = false;  // the words were read big-endian (standard SEG-Y)
  int32_t format_code = 0;  // binary header's sample format code, in that order
  uint64_t file_bytes = 0;
  // (file length - 3600) / (240 + 4 x ns), rounded; 0 when ns < 1.
  int64_t trace_count = 0;
};

// Reads ns (trace header byte 114) and dt (byte 116) of the first trace. The
// byte order is that of the binary header's format code (byte 3224): a code
// of 1 to 16 read big-endian makes the file big-endian, one read
// little-endian little-endian; only when neither reads so is the file taken
// for big-endian when its ns reads below 100 little-endian.
// Errors: kNotFound / kOpenFailed for the file, kTruncated for a file that
// ends before byte 3718.
korvane::Result<SegyFirstTrace> read_segy_first_trace(const std::filesystem::path& path);

// Traces of `file_bytes` of SEG-Y data at `ns` samples: rounded, 0 for ns < 1.
int64_t segy_trace_count(uint64_t file_bytes, int32_t ns);

// The segyread parameters as the user typed them.
struct SegyReadTexts {
  std::string conv, over, endian;  // "0" or "1"
  std::string ns;                  // whole number >= 0; 0: the tool's own count
  std::string trmin, trmax;        // whole numbers >= 0; either 0: every trace
};

struct SegyReadParams {
  int conv = 1, over = 0, endian = 0;
  int64_t ns = 0;
  int64_t trmin = 0, trmax = 0;
};

// kInvalidArgument, detail the box's name ("Conv=", "Over=", "Endian=",
// "Sample", "Convert from trace", "To trace") for a value that is not as
// above.
korvane::Result<SegyReadParams> check_segyread_texts(const SegyReadTexts& texts);

// The words of segyread for `tape`: tape= conv= over= endian=, then ns= when
// ns is not 0, then trmin= trmax= when neither bound is 0.
std::vector<std::string> segyread_words(const std::filesystem::path& tape,
                                        const SegyReadParams& params);

// The SU to SEG-Y parameters as typed: endian, buffer and conv 0 or 1, the
// bounds and errmax whole numbers >= 0 (the boxes' names as details).
struct SegyWriteTexts {
  std::string endian, trmin, trmax, buffer, conv, errmax;
};
korvane::Result<std::vector<std::string>> segywrite_words(const std::filesystem::path& tape,
                                                          const SegyWriteTexts& texts);

// One trace of the test record drawing, in pixels of the picture.
struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};
struct TraceDrawing {
  std::vector<std::vector<PixelPoint>> lobes;  // closed positive lobes, filled
  std::vector<PixelPoint> wiggle;              // the trace's line
};

// The picture's pixels per user unit across and down for `traces` columns of
// 20 units and `ns` samples in a picture of width x height pixels.
struct DisplayScale {
  double px = 1;
  double py = 1;
};
DisplayScale display_scale(int width, int height, int traces, int ns);

// Draws traces as variable area: trace i (from 1) about the baseline
// (i - 1) x 20 + 10 units across, sample k at k units down, the amplitude
// factor x 10 / largest positive sample of the trace (the gain of the trace
// before when it has none), at most the first 10,000 samples. Rounding
// halves to even. `traces` holds the samples of each trace.
std::vector<TraceDrawing> display_geometry(std::span<const std::vector<float>> traces,
                                           double factor, DisplayScale scale);

// The first `count` traces of an SU file (fewer when it holds fewer whole
// traces), read only. Errors of korvane::SuFile::open (kNotFound, kTruncated,
// kBadFormat for ns < 1).
struct DisplayRecord {
  int ns = 0;
  int16_t dt = 0;
  std::vector<std::vector<float>> traces;
};
korvane::Result<DisplayRecord> read_display_record(const std::filesystem::path& path,
                                                   int64_t count);

// The tool tip of the drawing: time dt x y / 1000 ms and the trace whole(x / 20).
std::string display_tip(double dt, double x, double y);

}  // namespace conversion
