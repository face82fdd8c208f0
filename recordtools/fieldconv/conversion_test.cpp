#include "recordtools/fieldconv/conversion.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recordtools/fieldconv/file_list.h"
#include "recordtools/fieldconv/seg2_keywords.h"
#include "recordtools/seg2/seg2_test_files.h"
#include "shared/su_file.h"
#include "shared/test_support.h"

namespace fieldconv {
namespace {

namespace fs = std::filesystem;
using korvane::SuFile;
using korvane::TraceHeader;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using seg2::testing::FileSpec;

int32_t word16(const TraceHeader& header, size_t offset) {
  return korvane::load_le_i16(header.bytes().data() + offset);
}
int32_t word32(const TraceHeader& header, size_t offset) {
  return korvane::load_le_i32(header.bytes().data() + offset);
}

// A record of `traces` traces of `ns` samples; sample i of trace k is
// base + 100 k + i, so every trace can be told from every other.
FileSpec record(std::vector<std::string> file_strings, int traces, int ns, float base,
                std::vector<std::string> trace_strings = {}) {
  FileSpec spec;
  spec.strings = std::move(file_strings);
  for (int k = 1; k <= traces; ++k) {
    std::vector<float> values;
    for (int i = 0; i < ns; ++i)
      values.push_back(base + 100.0f * static_cast<float>(k) + static_cast<float>(i));
    std::vector<std::string> strings = trace_strings;
    strings.push_back("CHANNEL_NUMBER " + std::to_string(k));
    spec.traces.push_back(seg2::testing::float_trace(strings, values));
  }
  return spec;
}

struct Collected {
  std::vector<FileNotice> notices;
  ConversionCallbacks callbacks() {
    return {.notice = [this](const FileNotice& n) { notices.push_back(n); }};
  }
};

std::vector<TraceHeader> headers_of(const fs::path& su) {
  std::vector<TraceHeader> headers;
  auto file = SuFile::open(su, korvane::FileAccess::kReadOnly);
  if (!file) return headers;
  for (int64_t k = 1; k <= file->trace_count(); ++k) headers.push_back(*file->read_header(k));
  return headers;
}

TEST(Conversion, TwoFilesJoinInNameOrderWithTheirKeywords) {
  TempFolder folder;
  write_file(folder / "b.dat",
             seg2::testing::build_file(record(
                 {"ACQUISITION_DATE 01/MAR/2004", "ACQUISITION_TIME 10:20:30", "UNITS METERS"}, 24,
                 8, 0.5f,
                 {"RAW_RECORD SHOT12.SG2", "SAMPLE_INTERVAL 0.000125", "DELAY -0.002",
                  "LOW_CUT_FILTER 10 12", "HIGH_CUT_FILTER 250 24", "NOTCH_FREQUENCY 50",
                  "SOURCE_LOCATION 13.5 0 0", "RECEIVER_LOCATION 12.5", "STACK_COUNT 4"})));
  write_file(folder / "A.dat", seg2::testing::build_file(record(
                                   {"ACQUISITION_DATE 05/JAN/2004", "UNITS FEET"}, 24, 8, 0.25f,
                                   {"RAW_RECORD 1234.DAT", "SAMPLE_INTERVAL 0.000125"})));
  Seg2FileList list;
  list.add(folder / "b.dat");
  list.add(folder / "A.dat");
  Collected collected;
  const auto report =
      convert_seg2_files(list.paths(), folder / "out.su", {}, collected.callbacks());
  EXPECT_EQ(report.outcome, Outcome::kComplete);
  EXPECT_EQ(report.traces_written, 48);
  EXPECT_TRUE(collected.notices.empty());

  auto su = SuFile::open(folder / "out.su", korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(su.has_value());
  ASSERT_EQ(su->trace_count(), 48);
  EXPECT_EQ(su->partial_trace_bytes(), 0);
  EXPECT_EQ(su->ns(), 8);
  EXPECT_EQ(su->dt(), 125);
  const auto headers = headers_of(folder / "out.su");
  for (int k = 1; k <= 48; ++k) {
    SCOPED_TRACE(k);
    const TraceHeader& h = headers[static_cast<size_t>(k - 1)];
    const bool first_file = k <= 24;
    EXPECT_EQ(h.tracf(), first_file ? k : k - 24);
    EXPECT_EQ(h.fldr(), first_file ? 1234 : 12);
    EXPECT_EQ(h.trid(), 1);
    EXPECT_EQ(h.tracl(), 0);
    EXPECT_EQ(word16(h, kYearOffset), 2004);
    EXPECT_EQ(word16(h, kDayOffset), first_file ? 5 : 61);
    EXPECT_EQ(word16(h, kCounitOffset), first_file ? 2 : 1);
    EXPECT_EQ(word16(h, kCorrOffset), 2);
    EXPECT_EQ(word16(h, kTimbasOffset), 1);
    EXPECT_EQ(word16(h, kDuseOffset), 1);
    auto samples = su->read_samples(k);
    ASSERT_TRUE(samples.has_value());
    const float base = first_file ? 0.25f : 0.5f;
    const int trace_in_file = first_file ? k : k - 24;
    EXPECT_EQ((*samples)[3], base + 100.0f * static_cast<float>(trace_in_file) + 3.0f);
  }
  const TraceHeader& second = headers[24];
  EXPECT_EQ(word16(second, kHourOffset), 10);
  EXPECT_EQ(word16(second, kMinuteOffset), 20);
  EXPECT_EQ(word16(second, kSecOffset), 30);
  EXPECT_EQ(word16(second, kDelrtOffset), -2);
  EXPECT_EQ(word16(second, kLcfOffset), 10);
  EXPECT_EQ(word16(second, kLcsOffset), 12);
  EXPECT_EQ(word16(second, kHcfOffset), 250);
  EXPECT_EQ(word16(second, kHcsOffset), 24);
  EXPECT_EQ(word16(second, kNofilfOffset), 50);
  EXPECT_EQ(word32(second, kSxOffset), 14);
  EXPECT_EQ(word32(second, kGxOffset), 12);
  EXPECT_EQ(word16(second, kNvsOffset), 4);
  EXPECT_EQ(word16(headers[0], kHourOffset), 0);
}

// Seismographs write the month in title case or in lower case as well: each
// record gets its day of the year.
TEST(Conversion, DatesOfEveryLetterCaseGiveTheDayOfTheYear) {
  struct Row {
    const char* date;
    int year;
    int day;
  };
  const Row rows[] = {
      {.date = "02/Feb/2013", .year = 2013, .day = 33},
      {.date = "22/MAR/2022", .year = 2022, .day = 81},
      {.date = "7/mar/2018", .year = 2018, .day = 66},
  };
  TempFolder folder;
  Seg2FileList list;
  for (size_t r = 0; r < std::size(rows); ++r) {
    const fs::path path = folder / ("shot" + std::to_string(r + 1) + ".sg2");
    write_file(path, seg2::testing::build_file(
                         record({"ACQUISITION_DATE " + std::string(rows[r].date) + "\r\n",
                                 "ACQUISITION_TIME 09:41:07\r\n"},
                                3, 4, 0.0f, {"SAMPLE_INTERVAL 0.00025"})));
    list.add(path);
  }
  Collected collected;
  const auto report =
      convert_seg2_files(list.paths(), folder / "out.su", {}, collected.callbacks());
  ASSERT_EQ(report.outcome, Outcome::kComplete);
  const auto headers = headers_of(folder / "out.su");
  ASSERT_EQ(headers.size(), 9u);
  for (size_t k = 0; k < headers.size(); ++k) {
    const Row& row = rows[k / 3];
    SCOPED_TRACE(row.date);
    EXPECT_EQ(word16(headers[k], kYearOffset), row.year);
    EXPECT_EQ(word16(headers[k], kDayOffset), row.day);
    EXPECT_EQ(word16(headers[k], kHourOffset), 9);
  }
}
TEST(Conversion, WordsCarryOverWithinAFileOnlyAndBaseIntervalFillsEveryTrace) {
  FileSpec first;
  first.strings = {"BASE_INTERVAL        5.0\r\n"};
  first.traces.push_back(
      seg2::testing::float_trace({"CHANNEL_NUMBER 7", "SAMPLE_INTERVAL 0.00025"}, {1, 2}));
  first.traces.push_back(seg2::testing::float_trace({"DELAY 0.01"}, {3, 4}));
  FileSpec second;
  second.traces.push_back(seg2::testing::float_trace({}, {5, 6}));
  TempFolder folder;
  write_file(folder / "1.dat", seg2::testing::build_file(first));
  write_file(folder / "2.dat", seg2::testing::build_file(second));
  const auto report = convert_seg2_files({folder / "1.dat", folder / "2.dat"}, folder / "o.su", {});
  ASSERT_EQ(report.outcome, Outcome::kComplete);
  const auto headers = headers_of(folder / "o.su");
  ASSERT_EQ(headers.size(), 3u);
  EXPECT_EQ(headers[1].tracf(), 7);
  EXPECT_EQ(headers[1].dt(), 250);
  EXPECT_EQ(word16(headers[1], kDelrtOffset), 10);
  EXPECT_EQ(word32(headers[0], kOffsetOffset), 5);
  EXPECT_EQ(word32(headers[1], kOffsetOffset), 5);
  EXPECT_EQ(headers[2].tracf(), 0);
  EXPECT_EQ(headers[2].dt(), 3);
  EXPECT_EQ(word32(headers[2], kOffsetOffset), 0);
}

TEST(Conversion, NoTraceWritesNoSuFileAndKeepsTheOldOne) {
  TempFolder folder;
  write_file(folder / "old.su", "previous");
  FileSpec none;
  write_file(folder / "none.dat", seg2::testing::build_file(none));
  struct Row {
    const char* name;
    std::vector<fs::path> inputs;
    size_t notices;
  };
  const Row rows[] = {
      {.name = "empty list", .inputs = {}, .notices = 0},
      {.name = "a file declaring 0 traces", .inputs = {folder / "none.dat"}, .notices = 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Collected collected;
    const auto report = convert_seg2_files(row.inputs, folder / "old.su", {.kill_seg2_files = true},
                                           collected.callbacks());
    EXPECT_EQ(report.outcome, Outcome::kNoTrace);
    EXPECT_EQ(report.traces_written, 0);
    EXPECT_TRUE(report.erased.empty());
    EXPECT_EQ(read_file(folder / "old.su"), "previous");
    EXPECT_EQ(collected.notices.size(), row.notices);
    EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
              (std::vector<std::string>{"none.dat", "old.su"}));
  }
  // Without an old SU file none is made.
  EXPECT_EQ(convert_seg2_files({folder / "none.dat"}, folder / "new.su", {}).outcome,
            Outcome::kNoTrace);
  EXPECT_FALSE(fs::exists(folder / "new.su"));
}

TEST(Conversion, FaultyFilesAreReportedAndSkipped) {
  TempFolder folder;
  const FileSpec good = record({}, 2, 4, 0.0f);
  const std::string good_bytes = seg2::testing::build_file(good);
  write_file(folder / "1good.dat", good_bytes);
  write_file(folder / "2text.dat", "not a seg2 file at all");
  std::string bad_pointer = good_bytes;
  bad_pointer.replace(seg2::testing::pointer_offset(2), 4, std::string("\x00\x00\x01\x00", 4));
  write_file(folder / "3pointer.dat", bad_pointer);
  write_file(folder / "4cut.dat", good_bytes.substr(0, good_bytes.size() - 5));
  write_file(folder / "5head.dat", good_bytes.substr(0, 12));
  std::string other_ns = seg2::testing::build_file(record({}, 1, 6, 0.0f));
  write_file(folder / "6ns.dat", other_ns);
  std::string zero = good_bytes;
  zero.replace(6, 2, std::string("\0\0", 2));
  write_file(folder / "7zero.dat", zero);

  const std::vector<fs::path> inputs = {
      folder / "1good.dat", folder / "2text.dat", folder / "3pointer.dat", folder / "4cut.dat",
      folder / "5head.dat", folder / "6ns.dat",   folder / "7zero.dat",    folder / "8missing.dat"};
  Collected collected;
  int progress_calls = 0;
  auto callbacks = collected.callbacks();
  callbacks.progress = [&](int done, int total) {
    ++progress_calls;
    EXPECT_EQ(done, progress_calls);
    EXPECT_EQ(total, 8);
    return true;
  };
  const auto report =
      convert_seg2_files(inputs, folder / "o.su", {.kill_seg2_files = true}, callbacks);
  EXPECT_EQ(report.outcome, Outcome::kComplete);
  EXPECT_EQ(progress_calls, 8);
  // The good file's 2 traces, the first traces of the two cut files.
  EXPECT_EQ(report.traces_written, 4);
  std::vector<std::pair<std::string, FileProblem>> seen;
  for (const auto& n : collected.notices) seen.emplace_back(n.path.filename().string(), n.problem);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, FileProblem>>{
                      {"2text.dat", FileProblem::kNotSeg2},
                      {"3pointer.dat", FileProblem::kBadTrace},
                      {"4cut.dat", FileProblem::kBadTrace},
                      {"5head.dat", FileProblem::kBadTrace},
                      {"6ns.dat", FileProblem::kOtherNs},
                      {"7zero.dat", FileProblem::kNoTraces},
                      {"8missing.dat", FileProblem::kOpenFailed}}));
  // Only the file whose every trace went into the SU file is erased.
  EXPECT_EQ(report.erased, std::vector<fs::path>{folder / "1good.dat"});
  EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
            (std::vector<std::string>{"2text.dat", "3pointer.dat", "4cut.dat", "5head.dat",
                                      "6ns.dat", "7zero.dat", "o.su"}));
}

TEST(Conversion, SampleIntervalRangeErrorStopsAndKeepsTracesWritten) {
  TempFolder folder;
  write_file(folder / "a.dat",
             seg2::testing::build_file(record({}, 2, 4, 0.0f, {"SAMPLE_INTERVAL 0.0005"})));
  write_file(folder / "b.dat",
             seg2::testing::build_file(record({}, 2, 4, 0.0f, {"SAMPLE_INTERVAL 0.04"})));
  write_file(folder / "c.dat", seg2::testing::build_file(record({}, 2, 4, 0.0f)));
  const auto report = convert_seg2_files({folder / "a.dat", folder / "b.dat", folder / "c.dat"},
                                         folder / "o.su", {.kill_seg2_files = true});
  EXPECT_EQ(report.outcome, Outcome::kIntervalRange);
  EXPECT_EQ(report.error.code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(report.traces_written, 2);
  EXPECT_EQ(headers_of(folder / "o.su").size(), 2u);
  EXPECT_EQ(report.erased, std::vector<fs::path>{folder / "a.dat"});
  EXPECT_TRUE(fs::exists(folder / "b.dat"));
  EXPECT_TRUE(fs::exists(folder / "c.dat"));
}

TEST(Conversion, LongTracesAreCutToTheLargestSuTraceAndTheirFileIsNeverKilled) {
  TempFolder folder;
  FileSpec spec;
  spec.traces.push_back(seg2::testing::float_trace({}, std::vector<float>(kMaxSamples + 10, 1.0f)));
  write_file(folder / "long.dat", seg2::testing::build_file(spec));
  Collected collected;
  const auto report = convert_seg2_files({folder / "long.dat"}, folder / "o.su",
                                         {.kill_seg2_files = true}, collected.callbacks());
  EXPECT_EQ(report.outcome, Outcome::kComplete);
  EXPECT_TRUE(report.erased.empty());
  EXPECT_TRUE(fs::exists(folder / "long.dat"));
  auto su = SuFile::open(folder / "o.su", korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(su.has_value());
  EXPECT_EQ(su->ns(), static_cast<int>(kMaxSamples));
  EXPECT_EQ(su->trace_count(), 1);
  EXPECT_EQ(su->partial_trace_bytes(), 0);
  ASSERT_EQ(collected.notices.size(), 1u);
  EXPECT_EQ(collected.notices[0].problem, FileProblem::kSamplesCut);
}

// The 20-bit groups worked out by hand, through fieldconv.
TEST(Conversion, Float20SamplesAreOnesComplementMantissasTimesTheirPowerOfTwo) {
  TempFolder folder;
  FileSpec spec;
  spec.traces.push_back(seg2::testing::TraceSpec{.strings = {"SAMPLE_INTERVAL 0.00025"},
                                                 .format_code = 3,
                                                 .samples = 12,
                                                 .data = seg2::testing::float20_case_block()});
  write_file(folder / "f20.dat", seg2::testing::build_file(spec));
  const auto report = convert_seg2_files({folder / "f20.dat"}, folder / "o.su", {});
  ASSERT_EQ(report.outcome, Outcome::kComplete);
  auto su = SuFile::open(folder / "o.su", korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(su.has_value());
  EXPECT_EQ(su->read_samples(1).value(), seg2::testing::float20_case_values());
}

TEST(Conversion, OutputThatCannotBeCreatedReadsNothingAndErasesNothing) {
  TempFolder folder;
  write_file(folder / "a.dat", seg2::testing::build_file(record({}, 1, 4, 0.0f)));
  Collected collected;
  const auto report = convert_seg2_files({folder / "a.dat"}, folder / "missing" / "o.su",
                                         {.kill_seg2_files = true}, collected.callbacks());
  EXPECT_EQ(report.outcome, Outcome::kOutputFailed);
  EXPECT_NE(report.error.detail.find((folder / "missing" / "o.su").string()), std::string::npos);
  EXPECT_TRUE(collected.notices.empty());
  EXPECT_TRUE(fs::exists(folder / "a.dat"));
}

// Files may grow only to `bytes` while it lives: writes beyond fail with
// EFBIG, as on a full disk (also for root, unlike a read-only folder).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_{};
};

TEST(Conversion, WriteErrorKeepsTheOldSuFileAndErasesNothing) {
  TempFolder folder;
  // 24 traces of 4000 samples: far more than the limit below.
  write_file(folder / "a.dat", seg2::testing::build_file(record({}, 24, 4000, 0.0f)));
  write_file(folder / "b.dat", seg2::testing::build_file(record({}, 1, 4000, 0.0f)));
  write_file(folder / "o.su", "old SU file");
  ConversionReport report;
  {
    FileSizeLimit limit(64 * 1024);
    report = convert_seg2_files({folder / "b.dat", folder / "a.dat"}, folder / "o.su",
                                {.kill_seg2_files = true});
  }
  EXPECT_EQ(report.outcome, Outcome::kOutputFailed);
  EXPECT_EQ(report.error.code, korvane::ErrorCode::kWriteFailed);
  EXPECT_TRUE(report.erased.empty());
  EXPECT_EQ(read_file(folder / "o.su"), "old SU file");
  EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
            (std::vector<std::string>{"a.dat", "b.dat", "o.su"}));
}

TEST(Conversion, KillNeverErasesTheOutputNamedInTheList) {
  TempFolder folder;
  write_file(folder / "a.dat", seg2::testing::build_file(record({}, 1, 4, 0.0f)));
  const auto report =
      convert_seg2_files({folder / "a.dat"}, folder / "a.dat", {.kill_seg2_files = true});
  EXPECT_EQ(report.outcome, Outcome::kComplete);
  EXPECT_TRUE(report.erased.empty());
  EXPECT_EQ(headers_of(folder / "a.dat").size(), 1u);
}

}  // namespace
}  // namespace fieldconv
