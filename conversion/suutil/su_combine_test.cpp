#include "conversion/suutil/su_combine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::word;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

std::vector<TestTrace> traces_of(int count, int ns, float first, float step, int gx = 0) {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= count; ++t) {
    traces.push_back(make_trace(ns, 250, {{"tracl", t}, {"gx", gx + t}},
                                first + static_cast<float>(t), step));
  }
  return traces;
}

TEST(CombineSuFiles, SubtractsOrAddsWithEitherPolarityAndKeepsFileOnesHeaders) {
  TempFolder folder;
  write_su(folder / "a.su", traces_of(10, 50, 100.0f, 1.5f, 0));
  write_su(folder / "b.su", traces_of(10, 50, -3.0f, 0.25f, 900));
  const auto a = read_su(folder / "a.su");
  const auto b = read_su(folder / "b.su");
  struct Case {
    const char* what;
    float f1, f2;
    bool subtract;
    float sa, sb;  // expected: sa * x + sb * y
  };
  const Case cases[] = {
      {"a - b", 1, 1, true, 1, -1},       {"a + b", 1, 1, false, 1, 1},
      {"a - (-b)", 1, -1, true, 1, 1},    {"-a - (-b)", -1, -1, true, -1, 1},
      {"-a + b", -1, 1, false, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(combine_su_files(folder / "a.su", folder / "b.su", folder / "out.su", c.f1, c.f2,
                                 c.subtract));
    const auto out = read_su(folder / "out.su");
    ASSERT_EQ(out.size(), 10u);
    for (size_t t = 0; t < out.size(); ++t) {
      EXPECT_EQ(out[t].header, a[t].header);
      for (size_t j = 0; j < 50; ++j) {
        ASSERT_EQ(out[t].samples[j], c.sa * a[t].samples[j] + c.sb * b[t].samples[j]);
      }
    }
  }
  ASSERT_TRUE(combine_su_files(folder / "a.su", folder / "a.su", folder / "zero.su", 1, 1, true));
  for (const auto& trace : read_su(folder / "zero.su")) {
    for (float s : trace.samples) ASSERT_EQ(s, 0.0f);
  }
}

TEST(CombineSuFiles, ChecksBeforeWritingAndKeepsTheTail) {
  TempFolder folder;
  write_su(folder / "a.su", traces_of(10, 1000, 0, 1));
  write_su(folder / "short.su", traces_of(9, 1000, 0, 1));
  const std::string b = file_bytes(folder / "a.su");
  write_bytes(folder / "b.su", b);
  write_bytes(folder / "out.su", "old");
  const auto size = combine_su_files(folder / "a.su", folder / "short.su", folder / "out.su", 1, 1,
                                     true);
  ASSERT_FALSE(size);
  EXPECT_EQ(size.error().detail, "size");
  EXPECT_EQ(file_bytes(folder / "out.su"), "old");
  for (const fs::path& output : {folder / "b.su", folder / "./a.su"}) {
    const auto same = combine_su_files(folder / "a.su", folder / "b.su", output, 1, 1, true);
    ASSERT_FALSE(same);
    EXPECT_EQ(same.error().code, ErrorCode::kInvalidArgument);
  }
  EXPECT_EQ(file_bytes(folder / "b.su"), b);
  write_bytes(folder / "zero_ns.su", std::string(480, '\0'));
  write_bytes(folder / "zero_ns2.su", std::string(480, '\0'));
  EXPECT_FALSE(combine_su_files(folder / "zero_ns.su", folder / "zero_ns2.su", folder / "z.su", 1,
                                1, true));
  EXPECT_FALSE(fs::exists(folder / "z.su"));

  // Bytes after the last whole trace are file 1's.
  write_bytes(folder / "ta.su", b + "tail");
  write_bytes(folder / "tb.su", b + "TAIL");
  ASSERT_TRUE(combine_su_files(folder / "ta.su", folder / "tb.su", folder / "t.su", 1, 1, false));
  const std::string t = file_bytes(folder / "t.su");
  ASSERT_EQ(t.size(), b.size() + 4);
  EXPECT_EQ(t.substr(b.size()), "tail");
  std::vector<int64_t> seen;
  ASSERT_TRUE(combine_su_files(folder / "a.su", folder / "b.su", folder / "p.su", 1, 1, true,
                               [&](int64_t done, int64_t total) {
                                 seen.push_back(done);
                                 EXPECT_EQ(total, 10);
                                 return true;
                               }));
  EXPECT_EQ(seen.back(), 10);
}

// 4 records x 24 channels x 1000 samples, sample value 1e6 r + 1e3 c + i,
// a gx of its own for each channel.
void write_short_records(const fs::path& path, int records = 4, int channels = 24) {
  std::vector<TestTrace> traces;
  for (int r = 1; r <= records; ++r) {
    for (int c = 1; c <= channels; ++c) {
      traces.push_back(make_trace(1000, 250, {{"fldr", 7 + r}, {"tracf", c}, {"gx", 10 * c}},
                                  static_cast<float>(1000000 * r + 1000 * c), 1.0f));
    }
  }
  write_su(path, traces);
}

TEST(StackInput, ReadsTheLayoutOfTheRecords) {
  TempFolder folder;
  write_short_records(folder / "in.su");
  const auto input = read_stack_input(folder / "in.su");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->ns, 1000);
  EXPECT_EQ(input->dt, 250);
  EXPECT_EQ(input->fldr, 8);
  EXPECT_EQ(input->trace_count, 96);
  EXPECT_EQ(input->channels, 24);
  write_short_records(folder / "one.su", 1);
  EXPECT_EQ(read_stack_input(folder / "one.su")->channels, 0);
  const auto headers = channel_headers(folder / "in.su", 24);
  ASSERT_TRUE(headers);
  EXPECT_EQ(word((*headers)[2], "gx"), 30);
  EXPECT_EQ(word((*headers)[2], "fldr"), 8);
  EXPECT_EQ(channel_headers(folder / "in.su", 25).error().code, ErrorCode::kNotFound);
}

TEST(LongTrace, TakesTheFirstKSamplesOfEachRecord) {
  TempFolder folder;
  // A channel file as the window cuts it: 4 traces of 900 samples.
  std::vector<TestTrace> channel;
  for (int r = 1; r <= 4; ++r) {
    channel.push_back(make_trace(900, 250, {{"tracl", r}, {"tracr", 99}},
                                 static_cast<float>(1000000 * r + 3000), 1.0f));
  }
  write_su(folder / "c3.su", channel);
  const auto header = make_trace(1000, 250, {{"fldr", 8}, {"tracf", 3}, {"gx", 30}}).header;
  auto out = korvane::OutputFile::create(folder / "long.su");
  ASSERT_TRUE(out);
  ASSERT_TRUE(append_long_trace(folder / "c3.su", header, 70000, 5, 4, 900, 250, *out));
  ASSERT_TRUE(out->commit());
  const auto traces = read_su(folder / "long.su");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].samples.size(), 3600u);
  EXPECT_EQ(word(traces[0].header, "tracf"), 70000) << "all 32 bits";
  EXPECT_EQ(word(traces[0].header, "fldr"), 5);
  EXPECT_EQ(word(traces[0].header, "gx"), 30);
  EXPECT_EQ(word(traces[0].header, "dt"), 250);
  for (int r = 1; r <= 4; ++r) {
    for (int i = 0; i < 900; i += 899) {
      EXPECT_EQ(traces[0].samples[static_cast<size_t>((r - 1) * 900 + i)],
                static_cast<float>(1000000 * r + 3000 + i));
    }
  }
  auto other = korvane::OutputFile::create(folder / "bad.su");
  ASSERT_TRUE(other);
  EXPECT_EQ(append_long_trace(folder / "c3.su", header, 3, 5, 5, 900, 250, *other).error().code,
            ErrorCode::kBadFormat);
  EXPECT_EQ(append_long_trace(folder / "c3.su", header, 3, 5, 4, 901, 250, *other).error().code,
            ErrorCode::kBadFormat);
  EXPECT_EQ(append_long_trace(folder / "c3.su", header, 3, 5, 40, 900, 250, *other).error().code,
            ErrorCode::kOutOfRange);
}

}  // namespace
}  // namespace conversion
