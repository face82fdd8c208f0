// End-to-end tests of suswapfiles: the big-endian bytes it writes, the way
// back, the byte order told from the input, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

// Big-endian bytes of a value of `bytes` width.
std::string be(uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::vector<TestTrace> traces_of(int ns, int count) {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= count; ++t) {
    TestTrace trace = make_trace(ns, 250,
                                 {{"tracl", 0x01020304 + t},
                                  {"delrt", 0x0506},
                                  {"d1", 1.0},
                                  {"Shot St", 0x0A0B0C0D},
                                  {"fbp", 0x0E0F}},
                                 1.0f, 1.0f);
    trace.header.bytes()[236] = 0x11;  // the unassigned tail
    trace.header.bytes()[237] = 0x22;
    trace.header.bytes()[238] = 0x33;
    trace.header.bytes()[239] = 0x44;
    traces.push_back(trace);
  }
  return traces;
}

ToolRun swap(const TempFolder& folder, const std::string& in, const std::string& out,
             std::vector<std::string> args = {}) {
  return run_tool("suswapfiles", args, folder / in, folder / out);
}

TEST(Suswapfiles, WritesEveryWordBigEndianByItsWidth) {
  TempFolder folder;
  // An odd ns: the samples are swapped two at a time, the last one alone.
  write_su(folder / "le.su", traces_of(51, 3));
  const ToolRun run = swap(folder, "le.su", "be.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const std::string out = file_bytes(folder / "be.su");
  ASSERT_EQ(out.size(), 3u * (240 + 4 * 51));
  struct Expect {
    const char* name;
    size_t offset;
    std::string bytes;
  };
  for (size_t t = 0; t < 3; ++t) {
    SCOPED_TRACE("trace " + std::to_string(t + 1));
    const size_t base = t * (240 + 4 * 51);
    const Expect expects[] = {
        {.name = "tracl, 4 bytes",
         .offset = 0,
         .bytes = be(0x01020304 + static_cast<uint32_t>(t) + 1, 4)},
        {.name = "delrt, 2 bytes", .offset = 108, .bytes = be(0x0506, 2)},
        {.name = "ns", .offset = 114, .bytes = be(51, 2)},
        {.name = "dt", .offset = 116, .bytes = be(250, 2)},
        {.name = "d1, float", .offset = 180, .bytes = be(0x3F800000, 4)},
        // Bytes 210 to 239 are no Seismic Unix words: they stay as they are,
        // so a pick reads the same in either byte order.
        {.name = "fbp as it stands", .offset = 222, .bytes = "\x0F\x0E"},
        {.name = "shot station as it stands", .offset = 228, .bytes = "\x0D\x0C\x0B\x0A"},
        {.name = "unassigned tail as it stands", .offset = 236, .bytes = "\x11\x22\x33\x44"},
        {.name = "first sample 1.0", .offset = 240, .bytes = be(0x3F800000, 4)},
        {.name = "second sample 2.0", .offset = 244, .bytes = be(0x40000000, 4)},
        {.name = "third sample 3.0", .offset = 248, .bytes = be(0x40400000, 4)},
        {.name = "last sample 51.0", .offset = 240 + 4 * 50, .bytes = be(0x424C0000, 4)},
    };
    for (const Expect& e : expects) {
      EXPECT_EQ(out.substr(base + e.offset, e.bytes.size()), e.bytes) << e.name;
    }
  }
}

struct RoundRow {
  const char* name;
  int ns;
  int traces;
  std::vector<std::string> args;  // of the first swap
};

TEST(Suswapfiles, SwappingTwiceGivesTheInputBack) {
  const RoundRow rows[] = {
      {.name = "ns 50, the order is plain", .ns = 50, .traces = 4, .args = {}},
      // 1024 = 0x0400 reads 4 the other way round: the second trace decides.
      {.name = "ns 1024, both orders plausible", .ns = 1024, .traces = 3, .args = {}},
      {.name = "ns 1024, a single trace", .ns = 1024, .traces = 1, .args = {}},
      {.name = "order given", .ns = 1024, .traces = 2, .args = {"format=1"}},
      {.name = "more than one block", .ns = 4000, .traces = 100, .args = {}},
      // 40000 = 0x9C40 reads 16540 the other way round; it is no negative ns.
      {.name = "ns 40000", .ns = 40000, .traces = 3, .args = {}},
  };
  TempFolder folder;
  for (const RoundRow& row : rows) {
    SCOPED_TRACE(row.name);
    write_su(folder / "le.su", traces_of(row.ns, row.traces));
    ToolRun run = swap(folder, "le.su", "be.su", row.args);
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    const std::string big = file_bytes(folder / "be.su");
    ASSERT_EQ(big.substr(114, 2), be(static_cast<uint32_t>(row.ns), 2));
    run = swap(folder, "be.su", "back.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_TRUE(file_bytes(folder / "back.su") == file_bytes(folder / "le.su"));
  }
}

struct BadRow {
  const char* name;
  std::string input;
  std::vector<std::string> args;
  const char* message;
};

TEST(Suswapfiles, BadInputExitsNonZeroWithOneLine) {
  TempFolder folder;
  write_su(folder / "good.su", traces_of(50, 3));
  const std::string good = file_bytes(folder / "good.su");
  std::vector<TestTrace> mixed = traces_of(50, 3);
  mixed[2] = traces_of(60, 1)[0];
  write_su(folder / "mixed.su", mixed);
  std::string ambiguous = good.substr(0, 240);  // ns 0x0101: 257 both ways, no second trace
  ambiguous[114] = 1;
  ambiguous[115] = 1;
  const BadRow rows[] = {
      {.name = "empty input", .input = "", .args = {}, .message = "no trace in the input"},
      {.name = "truncated last trace",
       .input = good.substr(0, good.size() - 8),
       .args = {},
       .message = "truncated input: stream ends inside trace 3"},
      {.name = "short header",
       .input = good.substr(0, 100),
       .args = {},
       .message = "truncated input"},
      {.name = "ns changes",
       .input = file_bytes(folder / "mixed.su"),
       .args = {},
       .message = "trace 3 has ns 60"},
      {.name = "ns 0 both ways",
       .input = std::string(240, '\0'),
       .args = {},
       .message = "not an SU stream"},
      {.name = "order cannot be told",
       .input = ambiguous,
       .args = {},
       .message = "cannot tell the byte order"},
      {.name = "bad format", .input = good, .args = {"format=2"}, .message = "format must be"},
  };
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(folder / "in.su", row.input);
    const ToolRun run = swap(folder, "in.su", "out.su", row.args);
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(run.stderr_text.rfind("suswapfiles: ", 0), 0u) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(row.message), std::string::npos) << run.stderr_text;
    ASSERT_FALSE(run.stderr_text.empty());
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
  }
}

}  // namespace
}  // namespace sutools::testing
