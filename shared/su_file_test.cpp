#include "shared/su_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/fbp.h"

namespace korvane {
namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian bytes written by hand, independent of the code under test.
void put_le(Bytes& bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + static_cast<size_t>(i)] = (value >> (8 * i)) & 0xFF;
}
uint32_t get_le(const Bytes& bytes, size_t at, int width) {
  uint32_t v = 0;
  for (int i = 0; i < width; ++i) v |= uint32_t{bytes[at + static_cast<size_t>(i)]} << (8 * i);
  return v;
}
uint32_t float_bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// The bytes of an SU file of `traces` traces: tracl = k, fldr = 1000 + k,
// trid = 1, sample i of trace k = k + i / 1000.
Bytes su_bytes(int traces, int ns, int dt) {
  const size_t trace_size = 240 + 4 * static_cast<size_t>(ns);
  Bytes bytes(trace_size * static_cast<size_t>(traces));
  for (int k = 1; k <= traces; ++k) {
    const size_t at = trace_size * static_cast<size_t>(k - 1);
    put_le(bytes, at + 0, static_cast<uint32_t>(k), 4);
    put_le(bytes, at + 8, static_cast<uint32_t>(1000 + k), 4);
    put_le(bytes, at + 28, 1, 2);
    put_le(bytes, at + 114, static_cast<uint32_t>(ns), 2);
    put_le(bytes, at + 116, static_cast<uint32_t>(dt), 2);
    for (int i = 0; i < ns; ++i) {
      put_le(bytes, at + 240 + 4 * static_cast<size_t>(i),
             float_bits(static_cast<float>(k) + static_cast<float>(i) / 1000.0f), 4);
    }
  }
  return bytes;
}

class SuFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "su-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static Bytes contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};

TEST_F(SuFileTest, GeometryComesFromTraceOne) {
  const auto path = write("a.su", su_bytes(120, 500, 250));
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadOnly);
  ASSERT_TRUE(file) << file.error().detail;
  EXPECT_EQ(file->ns(), 500);
  EXPECT_EQ(file->dt(), 250);
  EXPECT_EQ(file->trace_bytes(), 2240);
  EXPECT_EQ(file->trace_count(), 120);
  EXPECT_EQ(file->partial_trace_bytes(), 0);
  EXPECT_EQ(file->read_word(120, kWordTracl).value(), 120);
  EXPECT_EQ(file->read_word(37, kWordFldr).value(), 1037);
}

TEST_F(SuFileTest, PartialLastTraceIsReportedAndNeverTouched) {
  Bytes bytes = su_bytes(121, 500, 250);
  bytes.erase(bytes.end() - 1120, bytes.end());  // half of trace 121 remains
  const auto path = write("half.su", bytes);
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadWrite);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->trace_count(), 120);
  EXPECT_EQ(file->partial_trace_bytes(), 1120);
  EXPECT_EQ(file->read_word(121, kWordTracl).error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(file->read_header(121).error().code, ErrorCode::kOutOfRange);
  EXPECT_FALSE(file->write_word(121, kWordTrid, 2));
  EXPECT_EQ(contents(path), bytes);
}

TEST_F(SuFileTest, OpeningRefusesWhatIsNoSuFile) {
  Bytes ns_zero = su_bytes(2, 10, 250);
  put_le(ns_zero, 114, 0, 2);
  // ns is unsigned: 0xFFFB is 65531 samples, not -5.
  Bytes ns_65531 = su_bytes(2, 10, 250);
  put_le(ns_65531, 114, 0xFFFB, 2);
  Bytes ns_40000 = su_bytes(1, 10, 250);
  put_le(ns_40000, 114, 40000, 2);
  Bytes ns_32768 = su_bytes(1, 10, 250);
  put_le(ns_32768, 114, 32768, 2);
  struct Row {
    const char* name;
    std::filesystem::path path;
    ErrorCode code;
    std::string names = {};  // what the message must name
  };
  std::filesystem::create_directory(dir_ / "folder.su");
  const Row rows[] = {
      {.name = "missing file", .path = dir_ / "none.su", .code = ErrorCode::kNotFound},
      {.name = "a folder", .path = dir_ / "folder.su", .code = ErrorCode::kOpenFailed},
      {.name = "empty file", .path = write("empty.su", {}), .code = ErrorCode::kTruncated},
      {.name = "239 bytes", .path = write("short.su", Bytes(239)), .code = ErrorCode::kTruncated},
      {.name = "ns 0",
       .path = write("ns0.su", ns_zero),
       .code = ErrorCode::kBadFormat,
       .names = "trace 1 has ns 0"},
      {.name = "ns 65531",
       .path = write("ns65531.su", ns_65531),
       .code = ErrorCode::kBadFormat,
       .names = "trace 1 has ns 65531, more than the 32767 samples"},
      {.name = "ns 40000, a Seismic Unix trace",
       .path = write("ns40000.su", ns_40000),
       .code = ErrorCode::kBadFormat,
       .names = "trace 1 has ns 40000"},
      {.name = "ns 32768, one beyond",
       .path = write("ns32768.su", ns_32768),
       .code = ErrorCode::kBadFormat,
       .names = "trace 1 has ns 32768"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<SuFile> file = SuFile::open(row.path, FileAccess::kReadWrite);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().code, row.code);
    EXPECT_NE(file.error().detail.find(row.names), std::string::npos) << file.error().detail;
  }
  Bytes ns_32767 = su_bytes(1, 32767, 250);
  Result<SuFile> longest = SuFile::open(write("ns32767.su", ns_32767), FileAccess::kReadOnly);
  ASSERT_TRUE(longest) << longest.error().detail;
  EXPECT_EQ(longest->ns(), 32767);
  EXPECT_EQ(longest->trace_count(), 1);
}

TEST_F(SuFileTest, HeaderOnlyFileHasNoWholeTrace) {
  Bytes bytes(240);
  put_le(bytes, 114, 10, 2);
  Result<SuFile> file = SuFile::open(write("h.su", bytes), FileAccess::kReadOnly);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->trace_count(), 0);
  EXPECT_EQ(file->partial_trace_bytes(), 240);
  EXPECT_EQ(file->read_word(1, kWordNs).error().code, ErrorCode::kOutOfRange);
}

TEST_F(SuFileTest, EveryWordRoundTripsAtItsOffsetAndChangesNothingElse) {
  const auto path = write("w.su", su_bytes(120, 500, 250));
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadWrite);
  ASSERT_TRUE(file);
  const int64_t trace = 77;
  const size_t trace_at = 2240 * 76;
  for (const HeaderWord& w : header_words()) {
    if (w.number == kWordNs) continue;  // would change the file's geometry
    SCOPED_TRACE(std::string(w.title));
    const Bytes before = contents(path);
    const double value = w.type == WordType::kFloat32 ? -0.375 - w.number
                         : w.type == WordType::kInt16 ? -300 - w.number
                                                      : -70000 - w.number;
    ASSERT_TRUE(file->write_word(trace, w.number, value));
    const Bytes after = contents(path);
    ASSERT_EQ(after.size(), before.size());
    const size_t at = trace_at + static_cast<size_t>(w.offset);
    for (size_t i = 0; i < after.size(); ++i) {
      if (i < at || i >= at + static_cast<size_t>(w.bytes)) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
      }
    }
    const uint32_t stored = get_le(after, at, w.bytes);
    switch (w.type) {
      case WordType::kInt16:
        EXPECT_EQ(static_cast<int16_t>(stored), value);
        break;
      case WordType::kInt32:
        EXPECT_EQ(static_cast<int32_t>(stored), value);
        break;
      case WordType::kFloat32:
        EXPECT_EQ(stored, float_bits(static_cast<float>(value)));
        break;
    }
    EXPECT_EQ(file->read_word(trace, w.number).value(), value);
  }
}

TEST_F(SuFileTest, WordsOfALongerTraceAreFoundAtTheirBytes) {
  // ns 1000: trace 3 starts at 2 x 4240 = 8480, its fbp at 8702.
  const auto path = write("ns1000.su", su_bytes(4, 1000, 500));
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadWrite);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->trace_offset(3), 8480u);
  ASSERT_TRUE(file->write_word(3, kWordFbp, 1234));
  const Bytes after = contents(path);
  EXPECT_EQ(get_le(after, 8702, 2), 1234u);
  EXPECT_EQ(file->read_word(3, kWordTracl).value(), 3);
}

TEST_F(SuFileTest, RefusedWritesLeaveTheFileAsItWas) {
  const Bytes bytes = su_bytes(120, 500, 250);
  const auto path = write("r.su", bytes);
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadWrite);
  ASSERT_TRUE(file);
  const std::vector<float> samples(500, 1.0f);
  struct Row {
    const char* name;
    Status status;
    ErrorCode code;
  };
  const Row rows[] = {
      {.name = "word of trace 121",
       .status = file->write_word(121, kWordTrid, 2),
       .code = ErrorCode::kOutOfRange},
      {.name = "word of trace 0",
       .status = file->write_word(0, kWordTrid, 2),
       .code = ErrorCode::kOutOfRange},
      {.name = "header of trace 121",
       .status = file->write_header(121, TraceHeader()),
       .code = ErrorCode::kOutOfRange},
      {.name = "samples of trace 121",
       .status = file->write_samples(121, samples),
       .code = ErrorCode::kOutOfRange},
      {.name = "trace 121",
       .status = file->write_trace(121, TraceHeader(), samples),
       .code = ErrorCode::kOutOfRange},
      {.name = "40000 into trid",
       .status = file->write_word(5, kWordTrid, 40000),
       .code = ErrorCode::kOutOfRange},
      {.name = "word 91", .status = file->write_word(5, 91, 1), .code = ErrorCode::kOutOfRange},
      {.name = "too few samples",
       .status = file->write_samples(5, std::span(samples).first(499)),
       .code = ErrorCode::kInvalidArgument},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_FALSE(row.status);
    EXPECT_EQ(row.status.error().code, row.code);
  }
  EXPECT_EQ(contents(path), bytes);

  Result<SuFile> read_only = SuFile::open(path, FileAccess::kReadOnly);
  ASSERT_TRUE(read_only);
  EXPECT_EQ(read_only->write_word(5, kWordTrid, 2).error().code, ErrorCode::kInvalidArgument);
  EXPECT_EQ(contents(path), bytes);
}

TEST_F(SuFileTest, HeadersAndSamplesRoundTrip) {
  const auto path = write("s.su", su_bytes(120, 500, 250));
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadWrite);
  ASSERT_TRUE(file);

  std::vector<float> samples(500);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = -0.5f * static_cast<float>(i) + 1e-3f;
  ASSERT_TRUE(file->write_samples(120, samples));
  EXPECT_EQ(file->read_samples(120).value(), samples);
  const Bytes after = contents(path);
  EXPECT_EQ(after.size(), 120u * 2240u);
  EXPECT_EQ(get_le(after, 119 * 2240 + 240 + 4 * 3, 4), float_bits(samples[3]));
  EXPECT_EQ(get_le(after, 119 * 2240 + 0, 4), 120u);  // header untouched

  TraceHeader header = file->read_header(2).value();
  EXPECT_EQ(header.tracl(), 2);
  EXPECT_EQ(header.ns(), 500);
  ASSERT_TRUE(header.set(kWordFbp, 1000));
  ASSERT_TRUE(file->write_trace(1, header, samples));
  EXPECT_EQ(file->read_header(1).value(), header);
  EXPECT_EQ(file->read_samples(1).value(), samples);
  EXPECT_EQ(file->read_word(2, kWordFbp).value(), 0);
}

TEST_F(SuFileTest, ReadTracesWalksBlocksOfEverySize) {
  const auto path = write("t.su", su_bytes(120, 500, 250));
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadOnly);
  ASSERT_TRUE(file);
  struct Row {
    const char* name;
    int64_t first;
    int64_t count;
    size_t block_bytes;
  };
  const Row rows[] = {
      {.name = "whole file, default blocks", .first = 1, .count = 120, .block_bytes = kBlockBytes},
      {.name = "blocks of two traces and a bit", .first = 1, .count = 120, .block_bytes = 5000},
      {.name = "block smaller than a trace", .first = 1, .count = 120, .block_bytes = 100},
      {.name = "one record in the middle", .first = 25, .count = 24, .block_bytes = 7 * 2240},
      {.name = "last trace only", .first = 120, .count = 1, .block_bytes = kBlockBytes},
      {.name = "nothing", .first = 121, .count = 0, .block_bytes = kBlockBytes},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int64_t expected = row.first;
    Status status = file->read_traces(row.first, row.count,
                                      [&](const TraceView& t) {
                                        EXPECT_EQ(t.number, expected);
                                        EXPECT_EQ(t.header.tracl(), expected);
                                        EXPECT_EQ(t.header.fldr(), 1000 + expected);
                                        EXPECT_EQ(t.samples.size(), 500u);
                                        EXPECT_EQ(t.samples[0], static_cast<float>(expected));
                                        EXPECT_EQ(t.samples[499],
                                                  static_cast<float>(expected) + 499.0f / 1000.0f);
                                        ++expected;
                                        return Visit::kContinue;
                                      },
                                      {.block_bytes = row.block_bytes});
    ASSERT_TRUE(status) << status.error().detail;
    EXPECT_EQ(expected, row.first + row.count);
  }
}

TEST_F(SuFileTest, ReadTracesStopsCancelsAndRefusesRangesOutsideTheFile) {
  const auto path = write("c.su", su_bytes(120, 500, 250));
  Result<SuFile> file = SuFile::open(path, FileAccess::kReadOnly);
  ASSERT_TRUE(file);

  int seen = 0;
  ASSERT_TRUE(file->read_traces(1, 120, [&](const TraceView& t) {
    ++seen;
    return t.number == 30 ? Visit::kStop : Visit::kContinue;
  }));
  EXPECT_EQ(seen, 30);

  std::vector<int64_t> reports;
  seen = 0;
  const Status cancelled = file->read_traces(1, 120,
                                             [&](const TraceView&) {
                                               ++seen;
                                               return Visit::kContinue;
                                             },
                                             {.progress =
                                                  [&](int64_t done, int64_t total) {
                                                    EXPECT_EQ(total, 120);
                                                    reports.push_back(done);
                                                    return done < 40;
                                                  },
                                              .block_bytes = 20 * 2240});
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().code, ErrorCode::kCancelled);
  EXPECT_EQ(reports, (std::vector<int64_t>{20, 40}));
  EXPECT_EQ(seen, 40);

  const auto never = [](const TraceView&) {
    ADD_FAILURE() << "visited";
    return Visit::kContinue;
  };
  EXPECT_EQ(file->read_traces(0, 5, never).error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(file->read_traces(100, 22, never).error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(file->read_traces(1, -1, never).error().code, ErrorCode::kOutOfRange);
}

TEST(Fbp, PicksAreTenthsOfAMillisecond) {
  struct Row {
    const char* name;
    double ms;
    bool fits;
    int16_t fbp = 0;
  };
  const Row rows[] = {
      {.name = "100 ms", .ms = 100.0, .fits = true, .fbp = 1000},
      {.name = "0.25 ms, half to even", .ms = 0.25, .fits = true, .fbp = 2},
      {.name = "0.75 ms, half to even", .ms = 0.75, .fits = true, .fbp = 8},
      {.name = "12.34 ms to the nearest tenth", .ms = 12.34, .fits = true, .fbp = 123},
      {.name = "largest pick", .ms = 3276.7, .fits = true, .fbp = 32767},
      {.name = "rounds down to the largest", .ms = 3276.74, .fits = true, .fbp = 32767},
      {.name = "3276.8 ms refused", .ms = 3276.8, .fits = false},
      {.name = "half way past the largest refused", .ms = 3276.75, .fits = false},
      {.name = "0 is no pick", .ms = 0.0, .fits = true, .fbp = 0},
      {.name = "negative time is no pick", .ms = -5.0, .fits = true, .fbp = 0},
      {.name = "NaN refused", .ms = std::nan(""), .fits = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<int16_t> fbp = fbp_from_ms(row.ms);
    ASSERT_EQ(fbp.has_value(), row.fits);
    if (row.fits) {
      EXPECT_EQ(*fbp, row.fbp);
    } else {
      EXPECT_EQ(fbp.error().code, ErrorCode::kOutOfRange);
    }
  }
  EXPECT_EQ(fbp_to_ms(1000), 100.0);
  EXPECT_EQ(fbp_to_ms(32767), 3276.7);
  EXPECT_EQ(fbp_to_ms(0), 0.0);
  EXPECT_LT(fbp_to_ms(-1), 0.0);
}

}  // namespace
}  // namespace korvane
