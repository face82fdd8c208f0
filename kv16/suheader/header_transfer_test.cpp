// Trace headers copied between SU files, whole or one word.
#include "kv16/suheader/header_transfer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kv16/suheader/renumber.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace suheader {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

// Every header byte of trace i is `seed` + i + its offset, so that every
// byte copied or not shows; ns and dt stay valid.
void write_line(const std::filesystem::path& path, int traces, int ns, int seed) {
  std::vector<TestTrace> all;
  for (int i = 1; i <= traces; ++i) {
    TestTrace trace = make_trace(ns, 500, {});
    for (size_t b = 0; b < 240; ++b) trace.header.bytes()[b] = static_cast<uint8_t>(seed + i + b);
    (void)trace.header.set("ns", ns);
    (void)trace.header.set("dt", 500);
    for (int s = 0; s < ns; ++s) trace.samples[s] = static_cast<float>(seed + s);
    all.push_back(trace);
  }
  write_su(path, all);
}

struct Files {
  TempFolder folder{"transfer"};
  std::filesystem::path in = folder / "in.su", out = folder / "out.su";
};

TEST(ValuesFile, NamesAndLines) {
  EXPECT_EQ(values_path_for("/s/line.su"), "/s/line_val.txt");
  EXPECT_EQ(values_path_for("/s/a.sgy"), "/s/a._val.txt");
  EXPECT_EQ(values_text({123, -5}), " 123 \r\n-5 \r\n");
}

TEST(CopyAllHeader, CopiesEveryHeaderAndNoSample) {
  Files f;
  write_line(f.in, 6, 8, 1);
  write_line(f.out, 6, 8, 50);
  const std::string out_before = file_bytes(f.out);
  {
    auto in = korvane::SuFile::open(f.in, korvane::FileAccess::kReadOnly);
    auto out = open_for_header_writes(f.out);
    ASSERT_TRUE(in && out);
    auto copied = Copy_All_Header(*in, *out);
    ASSERT_TRUE(copied) << copied.error().detail;
    EXPECT_EQ(*copied, 6);
  }
  const auto in = read_su(f.in);
  const auto out = read_su(f.out);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(out[k].header, in[k].header);
    EXPECT_EQ(out[k].samples[3], 53.0f);
  }
  EXPECT_EQ(file_bytes(f.out).size(), out_before.size());
}

TEST(CopyOneWord, CopiesTheWordsBytesAtEachFilesOwnPositions) {
  Files f;
  write_line(f.in, 5, 8, 1);
  write_line(f.out, 5, 16, 50);  // another ns: other trace positions
  const std::string before = file_bytes(f.out);
  const int64_t out_trace = 240 + 4 * 16;
  for (int word : {31, 72, 86, 90}) {
    SCOPED_TRACE(word);
    const std::string start = file_bytes(f.out);
    std::vector<int32_t> values;
    {
      auto in = korvane::SuFile::open(f.in, korvane::FileAccess::kReadOnly);
      auto out = open_for_header_writes(f.out);
      ASSERT_TRUE(in && out);
      auto copied = Copy_one_word(*in, *out, word);
      ASSERT_TRUE(copied) << copied.error().detail;
      values = *copied;
    }
    const korvane::HeaderWord& w = *korvane::header_word(word);
    const std::string after = file_bytes(f.out);
    const std::string in_bytes = file_bytes(f.in);
    std::string expected = start;
    for (int k = 0; k < 5; ++k) {
      const size_t from = static_cast<size_t>(k * (240 + 32) + w.offset);
      const size_t to = static_cast<size_t>(k * out_trace + w.offset);
      expected.replace(to, static_cast<size_t>(w.bytes), in_bytes.substr(from, static_cast<size_t>(w.bytes)));
      const auto* p = reinterpret_cast<const uint8_t*>(in_bytes.data()) + from;
      EXPECT_EQ(values[static_cast<size_t>(k)],
                w.bytes == 2 ? korvane::load_le_i16(p) : korvane::load_le_i32(p));
    }
    EXPECT_EQ(after, expected);
  }
  EXPECT_NE(file_bytes(f.out), before);
}

TEST(CopyOneWord, AFloatWordIsListedAsItsRaw32Bits) {
  Files f;
  write_su(f.in, {make_trace(4, 500, {{"d1", 0.5}})});
  write_su(f.out, {make_trace(4, 500, {})});
  auto in = korvane::SuFile::open(f.in, korvane::FileAccess::kReadOnly);
  auto out = open_for_header_writes(f.out);
  ASSERT_TRUE(in && out);
  auto copied = Copy_one_word(*in, *out, 72);
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, std::vector<int32_t>{1056964608});
}

TEST(Transfer, RefusesFilesThatDoNotMatchBeforeWriting) {
  Files f;
  write_line(f.in, 48, 8, 1);
  write_line(f.out, 49, 8, 50);
  write_line(f.folder / "ns16.su", 48, 16, 50);
  const std::string out_before = file_bytes(f.out);
  const std::string ns_before = file_bytes(f.folder / "ns16.su");
  auto in = korvane::SuFile::open(f.in, korvane::FileAccess::kReadOnly);
  auto out = open_for_header_writes(f.out);
  auto other_ns = open_for_header_writes(f.folder / "ns16.su");
  ASSERT_TRUE(in && out && other_ns);

  EXPECT_EQ(Copy_All_Header(*in, *out).error().detail, "trace counts");
  EXPECT_EQ(Copy_one_word(*in, *out, 31).error().detail, "trace counts");
  EXPECT_EQ(Copy_All_Header(*in, *other_ns).error().detail, "ns");
  EXPECT_EQ(Copy_one_word(*in, *other_ns, 39).error().detail, "ns");
  EXPECT_EQ(Copy_one_word(*in, *other_ns, 40).error().detail, "ns");
  EXPECT_EQ(Copy_one_word(*in, *other_ns, 0).error().code, ErrorCode::kInvalidArgument);
  EXPECT_EQ(file_bytes(f.out), out_before);
  EXPECT_EQ(file_bytes(f.folder / "ns16.su"), ns_before);
}

}  // namespace
}  // namespace suheader
