// The importers' shared steps: the trace header, trace placing, the report,
// the conversion loop and its safe output.
#include "conversion/importers/importer_common.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::load_le_i16;
using korvane::load_le_i32;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

const uint8_t* at(const std::string& bytes, uint64_t offset) {
  return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
}

TEST(ImporterTraceHeader, WritesOnlyTheImporterWords) {
  struct Row {
    const char* name;
    ImporterStyle style;
    int32_t fldr, tracf, cdp;
    int16_t nhs, duse;
  };
  const Row rows[] = {
      {.name = "record and channel, no duse",
       .style = {.duse = 0},
       .fldr = 3,
       .tracf = 6,
       .cdp = 0,
       .nhs = 1,
       .duse = 0},
      {.name = "record and channel, duse 1",
       .style = {},
       .fldr = 3,
       .tracf = 6,
       .cdp = 0,
       .nhs = 1,
       .duse = 1},
      {.name = "one trace a file",
       .style = {.one_record = true},
       .fldr = 1,
       .tracf = 30,
       .cdp = 30,
       .nhs = 1,
       .duse = 1},
      {.name = "radar",
       .style = {.one_record = true, .nhs = 95},
       .fldr = 1,
       .tracf = 30,
       .cdp = 30,
       .nhs = 95,
       .duse = 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ImporterTrace trace{.record = 3,
                              .channel = 6,
                              .trace = 30,
                              .ns = 40000,
                              .dt = 500,
                              .time = {.year = 2011, .day = 156, .hour = 14, .minute = 35}};
    const korvane::TraceHeader header = importer_trace_header(row.style, trace);
    std::array<uint8_t, 240> expected{};
    korvane::store_le_i32(&expected[8], row.fldr);
    korvane::store_le_i32(&expected[12], row.tracf);
    korvane::store_le_i32(&expected[20], row.cdp);
    korvane::store_le_i16(&expected[28], 1);
    korvane::store_le_i16(&expected[30], 1);
    korvane::store_le_i16(&expected[32], row.nhs);
    korvane::store_le_i16(&expected[34], row.duse);
    expected[114] = 40000 & 0xFF;  // the low 16 bits of ns
    expected[115] = 40000 >> 8;
    korvane::store_le_i16(&expected[116], 500);
    korvane::store_le_i16(&expected[156], 2011);
    korvane::store_le_i16(&expected[158], 156);
    korvane::store_le_i16(&expected[160], 14);
    korvane::store_le_i16(&expected[162], 35);
    for (size_t i = 0; i < 240; ++i) EXPECT_EQ(header.bytes()[i], expected[i]) << "byte " << i;
  }
}

TEST(ImporterSteps, TraceOffsetsLimitAndCounts) {
  EXPECT_EQ(trace_offset(1, 1024), 0u);
  EXPECT_EQ(trace_offset(30, 1024), 29u * (240 + 4096));
  EXPECT_EQ(trace_offset(99 * 48, 32767), (99u * 48 - 1) * (240 + 4u * 32767));

  EXPECT_EQ(limit_records(99).count, 99);
  EXPECT_FALSE(limit_records(99).limited);
  EXPECT_EQ(limit_records(120).count, 99);
  EXPECT_TRUE(limit_records(120).limited);

  EXPECT_FALSE(check_record_count(3, 3));
  ASSERT_TRUE(check_record_count(3, 4));
  EXPECT_EQ(check_record_count(3, 4)->number, ImportError::kOutOfRange);
  EXPECT_EQ(check_record_count(3, 4)->reason, "the list holds only 3 files");
  EXPECT_TRUE(check_record_count(3, 0));
}

TEST(ImporterSteps, FilesAreInTheOrderAPersonReadsTheirNames) {
  struct Row {
    const char* name;
    std::vector<std::string> reading_order;
  };
  const Row rows[] = {
      {.name = "SHOT1 to SHOT12",
       .reading_order = {"SHOT1.abm", "SHOT2.abm", "SHOT3.abm", "SHOT4.abm", "SHOT5.abm",
                         "SHOT6.abm", "SHOT7.abm", "SHOT8.abm", "SHOT9.abm", "SHOT10.abm",
                         "SHOT11.abm", "SHOT12.abm"}},
      {.name = "E1 E2 E10", .reading_order = {"E1", "E2", "E10"}},
      {.name = "1.dat to 10.dat",
       .reading_order = {"1.dat", "2.dat", "3.dat", "4.dat", "5.dat", "6.dat", "7.dat", "8.dat",
                         "9.dat", "10.dat"}},
      {.name = "mixed case", .reading_order = {"Line1.Abm", "LINE2.ABM", "line10.abm"}},
      {.name = "blanks", .reading_order = {"shot 9.dat", "shot 9b.dat", "shot 10.dat"}},
      {.name = "leading zeros break a tie",
       .reading_order = {"R1.dat", "R9.dat", "R09.dat", "R010.dat", "R11.dat"}},
      {.name = "numbers beyond 64 bits",
       .reading_order = {"F99999999999999999999", "F100000000000000000000"}},
      {.name = "two numbers in a name", .reading_order = {"L2S10", "L10S2", "L10S10"}},
      {.name = "names alike but for case keep byte order", .reading_order = {"A.dat", "a.dat"}},
      {.name = "a shorter name first", .reading_order = {"shot", "shot.dat", "shot1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> paths;
    for (const std::string& name : row.reading_order) paths.push_back("/d/line 2/" + name);
    std::vector<std::string> shuffled(paths.rbegin(), paths.rend());
    std::sort(shuffled.begin() + static_cast<std::ptrdiff_t>(shuffled.size() / 2), shuffled.end());
    const FileChoice choice = choose_files(shuffled);
    EXPECT_EQ(choice.files, paths);
    EXPECT_EQ(choice.header_file, paths[1]);
    for (size_t i = 0; i < paths.size(); ++i) {
      EXPECT_FALSE(reading_order_less(paths[i], paths[i])) << paths[i];
      for (size_t j = i + 1; j < paths.size(); ++j) {
        EXPECT_TRUE(reading_order_less(paths[i], paths[j])) << paths[i] << " " << paths[j];
        EXPECT_FALSE(reading_order_less(paths[j], paths[i])) << paths[j] << " " << paths[i];
      }
    }
  }
}

TEST(ImporterSteps, FileChoiceIsInNameOrderWithTheSecondAsHeader) {
  const FileChoice two = choose_files({"/d/my line/A2.ABM", "/d/my line/A1.ABM"});
  EXPECT_EQ(two.files, (std::vector<std::string>{"/d/my line/A1.ABM", "/d/my line/A2.ABM"}));
  EXPECT_EQ(two.output, "/d/my line/A1.SU");
  EXPECT_EQ(two.header_file, "/d/my line/A2.ABM");

  const FileChoice one = choose_files({"/d/T1.TXT"});
  EXPECT_EQ(one.output, "/d/T1.SU");
  EXPECT_EQ(one.header_file, "/d/T1.TXT");
  EXPECT_TRUE(choose_files({}).files.empty());
}

TEST(ImporterReport, NumberWithItsBlankThenFileAndReason) {
  EXPECT_EQ(import_error_report({ImportError::kFileNotFound, "/d/A2.ABM", "no such file"}),
            "File conversion error N°  53\r\n/d/A2.ABM: no such file");
  EXPECT_EQ(import_error_report({ImportError::kOverflow, "", "more than 32767 samples per trace"}),
            "File conversion error N°  6\r\nmore than 32767 samples per trace");

  struct Row {
    const char* name;
    korvane::Error error;
    ImportError number;
  };
  const Row rows[] = {
      {"missing", {korvane::ErrorCode::kNotFound, "/d/x"}, ImportError::kFileNotFound},
      {"refused",
       {korvane::ErrorCode::kOpenFailed, "/d/x: Permission denied"},
       ImportError::kPermission},
      {"short", {korvane::ErrorCode::kTruncated, "end"}, ImportError::kFileTooShort},
      {"overflow", {korvane::ErrorCode::kOutOfRange, "n"}, ImportError::kOverflow},
      {"full",
       {korvane::ErrorCode::kWriteFailed, std::string("/d/x: ") + std::strerror(ENOSPC)},
       ImportError::kDiskFull},
      {"io",
       {korvane::ErrorCode::kReadFailed, "/d/x: Input/output error"},
       ImportError::kInputOutput},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ImportFailure failure = import_failure(row.error, "/d/x");
    EXPECT_EQ(failure.number, row.number);
    EXPECT_EQ(failure.file, "/d/x");
    EXPECT_FALSE(failure.reason.starts_with("/d/x")) << failure.reason;
  }
}

// Records whose sample k of channel c is 1000 r + 10 c + k.
RecordReader counting_reader(int32_t channels, int32_t ns,
                             std::vector<std::string>* seen = nullptr) {
  return [=](const fs::path& path, int record, RecordSamples& out) -> std::optional<ImportFailure> {
    if (seen) seen->push_back(path.filename().string());
    if (path.filename() == "missing")
      return ImportFailure{ImportError::kFileNotFound, path.string(), "no such file"};
    for (int c = 0; c < channels; ++c)
      for (int k = 0; k < ns; ++k)
        out.samples[static_cast<size_t>(c * ns + k)] =
            static_cast<float>(1000 * record + 10 * (c + 1) + k);
    out.time.hour = static_cast<int16_t>(record);
    return std::nullopt;
  };
}

TEST(RunImport, PlacesEveryTraceAndReplacesTheWholeOldOutput) {
  TempFolder folder;
  const fs::path output = folder / "line one.su";
  write_file(output, std::string(1'000'000, '\x7F'));  // a longer old file
  ImportJob job{.records = {"r1", "r2", "r3"},
                .channels = 24,
                .ns = 5,
                .dt = 500,
                .output = output,
                .style = {.duse = 0}};
  std::vector<int64_t> progress;
  const ImportOutcome outcome =
      run_import(job, counting_reader(24, 5), [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, 72);
        progress.push_back(done);
        return true;
      });
  ASSERT_TRUE(outcome.ok()) << import_error_report(*outcome.failure);
  EXPECT_EQ(outcome.traces, 72);
  EXPECT_EQ(progress.size(), 72u);
  const std::string bytes = read_file(output);
  ASSERT_EQ(bytes.size(), 72u * (240 + 20)) << "an old tail survived";
  const uint64_t t30 = trace_offset(30, 5);
  EXPECT_EQ(load_le_i32(at(bytes, t30 + 8)), 2);
  EXPECT_EQ(load_le_i32(at(bytes, t30 + 12)), 6);
  EXPECT_EQ(load_le_i16(at(bytes, t30 + 34)), 0);
  EXPECT_EQ(load_le_i16(at(bytes, t30 + 160)), 2);
  EXPECT_EQ(korvane::load_le_f32(at(bytes, t30 + 240)), 2060.0f);
  EXPECT_EQ(korvane::load_le_f32(at(bytes, t30 + 240 + 16)), 2064.0f);
  for (size_t i = 16; i < 20; ++i) EXPECT_EQ(bytes[t30 + i], 0) << "ep byte " << i;
}

TEST(RunImport, FailuresLeaveTheOldOutputAndNothingElse) {
  TempFolder folder;
  const fs::path output = folder / "out.su";
  write_file(output, "old");
  struct Row {
    const char* name;
    ImportJob job;
    ImportError number;
  };
  const Row rows[] = {
      {"a missing record",
       {.records = {"r1", "missing"}, .channels = 2, .ns = 3, .dt = 1, .output = output},
       ImportError::kFileNotFound},
      {"no channels",
       {.records = {"r1"}, .channels = 0, .ns = 3, .dt = 1, .output = output},
       ImportError::kOutOfRange},
      {"no samples",
       {.records = {"r1"}, .channels = 1, .ns = 0, .dt = 1, .output = output},
       ImportError::kOutOfRange},
      {"ns beyond 16 bits",
       {.records = {"r1"}, .channels = 1, .ns = 32768, .dt = 1, .output = output},
       ImportError::kOverflow},
      {"a record beyond 1 GiB",
       {.records = {"r1"}, .channels = 32767, .ns = 32767, .dt = 1, .output = output},
       ImportError::kOutOfRange},
      {"an empty entry",
       {.records = {"r1", ""}, .channels = 1, .ns = 3, .dt = 1, .output = output},
       ImportError::kBadFileName},
      {"no output",
       {.records = {"r1"}, .channels = 1, .ns = 3, .dt = 1, .output = ""},
       ImportError::kBadFileName},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ImportOutcome outcome =
        run_import(row.job, counting_reader(row.job.channels, row.job.ns));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure->number, row.number);
    EXPECT_EQ(read_file(output), "old");
    EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
              std::vector<std::string>{"out.su"});
  }

  const ImportOutcome cancelled =
      run_import({.records = {"r1", "r2"}, .channels = 2, .ns = 3, .dt = 1, .output = output},
                 counting_reader(2, 3), [](int64_t done, int64_t) { return done < 3; });
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(read_file(output), "old");
}

TEST(RunImport, ReadOnlyFolderAndFullDiskAreReported) {
  TempFolder folder;
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(locked.c_str(), W_OK) != 0) {  // not when running with rights over every folder
    const ImportOutcome refused =
        run_import({.records = {"r1"}, .channels = 1, .ns = 3, .dt = 1, .output = locked / "a.su"},
                   counting_reader(1, 3));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure->number, ImportError::kPermission);
    EXPECT_EQ(refused.failure->file, (locked / "a.su").string());
  }

  const fs::path output = folder / "big.su";
  korvane::test_support::FileSizeLimit limit(100'000);
  const ImportOutcome full =
      run_import({.records = {"r1", "r2"}, .channels = 48, .ns = 4000, .dt = 1, .output = output},
                 counting_reader(48, 4000));
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.failure->number, ImportError::kDiskFull);
  EXPECT_FALSE(fs::exists(output));
}

TEST(TextLines, SplitAtLineEndsAndNumbersAtTheStart) {
  EXPECT_EQ(text_lines("a\r\nb\nc"), (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_EQ(text_lines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
  EXPECT_TRUE(begins_with_number(" 0.5"));
  EXPECT_TRUE(begins_with_number("-.5"));
  EXPECT_FALSE(begins_with_number("ms"));
  EXPECT_FALSE(begins_with_number(""));
}

}  // namespace
}  // namespace conversion
