// segdread on SEG-D records made here block by block: formats, channel sets,
// several records in one file, and bad input.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "sutools/segd_format.h"
#include "sutools/segy_format.h"
#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

// ---------------------------------------------------------------------------
// A SEG-D writer for the tests.

uint8_t bcd2(int value) {
  return static_cast<uint8_t>(((value / 10 % 10) << 4) | (value % 10));
}

void put_bcd(std::string& bytes, size_t at, int value, int digits) {
  for (int d = digits - 1; d >= 0; --d) {
    const int digit = value % 10;
    value /= 10;
    const size_t nibble = static_cast<size_t>(d);
    auto& b = reinterpret_cast<uint8_t&>(bytes[at + nibble / 2]);
    b = nibble % 2 == 0 ? static_cast<uint8_t>((b & 0x0F) | (digit << 4))
                        : static_cast<uint8_t>((b & 0xF0) | digit);
  }
}

void put_be(std::string& bytes, size_t at, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xFF);
  }
}

struct ChannelSetSpec {
  int number = 1;
  int channels = 3;
  int channel_type = 1;
  int end_2ms = 0;  // 0: from the record's ns
  int subscan = 0;
  int ns = 0;  // 0: the record's
};

struct RecordSpec {
  int file_number = 101;
  int format = 8058;
  int base_scan = 8;  // 0.5 ms
  bool block2 = true;
  bool file_number_in_block2 = false;
  bool counts_in_block2 = false;
  int revision = 2;
  bool extensions = true;  // one trace header extension with ns
  int extended_blocks = 1;
  int trailer_blocks = 0;
  int ns = 6;
  std::vector<ChannelSetSpec> sets = {ChannelSetSpec{}};
};

// Sample i of trace `trace` (1-based in the record) in each format, chosen to
// be exact in a float.
float expected_sample(int format, int trace, int i) {
  switch (format) {
    case 8036:
      if (i == 0) return -8388608.0f;
      if (i == 1) return 8388607.0f;
      return static_cast<float>((trace * 1000 + i * 37) * (i % 2 ? -1 : 1));
    case 8038:
      if (i == 0) return -2147483648.0f;
      if (i == 1) return 2147483520.0f;
      return static_cast<float>((trace * 100000 + i * 37) * (i % 2 ? -1 : 1));
    case 8015: {
      const int exponent = i % 16;
      const int fraction = (i * 977 + trace * 31) % 65535 - 32767;
      return static_cast<float>(std::ldexp(static_cast<double>(fraction), exponent - 15));
    }
    default:
      return static_cast<float>(trace * 100) + static_cast<float>(i) * 0.5f - 3.25f;
  }
}

std::string encode_samples(int format, int trace, int ns) {
  std::string out;
  switch (format) {
    case 8015:
      out.assign(static_cast<size_t>((ns + 3) / 4 * 10), '\0');
      for (int i = 0; i < ns; ++i) {
        const size_t group = static_cast<size_t>(i / 4) * 10;
        const int k = i % 4;
        const int exponent = i % 16;
        const int fraction = (i * 977 + trace * 31) % 65535 - 32767;
        auto& e = reinterpret_cast<uint8_t&>(out[group + static_cast<size_t>(k / 2)]);
        e = static_cast<uint8_t>(k % 2 == 0 ? (e & 0x0F) | (exponent << 4) : (e & 0xF0) | exponent);
        const uint16_t word = fraction >= 0 ? static_cast<uint16_t>(fraction)
                                            : static_cast<uint16_t>(0xFFFF - (-fraction));
        put_be(out, group + 2 + 2 * static_cast<size_t>(k), word, 2);
      }
      return out;
    case 8036:
      out.assign(static_cast<size_t>(3 * ns), '\0');
      for (int i = 0; i < ns; ++i) {
        const auto v = static_cast<int32_t>(expected_sample(format, trace, i));
        put_be(out, 3 * static_cast<size_t>(i), static_cast<uint32_t>(v) & 0xFFFFFF, 3);
      }
      return out;
    default:
      out.assign(static_cast<size_t>(4 * ns), '\0');
      for (int i = 0; i < ns; ++i) {
        const float v = expected_sample(format, trace, i);
        uint32_t bits = std::bit_cast<uint32_t>(v);
        if (format == 8038) bits = static_cast<uint32_t>(static_cast<int32_t>(v));
        if (format == 8048) bits = float_to_ibm(v);
        put_be(out, 4 * static_cast<size_t>(i), bits, 4);
      }
      return out;
  }
}

std::string segd_record(const RecordSpec& r) {
  std::string out;
  std::string g1(32, '\0');
  if (r.file_number_in_block2) {
    g1[0] = g1[1] = static_cast<char>(0xFF);
  } else {
    put_bcd(g1, 0, r.file_number, 4);
  }
  put_bcd(g1, 2, r.format, 4);
  g1[10] = static_cast<char>(bcd2(24));
  g1[11] = static_cast<char>(((r.block2 ? 1 : 0) << 4) | 1);  // day 123
  g1[12] = static_cast<char>(bcd2(23));
  g1[13] = static_cast<char>(bcd2(14));
  g1[14] = static_cast<char>(bcd2(5));
  g1[15] = static_cast<char>(bcd2(59));
  g1[22] = static_cast<char>(r.base_scan);
  g1[27] = static_cast<char>(bcd2(1));
  g1[28] = r.counts_in_block2 ? static_cast<char>(0xFF)
                              : static_cast<char>(bcd2(static_cast<int>(r.sets.size())));
  g1[29] = static_cast<char>(bcd2(0));
  g1[30] =
      r.counts_in_block2 ? static_cast<char>(0xFF) : static_cast<char>(bcd2(r.extended_blocks));
  g1[31] = static_cast<char>(bcd2(0));
  out += g1;
  if (r.block2) {
    std::string g2(32, '\0');
    put_be(g2, 0, static_cast<uint64_t>(r.file_number), 3);
    put_be(g2, 3, r.sets.size(), 2);
    put_be(g2, 5, static_cast<uint64_t>(r.extended_blocks), 2);
    g2[10] = static_cast<char>(r.revision);
    put_be(g2, 12, static_cast<uint64_t>(r.trailer_blocks), 2);
    g2[18] = 2;
    out += g2;
  }
  for (const ChannelSetSpec& s : r.sets) {
    std::string cs(32, '\0');
    cs[0] = static_cast<char>(bcd2(1));
    cs[1] = static_cast<char>(bcd2(s.number));
    const int ns = s.ns > 0 ? s.ns : r.ns;
    // End time so that the span holds ns samples at the set's interval.
    const int end = s.end_2ms > 0 ? s.end_2ms : ns * r.base_scan / (16 << s.subscan) / 2;
    put_be(cs, 4, static_cast<uint64_t>(end), 2);
    put_bcd(cs, 8, s.channels, 4);
    cs[10] = static_cast<char>(s.channel_type << 4);
    cs[11] = static_cast<char>(s.subscan << 4);
    out += cs;
  }
  out += std::string(32 * static_cast<size_t>(r.extended_blocks), '\0');
  int trace = 0;
  for (const ChannelSetSpec& s : r.sets) {
    const int ns = s.ns > 0 ? s.ns : r.ns;
    for (int c = 0; c < s.channels; ++c) {
      ++trace;
      std::string th(20, '\0');
      if (r.file_number_in_block2) {
        th[0] = th[1] = static_cast<char>(0xFF);
        put_be(th, 17, static_cast<uint64_t>(r.file_number), 3);
      } else {
        put_bcd(th, 0, r.file_number, 4);
      }
      th[2] = static_cast<char>(bcd2(1));
      th[3] = static_cast<char>(bcd2(s.number));
      put_bcd(th, 4, trace, 4);
      th[9] = r.extensions ? 1 : 0;
      out += th;
      if (r.extensions) {
        std::string ext(32, '\0');
        put_be(ext, 7, static_cast<uint64_t>(ns), 3);
        out += ext;
      }
      out += encode_samples(r.format, trace, ns);
    }
  }
  out += std::string(32 * static_cast<size_t>(r.trailer_blocks), '\0');
  return out;
}

ToolRun segdread(const std::filesystem::path& tape, std::vector<std::string> args,
                 const std::filesystem::path& out) {
  args.insert(args.begin(), "tape=" + tape.string());
  return run_tool("segdread", args, {}, out);
}

// ---------------------------------------------------------------------------

TEST(SegdSamples, TwentyBitGroupsUseOnesComplementFractions) {
  struct Row {
    const char* name;
    int exponent;
    uint16_t word;
    float value;
  };
  const Row rows[] = {
      {.name = "positive, exponent 15", .exponent = 15, .word = 0x03E8, .value = 1000.0f},
      {.name = "minus one half", .exponent = 0, .word = 0xBFFF, .value = -0.5f},
      {.name = "smallest negative fraction",
       .exponent = 10,
       .word = 0xFFFE,
       .value = -std::ldexp(1.0f, -5)},
      {.name = "negative zero", .exponent = 3, .word = 0xFFFF, .value = 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The sample is the third of its group of four.
    std::vector<uint8_t> group(10, 0);
    group[1] = static_cast<uint8_t>(row.exponent << 4);
    group[6] = static_cast<uint8_t>(row.word >> 8);
    group[7] = static_cast<uint8_t>(row.word & 0xFF);
    std::vector<float> out(3);
    decode_segd_samples(SegdFormat::k8015, group, out);
    EXPECT_EQ(out[2], row.value);
    EXPECT_EQ(out[0], 0.0f);
  }
}

TEST(Segdread, FormatsGiveTheTraces) {
  struct Row {
    const char* name;
    int format;
  };
  const Row rows[] = {
      {.name = "8058 IEEE floats", .format = 8058},
      {.name = "8036 24-bit integers", .format = 8036},
      {.name = "8038 32-bit integers", .format = 8038},
      {.name = "8048 IBM floats", .format = 8048},
      {.name = "8015 20-bit groups, ns not a multiple of 4", .format = 8015},
  };
  TempFolder dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(dir / "in.sgd", segd_record({.format = row.format, .ns = 6}));
    const ToolRun r = segdread(dir / "in.sgd", {}, dir / "out.su");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<TestTrace> out = read_su(dir / "out.su");
    ASSERT_EQ(out.size(), 3u);
    for (int t = 1; t <= 3; ++t) {
      const korvane::TraceHeader& h = out[static_cast<size_t>(t - 1)].header;
      EXPECT_EQ(h.tracl(), t);
      EXPECT_EQ(word(h, "tracr"), t);
      EXPECT_EQ(h.fldr(), 101);
      EXPECT_EQ(h.tracf(), t);
      EXPECT_EQ(h.trid(), 1);
      EXPECT_EQ(h.ns(), 6);
      EXPECT_EQ(h.dt(), 500);
      EXPECT_EQ(word(h, "delrt"), 0);
      EXPECT_EQ(word(h, "year"), 2024);
      EXPECT_EQ(word(h, "day"), 123);
      EXPECT_EQ(word(h, "hour"), 14);
      EXPECT_EQ(word(h, "minute"), 5);
      EXPECT_EQ(word(h, "sec"), 59);
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[static_cast<size_t>(t - 1)].samples[static_cast<size_t>(i)],
                  expected_sample(row.format, t, i))
            << "trace " << t << " sample " << i;
      }
    }
  }
}

TEST(Segdread, RecordsChannelSetsAndSelection) {
  // Two records of a seismic set (4 channels) and an auxiliary set (1), the
  // second record written in revision 0 style: no block 2, no trace header
  // extensions, ns from the channel set's time span (10 ms at 0.5 ms).
  const std::vector<ChannelSetSpec> sets = {
      {.number = 1, .channels = 4, .channel_type = 1, .subscan = 1},
      {.number = 2, .channels = 1, .channel_type = 9, .subscan = 1}};
  const std::string file =
      segd_record({.file_number = 7, .format = 8036, .base_scan = 16, .ns = 20, .sets = sets}) +
      segd_record({.file_number = 8,
                   .format = 8036,
                   .base_scan = 16,
                   .block2 = false,
                   .revision = 0,
                   .extensions = false,
                   .ns = 20,
                   .sets = sets}) +
      std::string(64, '\0');  // padding after the last record
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::vector<int> fldr;
    std::vector<int> tracf;
  };
  const Row rows[] = {
      {.name = "seismic channels of both records",
       .args = {},
       .fldr = {7, 7, 7, 7, 8, 8, 8, 8},
       .tracf = {1, 2, 3, 4, 1, 2, 3, 4}},
      {.name = "aux=1 adds the auxiliary channel",
       .args = {"aux=1"},
       .fldr = {7, 7, 7, 7, 7, 8, 8, 8, 8, 8},
       .tracf = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
      {.name = "ptmin=2", .args = {"ptmin=2"}, .fldr = {8, 8, 8, 8}, .tracf = {1, 2, 3, 4}},
      {.name = "ptmax=1", .args = {"ptmax=1"}, .fldr = {7, 7, 7, 7}, .tracf = {1, 2, 3, 4}},
  };
  TempFolder dir;
  write_bytes(dir / "in.sgd", file);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolRun r = segdread(dir / "in.sgd", row.args, dir / "out.su");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<TestTrace> out = read_su(dir / "out.su");
    ASSERT_EQ(out.size(), row.fldr.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].header.fldr(), row.fldr[i]);
      EXPECT_EQ(out[i].header.tracf(), row.tracf[i]);
      EXPECT_EQ(out[i].header.tracl(), static_cast<int>(i + 1));
      EXPECT_EQ(out[i].header.ns(), 20);
      EXPECT_EQ(out[i].header.dt(), 500);
      EXPECT_EQ(out[i].header.trid(), row.tracf[i] == 5 ? 0 : 1);
      EXPECT_EQ(out[i].samples[5], expected_sample(8036, row.tracf[i], 5));
    }
  }
}

TEST(Segdread, CountsFromGeneralHeaderBlock2) {
  TempFolder dir;
  write_bytes(
      dir / "in.sgd",
      segd_record({.file_number = 123456,
                   .format = 8058,
                   .file_number_in_block2 = true,
                   .counts_in_block2 = true,
                   .extended_blocks = 3,
                   .trailer_blocks = 2,
                   .ns = 8}) +
          segd_record(
              {.file_number = 123457, .format = 8058, .file_number_in_block2 = true, .ns = 8}));
  const ToolRun r = segdread(dir / "in.sgd", {}, dir / "out.su");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  const std::vector<TestTrace> out = read_su(dir / "out.su");
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].header.fldr(), 123456);
  EXPECT_EQ(out[3].header.fldr(), 123457);
  EXPECT_EQ(out[5].samples[7], expected_sample(8058, 3, 7));
}

TEST(Segdread, BadInputFailsWithOneLine) {
  const std::string good = segd_record({.format = 8058, .ns = 6});
  std::string bad_bcd = good;
  bad_bcd[13] = static_cast<char>(0x1A);  // hour
  std::string unknown_set = good;
  unknown_set[32 * 4 + 3] = static_cast<char>(bcd2(5));  // channel set of the first trace
  const std::vector<ChannelSetSpec> mixed = {
      {.number = 1, .channels = 2}, {.number = 2, .channels = 1, .channel_type = 9, .ns = 10}};
  struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Row> rows = {
      {.name = "empty file", .file = "", .args = {}, .message = "the file is empty"},
      {.name = "format 8024",
       .file = segd_record({.format = 8024}),
       .args = {},
       .message = "format 8024 is not supported"},
      {.name = "multiplexed format",
       .file = segd_record({.format = 15}),
       .args = {},
       .message = "multiplexed format 0015"},
      {.name = "revision 3",
       .file = segd_record({.revision = 3}),
       .args = {},
       .message = "revision 3"},
      {.name = "digits that are not BCD",
       .file = bad_bcd,
       .args = {},
       .message = "the hour is not a BCD number"},
      {.name = "inside the header blocks",
       .file = good.substr(0, 70),
       .args = {},
       .message = "the file ends inside the channel set descriptors"},
      {.name = "inside the samples of the last trace",
       .file = good.substr(0, good.size() - 2),
       .args = {},
       .message = "record 1, trace 3: the file ends inside the samples"},
      {.name = "a trace of an undescribed channel set",
       .file = unknown_set,
       .args = {},
       .message = "channel set 5"},
      {.name = "channel sets of different ns",
       .file = segd_record({.ns = 6, .sets = mixed}),
       .args = {"aux=1"},
       .message = "same ns"},
      {.name = "no record from ptmin on",
       .file = good,
       .args = {"ptmin=2"},
       .message = "no trace to convert"},
      {.name = "rubbish after the record", .file = good + "x", .args = {}, .message = "record 2"},
  };
  TempFolder dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(dir / "in.sgd", row.file);
    const ToolRun r = segdread(dir / "in.sgd", row.args, dir / "out.su");
    EXPECT_NE(r.exit_status, 0);
    EXPECT_EQ(r.stderr_text.rfind("segdread: ", 0), 0u) << r.stderr_text;
    EXPECT_EQ(r.stderr_text.find('\n'), r.stderr_text.size() - 1) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find(row.message), std::string::npos) << r.stderr_text;
  }
  const ToolRun missing = segdread(dir / "none.sgd", {}, {});
  EXPECT_NE(missing.exit_status, 0);
  EXPECT_NE(missing.stderr_text.find("none.sgd"), std::string::npos) << missing.stderr_text;
}

}  // namespace
}  // namespace sutools::testing
