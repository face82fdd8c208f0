#include "conversion/suutil/segy_to_su.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::TempFolder;

struct SegyBytes {
  bool big_endian;
  int ns;
  int dt;
  int format_code;
  int traces;
};

void put16(std::string& bytes, size_t at, int value, bool big_endian) {
  const auto v = static_cast<uint16_t>(value);
  bytes[at] = static_cast<char>(big_endian ? v >> 8 : v & 0xFF);
  bytes[at + 1] = static_cast<char>(big_endian ? v & 0xFF : v >> 8);
}

// Reel headers and `traces` traces of 4-byte samples; only the words the
// window reads are set.
void write_segy(const fs::path& path, const SegyBytes& s) {
  const size_t trace_bytes = 240 + 4 * static_cast<size_t>(std::max(s.ns, 0));
  std::string bytes(3600 + trace_bytes * static_cast<size_t>(s.traces), '\0');
  put16(bytes, 3224, s.format_code, s.big_endian);
  put16(bytes, 3600 + 114, s.ns, s.big_endian);
  put16(bytes, 3600 + 116, s.dt, s.big_endian);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

TEST(SegyFirstTrace, ByteOrderComesFromTheFormatCodeThenFromTheSampleCount) {
  struct Case {
    const char* what;
    SegyBytes file;
    int ns;
    int dt;
    bool big_endian;
  };
  const Case cases[] = {
      {"big-endian 1024 (bytes 04 00)", {true, 1024, 250, 1, 3}, 1024, 250, true},
      {"little-endian 1000", {false, 1000, 250, 5, 3}, 1000, 250, false},
      {"big-endian 8000 reads 16415 little-endian", {true, 8000, 125, 5, 2}, 8000, 125, true},
      {"no format code, big-endian 1024", {true, 1024, 250, 0, 2}, 1024, 250, true},
      {"no format code, little-endian 1000", {false, 1000, 500, 0, 2}, 1000, 500, false},
      {"ns 0, format code big-endian", {true, 0, 250, 1, 1}, 0, 250, true},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = folder / "a.sgy";
    write_segy(path, c.file);
    const auto first = read_segy_first_trace(path);
    ASSERT_TRUE(first) << first.error().detail;
    EXPECT_EQ(first->ns, c.ns);
    EXPECT_EQ(first->dt, c.dt);
    EXPECT_EQ(first->big_endian, c.big_endian);
    EXPECT_EQ(first->trace_count, c.ns > 0 ? c.file.traces : 0);
  }
}

TEST(SegyFirstTrace, ShortOrMissingFilesFailWithoutReadingPastTheirBytes) {
  TempFolder folder;
  EXPECT_EQ(read_segy_first_trace(folder / "none.sgy").error().code,
            korvane::ErrorCode::kNotFound);
  for (size_t length : {0u, 3600u, 3717u}) {
    std::ofstream(folder / "short.sgy", std::ios::binary) << std::string(length, '\x01');
    const auto first = read_segy_first_trace(folder / "short.sgy");
    ASSERT_FALSE(first) << length;
    EXPECT_EQ(first.error().code, korvane::ErrorCode::kTruncated);
  }
  std::ofstream(folder / "just.sgy", std::ios::binary) << std::string(3718, '\0');
  EXPECT_TRUE(read_segy_first_trace(folder / "just.sgy"));
}

TEST(SegyReadWords, FollowTheBoxesAndLeaveOutZeroParts) {
  const auto words = [](SegyReadTexts texts) {
    auto params = check_segyread_texts(texts);
    EXPECT_TRUE(params) << (params ? "" : params.error().detail);
    return params ? segyread_words("/data/R1 a.SGY", *params) : std::vector<std::string>{};
  };
  EXPECT_EQ(words({"1", "0", "0", "1024", "1", "24"}),
            (std::vector<std::string>{"tape=/data/R1 a.SGY", "conv=1", "over=0", "endian=0",
                                      "ns=1024", "trmin=1", "trmax=24"}));
  EXPECT_EQ(words({"0", "1", "1", "0", "1", "24"}),
            (std::vector<std::string>{"tape=/data/R1 a.SGY", "conv=0", "over=1", "endian=1",
                                      "trmin=1", "trmax=24"}));
  EXPECT_EQ(words({" 1 ", "0", "0", "1024", "0", "24"}),
            (std::vector<std::string>{"tape=/data/R1 a.SGY", "conv=1", "over=0", "endian=0",
                                      "ns=1024"}));
}

TEST(SegyReadWords, RefuseValuesTheToolWouldMisread) {
  struct Case {
    SegyReadTexts texts;
    const char* box;
  };
  const Case cases[] = {
      {{"2", "0", "0", "1024", "1", "24"}, "Conv="},
      {{"1", "", "0", "1024", "1", "24"}, "Over="},
      {{"1", "0", "01", "1024", "1", "24"}, "Endian="},
      {{"1", "0", "0", "-5", "1", "24"}, "Sample"},
      {{"1", "0", "0", "1.5", "1", "24"}, "Sample"},
      {{"1", "0", "0", "40000", "1", "24"}, "Sample"},
      {{"1", "0", "0", "1024", "x", "24"}, "Convert from trace"},
      {{"1", "0", "0", "1024", "1", "-1"}, "To trace"},
  };
  for (const Case& c : cases) {
    const auto params = check_segyread_texts(c.texts);
    ASSERT_FALSE(params) << c.box;
    EXPECT_EQ(params.error().code, korvane::ErrorCode::kInvalidArgument);
    EXPECT_EQ(params.error().detail, c.box);
  }
}

TEST(SegyWriteWords, CheckedAndInTheToolsOrder) {
  const auto words = segywrite_words("/d/L1.SGY", {"0", "1", "48", "1", "1", "0"});
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"tape=/d/L1.SGY", "conv=1", "trmin=1", "trmax=48",
                                              "endian=0", "buffer=1", "errmax=0"}));
  EXPECT_FALSE(segywrite_words("/d/L1.SGY", {"2", "1", "48", "1", "1", "0"}));
  EXPECT_FALSE(segywrite_words("/d/L1.SGY", {"0", "1", "48", "1", "1", "-1"}));
  EXPECT_FALSE(segywrite_words("/d/L1.SGY", {"0", "1", "48", "3", "1", "0"}));
}

TEST(DisplayGeometry, FillsClosedPositiveLobesAndDrawsEveryWiggle) {
  const DisplayScale unit{1, 1};
  const std::vector<std::vector<float>> traces = {{0, 1, 2, 1, 0, -1}};
  const auto drawn = display_geometry(traces, 2, unit);
  ASSERT_EQ(drawn.size(), 1u);
  // Gain 10 / 2, factor 2: sample 2 reaches 20 units right of the baseline 10.
  const std::vector<PixelPoint> lobe = {{10, 2}, {20, 2}, {30, 3}, {20, 4}, {10, 5}};
  ASSERT_EQ(drawn[0].lobes.size(), 1u);
  EXPECT_EQ(drawn[0].lobes[0], lobe);
  EXPECT_EQ(drawn[0].wiggle, (std::vector<PixelPoint>{
                                 {10, 1}, {20, 2}, {30, 3}, {20, 4}, {10, 5}, {0, 6}}));
}

TEST(DisplayGeometry, GainCarriesOverAndOpenLobesStayUnfilled) {
  const DisplayScale unit{1, 1};
  // First trace all negative: no gain yet, a line on its baseline. The third
  // has no positive sample and takes the second's gain (10 / 4). The fourth's
  // last lobe is still open at its end and is not filled.
  const std::vector<std::vector<float>> traces = {{-1, -3}, {4, 0}, {-2, 0}, {-2, 0, 2}};
  const auto drawn = display_geometry(traces, 1, unit);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_TRUE(drawn[0].lobes.empty());
  EXPECT_EQ(drawn[0].wiggle, (std::vector<PixelPoint>{{10, 1}, {10, 2}}));
  EXPECT_EQ(drawn[1].lobes.size(), 1u);
  EXPECT_EQ(drawn[2].wiggle, (std::vector<PixelPoint>{{45, 1}, {50, 2}}));
  EXPECT_TRUE(drawn[3].lobes.empty());
  EXPECT_EQ(drawn[3].wiggle, (std::vector<PixelPoint>{{60, 1}, {70, 2}, {80, 3}}));
}

TEST(DisplayGeometry, DrawsAtMostTenThousandSamplesAndSurvivesOddValues) {
  std::vector<float> long_trace(12000, 1.0f);
  long_trace[5] = std::nanf("");
  long_trace[6] = INFINITY;
  const std::vector<std::vector<float>> traces = {long_trace};
  const auto drawn = display_geometry(traces, 2, {0.5, 0.1});
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].wiggle.size(), 10000u);
}

TEST(DisplayScale, ColumnsFollowTheTraceCount) {
  const DisplayScale scale = display_scale(480, 1000, 24, 1001);
  EXPECT_DOUBLE_EQ(scale.px, 1.0);
  EXPECT_DOUBLE_EQ(scale.py, 1.0);
  EXPECT_DOUBLE_EQ(display_scale(480, 100, 48, 1).px, 0.5);
  EXPECT_DOUBLE_EQ(display_scale(480, 100, 48, 1).py, 1.0);
}

TEST(DisplayTip, TimeAndTraceUnderThePointer) {
  EXPECT_EQ(display_tip(250, 60, 50), " 12.5 ms Trace= 3");
  EXPECT_EQ(display_tip(250, 39.9, 100), " 25 ms Trace= 1");
}

TEST(DisplayRecord, ReadsOnlyWholeTracesAndCreatesNothing) {
  TempFolder folder;
  const fs::path missing = folder / "conv_test.su";
  EXPECT_FALSE(read_display_record(missing, 24));
  EXPECT_FALSE(fs::exists(missing));

  // Three traces of 4 samples and half a fourth.
  std::string bytes(3 * 256 + 100, '\0');
  for (int t = 0; t < 3; ++t) {
    bytes[static_cast<size_t>(t) * 256 + 114] = 4;
    bytes[static_cast<size_t>(t) * 256 + 116] = static_cast<char>(250);
  }
  std::ofstream(folder / "r.su", std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  const auto record = read_display_record(folder / "r.su", 24);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->ns, 4);
  EXPECT_EQ(record->dt, 250);
  EXPECT_EQ(record->traces.size(), 3u);
  EXPECT_EQ(read_display_record(folder / "r.su", 2)->traces.size(), 2u);
}

}  // namespace
}  // namespace conversion
