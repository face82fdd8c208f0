// What segyread and segywrite carry between SEG-Y and SU as Seismic Unix
// does: trace header bytes 180 to 239 as they stand, the card file's line
// ends as EBCDIC, and traces of more than 32767 samples through the tools.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sutools/segy_format.h"
#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

void put(std::string& bytes, size_t at, uint64_t value, int width, ByteOrder order) {
  for (int i = 0; i < width; ++i) {
    const int shift = order == ByteOrder::kBigEndian ? 8 * (width - 1 - i) : 8 * i;
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> shift) & 0xFF);
  }
}

uint64_t get(const std::string& bytes, size_t at, int width, ByteOrder order) {
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) {
    const int shift = order == ByteOrder::kBigEndian ? 8 * (width - 1 - i) : 8 * i;
    value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]))
             << shift;
  }
  return value;
}

// Byte i (180 to 239) of the header of trace k: a pattern no swap leaves
// alone.
char tail_byte(int k, size_t i) {
  return static_cast<char>((i * 7 + static_cast<size_t>(k) * 31 + 1) & 0xFF);
}

float sample_value(int k, int i) {
  return static_cast<float>((k * 7 + i) % 1000 - 500);  // IBM floats hold it exactly
}

struct SegyTrace {
  int tracl;
  int fldr;
  int tracf;
};

// A SEG-Y file of IBM samples (format 1) in `order`: ns and dt in the binary
// header and in every trace, tracl, fldr, tracf, offset 100 + tracf, the
// pattern in bytes 180 to 239, sample i of trace k sample_value(k, i).
std::string ibm_segy_file(ByteOrder order, int ns, const std::vector<SegyTrace>& traces) {
  std::string bytes(kReelHeaderBytes, '\0');
  for (size_t i = 0; i < kTextHeaderBytes; ++i) bytes[i] = static_cast<char>(0x40);
  bytes[0] = static_cast<char>(0xC3);
  put(bytes, 3216, 250, 2, order);
  put(bytes, 3220, static_cast<uint64_t>(ns), 2, order);
  put(bytes, 3224, 1, 2, order);
  for (const SegyTrace& t : traces) {
    std::string trace(kSegyTraceHeaderBytes + 4 * static_cast<size_t>(ns), '\0');
    put(trace, 0, static_cast<uint64_t>(t.tracl), 4, order);
    put(trace, 4, static_cast<uint64_t>(t.tracl), 4, order);
    put(trace, 8, static_cast<uint64_t>(t.fldr), 4, order);
    put(trace, 12, static_cast<uint64_t>(t.tracf), 4, order);
    put(trace, 28, 1, 2, order);
    put(trace, 36, static_cast<uint64_t>(100 + t.tracf), 4, order);
    put(trace, 114, static_cast<uint64_t>(ns), 2, order);
    put(trace, 116, 250, 2, order);
    for (size_t i = 180; i < kSegyTraceHeaderBytes; ++i) trace[i] = tail_byte(t.tracl, i);
    for (int i = 0; i < ns; ++i) {
      put(trace, kSegyTraceHeaderBytes + 4 * static_cast<size_t>(i),
          float_to_ibm(sample_value(t.tracl, i)), 4, order);
    }
    bytes += trace;
  }
  return bytes;
}

std::string trace_of(const std::string& segy, int ns, size_t index) {
  const size_t size = kSegyTraceHeaderBytes + 4 * static_cast<size_t>(ns);
  return segy.substr(kReelHeaderBytes + index * size, size);
}

TEST(SegyHeaders, Bytes180To239PassAsTheyStandBothWays) {
  struct Row {
    const char* name;
    ByteOrder order;
    std::string endian;
  };
  const Row rows[] = {
      {.name = "big-endian IBM file", .order = ByteOrder::kBigEndian, .endian = "0"},
      {.name = "little-endian IBM file", .order = ByteOrder::kLittleEndian, .endian = "1"},
  };
  const int ns = 16;
  const std::vector<SegyTrace> traces = {{1, 7, 1}, {2, 7, 2}, {3, 7, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const std::string segy = ibm_segy_file(row.order, ns, traces);
    write_bytes(dir / "in.sgy", segy);
    const std::string hfile = "hfile=" + (dir / "header").string();
    const std::string bfile = "bfile=" + (dir / "binary").string();
    const ToolRun rd = run_tool(
        "segyread", {"tape=" + (dir / "in.sgy").string(), "endian=" + row.endian, hfile, bfile}, {},
        dir / "out.su");
    ASSERT_EQ(rd.exit_status, 0) << rd.stderr_text;
    const std::vector<TestTrace> su = read_su(dir / "out.su");
    ASSERT_EQ(su.size(), traces.size());
    for (size_t k = 0; k < su.size(); ++k) {
      SCOPED_TRACE("trace " + std::to_string(k + 1));
      const auto bytes = su[k].header.bytes();
      for (size_t i = 180; i < kSegyTraceHeaderBytes; ++i) {
        ASSERT_EQ(static_cast<char>(bytes[i]), tail_byte(static_cast<int>(k) + 1, i))
            << "byte " << i;
      }
      EXPECT_EQ(su[k].header.tracf(), traces[k].tracf) << "the standard words are swapped";
      EXPECT_EQ(su[k].samples[3], sample_value(static_cast<int>(k) + 1, 3));
    }

    // And back: segywrite leaves the same bytes in the trace headers.
    const ToolRun wr = run_tool(
        "segywrite", {"tape=" + (dir / "back.sgy").string(), "endian=" + row.endian, hfile, bfile},
        dir / "out.su", {});
    ASSERT_EQ(wr.exit_status, 0) << wr.stderr_text;
    const std::string back = file_bytes(dir / "back.sgy");
    ASSERT_EQ(back.size(), segy.size());
    for (size_t k = 0; k < traces.size(); ++k) {
      EXPECT_EQ(trace_of(back, ns, k), trace_of(segy, ns, k)) << "trace " << k + 1;
    }
  }
}

// 40 lines of 79 characters, each with its line feed: the cards of
// segyhdrs, segyread or a user's editor.
std::string card_file() {
  const std::string filler =
      "LINE 7 SHOT 12 GEOPHONES 48 (4.5 HZ) DT=0.25MS; CLIENT: A&B/C-D, 'X'*Y?";
  std::string file;
  for (int c = 1; c <= kTextCardCount; ++c) {
    std::string line = (c < 10 ? "C " : "C") + std::to_string(c) + " " + filler;
    line.resize(kTextCardColumns - 1, '.');
    file += line + '\n';
  }
  return file;
}

TEST(SegyHeaders, CardFileLineFeedsBecomeEbcdicInColumn80) {
  TempFolder dir;
  const std::string cards = card_file();
  ASSERT_EQ(cards.size(), kTextHeaderBytes);
  write_bytes(dir / "cards.txt", cards);
  write_su(dir / "in.su", {make_trace(8, 250, {{"tracl", 1}}), make_trace(8, 250, {{"tracl", 2}})});
  const ToolRun w =
      run_tool("segywrite",
               {"tape=" + (dir / "out.sgy").string(), "hfile=" + (dir / "cards.txt").string(),
                "bfile=" + (dir / "none").string()},
               dir / "in.su", {});
  ASSERT_EQ(w.exit_status, 0) << w.stderr_text;
  const std::string segy = file_bytes(dir / "out.sgy");
  ASSERT_GE(segy.size(), kReelHeaderBytes);
  for (size_t card = 1; card <= static_cast<size_t>(kTextCardCount); ++card) {
    SCOPED_TRACE("card " + std::to_string(card));
    const size_t end = 80 * card - 1;
    EXPECT_EQ(static_cast<uint8_t>(segy[end]), 0x25) << "the line feed, as Seismic Unix writes it";
    for (size_t column = 0; column < 79; ++column) {
      const size_t at = end - 79 + column;
      ASSERT_EQ(static_cast<uint8_t>(segy[at]), ascii_to_ebcdic(static_cast<uint8_t>(cards[at])))
          << "column " << column + 1;
    }
  }

  // segyread gives the card file back as it was.
  const ToolRun r =
      run_tool("segyread",
               {"tape=" + (dir / "out.sgy").string(), "hfile=" + (dir / "back.txt").string(),
                "bfile=" + (dir / "b").string()},
               {}, dir / "back.su");
  ASSERT_EQ(r.exit_status, 0) << r.stderr_text;
  EXPECT_EQ(file_bytes(dir / "back.txt"), cards);
}

// ns is an unsigned word in Seismic Unix: a SEG-Y file of 40000 samples a
// trace goes through the tools and back, every sample and header byte kept
// but those the tools set.
TEST(SegyHeaders, TracesOf40000SamplesGoThroughTheTools) {
  constexpr int kNs = 40000;
  TempFolder dir;
  // Two records of three channels, written channel 3, 1, 2.
  const std::vector<SegyTrace> traces = {{1, 1, 3}, {2, 1, 1}, {3, 1, 2},
                                         {4, 2, 3}, {5, 2, 1}, {6, 2, 2}};
  const std::string segy = ibm_segy_file(ByteOrder::kBigEndian, kNs, traces);
  write_bytes(dir / "in.sgy", segy);
  const std::string hfile = "hfile=" + (dir / "header").string();
  const std::string bfile = "bfile=" + (dir / "binary").string();

  const ToolRun read =
      run_tool("segyread", {"tape=" + (dir / "in.sgy").string(), hfile, bfile}, {}, dir / "a.su");
  ASSERT_EQ(read.exit_status, 0) << read.stderr_text;
  const ToolRun wind =
      run_tool("suwind", {"key=tracf", "min=1", "max=2"}, dir / "a.su", dir / "b.su");
  ASSERT_EQ(wind.exit_status, 0) << wind.stderr_text;
  const ToolRun shw = run_tool("sushw", {"key=offset", "a=5", "b=10"}, dir / "b.su", dir / "c.su");
  ASSERT_EQ(shw.exit_status, 0) << shw.stderr_text;
  const ToolRun sort = run_tool("susort", {"tracf", "fldr"}, dir / "c.su", dir / "d.su");
  ASSERT_EQ(sort.exit_status, 0) << sort.stderr_text;
  const ToolRun write =
      run_tool("segywrite", {"tape=" + (dir / "out.sgy").string(), hfile, bfile}, dir / "d.su", {});
  ASSERT_EQ(write.exit_status, 0) << write.stderr_text;

  const std::vector<TestTrace> sorted = read_su(dir / "d.su");
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[0].header.ns(), kNs);

  // Out come channels 1 and 2 of both records, channel first: input traces
  // 2, 5, 3, 6 (0-based 1, 4, 2, 5), with the offsets sushw gave them in
  // windowed order (2, 3, 5, 6 got 5, 15, 25, 35) and tracl, tracr 1 to 4.
  const std::string out = file_bytes(dir / "out.sgy");
  ASSERT_EQ(out.size(), kReelHeaderBytes + 4 * (kSegyTraceHeaderBytes + 4 * size_t{kNs}));
  EXPECT_EQ(get(out, 3220, 2, ByteOrder::kBigEndian), uint64_t{kNs}) << "binary header ns";
  struct Expected {
    size_t input;
    uint64_t offset;
  };
  const Expected expected[] = {{1, 5}, {4, 25}, {2, 15}, {5, 35}};
  for (size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE("output trace " + std::to_string(k + 1));
    const std::string got = trace_of(out, kNs, k);
    std::string want = trace_of(segy, kNs, expected[k].input);
    put(want, 0, k + 1, 4, ByteOrder::kBigEndian);  // tracl
    put(want, 4, k + 1, 4, ByteOrder::kBigEndian);  // tracr
    put(want, 36, expected[k].offset, 4, ByteOrder::kBigEndian);
    EXPECT_EQ(get(got, 114, 2, ByteOrder::kBigEndian), uint64_t{kNs});
    EXPECT_TRUE(got.substr(0, kSegyTraceHeaderBytes) == want.substr(0, kSegyTraceHeaderBytes))
        << "trace header";
    EXPECT_TRUE(got.substr(kSegyTraceHeaderBytes) == want.substr(kSegyTraceHeaderBytes))
        << "samples";
  }
}

}  // namespace
}  // namespace sutools::testing
