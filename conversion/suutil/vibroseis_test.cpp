#include "conversion/suutil/vibroseis.h"

#include <gtest/gtest.h>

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
using sutools::testing::TestTrace;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

std::vector<std::string> args_of(const sutools::ToolPipeline& pipeline, size_t tool) {
  return pipeline.tools.at(tool).args;
}

TEST(VibroseisPlan, ChecksTheBoxesBeforeAnyRun) {
  const CorrelationTexts defaults = {.channels = "24",
                                     .sample_interval = "2000",
                                     .first_record = "1",
                                     .last_record = "3",
                                     .sweep_ms = "12000",
                                     .correlated_ms = "3000"};
  struct Row {
    const char* name;
    CorrelationTexts texts;
    PlanProblem problem;
    const char* field = "";
    int32_t sweep = 0;
    int32_t correlated = 0;
  };
  auto with = [&defaults](auto change) {
    CorrelationTexts texts = defaults;
    change(texts);
    return texts;
  };
  const Row rows[] = {
      {.name = "the example",
       .texts = defaults,
       .problem = PlanProblem::kNone,
       .sweep = 6000,
       .correlated = 1500},
      {.name = "16000 sweep samples are accepted",
       .texts = with([](auto& t) {
         t.sample_interval = "1000";
         t.sweep_ms = "16000";
       }),
       .problem = PlanProblem::kNone,
       .sweep = 16000,
       .correlated = 3000},
      {.name = "16001 are refused",
       .texts = with([](auto& t) {
         t.sample_interval = "1000";
         t.sweep_ms = "16001";
       }),
       .problem = PlanProblem::kSweepOverLimit},
      {.name = "the window's defaults at 500 us give 32000",
       .texts = with([](auto& t) {
         t.sample_interval = "500";
         t.sweep_ms = "16000";
       }),
       .problem = PlanProblem::kSweepOverLimit},
      {.name = "a fractional length is rounded to samples",
       .texts = with([](auto& t) {
         t.sample_interval = "250";
         t.sweep_ms = "250.25";
         t.correlated_ms = " 25.125 ";
       }),
       .problem = PlanProblem::kNone,
       .sweep = 1001,
       .correlated = 100},
      {.name = "channels not whole",
       .texts = with([](auto& t) { t.channels = "2.5"; }),
       .problem = PlanProblem::kNotANumber,
       .field = "channels"},
      {.name = "empty first record",
       .texts = with([](auto& t) { t.first_record = ""; }),
       .problem = PlanProblem::kNotANumber,
       .field = "first record"},
      {.name = "last record with a letter",
       .texts = with([](auto& t) { t.last_record = "3a"; }),
       .problem = PlanProblem::kNotANumber,
       .field = "last record"},
      {.name = "negative sweep",
       .texts = with([](auto& t) { t.sweep_ms = "-5"; }),
       .problem = PlanProblem::kNotANumber,
       .field = "sweep length"},
      {.name = "only the pilot",
       .texts = with([](auto& t) { t.channels = "1"; }),
       .problem = PlanProblem::kTooFewChannels},
      {.name = "no interval",
       .texts = with([](auto& t) { t.sample_interval = "0"; }),
       .problem = PlanProblem::kNoInterval},
      {.name = "no sweep",
       .texts = with([](auto& t) { t.sweep_ms = "0"; }),
       .problem = PlanProblem::kEmptySweep},
      {.name = "no correlated length",
       .texts = with([](auto& t) { t.correlated_ms = "0.4"; }),
       .problem = PlanProblem::kEmptyLength},
      {.name = "more lags than a trace holds",
       .texts = with([](auto& t) { t.correlated_ms = "65534"; }),
       .problem = PlanProblem::kTooManySamples},
      {.name = "first record above the last",
       .texts = with([](auto& t) {
         t.first_record = "4";
         t.last_record = "3";
       }),
       .problem = PlanProblem::kNoRecordRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PlanCheck check = check_correlation(row.texts);
    EXPECT_EQ(check.problem, row.problem);
    EXPECT_EQ(check.field, row.field);
    if (row.problem != PlanProblem::kNone) continue;
    EXPECT_EQ(check.plan.sweep_samples, row.sweep);
    EXPECT_EQ(check.plan.correlated_samples, row.correlated);
  }
  const PlanCheck example = check_correlation(defaults);
  EXPECT_EQ(example.plan.channels, 24);
  EXPECT_EQ(example.plan.first_record, 1);
  EXPECT_EQ(example.plan.last_record, 3);
  EXPECT_TRUE(fits_the_tools(example.plan, 26767));
  EXPECT_FALSE(fits_the_tools(example.plan, 26768));  // suxcor would give 32768 samples
}

TEST(VibroseisPlan, RecordPipelinesKeepLagsZeroToKWhateverTheRecordLength) {
  const CorrelationPlan plan = {.channels = 24,
                                .sample_interval = 2000,
                                .first_record = 1,
                                .last_record = 9,
                                .sweep_samples = 6000,
                                .correlated_samples = 1500};
  const fs::path input = "/data/VIB/L1.SU";
  const CorrelationFiles files = correlation_files("/data/VIB");
  const auto pipelines = record_pipelines(
      input, files, {.record = 3, .traces = 25, .pilots = 1, .geophones = 23}, plan);
  ASSERT_EQ(pipelines.size(), 4u);

  EXPECT_EQ(pipelines[0].inputs, std::vector<fs::path>{input});
  EXPECT_EQ(pipelines[0].output, fs::path("/data/VIB/tempo.su"));
  EXPECT_EQ(args_of(pipelines[0], 0),
            (std::vector<std::string>{"key=fldr", "min=3", "max=3", "count=25"}));
  // The pilot always has S + 1 samples: suwind pads a shorter trace.
  EXPECT_EQ(pipelines[1].output, fs::path("/data/VIB/sweep.su"));
  EXPECT_EQ(args_of(pipelines[1], 0),
            (std::vector<std::string>{"key=tracf", "min=1", "max=1", "itmax=6000"}));
  EXPECT_EQ(pipelines[2].output, fs::path("/data/VIB/uncorrel.su"));
  EXPECT_EQ(args_of(pipelines[2], 0), (std::vector<std::string>{"key=tracf", "min=2", "max=24"}));
  // Lag 0 of the full correlation is sample nf - 1 = S.
  const sutools::ToolPipeline& correlation = pipelines[3];
  EXPECT_EQ(correlation.inputs, std::vector<fs::path>{"/data/VIB/uncorrel.su"});
  EXPECT_EQ(correlation.output, fs::path("/data/VIB/korrelated.su"));
  ASSERT_EQ(correlation.tools.size(), 4u);
  EXPECT_EQ(correlation.tools[0].tool, "suxcor");
  EXPECT_EQ(args_of(correlation, 0), std::vector<std::string>{"sufile=/data/VIB/sweep.su"});
  EXPECT_EQ(args_of(correlation, 1), (std::vector<std::string>{"itmin=6000", "itmax=7500"}));
  EXPECT_EQ(args_of(correlation, 2), (std::vector<std::string>{"key=delrt", "a=0"}));
  EXPECT_EQ(args_of(correlation, 3), (std::vector<std::string>{"key=tracf", "a=1", "b=1"}));

  EXPECT_EQ(pipeline_text(pipelines[0]),
            "suwind </data/VIB/L1.SU >/data/VIB/tempo.su key=fldr "
            "min=3 max=3 count=25");
  EXPECT_EQ(pipeline_text(correlation),
            "suxcor </data/VIB/uncorrel.su sufile=/data/VIB/sweep.su | suwind itmin=6000 "
            "itmax=7500 | sushw key=delrt a=0 | sushw >/data/VIB/korrelated.su key=tracf a=1 "
            "b=1");
  sutools::ToolPipeline odd = pipelines[0];
  odd.inputs = {"/a b/$(touch x).su"};
  EXPECT_EQ(pipeline_text(odd).substr(0, 29), "suwind <'/a b/$(touch x).su' ");

  const auto expected =
      record_expectation({.record = 3, .traces = 25, .pilots = 1, .geophones = 23});
  ASSERT_EQ(expected.size(), 4u);
  const int64_t counts[] = {25, 1, 23, 23};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(expected[i].traces, counts[i]) << i;
  EXPECT_EQ(files.in_removal_order(),
            (std::vector<fs::path>{files.pilot, files.correlated, files.geophones, files.record}));
}

TEST(VibroseisWorkFolder, APrivateFolderGoneWithAllItHolds) {
  TempFolder parent{"korvane work parent"};
  fs::path made;
  {
    auto work = WorkFolder::create(parent.path());
    ASSERT_TRUE(work) << work.error().detail;
    made = work->path();
    EXPECT_EQ(made.parent_path(), parent.path());
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    write_bytes(made / "sweep.su", "x");
    auto second = WorkFolder::create(parent.path());
    ASSERT_TRUE(second);
    EXPECT_NE(second->path(), made) << "two runs share a folder";
    WorkFolder moved = std::move(*work);
    EXPECT_TRUE(fs::exists(made / "sweep.su")) << "a move removed the folder";
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::is_empty(parent.path()));
  const auto refused = WorkFolder::create(parent / "missing");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, korvane::ErrorCode::kWriteFailed);
}

class VibroseisFile : public testing::Test {
 protected:
  TempFolder folder_{"korvane vibroseis"};
  fs::path file_ = folder_ / "line.su";
};

TEST_F(VibroseisFile, ReadsTheRecordRangeAndTheInterval) {
  std::vector<TestTrace> traces;
  for (int r = 7; r <= 9; ++r) {
    for (int c = 1; c <= 4; ++c)
      traces.push_back(make_trace(50, 2000, {{"fldr", r}, {"tracf", c}}));
  }
  write_su(file_, traces);
  write_bytes(file_, file_bytes(file_) + std::string(400, '\0'));  // more than half a trace
  auto read = read_uncorrelated(file_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->first_record, 7);
  EXPECT_EQ(read->last_record, 9);  // of the last whole trace
  EXPECT_EQ(read->ns, 50);
  EXPECT_EQ(read->sample_interval, 2000);

  struct Row {
    const char* name;
    double d1;
    int16_t interval;
  };
  const Row rows[] = {{"d1 below a microsecond", 0.25, 1},
                      {"d1 rounded", 250.4, 250},
                      {"d1 half to even", 250.5, 250},
                      {"d1 beyond 16 bits", 40000, 1},
                      {"d1 negative", -500, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_su(file_, {make_trace(10, 0, {{"fldr", 1}, {"d1", row.d1}})});
    read = read_uncorrelated(file_);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sample_interval, row.interval);
  }

  write_bytes(file_, std::string(200, '\0'));
  EXPECT_EQ(read_uncorrelated(file_).error().code, ErrorCode::kTruncated);
  EXPECT_EQ(read_uncorrelated(folder_ / "none.su").error().code, ErrorCode::kNotFound);
}

TEST_F(VibroseisFile, ScanCountsPilotsAndGeophonesOfEachRecord) {
  std::vector<TestTrace> traces;
  auto add = [&traces](int fldr, int tracf) {
    traces.push_back(make_trace(20, 1000, {{"fldr", fldr}, {"tracf", tracf}}));
  };
  for (int c = 1; c <= 4; ++c) add(5, c);
  for (int c : {2, 3, 4, 9}) add(2, c);  // no pilot, a channel beyond C
  add(5, 1);                             // a second run of record 5 later in the file
  write_su(file_, traces);
  auto scan = scan_records(file_, 4);
  ASSERT_TRUE(scan.has_value());
  ASSERT_EQ(scan->size(), 2u);
  EXPECT_EQ((*scan)[0].record, 2);
  EXPECT_EQ((*scan)[0].traces, 4);
  EXPECT_EQ((*scan)[0].pilots, 0);
  EXPECT_EQ((*scan)[0].geophones, 3);
  EXPECT_EQ((*scan)[1].record, 5);
  EXPECT_EQ((*scan)[1].traces, 5);
  EXPECT_EQ((*scan)[1].pilots, 2);
  EXPECT_EQ((*scan)[1].geophones, 3);

  // What the tools would refuse is refused before they run.
  const std::string whole = file_bytes(file_);
  write_bytes(file_, whole + "xyz");
  EXPECT_EQ(scan_records(file_, 4).error().code, ErrorCode::kTruncated);
  traces.resize(4);
  ASSERT_TRUE(traces[3].header.set("ns", 10).has_value());  // same length, another ns
  write_su(file_, traces);
  const auto other_ns = scan_records(file_, 4);
  ASSERT_FALSE(other_ns.has_value());
  EXPECT_EQ(other_ns.error().code, ErrorCode::kBadFormat);
  EXPECT_NE(other_ns.error().detail.find("trace 4"), std::string::npos);
}

}  // namespace
}  // namespace conversion
