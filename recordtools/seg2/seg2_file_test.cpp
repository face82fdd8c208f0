#include "recordtools/seg2/seg2_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "recordtools/seg2/seg2_test_files.h"
#include "shared/test_support.h"

namespace seg2 {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using testing::FileSpec;
using testing::TraceSpec;

using testing::Float20Group;

std::vector<uint8_t> float20_group(std::array<uint8_t, 4> exponents,
                                   std::array<uint16_t, 4> words) {
  const Float20Group group{.exponents = exponents, .words = words};
  return testing::float20_block(std::span(&group, 1));
}

korvane::Result<std::vector<float>> read_one_trace(const std::filesystem::path& path) {
  auto file = Seg2File::open(path);
  if (!file) return korvane::Failure{file.error()};
  auto trace = file->read_trace_descriptor(1);
  if (!trace) return korvane::Failure{trace.error()};
  std::vector<uint8_t> raw;
  std::vector<float> samples;
  if (auto read = file->read_samples(*trace, raw, samples); !read) {
    return korvane::Failure{read.error()};
  }
  return samples;
}

TEST(Seg2File, EachDataFormatReadsBackTheEncodedValues) {
  const std::vector<int16_t> i16 = {0, 1, -1, 32767, -32768};
  const std::vector<int32_t> i32 = {0, 70000, -70000, 16777216, -5};
  const std::vector<float> f32 = {0.0f, 1.5f, -2.25f, 1e-7f, 3.4e38f};
  const std::vector<double> f64 = {0.0, 0.1, -1e10, 123456.789, 1.0 / 3.0};

  struct Row {
    const char* name;
    uint8_t code;
    uint32_t ns;
    std::vector<uint8_t> data;
    std::vector<float> expected;
  };
  const Row rows[] = {
      {.name = "int16",
       .code = 1,
       .ns = 5,
       .data = testing::int16_block(i16),
       .expected = {0, 1, -1, 32767, -32768}},
      {.name = "int32",
       .code = 2,
       .ns = 5,
       .data = testing::int32_block(i32),
       .expected = {0, 70000, -70000, 16777216, -5}},
      {.name = "float20 one's complement mantissas times the power of two",
       .code = 3,
       .ns = 12,
       .data = testing::float20_case_block(),
       .expected = testing::float20_case_values()},
      {.name = "float20 largest exponent",
       .code = 3,
       .ns = 4,
       .data = float20_group({15, 15, 14, 0}, {0x7FFF, 0x8000, 0x0001, 0xFFFF}),
       .expected = {32767.0f * 32768, -32767.0f * 32768, 16384, 0}},
      {.name = "float20 tail without a whole group is zero",
       .code = 3,
       .ns = 7,
       .data = float20_group({1, 1, 1, 1}, {1, 2, 3, 4}),
       .expected = {2, 4, 6, 8, 0, 0, 0}},
      {.name = "float32", .code = 4, .ns = 5, .data = testing::float32_block(f32), .expected = f32},
      {.name = "float64 rounded to single",
       .code = 5,
       .ns = 5,
       .data = testing::float64_block(f64),
       .expected = {0.0f, 0.1f, -1e10f, 123456.789f, static_cast<float>(1.0 / 3.0)}},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FileSpec spec;
    spec.traces.push_back(TraceSpec{.strings = {"CHANNEL_NUMBER 1"},
                                    .format_code = row.code,
                                    .samples = row.ns,
                                    .data = row.data});
    write_file(folder / "one.dat", testing::build_file(spec));
    auto samples = read_one_trace(folder / "one.dat");
    ASSERT_TRUE(samples.has_value()) << samples.error().detail;
    EXPECT_EQ(*samples, row.expected);
  }
}

TEST(Seg2File, Float20InvertComplementsMantissasAndZeroClearsExponentAndMantissa) {
  const std::vector<uint8_t> block = testing::float20_case_block();
  const std::vector<float> values = testing::float20_case_values();
  const uint32_t ns = static_cast<uint32_t>(values.size());
  auto decoded = [&](const std::vector<uint8_t>& b) {
    std::vector<float> out(ns);
    EXPECT_TRUE(decode_samples(b, DataFormat::kFloat20, ns, out).has_value());
    return out;
  };

  std::vector<uint8_t> inverted = block;
  invert_float20(inverted, ns);
  std::vector<float> negated;
  for (float v : values) negated.push_back(-v);
  EXPECT_EQ(decoded(inverted), negated);
  EXPECT_EQ(inverted[0], block[0]);  // exponents stay
  EXPECT_EQ(inverted[2], 0xFE);      // 0x0001 -> 0xFFFE, -1
  invert_float20(inverted, ns);
  EXPECT_EQ(inverted, block);

  // Samples 2 (high nibble of byte 0) and 8 (high nibble of byte 11).
  std::vector<uint8_t> zeroed = block;
  zero_float20_sample(zeroed, 1);
  zero_float20_sample(zeroed, 7);
  zero_float20_sample(zeroed, 12);  // beyond the groups: nothing
  std::vector<float> expected = values;
  expected[1] = 0;
  expected[7] = 0;
  EXPECT_EQ(decoded(zeroed), expected);
  EXPECT_EQ(zeroed[0], 0x00);   // exponents 0, 1 of samples 1, 2: sample 2's cleared
  EXPECT_EQ(zeroed[11], 0x01);  // exponents 1, 2 of samples 7, 8: sample 8's cleared
  EXPECT_EQ(std::vector<uint8_t>(zeroed.begin() + 4, zeroed.begin() + 6),
            (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(zeroed.size(), block.size());
}

TEST(Seg2File, DescriptorStringsAndFieldsAreRead) {
  FileSpec spec;
  spec.strings = {"ACQUISITION_DATE 05/JAN/2004", "UNITS METERS", ""};
  spec.traces.push_back(testing::float_trace({"CHANNEL_NUMBER 1", "DELAY 0.0"}, {1, 2, 3}));
  spec.traces.push_back(testing::float_trace({"CHANNEL_NUMBER 2"}, {4, 5, 6}));
  TempFolder folder;
  write_file(folder / "f.dat", testing::build_file(spec));
  auto file = Seg2File::open(folder / "f.dat");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->trace_count(), 2);
  EXPECT_EQ(file->descriptor().pointer_block_bytes, 8);
  EXPECT_EQ(file->descriptor().strings,
            (std::vector<std::string>{"ACQUISITION_DATE 05/JAN/2004", "UNITS METERS", ""}));
  auto second = file->read_trace_descriptor(2);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->position, testing::trace_offset(spec, 2));
  EXPECT_EQ(second->samples, 3u);
  EXPECT_EQ(second->format_code, 4);
  EXPECT_EQ(second->data_block_bytes, 12u);
  EXPECT_EQ(second->strings, (std::vector<std::string>{"CHANNEL_NUMBER 2"}));
  EXPECT_EQ(file->read_trace_descriptor(3).error().code, ErrorCode::kOutOfRange);
}

TEST(Seg2File, StringListStopsAtItsEndAndCutsLongTexts) {
  auto list = [](std::vector<std::pair<uint16_t, std::string>> items) {
    std::vector<uint8_t> bytes;
    for (const auto& [length, text] : items) {
      bytes.push_back(static_cast<uint8_t>(length & 0xFF));
      bytes.push_back(static_cast<uint8_t>(length >> 8));
      bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
  };
  const std::string long_text(300, 'x');
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {.name = "zero length ends the list",
       .bytes = list({{6, std::string("abc\0", 4)}, {0, ""}, {6, std::string("def\0", 4)}}),
       .expected = {"abc"}},
      {.name = "end of bytes ends the list",
       .bytes = list({{6, std::string("abc\0", 4)}}),
       .expected = {"abc"}},
      {.name = "a string running past the end is dropped",
       .bytes = list({{5, std::string("ab\0", 3)}, {40, "short"}}),
       .expected = {"ab"}},
      {.name = "a length below two ends the list",
       .bytes = list({{1, "z"}, {5, "ab"}}),
       .expected = {}},
      {.name = "over 255 characters are cut",
       .bytes = list({{static_cast<uint16_t>(long_text.size() + 3), long_text + '\0'}}),
       .expected = {std::string(255, 'x')}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(parse_string_list(row.bytes), row.expected);
  }
}

// Bytes of a valid two-trace file, changed by each row.
TEST(Seg2File, CorruptFilesGiveErrorsNeverReadsOutsideTheFile) {
  FileSpec spec;
  spec.strings = {"UNITS METERS"};
  spec.traces.push_back(testing::float_trace({"CHANNEL_NUMBER 1"}, {1, 2, 3, 4}));
  spec.traces.push_back(testing::float_trace({"CHANNEL_NUMBER 2"}, {5, 6, 7, 8}));
  const std::string good = testing::build_file(spec);
  const uint64_t second = testing::trace_offset(spec, 2);
  auto changed = [&](uint64_t at, std::string bytes) {
    std::string file = good;
    file.replace(at, bytes.size(), bytes);
    return file;
  };

  enum class Stage { kOpen, kDescriptor, kSamples };
  struct Row {
    const char* name;
    std::string bytes;
    Stage stage;
    ErrorCode code;
    int trace = 2;  // the trace whose reading fails
  };
  const Row rows[] = {
      {.name = "empty file", .bytes = "", .stage = Stage::kOpen, .code = ErrorCode::kBadFormat},
      {.name = "one byte", .bytes = "\x55", .stage = Stage::kOpen, .code = ErrorCode::kBadFormat},
      {.name = "wrong identifier",
       .bytes = changed(0, "\x55\x3B"),
       .stage = Stage::kOpen,
       .code = ErrorCode::kBadFormat},
      {.name = "ends inside the descriptor",
       .bytes = good.substr(0, 20),
       .stage = Stage::kOpen,
       .code = ErrorCode::kTruncated},
      {.name = "pointer block beyond the end",
       .bytes = changed(4, std::string("\xF0\xFF", 2)),
       .stage = Stage::kOpen,
       .code = ErrorCode::kTruncated},
      {.name = "pointer beyond the end of the file",
       .bytes = changed(testing::pointer_offset(2), std::string("\x00\x00\x10\x00", 4)),
       .stage = Stage::kDescriptor,
       .code = ErrorCode::kTruncated},
      {.name = "pointer to something else",
       .bytes = changed(testing::pointer_offset(2), std::string("\x20\x00\x00\x00", 4)),
       .stage = Stage::kDescriptor,
       .code = ErrorCode::kBadFormat},
      {.name = "trace count beyond the pointers stored",
       .bytes = changed(6, std::string("\x40\x00", 2)),
       .stage = Stage::kDescriptor,
       .code = ErrorCode::kTruncated,
       .trace = 64},
      {.name = "descriptor size below its fixed part",
       .bytes = changed(second + 2, std::string("\x10\x00", 2)),
       .stage = Stage::kDescriptor,
       .code = ErrorCode::kBadFormat},
      {.name = "file cut inside the last descriptor",
       .bytes = good.substr(0, second + 10),
       .stage = Stage::kDescriptor,
       .code = ErrorCode::kTruncated},
      {.name = "file cut inside the last data block",
       .bytes = good.substr(0, good.size() - 3),
       .stage = Stage::kSamples,
       .code = ErrorCode::kTruncated},
      {.name = "data block smaller than ns samples",
       .bytes = changed(second + 4, std::string("\x08\x00\x00\x00", 4)),
       .stage = Stage::kSamples,
       .code = ErrorCode::kBadFormat},
      {.name = "huge sample count",
       .bytes = changed(second + 4, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x3F", 8)),
       .stage = Stage::kSamples,
       .code = ErrorCode::kTruncated},
      {.name = "unknown format code",
       .bytes = changed(second + 12, "\x07"),
       .stage = Stage::kSamples,
       .code = ErrorCode::kBadFormat},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_file(folder / "bad.dat", row.bytes);
    auto file = Seg2File::open(folder / "bad.dat");
    if (row.stage == Stage::kOpen) {
      ASSERT_FALSE(file.has_value());
      EXPECT_EQ(file.error().code, row.code);
      continue;
    }
    ASSERT_TRUE(file.has_value()) << file.error().detail;
    ASSERT_TRUE(file->read_trace_descriptor(1).has_value());
    auto trace = file->read_trace_descriptor(row.trace);
    if (row.stage == Stage::kDescriptor) {
      ASSERT_FALSE(trace.has_value());
      EXPECT_EQ(trace.error().code, row.code);
      continue;
    }
    ASSERT_TRUE(trace.has_value()) << trace.error().detail;
    std::vector<uint8_t> raw;
    std::vector<float> samples;
    auto read = file->read_samples(*trace, raw, samples);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().code, row.code);
  }
}

TEST(Seg2File, ZeroOrNegativeTraceCountHasNoTrace) {
  FileSpec spec;
  spec.traces.push_back(testing::float_trace({}, {1}));
  std::string bytes = testing::build_file(spec);
  TempFolder folder;
  for (const char* count : {"\x00\x00", "\xFF\xFF"}) {
    bytes.replace(6, 2, std::string(count, 2));
    write_file(folder / "z.dat", bytes);
    auto file = Seg2File::open(folder / "z.dat");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->trace_count(), 0);
    EXPECT_EQ(file->read_trace_descriptor(1).error().code, ErrorCode::kOutOfRange);
  }
}

TEST(Seg2File, MissingFileIsNotFound) {
  TempFolder folder;
  EXPECT_EQ(Seg2File::open(folder / "none.dat").error().code, ErrorCode::kNotFound);
}

}  // namespace
}  // namespace seg2
