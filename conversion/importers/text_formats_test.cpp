// Numbers of text records read as items, and PASI LCM-12 records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/importers/ascii_column_file.h"
#include "conversion/importers/ascii_items.h"
#include "conversion/importers/ascii_table_file.h"
#include "conversion/importers/dolang_file.h"
#include "conversion/importers/pasi_file.h"
#include "shared/su_header_words.h"

namespace conversion {
namespace {

std::vector<double> items_of(std::string_view text) {
  ItemReader reader(text);
  std::vector<double> values;
  double value = 0;
  while (reader.next(value)) values.push_back(value);
  EXPECT_EQ(reader.count(), static_cast<int64_t>(values.size()));
  return values;
}

TEST(ItemReader, ItemsEndAtCommasAndLineEnds) {
  struct Row {
    const char* name;
    std::string_view text;
    std::vector<double> values;
  };
  const Row rows[] = {
      {"CR LF", "0.25,-1.5\r\n3\r\n", {0.25, -1.5, 3}},
      {"LF", "0.25,-1.5\n3\n", {0.25, -1.5, 3}},
      {"no last line end", "0.25,-1.5\r\n3", {0.25, -1.5, 3}},
      {"quoted", "\"12.5\",7\r\n", {12.5, 7}},
      {"empty item", "1,,2\r\n", {1, 0, 2}},
      {"empty line", "1\r\n\r\n2\r\n", {1, 0, 2}},
      {"text item", "abc,4\r\n", {0, 4}},
      {"blanks", "  5 , 6 \r\n", {5, 6}},
      {"empty text", "", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(items_of(row.text), row.values);
    EXPECT_EQ(count_items(row.text), static_cast<int64_t>(row.values.size()));
    EXPECT_EQ(count_ascii_items(row.text), static_cast<int64_t>(row.values.size()));
  }
}

TEST(PasiFile, RoundsHalvesToEvenAndNeverInventsSamples) {
  std::vector<float> out(5);
  ASSERT_TRUE(decode_pasi_record("12.5,13.5\r\n-7,,2.4\r\n", out));
  EXPECT_EQ(out, (std::vector<float>{12, 14, -7, 0, 2}));
  std::vector<float> six(6);
  const auto status = decode_pasi_record("12.5,13.5\r\n-7,,2.4\r\n", six);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kTruncated);
  EXPECT_EQ(status.error().detail, "only 5 numbers of 6");
}

TEST(AsciiTableFile, RowsAreSamplesAndRadarIsCentred) {
  const std::string table = "1,2,3\r\n4,5,6\r\n7,8,9\r\n";
  std::vector<float> out(9);
  ASSERT_TRUE(decode_ascii_table(table, 3, 3, false, out));
  EXPECT_EQ(out, (std::vector<float>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
  ASSERT_TRUE(
      decode_ascii_table("32767,0\r\n32767,0\r\n32767,0\r\n", 2, 3, true, std::span(out).first(6)));
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 6),
            (std::vector<float>{0, 0, 0, 0, 0, -32767}));
  std::vector<float> ten(10);
  const auto status = decode_ascii_table(table, 2, 5, false, ten);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().detail, "only 9 values of 10");
}

TEST(AsciiTableFile, DztIntervalFromTheRangeOfAScan) {
  // The public layout: tag, data offset, samples per scan at 4, bits, zero,
  // then floats: scans per second at 10, scans and metres per mark, position,
  // and the range in ns at 26.
  std::vector<uint8_t> header(1024, 0);
  korvane::store_le_i16(header.data() + 0, 0x00FF);
  korvane::store_le_i16(header.data() + 2, 1024);
  korvane::store_le_i16(header.data() + 4, 512);
  korvane::store_le_i16(header.data() + 6, 16);
  korvane::store_le_f32(header.data() + 10, 64.0f);
  korvane::store_le_f32(header.data() + 26, 128.0f);
  const auto fields = read_dzt_fields(header);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->ns, 512);
  EXPECT_EQ(fields->range_ns, 128.0f);
  const auto interval = dzt_interval(*fields);
  ASSERT_TRUE(interval);
  EXPECT_EQ(interval->text, "0.25");
  EXPECT_EQ(interval->dt_word, 250) << "not 1000 / the scans per second";
  EXPECT_EQ(dzt_interval({.ns = 500, .range_ns = 50.0f})->dt_word, 100);
  EXPECT_FALSE(dzt_interval({.ns = 512, .range_ns = 0.0f}));
  EXPECT_FALSE(dzt_interval({.ns = 0, .range_ns = 128.0f}));
  EXPECT_FALSE(dzt_interval({.ns = 1, .range_ns = 40.0f})) << "40000 does not fit 16 bits";
  EXPECT_FALSE(read_dzt_fields(std::span(header).first(29)));
  EXPECT_EQ(radar_dt_word(0.4), 400);
  EXPECT_FALSE(radar_dt_word(0.0001));
}

TEST(DolangFile, InformationItemsAndDateWords) {
  const auto info = read_dolang_info("\"LINE\",1,2,3,24,2,7,512,1024,0,0,0,0,0,0,0,0,0\r\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 24);
  EXPECT_EQ(info->records, 2);
  EXPECT_EQ(info->length_ms, 512);
  EXPECT_EQ(info->samples, 1024);
  EXPECT_EQ(info->interval, 500);
  EXPECT_EQ(read_dolang_info("a,b,c,d,24,2,7,512,0\r\n")->interval, 0) << "no samples, no interval";
  const auto cut = read_dolang_info("1,2,3,4,24,2,7,512\r\n");
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().detail, "only 8 items of 9");
  EXPECT_FALSE(read_dolang_info("1,2,3,4,40000,2,7,512,1024"));

  std::tm june{};
  june.tm_year = 104;
  june.tm_mon = 5;
  june.tm_mday = 15;
  june.tm_hour = 10;
  june.tm_min = 7;
  EXPECT_EQ(thirty_day_time(june), (RecordTime{.year = 4, .day = 165, .hour = 10, .minute = 7}));

  EXPECT_TRUE(is_dolang_channel_file("/d/SHOT1.A01"));
  EXPECT_FALSE(is_dolang_channel_file("/d/SHOT1.ADT"));
  std::vector<float> out(3);
  ASSERT_TRUE(decode_items("0.25,-1.5\r\n3\r\n", ItemRounding::kNone, out));
  EXPECT_EQ(out, (std::vector<float>{0.25f, -1.5f, 3.0f}));
}

}  // namespace
}  // namespace conversion
