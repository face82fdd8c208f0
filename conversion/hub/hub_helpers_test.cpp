#include "conversion/hub/hub_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::Profile;
using korvane::test_support::folder_entries;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

TEST(ReplaceAll, ReplacesEveryOccurrenceAndNeverSearchesTheInsertedText) {
  struct Row {
    const char* name;
    std::string text;
    std::string find;
    std::string replacement;
    std::string expected;
  };
  const Row rows[] = {
      {.name = "every blank, runs too",
       .text = " a  b   c ",
       .find = " ",
       .replacement = "",
       .expected = "abc"},
      {.name = "replacement holding the search text ends",
       .text = "aaa",
       .find = "a",
       .replacement = "aa",
       .expected = "aaaaaa"},
      {.name = "adjacent occurrences",
       .text = "ababx",
       .find = "ab",
       .replacement = "-",
       .expected = "--x"},
      {.name = "exact case",
       .text = "Seg seg",
       .find = "seg",
       .replacement = "SU",
       .expected = "Seg SU"},
      {.name = "empty search text: unchanged",
       .text = "abc",
       .find = "",
       .replacement = "x",
       .expected = "abc"},
      {.name = "doubled separators of a path",
       .text = "/d//line 1///a.su",
       .find = "//",
       .replacement = "/",
       .expected = "/d/line 1//a.su"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = row.text;
    Replace_All(text, row.find, row.replacement);
    EXPECT_EQ(text, row.expected);
  }
}

TEST(SwapBytes, ExchangesTheTwoBytesOfTheSixteenBitPattern) {
  struct Row {
    int32_t value;
    int16_t expected;
  };
  const Row rows[] = {{1, 256},       {-1, -1},    {255, -256}, {256, 1},     {4, 1024},
                      {-12281, 2000}, {65535, -1}, {0, 0},      {-32768, 128}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(Swap_Bytes(row.value), row.expected);
  }
}

class HubFiles : public testing::Test {
 protected:
  TempFolder temp_{"korvane-hub"};
  const fs::path folder_ = temp_.path();
};

// A file whose first header holds ns and dt, cut to `bytes` bytes.
std::string header_bytes(int16_t ns, int16_t dt, size_t bytes) {
  TestTrace trace = make_trace(1, 1, {});
  (void)trace.header.set(korvane::kWordNs, ns);
  (void)trace.header.set(korvane::kWordDt, dt);
  std::string text(reinterpret_cast<const char*>(trace.header.bytes().data()), 240);
  text.resize(bytes, '\0');
  return text;
}

TEST_F(HubFiles, ReadNsDtTakesTheFirstHeaderOrItsFallbacks) {
  struct Row {
    const char* name;
    std::optional<std::string> bytes;  // none: no file
    int32_t ns;
    int16_t dt;
  };
  const Row rows[] = {
      {.name = "ns and dt read", .bytes = header_bytes(500, 250, 240), .ns = 500, .dt = 250},
      {.name = "118 bytes are enough", .bytes = header_bytes(12, 125, 118), .ns = 12, .dt = 125},
      {.name = "ns 0 and dt 0 fall back", .bytes = header_bytes(0, 0, 2240), .ns = 1024, .dt = 1},
      {.name = "negative ns kept with its sign",
       .bytes = header_bytes(-2, 8, 240),
       .ns = -2,
       .dt = 8},
      {.name = "117 bytes: fallbacks", .bytes = header_bytes(500, 250, 117), .ns = 1024, .dt = 1},
      {.name = "missing file: fallbacks", .bytes = std::nullopt, .ns = 1024, .dt = 1},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = folder_ / ("f" + std::to_string(n++) + ".su");
    if (row.bytes) write_file(path, *row.bytes);
    ConversionState state;
    state.Nb_Samples = 77;
    state.Sample_Interval = 77;
    Read_Ns_Dt(path, state);
    EXPECT_EQ(state.Nb_Samples, row.ns);
    EXPECT_EQ(state.Sample_Interval, row.dt);
    EXPECT_EQ(fs::exists(path), row.bytes.has_value()) << "the file read was created";
  }
}

void make_program(const fs::path& path, bool executable = true) {
  fs::create_directories(path.parent_path());
  write_file(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), executable ? 0755 : 0644);
}

Profile directory1(const std::string& value) {
  return Profile::from_text("[KORVANE]\r\nDirectory1=" + value + "\r\n");
}

TEST_F(HubFiles, TheFolderOfTheToolsIsDirectory1WhenItHoldsSegyread) {
  const fs::path program = folder_ / "bin";
  fs::create_directories(program);
  const fs::path tools = folder_ / "seismic unix";
  make_program(tools / "segyread");
  const fs::path windows_tools = folder_ / "win";
  make_program(windows_tools / "SEGYREAD.EXE");
  const fs::path not_runnable = folder_ / "text";
  make_program(not_runnable / "segyread", false);
  // A folder of exactly 89 characters holding segyread; Directory1 names it
  // followed by 31 more characters, which the settings buffer cuts off.
  std::string deep = (folder_ / "d").string();
  deep += std::string(89 - deep.size(), 'x');
  make_program(fs::path(deep) / "segyread");
  const std::string long_value = deep + std::string(31, 'y');
  ASSERT_EQ(long_value.size(), 120u);

  struct Row {
    const char* name;
    Profile settings;
    std::string expected;
  };
  const std::string fallback = program.string() + "/";
  const Row rows[] = {
      {.name = "no key, no segyread in the default", .settings = Profile(), .expected = fallback},
      {.name = "with a final /",
       .settings = directory1(tools.string() + "/"),
       .expected = tools.string() + "/"},
      {.name = "without a final /",
       .settings = directory1(tools.string()),
       .expected = tools.string() + "/"},
      {.name = ".exe in capitals",
       .settings = directory1(windows_tools.string()),
       .expected = windows_tools.string() + "/"},
      {.name = "segyread that cannot run",
       .settings = directory1(not_runnable.string()),
       .expected = fallback},
      {.name = "120 characters cut at 89",
       .settings = directory1(long_value),
       .expected = deep + "/"},
      {.name = "a folder without segyread",
       .settings = directory1(program.string()),
       .expected = fallback},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(su_folder(row.settings, program), row.expected);
  }
  EXPECT_EQ(su_directory1(Profile()), "C:\\korvane\\/");
}

TEST_F(HubFiles, ConcatFilesJoinsAppendsAndReplacesWhole) {
  const fs::path a = folder_ / "a.su";
  const fs::path b = folder_ / "b.su";
  const fs::path empty = folder_ / "empty.su";
  const fs::path missing = folder_ / "missing.su";
  write_file(a, "AAAA");
  write_file(b, "bb");
  write_file(empty, "");

  struct Row {
    const char* name;
    fs::path first;
    fs::path second;
    std::string old_output;  // "-": no output file before
    std::string expected;
  };
  const Row rows[] = {
      {.name = "new output", .first = a, .second = b, .old_output = "-", .expected = "AAAAbb"},
      {.name = "older longer output replaced exactly",
       .first = a,
       .second = b,
       .old_output = std::string(100, 'z'),
       .expected = "AAAAbb"},
      {.name = "empty first",
       .first = empty,
       .second = b,
       .old_output = "zzzzzzzz",
       .expected = "bb"},
      {.name = "missing second",
       .first = a,
       .second = missing,
       .old_output = "-",
       .expected = "AAAA"},
      {.name = "both missing: empty output",
       .first = missing,
       .second = missing,
       .old_output = "zz",
       .expected = ""},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path output = folder_ / ("out" + std::to_string(n++) + ".su");
    if (row.old_output != "-") write_file(output, row.old_output);
    ASSERT_TRUE(Concat_Files(row.first, row.second, output));
    EXPECT_EQ(read_file(output), row.expected);
  }
  EXPECT_EQ(read_file(a), "AAAA");
  EXPECT_FALSE(fs::exists(missing));

  // The output is the first file: the second is appended in place, through
  // another spelling of the same path too.
  ASSERT_TRUE(Concat_Files(a, b, a));
  EXPECT_EQ(read_file(a), "AAAAbb");
  ASSERT_TRUE(Concat_Files(a, b, folder_ / "." / "a.su"));
  EXPECT_EQ(read_file(a), "AAAAbbbb");
  // Appended to itself it is doubled once.
  ASSERT_TRUE(Concat_Files(b, b, b));
  EXPECT_EQ(read_file(b), "bbbb");
  // The output is the second file: still the first file's bytes first.
  write_file(b, "bb");
  ASSERT_TRUE(Concat_Files(a, b, b));
  EXPECT_EQ(read_file(b), "AAAAbbbbbb");

  for (const std::string& name : folder_entries(folder_)) {
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

TEST_F(HubFiles, ConcatFilesOnAFullDiskKeepsTheOldOutput) {
  const fs::path a = folder_ / "a.su";
  const fs::path b = folder_ / "b.su";
  const fs::path output = folder_ / "out.su";
  write_file(a, std::string(40, 'a'));
  write_file(b, std::string(40, 'b'));
  write_file(output, "old output");
  korvane::Status replaced;
  korvane::Status appended;
  {
    const korvane::test_support::FileSizeLimit full_disk(60);
    replaced = Concat_Files(a, b, output);
    appended = Concat_Files(a, b, a);
  }
  ASSERT_FALSE(replaced);
  EXPECT_EQ(replaced.error().code, ErrorCode::kWriteFailed);
  EXPECT_NE(replaced.error().detail.find(output.string()), std::string::npos);
  EXPECT_EQ(read_file(output), "old output");
  ASSERT_FALSE(appended);
  EXPECT_EQ(appended.error().code, ErrorCode::kWriteFailed);
  EXPECT_EQ(read_file(a), std::string(40, 'a')) << "the failed append was not cut back";
  EXPECT_EQ(folder_entries(folder_), (std::vector<std::string>{"a.su", "b.su", "out.su"}));
}

TEST_F(HubFiles, ConcatFilesRefusesAnInputThatCannotBeRead) {
  const fs::path a_folder = folder_ / "records";
  fs::create_directory(a_folder);
  const fs::path b = folder_ / "b.su";
  const fs::path output = folder_ / "out.su";
  write_file(b, "bb");
  write_file(output, "old output");
  const korvane::Status status = Concat_Files(a_folder, b, output);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, ErrorCode::kOpenFailed);
  EXPECT_NE(status.error().detail.find(a_folder.string()), std::string::npos);
  EXPECT_EQ(read_file(output), "old output");
}

TEST_F(HubFiles, CheckFolderSpacesGivesTheFolderOfAnExistingFile) {
  const fs::path line = folder_ / "line 1";
  fs::create_directories(line);
  write_file(line / "shot 1.su", "x");
  struct Row {
    const char* name;
    std::string path;
    std::string expected;
  };
  const Row rows[] = {
      {.name = "blanks kept",
       .path = (line / "shot 1.su").string(),
       .expected = line.string() + "/"},
      {.name = "doubled separators made one",
       .path = folder_.string() + "//line 1///shot 1.su",
       .expected = line.string() + "/"},
      {.name = "missing file: unchanged",
       .path = (line / "none.su").string(),
       .expected = "before"},
      {.name = "a folder is no file", .path = line.string(), .expected = "before"},
      {.name = "a pattern is no file", .path = (line / "*.su").string(), .expected = "before"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string folder = "before";
    Check_Folder_Spaces(row.path, folder);
    EXPECT_EQ(folder, row.expected);
  }
}

TEST(ReadKeywordNumber, ReadsTheNumberAfterTheKeywordUpToTheLineEnd) {
  struct Row {
    const char* name;
    std::string header;
    std::string keyword;
    KeywordResult expected;
    double result;  // 99 when left as it was
  };
  const Row rows[] = {
      {.name = "CR LF ends it",
       .header = "X\r\nSAMPLE INTERVAL = 0.125\r\nY",
       .keyword = "SAMPLE INTERVAL",
       .expected = KeywordResult::kFound,
       .result = 0.125},
      {.name = "keyword in any case",
       .header = "Sample Interval = 0.5\r\n",
       .keyword = "sample interval",
       .expected = KeywordResult::kFound,
       .result = 0.5},
      {.name = "minus kept",
       .header = "STARTING POSITION = -12.5\r\n",
       .keyword = "STARTING POSITION",
       .expected = KeywordResult::kFound,
       .result = -12.5},
      {.name = "LF only",
       .header = "NS = 2048\nDT = 1",
       .keyword = "NS",
       .expected = KeywordResult::kFound,
       .result = 2048},
      {.name = "end of the text",
       .header = "TRACES 24",
       .keyword = "traces",
       .expected = KeywordResult::kFound,
       .result = 24},
      {.name = "a hyphen that starts no number is skipped",
       .header = "GAIN-DB 12\r\n",
       .keyword = "GAIN",
       .expected = KeywordResult::kFound,
       .result = 12},
      {.name = "other characters skipped",
       .header = "DATE 12/05\r\n",
       .keyword = "DATE",
       .expected = KeywordResult::kFound,
       .result = 1205},
      {.name = "no digits gives 0",
       .header = "UNITS METERS\r\n",
       .keyword = "UNITS",
       .expected = KeywordResult::kFound,
       .result = 0},
      {.name = "no line end within 60 characters",
       .header = "DELAY" + std::string(60, ' ') + "5\r\n",
       .keyword = "DELAY",
       .expected = KeywordResult::kNoLineEnd,
       .result = 99},
      {.name = "line end at the 60th character",
       .header = "DELAY" + std::string(53, ' ') + "7\r\n",
       .keyword = "DELAY",
       .expected = KeywordResult::kFound,
       .result = 7},
      {.name = "radar header, CR LF",
       .header = "NUMBER OF PTS/TRC  = 500\r\nTIMEZERO AT POINT  = 20\r\n",
       .keyword = "TIMEZERO AT POINT  = ",
       .expected = KeywordResult::kFound,
       .result = 20},
      {.name = "radar header, LF only",
       .header = "NUMBER OF PTS/TRC  = 500\nTIMEZERO AT POINT  = 20\n",
       .keyword = "NUMBER OF PTS/TRC  = ",
       .expected = KeywordResult::kFound,
       .result = 500},
      {.name = "radar header, a negative value at the end of the text",
       .header = "FINAL POSITION     = 50\r\nSTARTING POSITION  = -2.5",
       .keyword = "STARTING POSITION  = ",
       .expected = KeywordResult::kFound,
       .result = -2.5},
      {.name = "radar header, keyword in lower case in the file",
       .header = "total time window  = 200\r\n",
       .keyword = "TOTAL TIME WINDOW  = ",
       .expected = KeywordResult::kFound,
       .result = 200},
      {.name = "missing keyword",
       .header = "NS = 10\r\n",
       .keyword = "DT",
       .expected = KeywordResult::kMissing,
       .result = 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string header = row.header;
    double result = 99;
    EXPECT_EQ(Read_Keyword_Number(header, row.keyword, result), row.expected);
    EXPECT_DOUBLE_EQ(result, row.result);
  }
  std::string header = "Seg2 file\r\n";
  double ignored = 0;
  (void)Read_Keyword_Number(header, "none", ignored);
  EXPECT_EQ(header, "SEG2 FILE\r\n");
}

// `records` field records of `channels` traces, fldr and tracf numbered.
std::vector<TestTrace> field_records(int records, int channels, int ns = 10) {
  std::vector<TestTrace> traces;
  for (int r = 1; r <= records; ++r) {
    for (int c = 1; c <= channels; ++c) {
      traces.push_back(make_trace(ns, 500,
                                  {{"tracl", (r - 1) * channels + c}, {"fldr", r}, {"tracf", c}},
                                  static_cast<float>(r * 100 + c)));
    }
  }
  return traces;
}

TEST_F(HubFiles, AnalyseChannelsFindsTheChannelsPerRecord) {
  auto with = [](std::vector<TestTrace> traces, const char* word, double value, size_t trace = 0) {
    (void)traces[trace].header.set(word, value);
    return traces;
  };
  std::vector<TestTrace> repeated;  // every trace channel 1: no records to see
  for (int k = 0; k < 6; ++k) repeated.push_back(make_trace(10, 500, {{"fldr", 1}, {"tracf", 1}}));

  struct Row {
    const char* name;
    const char* file;
    std::vector<TestTrace> traces;
    int32_t traces_found;
    int16_t channels;
    RecordKind kind;
    bool fldr_missing;
  };
  const Row rows[] = {
      {.name = "2 x 24",
       .file = "line.su",
       .traces = field_records(2, 24),
       .traces_found = 48,
       .channels = 24,
       .kind = RecordKind::kField,
       .fldr_missing = false},
      {.name = "one record",
       .file = "shot.su",
       .traces = field_records(1, 12),
       .traces_found = 12,
       .channels = 12,
       .kind = RecordKind::kField,
       .fldr_missing = false},
      {.name = "nhs 2: stacked",
       .file = "stack.su",
       .traces = with(field_records(2, 24), "nhs", 2, 30),
       .traces_found = 48,
       .channels = 0,
       .kind = RecordKind::kStacked,
       .fldr_missing = false},
      {.name = "fldr 0",
       .file = "nofldr.su",
       .traces = with(field_records(2, 24), "fldr", 0),
       .traces_found = 48,
       .channels = 24,
       .kind = RecordKind::kField,
       .fldr_missing = true},
      {.name = "nmo in the path",
       .file = "line_NMO.su",
       .traces = field_records(2, 24),
       .traces_found = 48,
       .channels = 100,
       .kind = RecordKind::kField,
       .fldr_missing = false},
      {.name = "trace 5 repeats trace 1",
       .file = "flat.su",
       .traces = repeated,
       .traces_found = 6,
       .channels = 0,
       .kind = RecordKind::kField,
       .fldr_missing = false},
      {.name = "2 channels",
       .file = "pair.su",
       .traces = field_records(2, 2),
       .traces_found = 4,
       .channels = 2,
       .kind = RecordKind::kField,
       .fldr_missing = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = folder_ / row.file;
    write_su(path, row.traces);
    ConversionState state;
    auto analysis = analyse_channels(path, state);
    ASSERT_TRUE(analysis) << analysis.error().detail;
    EXPECT_EQ(analysis->trace_count, row.traces_found);
    EXPECT_EQ(analysis->channels, row.channels);
    EXPECT_EQ(analysis->kind, row.kind);
    EXPECT_EQ(analysis->fldr_missing, row.fldr_missing);
    EXPECT_EQ(analysis->needs_confirmation(), row.kind == RecordKind::kField && row.channels <= 2);
    EXPECT_EQ(state.Nb_Samples, 10);
  }
}

TEST_F(HubFiles, AnalyseChannelsReadsNothingPastTheBytes) {
  // 48 traces of 280 bytes and 200 bytes of a 49th: counted as 49 (rounded),
  // read as 48.
  const fs::path path = folder_ / "cut.su";
  write_su(path, field_records(2, 24));
  write_file(path, read_file(path) + std::string(200, '\0'));
  ConversionState state;
  auto analysis = analyse_channels(path, state);
  ASSERT_TRUE(analysis);
  EXPECT_EQ(analysis->trace_count, 49);
  EXPECT_EQ(analysis->channels, 24);

  write_file(folder_ / "short.su", std::string(100, '\0'));
  EXPECT_EQ(analyse_channels(folder_ / "short.su", state).error().code, ErrorCode::kTruncated);
  EXPECT_EQ(analyse_channels(folder_ / "none.su", state).error().code, ErrorCode::kNotFound);
}

TEST_F(HubFiles, RenumberChannelsChangesOnlyFldrAndTracfOfWholeTraces) {
  const fs::path path = folder_ / "line.su";
  std::vector<TestTrace> traces = field_records(1, 48);
  for (TestTrace& trace : traces) {
    (void)trace.header.set("fldr", 7);
    (void)trace.header.set("tracf", 1);
  }
  write_su(path, traces);
  const std::string tail(30, '\x5A');  // a partial trace: left alone
  write_file(path, read_file(path) + tail);
  const std::string before = read_file(path);

  ASSERT_TRUE(Renumber_Channels(path, 24));
  const std::string after = read_file(path);
  ASSERT_EQ(after.size(), before.size());
  const size_t trace_bytes = 240 + 4 * 10;
  for (size_t i = 0; i < after.size(); ++i) {
    const size_t in_trace = i % trace_bytes;
    const bool word = i < 48 * trace_bytes && in_trace >= 8 && in_trace < 16;
    if (!word && after[i] != before[i]) {
      ADD_FAILURE() << "byte " << i << " changed";
      break;
    }
  }
  const std::vector<TestTrace> renumbered = read_su(path);
  ASSERT_EQ(renumbered.size(), 48u);
  for (size_t k = 0; k < renumbered.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(renumbered[k].header.fldr(), static_cast<int32_t>(k / 24 + 1));
    EXPECT_EQ(renumbered[k].header.tracf(), static_cast<int32_t>(k % 24 + 1));
  }
  EXPECT_EQ(Renumber_Channels(path, 0).error().code, ErrorCode::kInvalidArgument);
}

TEST(ConversionModes, CarryTheirTexts) {
  EXPECT_EQ(mode_text(ConversionMode::kKgsi2Su), "KGSI2SU");
  EXPECT_EQ(mode_text(ConversionMode::kKgs2Su), "KGS2SU");
  EXPECT_EQ(mode_text(ConversionMode::kSegd2Su), "SEGD2SU");
  EXPECT_EQ(mode_text(ConversionMode::kSegy2Su), "SEGY2SU");
  EXPECT_EQ(mode_text(ConversionMode::kNone), "");
  EXPECT_EQ(mode_from_text("SEGY2SU"), ConversionMode::kSegy2Su);
  EXPECT_EQ(mode_from_text("segy2su"), std::nullopt);
}

}  // namespace
}  // namespace conversion
