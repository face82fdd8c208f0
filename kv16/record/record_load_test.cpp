#include "kv16/record/record_load.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::TempFolder;

// An SU file written byte by byte: `traces` traces of ns samples with the
// given fldr and tracf of each trace (from 1) and `extra` bytes after them.
struct Fixture {
  int traces = 0;
  int ns = 10;
  int dt_us = 500;
  std::function<int32_t(int)> fldr = [](int) { return 0; };
  std::function<int32_t(int)> tracf = [](int) { return 0; };
  int extra = 0;
};

std::string fixture_bytes(const Fixture& f) {
  const std::size_t trace_bytes = 240 + 4 * static_cast<std::size_t>(f.ns);
  std::string bytes(trace_bytes * static_cast<std::size_t>(f.traces) + f.extra, '\0');
  for (int k = 1; k <= f.traces; ++k) {
    auto* at = reinterpret_cast<uint8_t*>(bytes.data()) + trace_bytes * (k - 1);
    korvane::store_le_i32(at + 8, f.fldr(k));
    korvane::store_le_i32(at + 12, f.tracf(k));
    korvane::store_le_i16(at + korvane::kNsOffset, static_cast<int16_t>(f.ns));
    korvane::store_le_i16(at + korvane::kDtOffset, static_cast<int16_t>(f.dt_us));
  }
  return bytes;
}

std::function<int32_t(int)> numbered_channels(int channels) {
  return [channels](int k) { return 1 + (k - 1) % channels; };
}
std::function<int32_t(int)> numbered_records(int channels) {
  return [channels](int k) { return 1000 + 1 + (k - 1) / channels; };
}

TEST(ChannelCounter, CountsOneRecordAndStops) {
  struct Row {
    const char* name;
    std::vector<int32_t> tracf;
    int want;
  };
  const Row rows[] = {
      {.name = "24 channels", .tracf = [] {
         std::vector<int32_t> t;
         for (int k = 1; k <= 30; ++k) t.push_back(1 + (k - 1) % 24);
         return t;
       }(), .want = 24},
      {.name = "a genuine 4-channel record counts 4", .tracf = {1, 2, 3, 4, 1, 2, 3, 4}, .want = 4},
      {.name = "five traces of one number are unset", .tracf = {1, 1, 1, 1, 1, 1}, .want = 0},
      {.name = "all zero", .tracf = {0, 0, 0, 0, 0, 0}, .want = 0},
      {.name = "one record, the file ends", .tracf = {1, 2, 3}, .want = 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(count_channels(row.tracf), row.want);
  }
}

TEST(RecordGeometry, FlooredCountsAndPartialTraceReported) {
  TempFolder folder;
  struct Row {
    const char* name;
    Fixture fixture;
    int64_t traces;
    int64_t partial;
    int channels;
    int records;
  };
  const Row rows[] = {
      {.name = "5 records of 24",
       .fixture = {.traces = 120, .fldr = numbered_records(24), .tracf = numbered_channels(24)},
       .traces = 120, .partial = 0, .channels = 24, .records = 5},
      {.name = "100 traces of 24 channels are 4 records, not 4.17 rounded",
       .fixture = {.traces = 100, .fldr = numbered_records(24), .tracf = numbered_channels(24)},
       .traces = 100, .partial = 0, .channels = 24, .records = 4},
      {.name = "47 traces and 168 bytes: the whole traces only",
       .fixture = {.traces = 47, .fldr = numbered_records(24), .tracf = numbered_channels(24),
                   .extra = 168},
       .traces = 47, .partial = 168, .channels = 24, .records = 1},
      {.name = "unnumbered file", .fixture = {.traces = 24}, .traces = 24, .partial = 0,
       .channels = 0, .records = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto path = folder / "line.su";
    korvane::test_support::write_file(path, fixture_bytes(row.fixture));
    const korvane::Result<RecordGeometry> geometry = read_record_geometry(path);
    ASSERT_TRUE(geometry.has_value()) << geometry.error().detail;
    EXPECT_EQ(geometry->trace_count, row.traces);
    EXPECT_EQ(geometry->partial_trace_bytes, row.partial);
    EXPECT_EQ(geometry->channels, row.channels);
    EXPECT_EQ(geometry->nb_records, row.records);
    if (row.partial != 0) {
      EXPECT_NE(partial_trace_text(path.string(), *geometry).find("168 bytes"), std::string::npos);
    }
  }
}

TEST(RecordGeometry, RefusesNsOrDtNotPositive) {
  TempFolder folder;
  struct Row {
    const char* name;
    int ns, dt;
  };
  const Row rows[] = {
      {.name = "dt 0", .ns = 10, .dt = 0},
      {.name = "dt negative", .ns = 10, .dt = -250},
      {.name = "ns negative", .ns = -4, .dt = 500},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto path = folder / "bad.su";
    Fixture fixture{.traces = 4, .ns = 10, .dt_us = row.dt};
    std::string bytes = fixture_bytes(fixture);
    korvane::store_le_i16(reinterpret_cast<uint8_t*>(bytes.data()) + korvane::kNsOffset,
                          static_cast<int16_t>(row.ns));
    korvane::test_support::write_file(path, bytes);
    const korvane::Result<RecordGeometry> geometry = read_record_geometry(path);
    ASSERT_FALSE(geometry.has_value());
    EXPECT_EQ(geometry.error().code, korvane::ErrorCode::kBadFormat);
  }
}

TEST(Numbering, UnnumberedFileIsNumberedAndCountedAgain) {
  TempFolder folder;
  const auto path = folder / "raw.su";
  korvane::test_support::write_file(path, fixture_bytes({.traces = 24}));
  korvane::Result<korvane::SuFile> file = korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
  ASSERT_TRUE(file.has_value());
  korvane::Result<RecordGeometry> geometry = read_record_geometry(*file);
  ASSERT_TRUE(geometry.has_value());
  EXPECT_FALSE(is_numbered(*geometry));
  EXPECT_EQ(proposed_channels(geometry->trace_count, 2), 12);
  ASSERT_TRUE(number_records(*file, 12).has_value());
  ASSERT_TRUE(recount_channels(*file, *geometry).has_value());
  EXPECT_EQ(geometry->channels, 12);
  EXPECT_EQ(geometry->nb_records, 2);
  for (int k : {1, 12, 13, 24}) {
    SCOPED_TRACE(k);
    const auto header = file->read_header(k);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->fldr(), k <= 12 ? 1 : 2);
    EXPECT_EQ(header->tracf(), 1 + (k - 1) % 12);
  }
  EXPECT_FALSE(number_records(*file, 0).has_value());
}

TEST(Numbering, NumberedTest) {
  struct Row {
    const char* name;
    int32_t fldr, tracf1, tracf2;
    bool want;
  };
  const Row rows[] = {
      {.name = "fldr 1001, tracf 1 and 2", .fldr = 1001, .tracf1 = 1, .tracf2 = 2, .want = true},
      {.name = "tracf 0 then 1 with fldr set", .fldr = 1, .tracf1 = 0, .tracf2 = 1, .want = true},
      {.name = "fldr 0", .fldr = 0, .tracf1 = 1, .tracf2 = 2, .want = false},
      {.name = "tracf equal", .fldr = 1, .tracf1 = 1, .tracf2 = 1, .want = false},
      {.name = "tracf from 101", .fldr = 1, .tracf1 = 101, .tracf2 = 102, .want = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordGeometry g;
    g.fldr_1 = row.fldr;
    g.tracf_1 = row.tracf1;
    g.tracf_2 = row.tracf2;
    EXPECT_EQ(is_numbered(g), row.want);
  }
}

TEST(RecordingTime, HalfASecondExactlyIsNotAsked) {
  EXPECT_FALSE(recording_time_exceeds_half_second(1000, 500));
  EXPECT_TRUE(recording_time_exceeds_half_second(1002, 500));
  EXPECT_TRUE(recording_time_exceeds_half_second(4000, 250));
}

TEST(ProjectFileForRecord, OnlyTheExtensionChanges) {
  EXPECT_EQ(project_file_for_record("/Data/Line 1/Line1.SU"), "/Data/Line 1/Line1.KV5");
  EXPECT_EQ(project_file_for_record("/d/é.su/shot.su"), "/d/é.su/shot.KV5");
}

}  // namespace
}  // namespace kv16
