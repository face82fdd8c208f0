#include "recordtools/fieldconv/seg2_keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fieldconv {
namespace {

using korvane::TraceHeader;

int32_t word16(const TraceHeader& header, size_t offset) {
  return korvane::load_le_i16(header.bytes().data() + offset);
}
int32_t word32(const TraceHeader& header, size_t offset) {
  return korvane::load_le_i32(header.bytes().data() + offset);
}

struct Word {
  size_t offset;
  int bytes;
  int32_t value;
};

TEST(Seg2Keywords, PresetHeader) {
  const TraceHeader header = preset_trace_header();
  EXPECT_EQ(word16(header, kTridOffset), 1);
  EXPECT_EQ(word16(header, kDuseOffset), 1);
  EXPECT_EQ(word16(header, korvane::kDtOffset), 3);
  EXPECT_EQ(word16(header, kCorrOffset), 2);
  EXPECT_EQ(word16(header, kTimbasOffset), 1);
  TraceHeader others = header;
  for (size_t offset : {kTridOffset, kDuseOffset, korvane::kDtOffset, kCorrOffset, kTimbasOffset}) {
    korvane::store_le_i16(others.bytes().data() + offset, 0);
  }
  EXPECT_EQ(others, TraceHeader());
}

TEST(Seg2Keywords, FileKeywordsSetTheirWords) {
  struct Row {
    const char* name;
    std::vector<std::string> strings;
    std::vector<Word> words;
  };
  const Row rows[] = {
      {.name = "5 January",
       .strings = {"ACQUISITION_DATE 05/JAN/2004"},
       .words = {{kYearOffset, 2, 2004}, {kDayOffset, 2, 5}}},
      {.name = "1 March of a leap year counts 29 February",
       .strings = {"ACQUISITION_DATE 01/MAR/2004"},
       .words = {{kYearOffset, 2, 2004}, {kDayOffset, 2, 61}}},
      {.name = "1 March of a common year",
       .strings = {"ACQUISITION_DATE 01/MAR/2003"},
       .words = {{kDayOffset, 2, 60}}},
      {.name = "1900 is no leap year",
       .strings = {"ACQUISITION_DATE 31/DEC/1900"},
       .words = {{kDayOffset, 2, 365}}},
      {.name = "2000 is a leap year",
       .strings = {"ACQUISITION_DATE 31/DEC/2000"},
       .words = {{kDayOffset, 2, 366}}},
      {.name = "an unknown month sets no day",
       .strings = {"ACQUISITION_DATE 05/XYZ/2004"},
       .words = {{kYearOffset, 2, 2004}, {kDayOffset, 2, 0}}},
      {.name = "time",
       .strings = {"ACQUISITION_TIME 13:07:59"},
       .words = {{kHourOffset, 2, 13}, {kMinuteOffset, 2, 7}, {kSecOffset, 2, 59}}},
      {.name = "units meters", .strings = {"UNITS METERS"}, .words = {{kCounitOffset, 2, 1}}},
      {.name = "units none", .strings = {"UNITS NONE"}, .words = {{kCounitOffset, 2, 1}}},
      {.name = "units feet", .strings = {"UNITS FEET"}, .words = {{kCounitOffset, 2, 2}}},
      {.name = "no units", .strings = {"NOTE x"}, .words = {{kCounitOffset, 2, 0}}},
      {.name = "base interval ends two characters before the line feed",
       .strings = {"BASE_INTERVAL        12.5\r\n"},
       .words = {{kOffsetOffset, 4, 12}}},
      {.name = "base interval without a line feed is 0",
       .strings = {"BASE_INTERVAL        12.5"},
       .words = {{kOffsetOffset, 4, 0}}},
      {.name = "one-digit day as seismographs write it",
       .strings = {"ACQUISITION_DATE 7/MAR/2018"},
       .words = {{kYearOffset, 2, 2018}, {kDayOffset, 2, 66}}},
      // Month names in any case, as seismographs write them.
      {.name = "a month in title case",
       .strings = {"ACQUISITION_DATE 02/Feb/2013"},
       .words = {{kYearOffset, 2, 2013}, {kDayOffset, 2, 33}}},
      {.name = "March in title case",
       .strings = {"ACQUISITION_DATE 22/Mar/2022"},
       .words = {{kYearOffset, 2, 2022}, {kDayOffset, 2, 81}}},
      {.name = "a month in lower case",
       .strings = {"ACQUISITION_DATE 7/mar/2018"},
       .words = {{kYearOffset, 2, 2018}, {kDayOffset, 2, 66}}},
      {.name = "a month in mixed case",
       .strings = {"ACQUISITION_DATE 31/dEc/2000"},
       .words = {{kYearOffset, 2, 2000}, {kDayOffset, 2, 366}}},
      {.name = "blanks around the value",
       .strings = {"  ACQUISITION_DATE   17/DEC/2019  \r\n"},
       .words = {{kYearOffset, 2, 2019}, {kDayOffset, 2, 351}}},
      {.name = "a day of three digits sets no day",
       .strings = {"ACQUISITION_DATE 123/MAR/2018"},
       .words = {{kYearOffset, 2, 2018}, {kDayOffset, 2, 0}}},
      {.name = "a date without its separators sets nothing",
       .strings = {"ACQUISITION_DATE 2018-03-07"},
       .words = {{kYearOffset, 2, 0}, {kDayOffset, 2, 0}}},
      {.name = "one-digit time fields",
       .strings = {"ACQUISITION_TIME 9:5:7"},
       .words = {{kHourOffset, 2, 9}, {kMinuteOffset, 2, 5}, {kSecOffset, 2, 7}}},
      {.name = "seconds with a fraction",
       .strings = {"ACQUISITION_TIME 23:59:58.75"},
       .words = {{kHourOffset, 2, 23}, {kMinuteOffset, 2, 59}, {kSecOffset, 2, 58}}},
      {.name = "longer keywords that begin with the date and time keywords",
       .strings = {"ACQUISITION_DATE 7/MAR/2018", "ACQUISITION_TIME 10:20:30",
                   "ACQUISITION_DATE_UTC 8/MAR/2018", "ACQUISITION_TIME_UTC 01:02:03",
                   "ACQUISITION_TIME_MICROSECONDS 123456"},
       .words = {{kYearOffset, 2, 2018},
                 {kDayOffset, 2, 66},
                 {kHourOffset, 2, 10},
                 {kMinuteOffset, 2, 20},
                 {kSecOffset, 2, 30}}},
      {.name = "a keyword that is not the first word",
       .strings = {"NOTE ACQUISITION_TIME 01:02:03"},
       .words = {{kHourOffset, 2, 0}, {kMinuteOffset, 2, 0}, {kSecOffset, 2, 0}}},
      {.name = "the last matching string wins",
       .strings = {"ACQUISITION_TIME 01:02:03", "ACQUISITION_TIME 04:05:06"},
       .words = {{kHourOffset, 2, 4}, {kMinuteOffset, 2, 5}, {kSecOffset, 2, 6}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TraceHeader header = preset_trace_header();
    apply_file_keywords(row.strings, header);
    for (const Word& w : row.words) {
      SCOPED_TRACE(w.offset);
      EXPECT_EQ(w.bytes == 2 ? word16(header, w.offset) : word32(header, w.offset), w.value);
    }
  }
}

TEST(Seg2Keywords, TraceKeywordsSetTheirWords) {
  struct Row {
    const char* name;
    std::vector<std::string> strings;
    std::vector<Word> words;
  };
  const Row rows[] = {
      {.name = "channel", .strings = {"CHANNEL_NUMBER 17"}, .words = {{kTracfOffset, 4, 17}}},
      {.name = "negative delay in ms",
       .strings = {"DELAY -0.002"},
       .words = {{kDelrtOffset, 2, -2}}},
      {.name = "sample interval",
       .strings = {"SAMPLE_INTERVAL 0.000125"},
       .words = {{korvane::kDtOffset, 2, 125}}},
      {.name = "low cut frequency and slope",
       .strings = {"LOW_CUT_FILTER 10 12"},
       .words = {{kLcfOffset, 2, 10}, {kLcsOffset, 2, 12}}},
      {.name = "high cut frequency and slope",
       .strings = {"HIGH_CUT_FILTER 250.5 24"},
       .words = {{kHcfOffset, 2, 250}, {kHcsOffset, 2, 24}}},
      {.name = "a filter without slope",
       .strings = {"LOW_CUT_FILTER 8"},
       .words = {{kLcfOffset, 2, 8}, {kLcsOffset, 2, 0}}},
      {.name = "notch", .strings = {"NOTCH_FREQUENCY 50"}, .words = {{kNofilfOffset, 2, 50}}},
      {.name = "raw record number",
       .strings = {"RAW_RECORD 1234.DAT"},
       .words = {{kFldrOffset, 4, 1234}}},
      {.name = "raw record number in a name",
       .strings = {"RAW_RECORD SHOT12.SG2"},
       .words = {{kFldrOffset, 4, 12}}},
      {.name = "raw record without digits",
       .strings = {"RAW_RECORD SHOT.SG2"},
       .words = {{kFldrOffset, 4, 0}}},
      {.name = "raw record without a point",
       .strings = {"RAW_RECORD 77"},
       .words = {{kFldrOffset, 4, 77}}},
      {.name = "receiver half to even",
       .strings = {"RECEIVER_LOCATION 12.5"},
       .words = {{kGxOffset, 4, 12}}},
      {.name = "receiver first of three",
       .strings = {"RECEIVER_LOCATION 13.5 0 0"},
       .words = {{kGxOffset, 4, 14}}},
      {.name = "source half to even",
       .strings = {"SOURCE_LOCATION 12.5"},
       .words = {{kSxOffset, 4, 12}}},
      {.name = "source first of three",
       .strings = {"SOURCE_LOCATION 13.5 0 0"},
       .words = {{kSxOffset, 4, 14}}},
      {.name = "negative source",
       .strings = {"SOURCE_LOCATION -2.5 1 0"},
       .words = {{kSxOffset, 4, -2}}},
      {.name = "stack count", .strings = {"STACK_COUNT 4"}, .words = {{kNvsOffset, 2, 4}}},
      {.name = "stack", .strings = {"STACK 3"}, .words = {{kNvsOffset, 2, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TraceHeader header = preset_trace_header();
    ASSERT_TRUE(apply_trace_keywords(row.strings, header).has_value());
    for (const Word& w : row.words) {
      SCOPED_TRACE(w.offset);
      EXPECT_EQ(w.bytes == 2 ? word16(header, w.offset) : word32(header, w.offset), w.value);
    }
  }
}

TEST(Seg2Keywords, SampleIntervalBeyondSixteenBitsIsARangeError) {
  TraceHeader header = preset_trace_header();
  const auto applied = apply_trace_keywords({"SAMPLE_INTERVAL 0.04", "CHANNEL_NUMBER 3"}, header);
  ASSERT_FALSE(applied.has_value());
  EXPECT_EQ(applied.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(applied.error().detail, "40000");
  EXPECT_EQ(word16(header, korvane::kDtOffset), 3);
  EXPECT_EQ(word32(header, kTracfOffset), 3);
}

TEST(Seg2Keywords, ShortStringsAndValuesThatDoNotFitLeaveWordsAlone) {
  TraceHeader header = preset_trace_header();
  ASSERT_TRUE(
      apply_trace_keywords({"DELAY", "STACK_COUNT 99999", "CHANNEL_NUMBER 5"}, header).has_value());
  EXPECT_EQ(word16(header, kDelrtOffset), 0);
  EXPECT_EQ(word16(header, kNvsOffset), 0);
  EXPECT_EQ(word32(header, kTracfOffset), 5);
}

}  // namespace
}  // namespace fieldconv
