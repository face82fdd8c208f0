// The record formats: header values and samples of files written byte by
// byte, and the records that are too short or hold bad numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "conversion/importers/abem_file.h"
#include "conversion/importers/ambrogeo_file.h"
#include "conversion/importers/ascii_column_file.h"
#include "conversion/importers/ascii_table_file.h"
#include "conversion/importers/bison5000_file.h"
#include "conversion/importers/dolang_file.h"
#include "conversion/importers/es1225_file.h"
#include "conversion/importers/generic_file.h"
#include "conversion/importers/oyo_file.h"
#include "conversion/importers/pasi_file.h"
#include "conversion/importers/ramac_file.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

std::span<const uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void put_i16(std::string& bytes, int16_t value) {
  uint8_t b[2];
  korvane::store_le_i16(b, value);
  bytes.append(reinterpret_cast<const char*>(b), 2);
}

// An ABEM header of 2048 bytes: line 11 the rate code, line 113 the channels.
std::string abem_header(const std::string& code, const std::string& channels) {
  std::string text;
  for (int line = 1; line <= 113; ++line) {
    if (line == 11)
      text += code;
    else if (line == 113)
      text += channels;
    else
      text += "L" + std::to_string(line);
    text += "\r\n";
  }
  text.resize(2048, ' ');
  return text;
}

// A record whose counts claim more than its file holds is refused before any
// room is made for the samples: a 7 KB OYO record claiming 9999 channels of
// 9999 samples would take 400 MB. A file as long as its counts need is read.
TEST(RecordBytes, AShortRecordIsRefusedBeforeItsSamplesAreMade) {
  const struct {
    const char* name;
    uint64_t bytes;
    uint64_t expected;
  } counts[] = {
      {"OYO long", oyo_record_bytes(OyoSamples::kLong, 2, 3), 6144 + 4 * 3 + 4 * 3},
      {"OYO short", oyo_record_bytes(OyoSamples::kShort, 2, 3), 6144 + 4 * 3 + 2 * 3},
      {"ABEM", abem_record_bytes(2, 3), 2048 + 2 * 2 * 3},
      {"ES-1225 short", es1225_record_bytes(Es1225Samples::kShort, 2, 3), 2 * (2 * 3 + 48) + 49},
      {"ES-1225 long", es1225_record_bytes(Es1225Samples::kLong, 2, 3), 2 * (4 * 3 + 48) + 49},
      {"Bison", bison_record_bytes(100, 2, 4), 100 + 2 * 2 * 5},
  };
  for (const auto& row : counts) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.bytes, row.expected);
  }

  TempFolder folder;
  const auto record = folder / "R1.DAT";
  write_file(record, std::string(7 * 1024, ' '));
  const struct {
    const char* name;
    int32_t channels;
    int32_t ns;
    uint64_t record_bytes;
    bool read;
  } rows[] = {
      {"OYO claiming 9999 x 9999", 9999, 9999, oyo_record_bytes(OyoSamples::kLong, 9999, 9999),
       false},
      {"ABEM claiming 24 x 32767", 24, 32767, abem_record_bytes(24, 32767), false},
      {"Bison claiming 48 x 16000", 48, 16000, bison_record_bytes(0, 48, 16000), false},
      {"one byte more than the file", 1, 1, 7 * 1024 + 1, false},
      {"exactly the file", 1, 1, 7 * 1024, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    int calls = 0;
    const ImportOutcome outcome = run_import(
        {.records = {record},
         .channels = row.channels,
         .ns = row.ns,
         .dt = 250,
         .output = folder / "OUT.SU",
         .record_bytes = row.record_bytes},
        [&calls](const fs::path&, int, RecordSamples& out) -> std::optional<ImportFailure> {
          ++calls;
          EXPECT_EQ(out.samples.size(), 1u);
          return std::nullopt;
        });
    EXPECT_EQ(calls, row.read ? 1 : 0);
    EXPECT_EQ(outcome.ok(), row.read);
    EXPECT_EQ(fs::exists(folder / "OUT.SU"), row.read);
    if (row.read) {
      fs::remove(folder / "OUT.SU");
      continue;
    }
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->number, ImportError::kFileTooShort);
    EXPECT_EQ(outcome.failure->file, record.string());
    EXPECT_NE(outcome.failure->reason.find("shorter than"), std::string::npos);
  }
}

// The text records and the described layout, as their windows run them:
// each format's least record is the file its counts need at the fewest bytes
// (a number of one character, or an empty item, with one separator), which
// is read; one byte less is refused, and so is a 2 KB file whose counts claim
// 8000 channels of 32767 samples (1 GB of samples): before any room is made
// for them, naming the file and the counts.
ImportJob one_record(const fs::path& record, int32_t channels, int32_t ns, uint64_t bytes = 0) {
  ImportJob job;
  job.records = {record};
  job.channels = channels;
  job.ns = ns;
  job.record_bytes = bytes;
  return job;
}

struct ClaimedCounts {
  const char* name;
  // The job of one record (the file at `record`) for these counts.
  std::function<ImportJob(const fs::path& record, int32_t channels, int32_t ns)> job;
  std::function<RecordReader(const fs::path& record, int32_t channels, int32_t ns)> reader;
  // The least record of 2 channels of 3 samples.
  std::string least;
  const char* counts_named;  // in the reason for 8000 x 32767
};

TEST(RecordBytes, TextRecordsAreCheckedAgainstTheirCountsBeforeRoomIsMade) {
  const GenericLayout layout{
      .header_size = 4, .trace_header_size = 2, .type = GenericSamples::kInt16};
  auto layout_of = [layout](int32_t channels, int32_t ns) {
    GenericLayout sized = layout;
    sized.channels = channels;
    sized.ns = ns;
    return sized;
  };
  std::string ambrogeo(37, '\n');
  for (int k = 0; k < 24 * 3; ++k) ambrogeo += k == 0 ? "7" : k % 24 == 0 ? "\r7" : ",7";
  const ClaimedCounts formats[] = {
      {"Ambrogeo",
       [](const fs::path& record, int32_t channels, int32_t ns) {
         return ambrogeo_job(one_record(record, channels, ns));
       },
       [](const fs::path&, int32_t channels, int32_t ns) {
         return ambrogeo_record_reader(channels, ns);
       },
       ambrogeo, "32767 sample times of 24 numbers"},
      {"PASI",
       [](const fs::path& record, int32_t channels, int32_t ns) {
         return one_record(record, channels, ns, pasi_record_bytes(channels, ns));
       },
       [](const fs::path&, int32_t, int32_t) { return pasi_record_reader(); }, ",,,,,7",
       "8000 channels of 32767 samples"},
      {"Dolang (both channels in one file)",
       [](const fs::path& record, int32_t channels, int32_t ns) {
         return one_record(record, channels, ns, dolang_channel_bytes(ns));
       },
       [](const fs::path& record, int32_t channels, int32_t ns) {
         return dolang_record_reader(std::vector<fs::path>(static_cast<size_t>(channels), record),
                                     channels, ns, {});
       },
       "\n\n7", "8000 channels of 32767 samples"},
      {"described layout",
       [layout_of](const fs::path& record, int32_t channels, int32_t ns) {
         return one_record(record, channels, ns,
                           generic_record_bytes(layout_of(channels, ns)).value());
       },
       [layout_of](const fs::path&, int32_t channels, int32_t ns) {
         return generic_record_reader(layout_of(channels, ns));
       },
       std::string(4 + 2 * (2 + 2 * 3), '\x01'), "8000 channels of 32767 samples"},
  };
  TempFolder folder;
  const fs::path record = folder / "R1.DAT";
  const fs::path output = folder / "OUT.SU";
  for (const ClaimedCounts& format : formats) {
    SCOPED_TRACE(format.name);
    struct Case {
      const char* name;
      std::string file;
      int32_t channels;
      int32_t ns;
    };
    const Case cases[] = {
        {"the least record", format.least, 2, 3},
        {"one byte less", format.least.substr(0, format.least.size() - 1), 2, 3},
        {"2 KB claiming 8000 x 32767", std::string(2048, '7'), 8000, 32767},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      write_file(record, c.file);
      fs::remove(output);
      size_t room = 0;
      const RecordReader inner = format.reader(record, c.channels, c.ns);
      const ImportOutcome outcome = run_import(
          [&] {
            ImportJob job = format.job(record, c.channels, c.ns);
            job.output = output;
            return job;
          }(),
          [&](const fs::path& path, int r, RecordSamples& out) {
            room = out.samples.size();
            return inner(path, r, out);
          });
      const bool least = c.file == format.least;
      EXPECT_EQ(outcome.ok(), least) << (outcome.ok() ? "" : outcome.failure->reason);
      EXPECT_EQ(room, least ? 6u : 0u) << "room made for the samples";
      EXPECT_EQ(fs::exists(output), least);
      if (least) continue;
      ASSERT_TRUE(outcome.failure);
      EXPECT_EQ(outcome.failure->number, ImportError::kFileTooShort);
      EXPECT_EQ(outcome.failure->file, record.string());
      if (c.channels == 8000) {
        EXPECT_NE(outcome.failure->reason.find(format.counts_named), std::string::npos)
            << outcome.failure->reason;
      }
    }
  }
}

// An Ambrogeo record holds 24 channels whatever its header claims: room is
// made for those, and the channels above them are written as zeros.
TEST(RecordBytes, AmbrogeoChannelsAbove24AreZerosWithoutRoom) {
  TempFolder folder;
  std::string text(37, '\n');
  for (int k = 1; k <= 24 * 2; ++k) text += std::to_string(k) + ",";
  write_file(folder / "A.dta", text);
  size_t room = 0;
  const RecordReader inner = ambrogeo_record_reader(30000, 2);
  ImportJob job = ambrogeo_job(one_record(folder / "A.dta", 30000, 2));
  job.output = folder / "A.SU";
  const ImportOutcome outcome =
      run_import(job, [&](const fs::path& path, int r, RecordSamples& out) {
        room = out.samples.size();
        return inner(path, r, out);
      });
  ASSERT_TRUE(outcome.ok()) << outcome.failure->reason;
  EXPECT_EQ(outcome.traces, 30000);
  EXPECT_EQ(room, 48u);
  const std::string su = korvane::test_support::read_file(folder / "A.SU");
  ASSERT_EQ(su.size(), 30000u * 248);
  auto sample = [&su](size_t trace, size_t i) {
    return korvane::load_le_f32(reinterpret_cast<const uint8_t*>(su.data()) + trace * 248 + 240 +
                                4 * i);
  };
  EXPECT_EQ(sample(0, 1), 25.0f);
  EXPECT_EQ(sample(23, 1), 48.0f);
  EXPECT_EQ(sample(24, 0), 0.0f);
  EXPECT_EQ(sample(29999, 1), 0.0f);
}

// A table is checked against its counts before it is read: a byte an item.
TEST(RecordBytes, AsciiTableCheckedAgainstItsCounts) {
  TempFolder folder;
  const fs::path table = folder / "T.TXT";
  write_file(table, ",,,,,7");
  EXPECT_FALSE(check_ascii_table(table, 2, 3)) << "six items in six bytes";
  write_file(table, ",,,,7");
  const auto failure = check_ascii_table(table, 2, 3);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number, ImportError::kFileTooShort);
  EXPECT_EQ(failure->reason, "5 bytes, too short for 2 traces of 3 samples (6 values)");
  write_file(table, std::string(2048, '1'));
  const auto claimed = check_ascii_table(table, 32767, 8000);
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->reason,
            "2048 bytes, too short for 32767 traces of 8000 samples (262136000 values)");
}

TEST(AbemFile, HeaderValuesAndIntervalTable) {
  const AbemHeader header = read_abem_header(abem_header("4", "24"), 2048 + 24 * 1024 * 2, 0);
  EXPECT_EQ(header.rate_code, 4);
  EXPECT_EQ(header.channels, 24);
  EXPECT_EQ(header.interval, 500);
  EXPECT_EQ(header.ns, 1024);

  const int16_t table[] = {24, 48, 100, 200, 500, 1000, 2000, 5000};
  for (int16_t code = 0; code < 8; ++code) EXPECT_EQ(abem_interval(code, 480), table[code]);
  EXPECT_EQ(abem_interval(9, 480), 480) << "an unknown code keeps the interval";
  EXPECT_EQ(abem_interval(9, 0), 100) << "an unknown code in a fresh program";

  const AbemHeader empty = read_abem_header("", 10, 480);
  EXPECT_EQ(empty.channels, 0);
  EXPECT_EQ(empty.interval, 24) << "a missing code reads as 0";
  EXPECT_FALSE(empty.ns);
  EXPECT_FALSE(read_abem_header(abem_header("4", "70000"), 4096, 0).ns)
      << "channels beyond 16 bits";
}

TEST(AbemFile, SamplesChannelAfterChannelExactToTheLimits) {
  std::string file = abem_header("4", "2");
  for (int16_t v :
       {int16_t{-32768}, int16_t{32767}, int16_t{1}, int16_t{-1}, int16_t{7}, int16_t{8}})
    put_i16(file, v);
  std::vector<float> out(6);
  ASSERT_TRUE(decode_abem_record(as_bytes(file), 2, 3, out));
  EXPECT_EQ(out, (std::vector<float>{-32768, 32767, 1, -1, 7, 8}));
  std::vector<float> more(8);
  const auto status = decode_abem_record(as_bytes(file), 2, 4, more);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kTruncated);

  TempFolder folder;
  write_file(folder / "A1.ABM", file);
  RecordSamples record{.samples = std::vector<float>(8)};
  const auto failure = abem_record_reader(2, 4)(folder / "A1.ABM", 1, record);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number, ImportError::kFileTooShort);
  EXPECT_EQ(failure->file, (folder / "A1.ABM").string());
  const auto missing = abem_record_reader(2, 3)(folder / "A2.ABM", 2, record);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->number, ImportError::kFileNotFound);
  EXPECT_FALSE(fs::exists(folder / "A2.ABM")) << "a missing record was created";
}

// An Ambrogeo record text: 37 header lines and `times` sample times of 24
// numbers, written 8 to a line, sample s of channel j being 100 j + s.
std::string ambrogeo_text(const std::string& line5, const std::string& line6, int channels, int ns,
                          int length_ms, int times) {
  std::string text;
  for (int line = 1; line <= 37; ++line) {
    if (line == 5)
      text += line5;
    else if (line == 6)
      text += line6;
    else if (line == 8)
      text += std::to_string(channels);
    else if (line == 9)
      text += std::to_string(ns);
    else if (line == 11)
      text += std::to_string(length_ms);
    else
      text += "header";
    text += "\r\n";
  }
  for (int s = 1; s <= times; ++s)
    for (int j = 1; j <= 24; ++j) {
      text += std::to_string(100 * j + s);
      text += (j % 8 == 0) ? "\r\n" : (j % 2 ? ", " : " ");
    }
  return text;
}

TEST(AmbrogeoFile, HeaderFieldsAndInterval) {
  const AmbrogeoHeader header =
      read_ambrogeo_header(ambrogeo_text(" 05/06/  11", " 14:35", 12, 1000, 500, 0));
  EXPECT_EQ(header.channels, "12");
  EXPECT_EQ(header.samples, "1000");
  EXPECT_EQ(header.interval, 500);
  EXPECT_EQ(read_ambrogeo_header(ambrogeo_text("", "", 24, 1024, 512, 0)).interval, 500);
  EXPECT_FALSE(read_ambrogeo_header(ambrogeo_text("", "", 24, 0, 512, 0)).interval);
  const AmbrogeoHeader cut = read_ambrogeo_header("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
  EXPECT_EQ(cut.channels, "8");
  EXPECT_EQ(cut.samples, "");
}

TEST(AmbrogeoFile, DateAndTimeWords) {
  struct Row {
    const char* name;
    const char* line5;
    const char* line6;
    RecordTime time;
  };
  const Row rows[] = {
      {"June 5th 2011",
       " 05/06/  11",
       " 14:35",
       {.year = 2011, .day = 156, .hour = 14, .minute = 35}},
      {"March 1st of a leap year",
       " 01/03/  12",
       " 00:05",
       {.year = 2012, .day = 61, .hour = 0, .minute = 5}},
      {"March 1st of 2100", " 01/03/ 100", "", {.year = 2100, .day = 60}},
      {"December 31st",
       " 31/12/  11",
       " 23:59",
       {.year = 2011, .day = 365, .hour = 23, .minute = 59}},
      {"no date", "", "", {.year = 2000, .day = 0}},
      {"February 30th", " 30/02/  11", "", {.year = 2011, .day = 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ambrogeo_time(row.line5, row.line6), row.time);
  }
}

TEST(AmbrogeoFile, KeepsTheFirstChannelsAndZerosBeyond24) {
  const std::string text = ambrogeo_text(" 05/06/  11", " 14:35", 12, 3, 3, 3);
  std::vector<float> twelve(12 * 3);
  auto time = decode_ambrogeo_record(text, 12, 3, twelve);
  ASSERT_TRUE(time) << time.error().detail;
  EXPECT_EQ(time->day, 156);
  EXPECT_EQ(twelve[0], 101);
  EXPECT_EQ(twelve[2], 103);
  EXPECT_EQ(twelve[11 * 3 + 1], 1202);

  std::vector<float> thirty(30 * 3, -1.0f);
  ASSERT_TRUE(decode_ambrogeo_record(text, 30, 3, thirty));
  EXPECT_EQ(thirty[23 * 3 + 2], 2403);
  EXPECT_EQ(thirty[24 * 3], 0.0f) << "channel 25 is not in the file";
  EXPECT_EQ(thirty[29 * 3 + 2], 0.0f);
}

TEST(AmbrogeoFile, ShortFilesAndBadNumbersStop) {
  struct Row {
    const char* name;
    std::string text;
    korvane::ErrorCode code;
  };
  std::string wide = ambrogeo_text("", "", 24, 2, 2, 2);
  wide.replace(wide.find("101"), 3, "40000");
  const Row rows[] = {
      {"fewer sample times", ambrogeo_text("", "", 24, 3, 3, 2), korvane::ErrorCode::kTruncated},
      {"header only", "1\r\n2\r\n3\r\n", korvane::ErrorCode::kTruncated},
      {"a number beyond 16 bits", wide, korvane::ErrorCode::kOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<float> out(24 * 3);
    const auto result = decode_ambrogeo_record(row.text, 24, 3, out);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, row.code);
  }
  EXPECT_EQ(import_failure({korvane::ErrorCode::kOutOfRange, "x"}, "f").number,
            ImportError::kOverflow);
}

TEST(AsciiColumnFile, CountsItemsAndReadsTheFirstLines) {
  EXPECT_EQ(count_ascii_items("1\r\n2\r\n3\r\n"), 3);
  EXPECT_EQ(count_ascii_items("1,2\r\n3"), 3);
  EXPECT_EQ(count_ascii_items(""), 0);

  std::vector<float> out(3);
  ASSERT_TRUE(decode_ascii_column(" 1.5\r\n-2\r\nabc\r\n99\r\n", out));
  EXPECT_EQ(out, (std::vector<float>{1.5f, -2.0f, 0.0f}));
  std::vector<float> more(5);
  const auto status = decode_ascii_column("1\n2\n3\n4\n", more);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kTruncated);
  EXPECT_EQ(status.error().detail, "only 4 lines of 5");
  EXPECT_FALSE(decode_ascii_column("1E300\n", std::span<float>(out).first(1)));
}

// A Bison header whose ETX ETX pair is at `etx`, lines 15, 17 and 18 given.
std::string bison_header(size_t etx, const std::string& channels, const std::string& ns,
                         const std::string& interval) {
  std::string text;
  for (int line = 1; line <= 18; ++line) {
    if (line == 15)
      text += channels;
    else if (line == 17)
      text += ns;
    else if (line == 18)
      text += interval;
    else
      text += "line";
    text += "\r\n";
  }
  text.resize(etx, ' ');
  text += "\x03\x03";
  return text;
}

TEST(Bison5000File, HeaderScan) {
  const BisonHeader header = scan_bison_header(bison_header(1160, "12", "1000", "0.5"));
  EXPECT_EQ(header.size, 1162u);
  EXPECT_EQ(header.channels, "12");
  EXPECT_EQ(header.samples, "1000");
  EXPECT_EQ(header.interval, "500");

  // Every CR LF at an odd offset, then a pair at an odd offset (no end) and
  // one at an even offset.
  std::string odd = "x" + bison_header(1160, "12", "1000", "0.5");
  odd.resize(odd.size() - 2);
  odd +=
      "\x03\x03"
      "a"
      "\x03\x03";
  const BisonHeader shifted = scan_bison_header(odd);
  EXPECT_EQ(shifted.size % 2, 0u);
  EXPECT_EQ(shifted.size, odd.size());
  EXPECT_EQ(shifted.channels, "12") << "a CR LF at an odd offset ends a line too";

  const BisonHeader none = scan_bison_header("abc");
  EXPECT_EQ(none.size, 2u);
  EXPECT_FALSE(none.interval);
  EXPECT_FALSE(scan_bison_header(bison_header(400, "12", "1000", "ms")).interval);

  TempFolder folder;
  std::string big(3u << 20, 'a');
  big.replace((2u << 20) + 10, 2, "\x03\x03");
  write_file(folder / "big.dat", big);
  auto read = read_bison_header(folder / "big.dat");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size, (2u << 20) + 12);
  EXPECT_FALSE(read_bison_header(folder / "none.dat"));
}

TEST(Bison5000File, BlockWordsAndScaleWords) {
  EXPECT_EQ(bison_block_words(1000), 1250);
  EXPECT_EQ(bison_block_words(1024), 1280);
  EXPECT_EQ(bison_block_words(2), 2) << "2.5 rounds to even";

  // A scale word applies to the four samples before it: words 5 = -2 and
  // 10 = 0 double samples 1 to 4 (words 1 to 4), not 5 to 8; word 15 = -3
  // doubles 9 to 12.
  std::string words;
  for (int w = 1; w <= 15; ++w)
    put_i16(words, w == 5 ? -2 : w == 10 ? 0 : w == 15 ? -3 : static_cast<int16_t>(w));
  std::vector<float> out(12);
  ASSERT_TRUE(decode_bison_channel(as_bytes(words), out));
  EXPECT_EQ(out, (std::vector<float>{2, 4, 6, 8, 6, 7, 8, 9, 22, 24, 26, 28}));
  std::string big;
  for (int w = 1; w <= 5; ++w) put_i16(big, w == 5 ? -1 : 32767);
  put_i16(big, -32768);
  put_i16(big, 1000);
  std::vector<float> six(6);
  ASSERT_TRUE(decode_bison_channel(as_bytes(big), six));
  EXPECT_EQ(six[3], 32767.0f) << "-1 is no scale";
  EXPECT_EQ(six[4], -32768.0f) << "a last group cut short has no scale word";
  EXPECT_EQ(six[5], 1000.0f);
  std::string doubled;
  for (int w = 1; w <= 5; ++w) put_i16(doubled, w == 5 ? -2 : 32767);
  std::vector<float> four(4);
  ASSERT_TRUE(decode_bison_channel(as_bytes(doubled), four));
  EXPECT_EQ(four[0], 65534.0f) << "a doubled sample leaves the 16-bit range";

  for (int32_t ns : {1003, 1006, 3, 7}) {
    SCOPED_TRACE(ns);
    const int32_t n = bison_block_words(ns);
    std::string file = bison_header(100, "2", "", "");
    for (int c = 0; c < 2; ++c)
      for (int w = 1; w <= n; ++w) put_i16(file, static_cast<int16_t>(w % 5 == 0 ? 0 : c + 1));
    std::vector<float> samples(2 * static_cast<size_t>(ns));
    ASSERT_TRUE(decode_bison_record(as_bytes(file), 102, 2, ns, samples));
    EXPECT_EQ(samples[static_cast<size_t>(ns) - 1], 1.0f);
    EXPECT_EQ(samples[static_cast<size_t>(ns)], 2.0f) << "channel 2 starts at its own block";
    file.pop_back();
    EXPECT_FALSE(decode_bison_record(as_bytes(file), 102, 2, ns, samples)) << "a block cut short";
  }
  std::vector<float> one(1);
  EXPECT_FALSE(decode_bison_record(as_bytes(words), 1000, 1, 1, one)) << "header beyond the file";
}

// The interval comes from FREQUENCY (MHz), else from TIMEWINDOW / SAMPLES;
// a value of 0 or less, or one that gives no finite interval, gives none.
TEST(RamacFile, IntervalFromFrequencyElseFromTheWindow) {
  struct Row {
    const char* name;
    std::optional<double> samples, frequency, window;
    std::optional<double> interval;
  };
  const Row rows[] = {
      {"frequency", 480, 4000, 120, 0.25},
      {"window when no frequency", 480, std::nullopt, 120, 0.25},
      {"window when the frequency is 0", 480, 0, 120, 0.25},
      {"negative window", 3, std::nullopt, -15, std::nullopt},
      {"negative samples", -3, std::nullopt, 15, std::nullopt},
      {"no samples", 0, std::nullopt, 15, std::nullopt},
      {"a frequency too small for a finite interval", std::nullopt, 1e-320, std::nullopt,
       std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RamacHeader header;
    header.samples = row.samples;
    header.frequency = row.frequency;
    header.window = row.window;
    EXPECT_EQ(ramac_interval(header), row.interval);
  }
}

}  // namespace
}  // namespace conversion
