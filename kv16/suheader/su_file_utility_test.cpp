// The SU file utility's scan of a file, its rules and the pipelines it runs.
#include "kv16/suheader/su_file_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/numbers.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace suheader {
namespace {

using korvane::test_support::TempFolder;
using sutools::testing::make_trace;
using sutools::testing::TestTrace;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

// Traces of `ns` samples, channels 1..channels repeated, `count` of them.
std::vector<TestTrace> line(int count, int channels, int ns, int dt) {
  std::vector<TestTrace> traces;
  for (int i = 0; i < count; ++i) {
    traces.push_back(make_trace(ns, dt, {{"tracf", i % channels + 1}, {"fldr", i / channels + 1}}));
  }
  return traces;
}

TEST(ScanSuFile, GivesRecordsChannelsTracesAndTime) {
  TempFolder folder("suutil");
  write_su(folder / "a.su", line(50, 24, 8, 500));
  auto scan = scan_su_file(folder / "a.su");
  ASSERT_TRUE(scan) << scan.error().detail;
  EXPECT_EQ(scan->trace_count, 50);
  EXPECT_EQ(scan->channels, 24);
  ASSERT_TRUE(records(*scan));
  EXPECT_EQ(korvane::plain_text(*records(*scan)), "2.08333333333333");
  EXPECT_FALSE(scan->ns_differs);
  EXPECT_FALSE(scan->dt_differs);
  EXPECT_EQ(korvane::plain_text(recording_time_ms(250, 2048)), "512");
}

TEST(ScanSuFile, ReportsDifferingTracesOnceAndCountsAHalfTrace) {
  TempFolder folder("suutil");
  std::vector<TestTrace> traces = line(10, 5, 4, 1000);
  (void)traces[2].header.set("dt", 500);
  (void)traces[6].header.set("dt", 500);
  write_su(folder / "dt.su", traces);
  auto scan = scan_su_file(folder / "dt.su");
  ASSERT_TRUE(scan);
  EXPECT_TRUE(scan->dt_differs);
  EXPECT_FALSE(scan->ns_differs);

  // 2 traces of 256 bytes and 200 bytes more: the third counts (rounded), its
  // tracf is read, its ns and dt lie past the end and are not.
  std::string bytes = sutools::testing::file_bytes(folder / "dt.su").substr(0, 2 * 256 + 200);
  bytes[2 * 256 + 12] = 9;
  write_bytes(folder / "part.su", bytes);
  scan = scan_su_file(folder / "part.su");
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->trace_count, 3);
  EXPECT_EQ(scan->channels, 9);
}

TEST(ScanSuFile, ChannelsIgnoreTracfBeyond16BitsAndNoChannelsGiveNoRecords) {
  TempFolder folder("suutil");
  std::vector<TestTrace> traces = line(3, 1, 4, 1000);
  for (auto& trace : traces) (void)trace.header.set("tracf", 0);
  write_su(folder / "none.su", traces);
  auto scan = scan_su_file(folder / "none.su");
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->channels, 0);
  EXPECT_FALSE(records(*scan));
  (void)traces[1].header.set("tracf", 40000);
  (void)traces[2].header.set("tracf", 12);
  write_su(folder / "big.su", traces);
  scan = scan_su_file(folder / "big.su");
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->channels, 12);
}

TEST(ScanSuFile, RefusesWhatIsNoSuFile) {
  TempFolder folder("suutil");
  write_bytes(folder / "short.su", std::string(100, 'x'));
  EXPECT_EQ(scan_su_file(folder / "short.su").error().code, korvane::ErrorCode::kTruncated);
  write_bytes(folder / "zero.su", std::string(600, '\0'));
  EXPECT_EQ(scan_su_file(folder / "zero.su").error().code, korvane::ErrorCode::kBadFormat);
  std::string long_ns(600, '\0');
  long_ns[114] = static_cast<char>(40000 & 0xFF);
  long_ns[115] = static_cast<char>(40000 >> 8);
  write_bytes(folder / "long.su", long_ns);
  const auto long_scan = scan_su_file(folder / "long.su");
  ASSERT_FALSE(long_scan);
  EXPECT_EQ(long_scan.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(long_scan.error().detail, "40000") << "the ns named unsigned";
  EXPECT_FALSE(scan_su_file(folder / "missing.su"));
}

TEST(SuFileUtilityRules, RecordingTimeOutputNameAndDecimals) {
  EXPECT_EQ(new_recording_time("500", "2000"), "1000");
  EXPECT_EQ(new_recording_time("40000", "2000"), "0");
  EXPECT_EQ(new_recording_time("250", "2 048"), "512");
  EXPECT_EQ(default_output_name("/d/shot.sgy"), "/d/shot_new.su");
  EXPECT_EQ(default_output_name("/d/SHOT.SU"), "/d/SHOT_new.su");
  EXPECT_EQ(default_output_name("/d/line.1/shot"), "/d/line.1/shot_new.su");
  EXPECT_EQ(decimal_text(1.024), "1.024");
  EXPECT_EQ(decimal_text(0.0005), ".0005");
  EXPECT_EQ(decimal_text(50 / 1e6), ".00005");
  EXPECT_EQ(decimal_text(2), "2");
}

TEST(SuFileUtilityRun, BuildsEachTabsPipeline) {
  UtilityRequest request{.input = "/d/a.su", .output = "/d/a_new.su", .time_to_set = "1024",
                         .new_rate = "500", .new_samples = "2 000", .first_channel = "1",
                         .last_channel = "12"};
  request.tab = UtilityTab::kTime;
  auto run = utility_run(request, 48);
  ASSERT_TRUE(run);
  ASSERT_EQ(run->pipeline.tools.size(), 1u);
  EXPECT_EQ(run->pipeline.tools[0].tool, "suwind");
  EXPECT_EQ(run->pipeline.tools[0].args, (std::vector<std::string>{"tmin=0", "tmax=1.024"}));
  EXPECT_EQ(run->expected.traces, 48);

  request.tab = UtilityTab::kSampleRate;
  run = utility_run(request, 48);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->pipeline.tools[0].tool, "suresamp");
  EXPECT_EQ(run->pipeline.tools[0].args, (std::vector<std::string>{"nt=2000", "dt=.0005"}));
  EXPECT_EQ(run->expected.traces, 48);

  request.tab = UtilityTab::kChannels;
  run = utility_run(request, 48);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->pipeline.tools[0].args,
            (std::vector<std::string>{"key=tracf", "min=1", "max=12"}));
  EXPECT_FALSE(run->expected.traces);
}

TEST(SuFileUtilityRun, RefusesWhatTheToolsWouldMisread) {
  const UtilityRequest good{.input = "/d/a.su", .output = "/d/a_new.su", .time_to_set = "100",
                            .new_rate = "500", .new_samples = "500", .first_channel = "1",
                            .last_channel = "12"};
  struct Case {
    const char* what;
    UtilityTab tab;
    void (*change)(UtilityRequest&);
  };
  const std::vector<Case> cases = {
      {"file info tab", UtilityTab::kFileInfo, [](UtilityRequest&) {}},
      {"blank output", UtilityTab::kTime, [](UtilityRequest& r) { r.output.clear(); }},
      {"output is input", UtilityTab::kTime, [](UtilityRequest& r) { r.output = r.input; }},
      {"time 0", UtilityTab::kTime, [](UtilityRequest& r) { r.time_to_set = "abc"; }},
      {"negative time", UtilityTab::kTime, [](UtilityRequest& r) { r.time_to_set = "-5"; }},
      {"samples abc", UtilityTab::kSampleRate, [](UtilityRequest& r) { r.new_samples = "abc"; }},
      {"samples 1.5", UtilityTab::kSampleRate, [](UtilityRequest& r) { r.new_samples = "1.5"; }},
      {"samples 0", UtilityTab::kSampleRate, [](UtilityRequest& r) { r.new_samples = "0"; }},
      {"rate 0", UtilityTab::kSampleRate, [](UtilityRequest& r) { r.new_rate = ""; }},
      {"first channel abc", UtilityTab::kChannels, [](UtilityRequest& r) { r.first_channel = "abc"; }},
      {"last channel empty", UtilityTab::kChannels, [](UtilityRequest& r) { r.last_channel = ""; }},
      {"first above last", UtilityTab::kChannels, [](UtilityRequest& r) { r.first_channel = "13"; }},
      {"channel 2.5", UtilityTab::kChannels, [](UtilityRequest& r) { r.first_channel = "2.5"; }},
  };
  for (const Case& c : cases) {
    UtilityRequest request = good;
    request.tab = c.tab;
    c.change(request);
    const auto run = utility_run(request, 48);
    ASSERT_FALSE(run) << c.what;
    EXPECT_EQ(run.error().code, korvane::ErrorCode::kInvalidArgument) << c.what;
    EXPECT_FALSE(run.error().detail.empty()) << c.what;
  }
}

}  // namespace
}  // namespace suheader
