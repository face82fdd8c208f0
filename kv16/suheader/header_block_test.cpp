// The header editor's block: reading, paging and the write of one word.
#include "kv16/suheader/header_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace suheader {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

void write_line(const std::filesystem::path& path, int traces, int ns) {
  std::vector<TestTrace> all;
  for (int i = 1; i <= traces; ++i) {
    all.push_back(make_trace(ns, 500, {{"tracl", i}, {"trid", 1}, {"d1", 0.5}, {"ntr", 16}}));
  }
  write_su(path, all);
}

TEST(BlockBounds, FollowTheFirstTraceAndPageByWholeBlocks) {
  struct Case {
    const char* name;
    BlockBounds (*rule)(int64_t, int64_t);
    int64_t first, count, want_first, want_last;
  };
  const Case cases[] = {
      {"typed 950 of 1000", first_trace_rule, 950, 1000, 881, 1000},
      {"typed 5 of 1000", first_trace_rule, 5, 1000, 5, 124},
      {"typed 30 of 48", first_trace_rule, 30, 48, 1, 48},
      {"typed 1 of 120", first_trace_rule, 1, 120, 1, 120},
      {"next from 1", next_block, 1, 1000, 121, 240},
      {"previous from 121", previous_block, 121, 1000, 2, 121},
      {"previous from 1", previous_block, 1, 1000, 1, 120},
      {"next near the end", next_block, 850, 1000, 881, 1000},
      {"next on 48", next_block, 1, 48, 1, 48},
      {"previous on 48", previous_block, 1, 48, 1, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BlockBounds bounds = c.rule(c.first, c.count);
    EXPECT_EQ(bounds.first, c.want_first);
    EXPECT_EQ(bounds.last, c.want_last);
  }
}

TEST(LectureData, ReadsAtMost120TracesOfTheFile) {
  TempFolder folder("header_block");
  write_line(folder / "a.su", 48, 8);
  write_line(folder / "b.su", 130, 8);

  auto block = lecture_data(folder / "a.su", 0, 120);
  ASSERT_TRUE(block) << block.error().detail;
  EXPECT_EQ(block->first, 1);
  EXPECT_EQ(block->trace_count, 48);
  EXPECT_EQ(block->value(48, 1), 48);
  EXPECT_EQ(block->value(48, 72), 0.5);
  EXPECT_EQ(block->value(48, 78), 16);
  EXPECT_FALSE(block->value(49, 1));
  EXPECT_FALSE(block->value(1, 91));

  auto big = lecture_data(folder / "b.su", 1, 300);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->value(120, 1), 120);
  EXPECT_FALSE(big->value(121, 1));

  // A last trace below the first reads nothing.
  auto none = lecture_data(folder / "b.su", 10, 5);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->value(10, 1));

  EXPECT_EQ(lecture_data(folder / "missing.su", 1, 120).error().code, ErrorCode::kNotFound);
  EXPECT_EQ(value_text(72, 0.5), "0.5");
  EXPECT_EQ(value_text(8, -3), "-3");
  EXPECT_EQ(value_text(1, 123456789), "123456789");
}

TEST(EnregistreDansHeader, WritesOneWordOfOneTraceOnly) {
  TempFolder folder("header_block");
  const auto path = folder / "a.su";
  write_line(path, 4, 1000);
  auto block = lecture_data(path, 1, 120);
  ASSERT_TRUE(block);
  const int64_t trace_bytes = 240 + 4 * 1000;

  struct Case {
    int64_t trace;
    int word;
    double value;
    std::vector<std::pair<int64_t, uint8_t>> bytes;  // file offset, byte
    double stored;
  };
  const Case cases[] = {
      {2, 39, 500, {{trace_bytes + 114, 0xF4}, {trace_bytes + 115, 0x01}}, 500},
      {3, 86, 3.5, {{8702, 4}, {8703, 0}}, 4},
      {3, 86, 2.5, {{8702, 2}, {8703, 0}}, 2},
      {1, 72, 2, {{180, 0}, {181, 0}, {182, 0}, {183, 0x40}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string before = file_bytes(path);
    const CellWrite written = Enregistre_dans_Header(*block, c.trace, c.word, c.value);
    ASSERT_TRUE(written.status) << written.status.error().detail;
    EXPECT_EQ(written.stored, c.stored);
    std::string expected = before;
    for (auto [offset, byte] : c.bytes) expected[static_cast<size_t>(offset)] = static_cast<char>(byte);
    EXPECT_EQ(file_bytes(path), expected);
  }

  // Refused writes leave the file as it was and give the value kept.
  const std::string before = file_bytes(path);
  CellWrite too_big = Enregistre_dans_Header(*block, 1, 8, 40000);
  EXPECT_EQ(too_big.status.error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(too_big.stored, 1);
  CellWrite past = Enregistre_dans_Header(*block, 5, 1, 7);
  EXPECT_EQ(past.status.error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(file_bytes(path), before);

  // Another ns in trace 1 moves every trace: the block must be read again.
  ASSERT_TRUE(Enregistre_dans_Header(*block, 1, 39, 500).status);
  const std::string moved = file_bytes(path);
  CellWrite stale = Enregistre_dans_Header(*block, 2, 1, 9);
  EXPECT_EQ(stale.status.error().code, ErrorCode::kBadFormat);
  EXPECT_EQ(file_bytes(path), moved);
}

TEST(PrnPath, ReplacesTheLastTwoCharacters) {
  EXPECT_EQ(prn_path_for("/data/line12.su"), "/data/line12.prn");
  EXPECT_EQ(prn_path_for("/data/line12.sgy"), "/data/line12.sprn");
  EXPECT_EQ(prn_path_for("a"), "");
}

}  // namespace
}  // namespace suheader
