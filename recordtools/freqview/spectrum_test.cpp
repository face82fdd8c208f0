#include "recordtools/freqview/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "recordtools/freqview/test_su_file.h"
#include "shared/test_support.h"

namespace freqview {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using test_files::su_file_bytes;

float cosine_8_cycles_in_64(int, int sample) {
  return static_cast<float>(std::cos(2 * std::numbers::pi * 8 * sample / 64.0));
}

CommandLine window_of(const std::string& path, int32_t fpt, int32_t lpt, int32_t ftr, int32_t ltr) {
  return {.su_path = path,
          .first_sample = fpt,
          .last_sample = lpt,
          .first_trace = ftr,
          .last_trace = ltr};
}

TEST(Spectrum, NextPowerOfTwo) {
  struct Row {
    const char* name;
    int64_t n;
    int64_t power;
  };
  const Row rows[] = {{.name = "one", .n = 1, .power = 1},
                      {.name = "three", .n = 3, .power = 4},
                      {.name = "512 samples", .n = 512, .power = 512},
                      {.name = "513 samples", .n = 513, .power = 1024},
                      {.name = "8193", .n = 8193, .power = 16384}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(next_power_of_two(row.n), row.power);
  }
}

TEST(Spectrum, CosineOfEightCyclesLandsInBinNineOnly) {
  std::vector<float> samples(64);
  for (int s = 0; s < 64; ++s) samples[static_cast<size_t>(s)] = cosine_8_cycles_in_64(1, s);
  const std::vector<float> amplitudes = amplitude_spectrum(samples);
  ASSERT_EQ(amplitudes.size(), 32u);
  for (size_t k = 0; k < amplitudes.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_NEAR(amplitudes[k], k == 8 ? 4.0f : 0.0f, 1e-5);  // 64 / 2 / sqrt(64)
  }
}

TEST(Spectrum, FileWindowGivesBinsAndFrequencies) {
  TempFolder folder;
  const auto path = (folder / "cos.su").string();
  write_file(path, su_file_bytes(3, 64, 250, cosine_8_cycles_in_64));
  auto spectra = analyse_su_file(window_of(path, 0, 63, 1, 3));
  ASSERT_TRUE(spectra.has_value()) << spectra.error().detail;
  EXPECT_EQ(spectra->fft_size, 64);
  EXPECT_EQ(spectra->trace_count, 3);
  EXPECT_DOUBLE_EQ(spectra->window_duration, 0.016);
  EXPECT_EQ(spectra->nyquist_hz, 2000);
  EXPECT_NEAR(spectra->spectrum_max, 4.0f, 1e-5);
  for (int32_t row = 1; row <= 3; ++row) {
    for (int32_t bin = 1; bin <= 33; ++bin) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " bin " << bin);
      EXPECT_NEAR(spectra->amplitude(row, bin), bin == 9 ? 4.0f : 0.0f, 1e-5);
    }
  }
}

TEST(Spectrum, TransformTakesSamplesPastTheWindowThenZeros) {
  // 513 samples give N = 1024: the transform reads samples 513 to 599 of the
  // 600-sample traces and zeros after them.
  TempFolder folder;
  const auto path = (folder / "tail.su").string();
  write_file(path, su_file_bytes(1, 600, 250, [](int, int s) { return s > 512 ? 1.0f : 0.0f; }));
  auto spectra = analyse_su_file(window_of(path, 0, 512, 1, 1));
  ASSERT_TRUE(spectra.has_value()) << spectra.error().detail;
  EXPECT_EQ(spectra->fft_size, 1024);
  EXPECT_DOUBLE_EQ(spectra->window_duration, 0.256);
  EXPECT_EQ(spectra->nyquist_hz, 2000);
  EXPECT_NEAR(spectra->amplitude(1, 1), 87.0 / 32.0, 1e-4);  // sum of 87 ones / sqrt(1024)
  EXPECT_EQ(spectra->bins(), 512);
}

TEST(Spectrum, WindowStartingAfterTheTraceIsAllZero) {
  TempFolder folder;
  const auto path = (folder / "short.su").string();
  write_file(path, su_file_bytes(1, 10, 1000, [](int, int) { return 1.0f; }));
  auto spectra = analyse_su_file(window_of(path, 20, 40, 1, 1));
  ASSERT_TRUE(spectra.has_value()) << spectra.error().detail;
  EXPECT_EQ(spectra->spectrum_max, 0.0f);
}

TEST(Spectrum, AtMostSeventyFiveTracesAreAnalysed) {
  TempFolder folder;
  const auto path = (folder / "many.su").string();
  write_file(path, su_file_bytes(100, 16, 1000, [](int t, int) { return static_cast<float>(t); }));
  auto spectra = analyse_su_file(window_of(path, 0, 15, 1, 100));
  ASSERT_TRUE(spectra.has_value()) << spectra.error().detail;
  EXPECT_EQ(spectra->last_trace, 75);
  EXPECT_EQ(spectra->trace_count, 75);
  EXPECT_TRUE(spectra->traces_cut());
  EXPECT_EQ(traces_cut_message(*spectra),
            "At most 75 traces are analysed: traces 1 to 75 are shown.");
  // Row 75 is trace 75: a constant 75 gives 16 x 75 / 4 at 0 Hz.
  EXPECT_NEAR(spectra->amplitude(75, 1), 300.0f, 1e-3);
  EXPECT_EQ(spectra->amplitude(76, 1), 0.0f);
}

TEST(Spectrum, LastTraceOfTheFileIsReadAndOneBeyondIsRefused) {
  TempFolder folder;
  const auto path = (folder / "four.su").string();
  write_file(path, su_file_bytes(4, 16, 1000, [](int t, int) { return static_cast<float>(t); }));
  auto last = analyse_su_file(window_of(path, 0, 15, 2, 4));
  ASSERT_TRUE(last.has_value()) << last.error().detail;
  EXPECT_NEAR(last->amplitude(3, 1), 16.0f, 1e-4);  // 16 x 4 / sqrt(16)

  auto beyond = analyse_su_file(window_of(path, 0, 15, 2, 5));
  ASSERT_FALSE(beyond.has_value());
  EXPECT_EQ(analysis_message(beyond.error()),
            "Error: reading beyond end of file. ltr is probably too large.");
}

TEST(Spectrum, UnusableFilesGiveAMessage) {
  TempFolder folder;
  struct Row {
    const char* name;
    std::string bytes;
    bool write = true;
    ErrorCode code;
    std::string message;
  };
  auto ones = [](int, int) { return 1.0f; };
  const Row rows[] = {
      {.name = "dt zero",
       .bytes = su_file_bytes(2, 16, 0, ones),
       .code = ErrorCode::kBadFormat,
       .message = "Error: the sample interval (dt) of the first trace is not above 0."},
      {.name = "dt negative",
       .bytes = su_file_bytes(2, 16, -250, ones),
       .code = ErrorCode::kBadFormat,
       .message = "Error: the sample interval (dt) of the first trace is not above 0."},
      {.name = "ns zero",
       .bytes = su_file_bytes(2, 0, 250, ones),
       .code = ErrorCode::kBadFormat,
       .message = "Error: the number of samples (ns) of the first trace is not above 0."},
      // ns is unsigned: 0xFFFC is 65532 samples, more than freqview reads.
      {.name = "ns 0xFFFC",
       .bytes = su_file_bytes(1, -4, 250, ones),
       .code = ErrorCode::kBadFormat,
       .message = "Error: @: trace 1 has ns 65532, more than the 32767 samples a trace that the "
                  "programs read."},
      {.name = "ns 40000",
       .bytes = su_file_bytes(1, static_cast<int16_t>(40000 - 65536), 250, ones),
       .code = ErrorCode::kBadFormat,
       .message = "Error: @: trace 1 has ns 40000, more than the 32767 samples a trace that the "
                  "programs read."},
      {.name = "shorter than a header",
       .bytes = std::string(100, '\0'),
       .code = ErrorCode::kBadFormat,
       .message = "Error: the file is shorter than one trace header."},
      {.name = "trace cut short",
       .bytes = su_file_bytes(1, 16, 250, ones).substr(0, 250),
       .code = ErrorCode::kTruncated,
       .message = "Error: reading beyond end of file. ltr is probably too large."},
      {.name = "missing file",
       .bytes = "",
       .write = false,
       .code = ErrorCode::kNotFound,
       .message = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto path = (folder / (std::string(row.name) + ".su")).string();
    if (row.write) write_file(path, row.bytes);
    auto spectra = analyse_su_file(window_of(path, 0, 15, 1, 1));
    ASSERT_FALSE(spectra.has_value());
    EXPECT_EQ(spectra.error().code, row.code);
    if (row.write) {
      std::string message = row.message;
      if (const size_t at = message.find('@'); at != std::string::npos)
        message.replace(at, 1, path);
      EXPECT_EQ(analysis_message(spectra.error()), message);
    } else {
      EXPECT_NE(analysis_message(spectra.error()).find(path), std::string::npos);
    }
  }
}

TEST(Spectrum, OverlongSampleWindowIsRefusedBeforeAnyBuffer) {
  TempFolder folder;
  const auto path = (folder / "a.su").string();
  write_file(path, su_file_bytes(1, 16, 250, [](int, int) { return 1.0f; }));
  auto spectra = analyse_su_file(window_of(path, 0, 2'000'000'000, 1, 1));
  ASSERT_FALSE(spectra.has_value());
  EXPECT_EQ(spectra.error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(analysis_message(spectra.error()),
            "Error: the sample window holds more than 65536 samples.");
}

TEST(Spectrum, Log10ReportsZeroAndNegative) {
  struct Row {
    const char* name;
    double x;
    double value;
    MathError error;
  };
  const Row rows[] = {
      {.name = "hundred", .x = 100, .value = 2, .error = MathError::kNone},
      {.name = "tenth", .x = 0.1, .value = -1, .error = MathError::kNone},
      {.name = "zero", .x = 0, .value = 1.797693134862315E308, .error = MathError::kZero},
      {.name = "negative", .x = -3, .value = 0, .error = MathError::kNegative},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Log10Result result = log10_checked(row.x);
    EXPECT_NEAR(result.value, row.value, 1e-12 * std::max(1.0, std::fabs(row.value)));
    EXPECT_EQ(result.error, row.error);
  }
}

}  // namespace
}  // namespace freqview
