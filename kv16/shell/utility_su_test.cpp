// The Seismic Unix entries of the Utility menu as tool scripts, the launch
// table and the delay report.

#include "kv16/shell/utility_su.h"

#include <gtest/gtest.h>

#include "kv16/shell/delay_report.h"
#include "kv16/shell/launch.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;

TEST(UtilitySuNames, OutputNamesReplaceTheRealExtension) {
  struct Row {
    const char* name;
    const char* record;
    const char* extracted;
    const char* resampled;
  };
  const Row rows[] = {
      {.name = "su with a blank",
       .record = "/d/line 1/Shot 1.su",
       .extracted = "/d/line 1/Shot 1_Xtract.su",
       .resampled = "/d/line 1/Shot 1_RS.SU"},
      {.name = "upper case",
       .record = "/d/REC.SU",
       .extracted = "/d/REC_Xtract.su",
       .resampled = "/d/REC_RS.SU"},
      {.name = "longer extension",
       .record = "/d/rec.segy",
       .extracted = "/d/rec_Xtract.su",
       .resampled = "/d/rec_RS.SU"},
      {.name = "no extension",
       .record = "/d/rec",
       .extracted = "/d/rec_Xtract.su",
       .resampled = "/d/rec_RS.SU"},
      {.name = "dot in the folder",
       .record = "/d.v2/rec",
       .extracted = "/d.v2/rec_Xtract.su",
       .resampled = "/d.v2/rec_RS.SU"},
      {.name = "two dots",
       .record = "/d/a.b.su",
       .extracted = "/d/a.b_Xtract.su",
       .resampled = "/d/a.b_RS.SU"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(extract_output_path(row.record), fs::path(row.extracted));
    EXPECT_EQ(resample_output_path(row.record), fs::path(row.resampled));
  }
}

TEST(UtilitySuExtract, RefusesBoundsOutsideTheRecord) {
  struct Row {
    const char* name;
    int first;
    int last;
    const char* record = "/d/a.su";
  };
  const Row rows[] = {
      {.name = "no record loaded", .first = 1, .last = 10, .record = ""},
      {.name = "first below 1", .first = -2, .last = 10},
      {.name = "first above last", .first = 12, .last = 3},
      {.name = "last beyond the channels", .first = 1, .last = 25},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto run = extract_traces_run({.record = row.record,
                                   .first = row.first,
                                   .last = row.last,
                                   .channels_per_record = 24,
                                   .trace_count = 120});
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().code, ErrorCode::kInvalidArgument);
    EXPECT_FALSE(run.error().detail.empty());
  }
}

TEST(UtilitySuExtract, MissingToolIsNamed) {
  TempFolder empty;
  auto run = extract_traces_run(
      {.record = "/d/a.su", .first = 3, .last = 20, .channels_per_record = 24, .trace_count = 120},
      {.program_folder = empty.path(), .directory1 = {}});
  ASSERT_FALSE(run);
  EXPECT_EQ(run.error().code, ErrorCode::kNotFound);
  EXPECT_EQ(run.error().detail, "suwind");
}

TEST(UtilitySuResize, SampleCountIsOneAndAHalfTimesTheLatestPick) {
  struct Row {
    const char* name;
    std::vector<float> picks;
    int nt;
  };
  const Row rows[] = {
      {.name = "largest 101 ms", .picks = {12, 101, 50}, .nt = 152},
      {.name = "largest rounded to even first", .picks = {100.5f}, .nt = 150},
      {.name = "101.4 rounds to 101", .picks = {101.4f, 3}, .nt = 152},
      {.name = "no pick", .picks = {0, -1, 0}, .nt = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model;
    model.Nb_Shots = 1;
    model.Nb_Geophones = static_cast<int16_t>(row.picks.size());
    Size_Project_Arrays(model);
    for (std::size_t k = 0; k < row.picks.size(); ++k) {
      model.Picks(1, static_cast<int>(k) + 1) = row.picks[k];
    }
    EXPECT_EQ(resize_sample_count(model), row.nt);
  }
  for (const char* record : {"/d/a.su", ""}) {
    SCOPED_TRACE(record);
    auto refused = resize_channels_run(record, *record == 0 ? 150 : 0, 120);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::kInvalidArgument);
  }
}

TEST(LaunchTable, ProgramsArgumentsAndFailureTexts) {
  const std::string project = "/d/my line/LINE 1.KV5";
  struct Row {
    const char* name;
    LaunchEntry entry;
    const char* program;
    std::vector<std::string> args;
    const char* failure;
  };
  const Row rows[] = {
      {.name = "sheetout",
       .entry = LaunchEntry::kSuperprint,
       .program = "sheetout",
       .args = {project},
       .failure = "Unable to shell application:/p/sheetout"},
      {.name = "traceout",
       .entry = LaunchEntry::kTraceout,
       .program = "traceout",
       .args = {},
       .failure = "Unable to shell application:/p/traceout"},
      {.name = "filtering",
       .entry = LaunchEntry::kFiltering,
       .program = "reverse",
       .args = {project},
       .failure = "Unable to shell /p/reverse"},
      {.name = "reverse",
       .entry = LaunchEntry::kReverseTraces,
       .program = "reverse",
       .args = {project},
       .failure = "Unable to shell /p/reverse"},
      {.name = "tablejoin",
       .entry = LaunchEntry::kTablejoin,
       .program = "tablejoin",
       .args = {},
       .failure = "Unable to shell application:/p/tablejoin"},
      {.name = "crossview",
       .entry = LaunchEntry::kDisplayProfile,
       .program = "crossview",
       .args = {},
       .failure = "Unable to shell application:/p/crossview"},
      {.name = "csvfuse",
       .entry = LaunchEntry::kMergeCsv,
       .program = "csvfuse",
       .args = {},
       .failure = "Unable to shell /p/csvfuse"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LaunchPlan plan = launch_plan(row.entry, project);
    EXPECT_EQ(plan.kind, LaunchKind::kProgram);
    EXPECT_EQ(plan.program, row.program);
    EXPECT_EQ(plan.args, row.args);
    EXPECT_EQ(launch_failure_message(plan, std::string("/p/") + row.program), row.failure);
  }
  // Without a project the programs get no empty argument.
  EXPECT_TRUE(launch_plan(LaunchEntry::kSuperprint, "").args.empty());
  const LaunchPlan editor = launch_plan(LaunchEntry::kEditDataFile, project);
  EXPECT_EQ(editor.kind, LaunchKind::kTextEditor);
  EXPECT_EQ(editor.document, project);
  EXPECT_EQ(launch_failure_message(editor, ""), "Unable to lauch NOTEPAD ");
}

ProjectModel delay_fixture() {
  namespace row = receiver_row;
  ProjectModel model;
  model.Nb_Shots = 1;
  model.Nb_Geophones = 3;
  Size_Project_Arrays(model);
  auto set = [&](int receiver, std::initializer_list<std::pair<int, float>> values) {
    for (const auto& [r, v] : values) model.Receiver_Table(r, receiver) = v;
  };
  set(1, {{row::kE1, 3.5f},
          {row::kIT1, 12.25f},
          {row::kDelayTime, 8},
          {row::kBedrockDepth, 10.5f},
          {row::kV1, 500},
          {row::kV2, 1500},
          {row::kV3, 3000},
          {row::kElevation, 100.25f}});
  // Both layer depths, a negative delay and an elevation beyond 16-bit tenths.
  set(2, {{row::kE1, 2},
          {row::kIT1, 5},
          {row::kE2, 7},
          {row::kIT2, 20},
          {row::kDelayTime, -1.5f},
          {row::kBedrockDepth, 9},
          {row::kV1, 400},
          {row::kV2, 1200},
          {row::kV4, 4000},
          {row::kElevation, 3300.06f}});
  // Nothing but a negative elevation: E1 and E2 at 0 give no layer lines.
  set(3, {{row::kElevation, -12.25f}});
  return model;
}

TEST(DelayReport, WritesTheLinesOfEveryReceiver) {
  TempFolder folder;
  auto written = Write_Delay_Report(delay_fixture(), folder.path());
  ASSERT_TRUE(written) << written.error().detail;
  EXPECT_EQ(*written, folder / "tempo.dat");
  EXPECT_EQ(read_file(*written),
            "Receiver No  1\r\n"
            "IT1= 12.25 Depth 1= 3.5 \r\n"
            "IT= 8 Rock depth= 10.5 \r\n"
            "V1= 500 V2= 1500 V3= 3000 \r\n"
            "V4= 0 Elevation= 100.2 \r\n"
            "  \r\n"
            "Receiver No  2\r\n"
            "IT1= 5 Depth 1= 2 \r\n"
            "IT2= 20 Depth 2= 7 \r\n"
            "IT=-1.5 Rock depth= 9 \r\n"
            "V1= 400 V2= 1200 V3= 0 \r\n"
            "V4= 4000 Elevation= 3300.1 \r\n"
            "  \r\n"
            "Receiver No  3\r\n"
            "IT= 0 Rock depth= 0 \r\n"
            "V1= 0 V2= 0 V3= 0 \r\n"
            "V4= 0 Elevation=-12.2 \r\n"
            "  \r\n");
}

TEST(DelayReport, NoReceiversEmptiesTheFileAndAMissingFolderFails) {
  TempFolder folder;
  korvane::test_support::write_file(folder / "tempo.dat", "old report");
  ProjectModel empty;
  ASSERT_TRUE(Write_Delay_Report(empty, folder.path()));
  EXPECT_EQ(read_file(folder / "tempo.dat"), "");
  auto missing = Write_Delay_Report(empty, folder / "no such folder");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, ErrorCode::kWriteFailed);
}

}  // namespace
}  // namespace kv16
