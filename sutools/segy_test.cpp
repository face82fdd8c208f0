// The segyread, segyclean, segyhdrs and segywrite tools run as processes on
// SEG-Y and SU files made here byte by byte.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sutools/segy_format.h"
#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

// ---------------------------------------------------------------------------
// SEG-Y files made byte by byte.

void put(std::string& bytes, size_t at, uint64_t value, int width, ByteOrder order) {
  for (int i = 0; i < width; ++i) {
    const int shift = order == ByteOrder::kBigEndian ? 8 * (width - 1 - i) : 8 * i;
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> shift) & 0xFF);
  }
}

struct SegyTrace {
  int tracl = 0;
  int trace_ns = 0;           // ns of the trace header
  int trwf = 0;               // trace weighting factor
  std::vector<uint64_t> raw;  // sample bit patterns of the format's width
};

std::string segy_file(ByteOrder order, int format, int ns, int dt,
                      const std::vector<SegyTrace>& traces, int width) {
  std::string bytes(kReelHeaderBytes, '\0');
  for (size_t i = 0; i < kTextHeaderBytes; ++i) bytes[i] = static_cast<char>(0x40);
  bytes[0] = static_cast<char>(0xC3);
  put(bytes, 3216, static_cast<uint64_t>(dt), 2, order);
  put(bytes, 3220, static_cast<uint64_t>(ns), 2, order);
  put(bytes, 3224, static_cast<uint64_t>(format), 2, order);
  for (const SegyTrace& t : traces) {
    std::string trace(kSegyTraceHeaderBytes + t.raw.size() * static_cast<size_t>(width), '\0');
    put(trace, 0, static_cast<uint64_t>(t.tracl), 4, order);
    put(trace, 114, static_cast<uint64_t>(t.trace_ns), 2, order);
    put(trace, 116, static_cast<uint64_t>(dt), 2, order);
    put(trace, 168, static_cast<uint64_t>(static_cast<uint16_t>(t.trwf)), 2, order);
    put(trace, 180, 0xDEADBEEF, 4, order);  // a revision 1 field: CDP X
    for (size_t i = 0; i < t.raw.size(); ++i) {
      put(trace, kSegyTraceHeaderBytes + i * static_cast<size_t>(width), t.raw[i], width, order);
    }
    bytes += trace;
  }
  return bytes;
}

ToolRun run(const std::string& tool, std::vector<std::string> args,
            const std::filesystem::path& in = {}, const std::filesystem::path& out = {}) {
  return run_tool(tool, args, in, out);
}

// One line of text ending in a line feed, naming the tool.
void expect_one_line(const ToolRun& r, const std::string& tool, const std::string& part) {
  EXPECT_NE(r.exit_status, 0);
  EXPECT_EQ(r.stderr_text.rfind(tool + ": ", 0), 0u) << r.stderr_text;
  EXPECT_EQ(r.stderr_text.find('\n'), r.stderr_text.size() - 1) << r.stderr_text;
  EXPECT_NE(r.stderr_text.find(part), std::string::npos) << r.stderr_text;
}

uint64_t u32(float v) {
  return std::bit_cast<uint32_t>(v);
}

TEST(Segyread, SampleFormatsAndByteOrders) {
  struct Row {
    const char* name;
    ByteOrder order;
    int format;
    int width;
    std::vector<uint64_t> raw;
    std::vector<std::string> args;
    std::vector<float> expected;
  };
  const std::vector<Row> rows = {
      {.name = "format 1, IBM converted",
       .order = ByteOrder::kBigEndian,
       .format = 1,
       .width = 4,
       .raw = {0x42640000u, 0xC276A000u, 0, 0x41100000u},
       .args = {},
       .expected = {100.0f, -118.625f, 0.0f, 1.0f}},
      {.name = "format 1, conv=0 takes IEEE bits",
       .order = ByteOrder::kBigEndian,
       .format = 1,
       .width = 4,
       .raw = {u32(2.5f), u32(-7.0f), 0, u32(1e-30f)},
       .args = {"conv=0"},
       .expected = {2.5f, -7.0f, 0.0f, 1e-30f}},
      {.name = "format 5, IEEE",
       .order = ByteOrder::kBigEndian,
       .format = 5,
       .width = 4,
       .raw = {u32(2.5f), u32(-7.0f), u32(FLT_MAX), u32(-0.0f)},
       .args = {},
       .expected = {2.5f, -7.0f, FLT_MAX, -0.0f}},
      {.name = "format 2, 32-bit integers",
       .order = ByteOrder::kBigEndian,
       .format = 2,
       .width = 4,
       .raw = {1, 0xFFFFFFFFu, 0x7FFFFF00u, 0x80000000u},
       .args = {},
       .expected = {1.0f, -1.0f, 2147483392.0f, -2147483648.0f}},
      {.name = "format 3, 16-bit integers",
       .order = ByteOrder::kBigEndian,
       .format = 3,
       .width = 2,
       .raw = {1, 0xFFFF, 0x7FFF, 0x8000},
       .args = {},
       .expected = {1.0f, -1.0f, 32767.0f, -32768.0f}},
      {.name = "format 8, 8-bit integers",
       .order = ByteOrder::kBigEndian,
       .format = 8,
       .width = 1,
       .raw = {1, 0xFF, 0x7F, 0x80},
       .args = {},
       .expected = {1.0f, -1.0f, 127.0f, -128.0f}},
      {.name = "little-endian file, endian=1",
       .order = ByteOrder::kLittleEndian,
       .format = 1,
       .width = 4,
       .raw = {0x42640000u, 0xC276A000u, 0, 0x41100000u},
       .args = {"endian=1"},
       .expected = {100.0f, -118.625f, 0.0f, 1.0f}},
      {.name = "little-endian 16-bit integers",
       .order = ByteOrder::kLittleEndian,
       .format = 3,
       .width = 2,
       .raw = {1, 0xFFFF, 0x7FFF, 0x8000},
       .args = {"endian=1"},
       .expected = {1.0f, -1.0f, 32767.0f, -32768.0f}},
      {.name = "unknown format 4 with over=1 read as IBM",
       .order = ByteOrder::kBigEndian,
       .format = 4,
       .width = 4,
       .raw = {0x42640000u, 0xC276A000u, 0, 0x41100000u},
       .args = {"over=1"},
       .expected = {100.0f, -118.625f, 0.0f, 1.0f}},
      {.name = "over=1 with format=5",
       .order = ByteOrder::kBigEndian,
       .format = 7,
       .width = 4,
       .raw = {u32(2.5f), u32(-7.0f), 0, 0},
       .args = {"over=1", "format=5"},
       .expected = {2.5f, -7.0f, 0.0f, 0.0f}},
  };
  TempFolder dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<SegyTrace> traces = {{.tracl = 11, .trace_ns = 4, .raw = row.raw},
                                           {.tracl = 12, .trace_ns = 4, .raw = row.raw}};
    write_bytes(dir / "in.sgy", segy_file(row.order, row.format, 4, 2000, traces, row.width));
    std::vector<std::string> args = {"tape=" + (dir / "in.sgy").string(),
                                     "hfile=" + (dir / "h").string(),
                                     "bfile=" + (dir / "b").string()};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ToolRun r = run("segyread", args, {}, dir / "out.su");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<TestTrace> out = read_su(dir / "out.su");
    ASSERT_EQ(out.size(), 2u);
    for (size_t t = 0; t < out.size(); ++t) {
      EXPECT_EQ(out[t].header.tracl(), 11 + static_cast<int>(t));
      EXPECT_EQ(out[t].header.ns(), 4);
      EXPECT_EQ(out[t].header.dt(), 2000);
      ASSERT_EQ(out[t].samples.size(), row.expected.size());
      for (size_t i = 0; i < row.expected.size(); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(out[t].samples[i]),
                  std::bit_cast<uint32_t>(row.expected[i]))
            << "sample " << i << ": " << out[t].samples[i];
      }
    }
  }
}

TEST(Segyread, TraceWeightingOfIntegerFormats) {
  struct Row {
    const char* name;
    int format;
    int width;
    std::vector<std::string> args;
    float factor;
  };
  const Row rows[] = {
      {.name = "applied to 16-bit integers by default",
       .format = 3,
       .width = 2,
       .args = {},
       .factor = 0.25f},
      {.name = "trcwt=0 leaves them", .format = 3, .width = 2, .args = {"trcwt=0"}, .factor = 1.0f},
      {.name = "applied to 32-bit integers", .format = 2, .width = 4, .args = {}, .factor = 0.25f},
  };
  TempFolder dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(
        dir / "in.sgy",
        segy_file(ByteOrder::kBigEndian, row.format, 3, 1000,
                  {{.tracl = 1, .trace_ns = 3, .trwf = 2, .raw = {4, 8, 0xFFFC}}}, row.width));
    std::vector<std::string> args = {"tape=" + (dir / "in.sgy").string(),
                                     "hfile=" + (dir / "h").string(),
                                     "bfile=" + (dir / "b").string()};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ToolRun r = run("segyread", args, {}, dir / "out.su");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<TestTrace> out = read_su(dir / "out.su");
    ASSERT_EQ(out.size(), 1u);
    const float last = row.width == 2 ? -4.0f : 65532.0f;
    EXPECT_EQ(out[0].samples,
              (std::vector<float>{4 * row.factor, 8 * row.factor, last * row.factor}));
  }
}

TEST(Segyread, SampleCountAndTraceRange) {
  struct Row {
    const char* name;
    int binary_ns;
    int trace_ns;
    std::vector<std::string> args;
    int ns;                   // samples per output trace
    std::vector<int> tracls;  // the traces that come out
  };
  const Row rows[] = {
      {.name = "all traces",
       .binary_ns = 4,
       .trace_ns = 4,
       .args = {},
       .ns = 4,
       .tracls = {1, 2, 3, 4, 5, 6}},
      {.name = "trmin and trmax",
       .binary_ns = 4,
       .trace_ns = 4,
       .args = {"trmin=2", "trmax=4"},
       .ns = 4,
       .tracls = {2, 3, 4}},
      {.name = "trmax as a fraction",
       .binary_ns = 4,
       .trace_ns = 4,
       .args = {"trmax=2.5"},
       .ns = 4,
       .tracls = {1, 2}},
      {.name = "trmax beyond the file",
       .binary_ns = 4,
       .trace_ns = 4,
       .args = {"trmax=99"},
       .ns = 4,
       .tracls = {1, 2, 3, 4, 5, 6}},
      {.name = "binary header ns 0: the trace header's",
       .binary_ns = 0,
       .trace_ns = 4,
       .args = {},
       .ns = 4,
       .tracls = {1, 2, 3, 4, 5, 6}},
      {.name = "ns= overrides both headers",
       .binary_ns = 0,
       .trace_ns = 0,
       .args = {"ns=4"},
       .ns = 4,
       .tracls = {1, 2, 3, 4, 5, 6}},
      {.name = "ns= splits the data otherwise",
       .binary_ns = 4,
       .trace_ns = 4,
       .args = {"ns=8", "trmax=1"},
       .ns = 8,
       .tracls = {1}},
  };
  TempFolder dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<SegyTrace> traces;
    for (int t = 1; t <= 6; ++t) {
      traces.push_back({.tracl = t,
                        .trace_ns = row.trace_ns,
                        .raw = {u32(t * 1.0f), u32(t * 2.0f), u32(t * 3.0f), u32(t * 4.0f)}});
    }
    write_bytes(dir / "in.sgy", segy_file(ByteOrder::kBigEndian, 5, row.binary_ns, 500, traces, 4));
    std::vector<std::string> args = {"tape=" + (dir / "in.sgy").string(),
                                     "hfile=" + (dir / "h").string(),
                                     "bfile=" + (dir / "b").string()};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ToolRun r = run("segyread", args, {}, dir / "out.su");
    ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
    const std::vector<TestTrace> out = read_su(dir / "out.su");
    ASSERT_EQ(out.size(), row.tracls.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].header.tracl(), row.tracls[i]);
      EXPECT_EQ(out[i].header.ns(), row.ns);
      EXPECT_EQ(out[i].samples[0], static_cast<float>(row.tracls[i]));
    }
  }
}

TEST(Segyread, WritesTheReelHeaderFiles) {
  TempFolder dir;
  std::string file =
      segy_file(ByteOrder::kBigEndian, 5, 2, 4000, {{.tracl = 1, .trace_ns = 2, .raw = {0, 0}}}, 4);
  put(file, 3200, 77, 4, ByteOrder::kBigEndian);  // job id
  write_bytes(dir / "in.sgy", file);
  const ToolRun r = run("segyread",
                        {"tape=" + (dir / "in.sgy").string(), "hfile=" + (dir / "h").string(),
                         "bfile=" + (dir / "b").string()},
                        {}, dir / "out.su");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  const std::string text = file_bytes(dir / "h");
  ASSERT_EQ(text.size(), kTextHeaderBytes);
  EXPECT_EQ(text.substr(0, 3), "C  ");
  EXPECT_EQ(text[79], '\n');
  const std::string binary = file_bytes(dir / "b");
  ASSERT_EQ(binary.size(), kBinaryHeaderBytes);
  EXPECT_EQ(static_cast<uint8_t>(binary[0]), 77) << "this machine's byte order";
  EXPECT_EQ(static_cast<uint8_t>(binary[16]), 0xA0);  // 4000 = 0x0FA0
  EXPECT_EQ(static_cast<uint8_t>(binary[24]), 5);
}

TEST(Segyread, BadInputFailsWithOneLine) {
  TempFolder dir;
  const std::vector<SegyTrace> two = {{.tracl = 1, .trace_ns = 4, .raw = {0, 0, 0, 0}},
                                      {.tracl = 2, .trace_ns = 4, .raw = {0, 0, 0, 0}}};
  const std::string good = segy_file(ByteOrder::kBigEndian, 1, 4, 1000, two, 4);
  struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> args;
    std::string message;
    size_t traces_out;
  };
  const std::vector<Row> rows = {
      {.name = "empty file",
       .file = "",
       .args = {},
       .message = "the file is empty",
       .traces_out = 0},
      {.name = "inside the textual header",
       .file = good.substr(0, 3000),
       .args = {},
       .message = "textual header",
       .traces_out = 0},
      {.name = "inside the binary header",
       .file = good.substr(0, 3300),
       .args = {},
       .message = "binary header",
       .traces_out = 0},
      {.name = "truncated last trace",
       .file = good.substr(0, good.size() - 3),
       .args = {},
       .message = "trace 2 is truncated",
       .traces_out = 1},
      {.name = "bad format code",
       .file = segy_file(ByteOrder::kBigEndian, 4, 4, 1000, two, 4),
       .args = {},
       .message = "sample format code 4",
       .traces_out = 0},
      {.name = "little-endian file read as big-endian",
       .file = segy_file(ByteOrder::kLittleEndian, 1, 4, 1000, two, 4),
       .args = {},
       .message = "try endian=1",
       .traces_out = 0},
      {.name = "no sample count anywhere",
       .file = segy_file(ByteOrder::kBigEndian, 1, 0, 1000,
                         {{.tracl = 1, .trace_ns = 0, .raw = {0, 0, 0, 0}}}, 4),
       .args = {},
       .message = "give ns=",
       .traces_out = 0},
      {.name = "no trace in the range",
       .file = good,
       .args = {"trmin=5"},
       .message = "no trace to read from trace 5",
       .traces_out = 0},
      {.name = "trmax below trmin",
       .file = good,
       .args = {"trmin=3", "trmax=2"},
       .message = "trmax=2 is below trmin=3",
       .traces_out = 0},
      {.name = "endian=2",
       .file = good,
       .args = {"endian=2"},
       .message = "must be 0 or 1",
       .traces_out = 0},
      {.name = "ns=0 names the argument",
       .file = good,
       .args = {"ns=0"},
       .message = "ns=0 must lie between 1 and 65535",
       .traces_out = 0},
      {.name = "ns=-1 names the argument",
       .file = good,
       .args = {"ns=-1"},
       .message = "ns=-1 must lie between 1 and 65535",
       .traces_out = 0},
      {.name = "ns=65536 is beyond the unsigned ns word",
       .file = good,
       .args = {"ns=65536"},
       .message = "ns=65536 must lie between 1 and 65535",
       .traces_out = 0},
      {.name = "a trace range that is not finite",
       .file = good,
       .args = {"trmax=1e309"},
       .message = "trmax",
       .traces_out = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(dir / "in.sgy", row.file);
    std::vector<std::string> args = {"tape=" + (dir / "in.sgy").string(),
                                     "hfile=" + (dir / "h").string(),
                                     "bfile=" + (dir / "b").string()};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const ToolRun r = run("segyread", args, {}, dir / "out.su");
    expect_one_line(r, "segyread", row.message);
    EXPECT_EQ(read_su(dir / "out.su").size(), row.traces_out);
  }
  const ToolRun missing = run("segyread", {"tape=" + (dir / "none.sgy").string()}, {}, {});
  expect_one_line(missing, "segyread", "none.sgy");
  const ToolRun no_tape = run("segyread", {"conv=1"}, {}, {});
  expect_one_line(no_tape, "segyread", "tape= is required");
}

// ---------------------------------------------------------------------------
// Round trips through segyhdrs, segywrite, segyread and segyclean.

// A line of traces whose every header word holds a distinct value, the
// suite's words and fbp among them.
std::vector<TestTrace> line_of_traces(int count, int ns) {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= count; ++t) {
    TestTrace trace = make_trace(ns, 500, {}, static_cast<float>(t) - 3.3f, 0.37f);
    for (const korvane::HeaderWord& word : korvane::header_words()) {
      if (word.number == korvane::kWordNs || word.number == korvane::kWordDt) continue;
      const double value = word.type == korvane::WordType::kFloat32
                               ? t * 0.5 + word.number
                               : (word.number * 37 + t) % 2000 - 1000;
      EXPECT_TRUE(trace.header.set(word, value));
    }
    EXPECT_TRUE(trace.header.set("tracl", t));
    EXPECT_TRUE(trace.header.set("fbp", t * 10));
    std::span<uint8_t, korvane::kTraceHeaderBytes> bytes = trace.header.bytes();
    for (size_t i = 236; i < 240; ++i) bytes[i] = static_cast<uint8_t>(i);
    trace.samples[1] = -1e-30f;
    trace.samples[2] = 12345.678f;
    trace.samples[3] = 0.0f;
    traces.push_back(std::move(trace));
  }
  return traces;
}

TEST(SegyRoundTrip, WriteThenReadGivesTheTracesBack) {
  struct Row {
    const char* name;
    std::string conv;
    std::string endian;
    int format;
  };
  const Row rows[] = {
      {.name = "IEEE big-endian", .conv = "0", .endian = "0", .format = 5},
      {.name = "IBM big-endian", .conv = "1", .endian = "0", .format = 1},
      {.name = "IEEE little-endian", .conv = "0", .endian = "1", .format = 5},
      {.name = "IBM little-endian", .conv = "1", .endian = "1", .format = 1},
  };
  const int ns = 37;
  const std::vector<TestTrace> in = line_of_traces(7, ns);
  TempFolder dir;
  write_su(dir / "in.su", in);
  const std::string hfile = "hfile=" + (dir / "header").string();
  const std::string bfile = "bfile=" + (dir / "binary").string();
  ASSERT_EQ(run("segyhdrs", {hfile, bfile}, dir / "in.su").exit_status, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string tape = "tape=" + (dir / "out.sgy").string();
    const ToolRun w = run(
        "segywrite",
        {tape, hfile, bfile, "conv=" + row.conv, "endian=" + row.endian, "buffer=1", "errmax=0"},
        dir / "in.su");
    ASSERT_EQ(w.exit_status, 0) << w.stderr_text;

    const std::string segy = file_bytes(dir / "out.sgy");
    ASSERT_EQ(segy.size(), kReelHeaderBytes + in.size() * (240 + 4 * ns));
    EXPECT_EQ(static_cast<uint8_t>(segy[0]), 0xC3) << "EBCDIC textual header";
    const bool big = row.endian == "0";
    auto field16 = [&](size_t at) {
      const auto a = static_cast<uint8_t>(segy[at]);
      const auto b = static_cast<uint8_t>(segy[at + 1]);
      return big ? (a << 8) | b : (b << 8) | a;
    };
    EXPECT_EQ(field16(3220), ns);
    EXPECT_EQ(field16(3216), 500);
    EXPECT_EQ(field16(3224), row.format);
    EXPECT_EQ(field16(3600 + 114), ns) << "ns of trace 1";
    // d1 to mark and the suite's words are no standard SEG-Y fields: they lie
    // in the file as in the SU header, whatever the byte order (Seismic Unix
    // swaps none of them).
    const auto su_tail = in[0].header.bytes().subspan(180);
    EXPECT_EQ(segy.substr(3600 + 180, 60), std::string(su_tail.begin(), su_tail.end()))
        << "bytes 180 to 239 of trace 1";

    const ToolRun rd = run("segyread",
                           {tape, "conv=" + row.conv, "endian=" + row.endian,
                            "hfile=" + (dir / "h2").string(), "bfile=" + (dir / "b2").string()},
                           {}, dir / "back.su");
    ASSERT_EQ(rd.exit_status, 0) << rd.stderr_text;
    const std::vector<TestTrace> back = read_su(dir / "back.su");
    ASSERT_EQ(back.size(), in.size());
    for (size_t t = 0; t < in.size(); ++t) {
      EXPECT_EQ(back[t].header, in[t].header) << "trace " << t + 1;
      for (int i = 0; i < ns; ++i) {
        const float x = in[t].samples[static_cast<size_t>(i)];
        const float y = back[t].samples[static_cast<size_t>(i)];
        if (row.format == 5) {
          EXPECT_EQ(std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(x));
        } else {
          EXPECT_LE(std::fabs(y - x), std::ldexp(std::fabs(x), -20)) << x;
        }
      }
    }
    const std::string b2 = file_bytes(dir / "b2");
    const std::string made = file_bytes(dir / "binary");
    EXPECT_EQ(b2.substr(0, 12), made.substr(0, 12)) << "job, line, reel as segyhdrs wrote them";
    EXPECT_EQ(b2.substr(14, 10), made.substr(14, 10)) << "interval, samples as segyhdrs wrote them";
    EXPECT_EQ(korvane::load_le_i16(reinterpret_cast<const uint8_t*>(b2.data()) + 12), 1)
        << "ntrpr: every trace is a record of its own here";

    const ToolRun c = run("segyclean", {}, dir / "back.su", dir / "clean.su");
    ASSERT_EQ(c.exit_status, 0) << c.stderr_text;
    const std::vector<TestTrace> clean = read_su(dir / "clean.su");
    ASSERT_EQ(clean.size(), in.size());
    for (size_t t = 0; t < in.size(); ++t) {
      const auto a = clean[t].header.bytes();
      const auto b = in[t].header.bytes();
      EXPECT_TRUE(std::equal(a.begin(), a.begin() + 180, b.begin())) << "words 1 to 71 kept";
      EXPECT_TRUE(std::all_of(a.begin() + 180, a.begin() + 210, [](uint8_t v) { return v == 0; }))
          << "d1 to mark zero";
      EXPECT_TRUE(std::equal(a.begin() + 210, a.end(), b.begin() + 210))
          << "the suite's words kept";
      EXPECT_EQ(clean[t].header.get("fbp").value(), static_cast<double>((t + 1) * 10));
      EXPECT_EQ(clean[t].samples, back[t].samples);
    }
  }
}

TEST(Segyclean, ZeroesSegyLeftovers) {
  TempFolder dir;
  write_bytes(dir / "in.sgy",
              segy_file(ByteOrder::kBigEndian, 5, 2, 1000,
                        {{.tracl = 9, .trace_ns = 2, .raw = {u32(1.0f), u32(2.0f)}}}, 4));
  const std::string tape = "tape=" + (dir / "in.sgy").string();
  ASSERT_EQ(
      run("segyread", {tape, "hfile=" + (dir / "h").string(), "bfile=" + (dir / "b").string()}, {},
          dir / "raw.su")
          .exit_status,
      0);
  const std::vector<TestTrace> raw = read_su(dir / "raw.su");
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(korvane::load_le_i32(raw[0].header.bytes().data() + 180),
            static_cast<int32_t>(0xEFBEADDE))
      << "segyread passes the CDP X field on, its bytes as they stand";
  ASSERT_EQ(run("segyclean", {}, dir / "raw.su", dir / "clean.su").exit_status, 0);
  const std::vector<TestTrace> clean = read_su(dir / "clean.su");
  ASSERT_EQ(clean.size(), 1u);
  EXPECT_EQ(clean[0].header.get("d1").value(), 0.0);
  EXPECT_EQ(clean[0].header.tracl(), 9);
  EXPECT_EQ(clean[0].samples, (std::vector<float>{1.0f, 2.0f}));
}

TEST(Segyclean, BadInputFails) {
  TempFolder dir;
  write_su(dir / "two.su", {make_trace(10, 1000, {}), make_trace(10, 1000, {})});
  const std::string two = file_bytes(dir / "two.su");
  write_bytes(dir / "cut.su", two.substr(0, two.size() - 1));
  write_bytes(dir / "empty.su", "");
  EXPECT_NE(run("segyclean", {}, dir / "cut.su", dir / "out.su").exit_status, 0);
  const ToolRun empty = run("segyclean", {}, dir / "empty.su", dir / "out.su");
  expect_one_line(empty, "segyclean", "no trace");
}

// Runs the tools in a folder of the test's own, where the default `header`
// and `binary` files go.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};

TEST(Segyhdrs, WritesHeaderFilesThatSegywriteUses) {
  TempFolder dir;
  InFolder here(dir.path());
  write_su("in.su", line_of_traces(3, 20));
  const ToolRun h = run("segyhdrs", {"jobid=42", "lino=7", "mfeet=1"}, "in.su");
  ASSERT_EQ(h.exit_status, 0) << h.stderr_text;
  const std::string text = file_bytes("header");
  ASSERT_EQ(text.size(), kTextHeaderBytes);
  EXPECT_NE(text.find("SAMPLE INTERVAL 500 US   SAMPLES/TRACE 20"), std::string::npos);
  const std::string binary = file_bytes("binary");
  ASSERT_EQ(binary.size(), kBinaryHeaderBytes);
  EXPECT_EQ(binary[0], 42);
  EXPECT_EQ(binary[4], 7);
  EXPECT_EQ(binary[8], 1) << "reel number";
  EXPECT_EQ(binary[20], 20) << "ns";
  EXPECT_EQ(binary[24], 1) << "format";
  EXPECT_EQ(binary[54], 1) << "mfeet";

  // A stale sample count in the binary file does not reach the tape.
  std::string stale = binary;
  stale[20] = 99;
  write_bytes("binary", stale);
  const ToolRun w = run("segywrite", {"tape=out.sgy", "conv=0"}, "in.su");
  ASSERT_EQ(w.exit_status, 0) << w.stderr_text;
  const std::string segy = file_bytes("out.sgy");
  ASSERT_GT(segy.size(), kReelHeaderBytes);
  EXPECT_EQ(segy[3203], 42) << "job id from the binary file";
  EXPECT_EQ(segy[3221], 20) << "ns of the data";
  EXPECT_EQ(segy[3225], 5) << "format of conv=0";
  EXPECT_EQ(static_cast<uint8_t>(segy[160 + 2]), 0xF3) << "card 3 of the header file";

  const ToolRun r = run("segyread", {"tape=out.sgy"}, {}, "back.su");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  EXPECT_EQ(file_bytes("header"), text) << "segyread writes the same header file back";
}

TEST(Segyhdrs, CopiesItsInputToTheStandardOutput) {
  TempFolder dir;
  write_su(dir / "in.su", line_of_traces(5, 30));
  const ToolRun h = run("segyhdrs",
                        {"hfile=" + (dir / "h").string(), "bfile=" + (dir / "b").string()},
                        dir / "in.su", dir / "copy.su");
  ASSERT_EQ(h.exit_status, 0) << h.stderr_text;
  EXPECT_EQ(file_bytes(dir / "copy.su"), file_bytes(dir / "in.su"));
  EXPECT_EQ(file_bytes(dir / "h").size(), kTextHeaderBytes);
}

TEST(Segyhdrs, ParametersAndBadInput) {
  TempFolder dir;
  const std::string hfile = "hfile=" + (dir / "h").string();
  const std::string bfile = "bfile=" + (dir / "b").string();
  write_su(dir / "in.su", {make_trace(30, 250, {})});
  ASSERT_EQ(
      run("segyhdrs", {hfile, bfile, "ns=1000", "dt=2000", "hns=900"}, dir / "in.su").exit_status,
      0);
  const std::string binary = file_bytes(dir / "b");
  EXPECT_EQ(korvane::load_le_i16(reinterpret_cast<const uint8_t*>(binary.data()) + 20), 900)
      << "hns= is the last word on the sample count";
  EXPECT_EQ(korvane::load_le_i16(reinterpret_cast<const uint8_t*>(binary.data()) + 16), 2000);
  write_bytes(dir / "empty.su", "");
  expect_one_line(run("segyhdrs", {hfile, bfile}, dir / "empty.su"), "segyhdrs", "no trace");
  std::filesystem::remove(dir / "b");
  ASSERT_EQ(run("segyhdrs", {hfile, bfile, "ns=500", "dt=1000"}, dir / "empty.su").exit_status, 0)
      << "no input is needed when ns= and dt= are given";
  EXPECT_EQ(korvane::load_le_i16(
                reinterpret_cast<const uint8_t*>(file_bytes(dir / "b").data()) + 20),
            500);
  const std::string before = file_bytes(dir / "b");
  write_bytes(dir / "cut.su", file_bytes(dir / "in.su") + "short");
  EXPECT_NE(run("segyhdrs", {hfile, bfile, "hns=7"}, dir / "cut.su", dir / "copy.su").exit_status,
            0);
  EXPECT_EQ(file_bytes(dir / "b"), before) << "a bad input leaves the header files as they were";
  expect_one_line(run("segyhdrs", {hfile, bfile, "fold=70000"}, dir / "in.su"), "segyhdrs",
                  "fold=70000");
}

TEST(Segywrite, DefaultHeadersWhenNoFilesAreThere) {
  TempFolder dir;
  InFolder here(dir.path());
  write_su("in.su", line_of_traces(2, 10));
  const ToolRun w = run("segywrite", {"tape=out.sgy"}, "in.su");
  ASSERT_EQ(w.exit_status, 0) << w.stderr_text;
  EXPECT_FALSE(std::filesystem::exists("header")) << "no side file is left";
  const std::string segy = file_bytes("out.sgy");
  ASSERT_EQ(segy.size(), kReelHeaderBytes + 2 * (240 + 40));
  const auto ebcdic = std::span<const uint8_t, kTextHeaderBytes>(
      reinterpret_cast<const uint8_t*>(segy.data()), kTextHeaderBytes);
  EXPECT_EQ(text_header_file(ebcdic), default_text_header(10, 500));
  EXPECT_EQ(segy[3203], 1) << "job id";
  EXPECT_EQ(segy[3221], 10);
  EXPECT_EQ(segy[3225], 1) << "IBM floats by default";
}

TEST(Segywrite, FillsTracesPerRecordWhenTheBinaryFileLeavesIt) {
  // Two field records of 3 traces, then one of 2.
  std::vector<TestTrace> traces;
  for (int t = 0; t < 8; ++t) traces.push_back(make_trace(10, 1000, {{"fldr", 7 + t / 3}}));
  TempFolder dir;
  write_su(dir / "in.su", traces);
  const std::string tape = "tape=" + (dir / "out.sgy").string();
  const std::string h = "hfile=" + (dir / "h").string();
  const std::string b = "bfile=" + (dir / "b").string();
  auto ntrpr = [&dir](size_t trace_bytes, size_t traces_written) {
    const std::string segy = file_bytes(dir / "out.sgy");
    EXPECT_EQ(segy.size(), kReelHeaderBytes + traces_written * trace_bytes);
    return (static_cast<uint8_t>(segy[3212]) << 8) | static_cast<uint8_t>(segy[3213]);
  };
  const size_t trace_bytes = 240 + 40;
  ASSERT_EQ(run("segywrite", {tape, h, b}, dir / "in.su").exit_status, 0);
  EXPECT_EQ(ntrpr(trace_bytes, 8), 3) << "the traces of the first record";
  ASSERT_EQ(run("segywrite", {tape, h, b, "trmin=7"}, dir / "in.su").exit_status, 0);
  EXPECT_EQ(ntrpr(trace_bytes, 2), 2) << "the first record written";
  ASSERT_EQ(run("segyhdrs", {h, b, "ntrpr=48"}, dir / "in.su").exit_status, 0);
  ASSERT_EQ(run("segywrite", {tape, h, b}, dir / "in.su").exit_status, 0);
  EXPECT_EQ(ntrpr(trace_bytes, 8), 48) << "a value of the binary file is kept";
}

TEST(Segywrite, TraceRange) {
  TempFolder dir;
  write_su(dir / "in.su", line_of_traces(7, 10));
  const std::string tape = "tape=" + (dir / "out.sgy").string();
  const std::string h = "hfile=" + (dir / "h").string();
  const std::string b = "bfile=" + (dir / "b").string();
  ASSERT_EQ(
      run("segywrite", {tape, h, b, "trmin=3", "trmax=5", "conv=0"}, dir / "in.su").exit_status, 0);
  ASSERT_EQ(run("segyread", {tape, h, b, "conv=0"}, {}, dir / "back.su").exit_status, 0);
  const std::vector<TestTrace> back = read_su(dir / "back.su");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].header.tracl(), 3);
  EXPECT_EQ(back[2].header.tracl(), 5);
}

TEST(Segywrite, BadInputLeavesNoTapeFile) {
  TempFolder dir;
  write_su(dir / "in.su", line_of_traces(3, 10));
  const std::string good = file_bytes(dir / "in.su");
  write_bytes(dir / "cut.su", good.substr(0, good.size() - 5));
  write_bytes(dir / "empty.su", "");
  write_bytes(dir / "short.bin", std::string(100, '\0'));
  const std::string h = "hfile=" + (dir / "h").string();
  struct Row {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Row> rows = {
      {.name = "truncated last trace", .input = "cut.su", .args = {}, .message = "trace 3"},
      {.name = "empty input", .input = "empty.su", .args = {}, .message = "no trace"},
      {.name = "binary file of the wrong size",
       .input = "in.su",
       .args = {"bfile=" + (dir / "short.bin").string()},
       .message = "holds 100 bytes"},
      {.name = "no trace in the range",
       .input = "in.su",
       .args = {"trmin=9"},
       .message = "no trace to write"},
      {.name = "conv=2", .input = "in.su", .args = {"conv=2"}, .message = "must be 0 or 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = {"tape=" + (dir / "new.sgy").string(), h,
                                     "bfile=" + (dir / "none").string()};
    args.insert(args.end(), row.args.begin(), row.args.end());
    expect_one_line(run("segywrite", args, dir / row.input), "segywrite", row.message);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.sgy"));

    // An earlier tape of that name is kept as it was.
    write_bytes(dir / "old.sgy", "earlier tape");
    args[0] = "tape=" + (dir / "old.sgy").string();
    EXPECT_NE(run("segywrite", args, dir / row.input).exit_status, 0);
    EXPECT_EQ(file_bytes(dir / "old.sgy"), "earlier tape");
  }
  size_t leftovers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind(".", 0) == 0) ++leftovers;
  }
  EXPECT_EQ(leftovers, 0u) << "temporary files are removed";
}

TEST(Segywrite, InfiniteSamplesAreCountedForIbm) {
  TempFolder dir;
  TestTrace trace = make_trace(3, 1000, {});
  trace.samples = {INFINITY, NAN, 1.0f};
  write_su(dir / "in.su", {trace});
  const ToolRun w = run("segywrite",
                        {"tape=" + (dir / "out.sgy").string(), "hfile=" + (dir / "h").string(),
                         "bfile=" + (dir / "b").string()},
                        dir / "in.su");
  ASSERT_EQ(w.exit_status, 0);
  EXPECT_NE(w.stderr_text.find("2 samples were infinite or NaN"), std::string::npos)
      << w.stderr_text;
}

}  // namespace
}  // namespace sutools::testing
