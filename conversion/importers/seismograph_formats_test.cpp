// OYO McSEIS 170 and ES-1225 records written byte by byte: header fields,
// channel offsets and sample types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion/importers/es1225_file.h"
#include "conversion/importers/generic_file.h"
#include "conversion/importers/oyo_file.h"
#include "conversion/importers/oyo_test_records.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using testing::oyo_record;
using testing::put;

std::span<const uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(OyoFile, HeaderFieldsAndWords) {
  const std::string file = oyo_record(12, 4);
  const OyoParameters parameters = read_oyo_parameters(file);
  EXPECT_EQ(parameters.channels, "  12");
  EXPECT_EQ(parameters.samples, "1000");
  EXPECT_EQ(parameters.interval, "0.250");
  const auto words = read_oyo_words(file);
  ASSERT_TRUE(words);
  EXPECT_EQ(
      *words,
      (RecordWords{
          .fldr = 17, .delrt = 10, .lcf = 50, .hcf = 200, .nofilf = 60, .sx = 100, .sy = 200}));
  EXPECT_EQ(read_oyo_parameters("short").channels, "");

  std::string wide = file;
  put(wide, 2881, "    40000");
  const auto refused = read_oyo_words(wide);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(refused.error().detail, "the delay field does not fit 16 bits");
  EXPECT_FALSE(read_oyo_words(file.substr(0, 2900)));
}

TEST(OyoFile, LongAndShortChannelsAreFourNsApart) {
  const std::string file = oyo_record(2, 3);
  std::vector<float> out(6);
  ASSERT_TRUE(decode_oyo_record(as_bytes(file), OyoSamples::kLong, 2, 3, out));
  EXPECT_EQ(out, (std::vector<float>{1000, 1001, 1002, 2000, 2001, 2002}));
  // Short integers: the low and high halves of the first int32s of each channel.
  ASSERT_TRUE(decode_oyo_record(as_bytes(file), OyoSamples::kShort, 2, 3, out));
  EXPECT_EQ(out, (std::vector<float>{1000, 0, 1001, 2000, 0, 2001}));
  EXPECT_FALSE(decode_oyo_record(as_bytes(file), OyoSamples::kLong, 3, 3, std::span(out).first(6)));
  std::vector<float> nine(9);
  EXPECT_FALSE(decode_oyo_record(as_bytes(file), OyoSamples::kLong, 3, 3, nine)) << "past the end";

  TempFolder folder;
  write_file(folder / "r.org", oyo_record(2, 3, "99999"));
  RecordSamples record{.samples = std::vector<float>(6)};
  const auto failure = oyo_record_reader(OyoSamples::kLong, 2, 3)(folder / "r.org", 1, record);
  EXPECT_FALSE(failure) << "a 4-character field reads 9999";
  EXPECT_EQ(record.words.fldr, 9999);
  const auto short_file = oyo_record_reader(OyoSamples::kLong, 3, 3)(folder / "r.org", 1, record);
  ASSERT_TRUE(short_file);
  EXPECT_EQ(short_file->number, ImportError::kFileTooShort);
}

TEST(Es1225File, BlocksFromTheEndOfTheTypesWidth) {
  using enum Es1225Samples;
  EXPECT_EQ(es1225_block_bytes(kShort, 1000), 2048u);
  EXPECT_EQ(es1225_block_bytes(kLong, 1000), 4048u);
  EXPECT_EQ(es1225_block_bytes(kFloat, 1000), 4048u);
  EXPECT_EQ(es1225_channel_offset(24625, kShort, 12, 1000, 1), 47u);
  EXPECT_EQ(es1225_channel_offset(24625, kShort, 12, 1000, 12), 22575u);
  EXPECT_FALSE(es1225_channel_offset(24624, kShort, 12, 1000, 1));
  EXPECT_FALSE(es1225_channel_offset(24625, kLong, 12, 1000, 1)) << "4 x ns + 48 bytes a block";
  EXPECT_EQ(es1225_channel_offset(48625, kFloat, 12, 1000, 1), 47u);
  EXPECT_EQ(es1225_channel_offset(48625, kFloat, 12, 1000, 12), 44575u);

  // Two channels of 3 samples: 47 bytes before, blocks of w x 3 + 48 bytes,
  // 2 after; channel c holds -100 c - i, as 16-bit, 32-bit or float values.
  auto record = [](Es1225Samples type) {
    const size_t width = type == kShort ? 2 : 4;
    std::string file(47, '\x7F');
    for (int c = 1; c <= 2; ++c) {
      std::string block(width * 3 + 48, '\x7F');
      for (int i = 0; i < 3; ++i) {
        auto* at = reinterpret_cast<uint8_t*>(&block[width * static_cast<size_t>(i)]);
        const int value = -100 * c - i;
        if (type == kShort) korvane::store_le_i16(at, static_cast<int16_t>(value));
        if (type == kLong) korvane::store_le_i32(at, value * 100000);
        if (type == kFloat) korvane::store_le_f32(at, static_cast<float>(value) / 4);
      }
      file += block;
    }
    return file + "\x7F\x7F";
  };
  std::vector<float> out(6);
  ASSERT_TRUE(decode_es1225_record(as_bytes(record(kShort)), kShort, 2, 3, out));
  EXPECT_EQ(out, (std::vector<float>{-100, -101, -102, -200, -201, -202}));
  ASSERT_TRUE(decode_es1225_record(as_bytes(record(kLong)), kLong, 2, 3, out));
  EXPECT_EQ(out, (std::vector<float>{-1e7f, -10100000, -10200000, -2e7f, -20100000, -20200000}));
  ASSERT_TRUE(decode_es1225_record(as_bytes(record(kFloat)), kFloat, 2, 3, out));
  EXPECT_EQ(out, (std::vector<float>{-25, -25.25f, -25.5f, -50, -50.25f, -50.5f}));
  for (Es1225Samples type : {kShort, kLong, kFloat}) {
    const auto cut = decode_es1225_record(as_bytes(record(type).substr(1)), type, 2, 3, out);
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().detail, "Wrong file length");
  }

  TempFolder folder;
  write_file(folder / "e.dat", record(kShort));
  RecordSamples samples{.samples = std::vector<float>(6)};
  EXPECT_FALSE(es1225_record_reader(kShort, 2, 3)(folder / "e.dat", 4, samples));
  EXPECT_EQ(samples.words.fldr, 4);
  EXPECT_EQ(samples.samples[5], -202.0f);
  write_file(folder / "f.dat", record(kFloat));
  EXPECT_FALSE(es1225_record_reader(kFloat, 2, 3)(folder / "f.dat", 1, samples));
  EXPECT_EQ(samples.samples[5], -50.5f);
  const auto short_file = es1225_record_reader(kLong, 2, 3)(folder / "e.dat", 1, samples);
  ASSERT_TRUE(short_file) << "16-bit blocks are too short for 32-bit samples";
  EXPECT_EQ(short_file->reason, "Wrong file length");
}

std::string le32(uint32_t value) {
  uint8_t b[4];
  korvane::store_le_i32(b, static_cast<int32_t>(value));
  return std::string(reinterpret_cast<const char*>(b), 4);
}

TEST(GenericFile, LengthsAndOffsets) {
  const GenericLayout defaults{
      .header_size = 2048, .trace_header_size = 0, .channels = 24, .ns = 1024};
  EXPECT_EQ(generic_file_length(defaults), 100352.0);
  EXPECT_EQ(generic_header_size(defaults, 100352), 2048.0);
  EXPECT_EQ(generic_trace_offset(defaults, 2).value_or(0), 2048u + 4096u);
  const GenericLayout headed{.header_size = 0,
                             .trace_header_size = 32,
                             .channels = 2,
                             .ns = 3,
                             .type = GenericSamples::kInt16};
  EXPECT_EQ(generic_trace_offset(headed, 1).value_or(0), 32u) << "every trace has its header";
  EXPECT_EQ(generic_trace_offset(headed, 2).value_or(0), 70u);
  const auto verify = generic_trace_offset({.header_size = -3, .channels = 1, .ns = 1}, 1);
  ASSERT_FALSE(verify);
  EXPECT_EQ(verify.error().detail, "Verify your parameters...");
  const auto before = generic_trace_offset({.header_size = -1, .channels = 1, .ns = 1}, 1);
  ASSERT_FALSE(before);
  EXPECT_EQ(before.error().code, korvane::ErrorCode::kOutOfRange);
}

TEST(GenericFile, SampleTypes) {
  std::string int16s(32, 'h');
  int16s += std::string("\x00\x80\xFF\x7F", 4);
  std::vector<float> two(2);
  ASSERT_TRUE(decode_generic_record(
      as_bytes(int16s),
      {.trace_header_size = 32, .channels = 1, .ns = 2, .type = GenericSamples::kInt16}, two));
  EXPECT_EQ(two, (std::vector<float>{-32768.0f, 32767.0f}));

  const std::string int32s = le32(16777217) + le32(static_cast<uint32_t>(-5));
  ASSERT_TRUE(decode_generic_record(as_bytes(int32s), {.channels = 2, .ns = 1}, two));
  EXPECT_EQ(two, (std::vector<float>{16777216.0f, -5.0f}));

  const std::string floats = le32(0x7FC01234u) + le32(0x3F800000u);
  ASSERT_TRUE(decode_generic_record(
      as_bytes(floats), {.channels = 1, .ns = 2, .type = GenericSamples::kFloat32}, two));
  uint32_t bits = 0;
  std::memcpy(&bits, &two[0], 4);
  EXPECT_EQ(bits, 0x7FC01234u) << "a NaN lost its bits";
  EXPECT_EQ(two[1], 1.0f);

  const auto past =
      decode_generic_record(as_bytes(floats), {.channels = 2, .ns = 2}, std::span(two).first(2));
  EXPECT_FALSE(past);
  std::vector<float> four(4);
  const auto cut = decode_generic_record(as_bytes(floats), {.channels = 2, .ns = 2}, four);
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().code, korvane::ErrorCode::kTruncated);
}

}  // namespace
}  // namespace conversion
