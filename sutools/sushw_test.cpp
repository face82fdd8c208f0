// End-to-end tests of sushw: the linear pattern, several keys, values from a
// file, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

constexpr int kTraces = 54;  // 3 records of 18 channels

// Headers full of a byte pattern, so that a byte sushw should leave alone and
// changes is seen.
std::vector<TestTrace> input_traces() {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= kTraces; ++t) {
    TestTrace trace = make_trace(20, 500, {}, static_cast<float>(t), 0.25f);
    auto bytes = trace.header.bytes();
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 13 + t) & 0xFF);
    EXPECT_TRUE(trace.header.set("ns", 20));
    EXPECT_TRUE(trace.header.set("dt", 500));
    EXPECT_TRUE(trace.header.set("tracl", t));
    traces.push_back(trace);
  }
  return traces;
}

struct KeyCheck {
  const char* key;
  int offset;                // byte offset of the word
  int bytes;                 // its width
  double (*value)(int itr);  // expected value for trace itr (from 0)
};

struct PatternRow {
  const char* name;
  std::vector<std::string> args;
  std::vector<KeyCheck> keys;
};

TEST(Sushw, PatternSetsOnlyTheNamedWords) {
  const PatternRow rows[] = {
      {.name = "channels 1 to 18 repeating",
       .args = {"key=tracf", "a=1", "b=1", "j=18"},
       .keys = {{"tracf", 12, 4, [](int i) { return 1.0 + i % 18; }}}},
      {.name = "records numbered by groups of 24",
       .args = {"key=fldr", "a=1", "b=0", "c=1", "j=24"},
       .keys = {{"fldr", 8, 4, [](int i) { return 1.0 + i / 24; }}}},
      {.name = "one value for every trace",
       .args = {"key=fldr", "a=3"},
       .keys = {{"fldr", 8, 4, [](int) { return 3.0; }}}},
      {.name = "no j: one group for the whole input",
       .args = {"key=tracf", "a=1", "b=1"},
       .keys = {{"tracf", 12, 4, [](int i) { return 1.0 + i; }}}},
      {.name = "no j: c has no effect",
       .args = {"key=tracf", "a=1", "c=5"},
       .keys = {{"tracf", 12, 4, [](int) { return 1.0; }}}},
      {.name = "default key cdp, default values 0",
       .args = {"b=2"},
       .keys = {{"cdp", 20, 4, [](int i) { return 2.0 * i; }}}},
      {.name = "16-bit word delrt",
       .args = {"key=delrt", "a=0"},
       .keys = {{"delrt", 108, 2, [](int) { return 0.0; }}}},
      {.name = "d shifts the trace number",
       .args = {"key=cdp", "a=100", "b=1", "c=1000", "j=4", "d=2"},
       .keys = {{"cdp", 20, 4,
                 [](int i) { return 100.0 + (i + 2) % 4 + 1000.0 * ((i + 2) / 4); }}}},
      {.name = "negative d counts as whole-number arithmetic truncated toward zero",
       .args = {"key=cdp", "b=1", "c=10", "j=5", "d=-7"},
       .keys = {{"cdp", 20, 4, [](int i) { return (i - 7) % 5 + 10.0 * ((i - 7) / 5); }}}},
      {.name = "several keys matched by position",
       .args = {"key=tracf,fldr,offset", "a=1,5,-10", "b=1,0,2.5", "c=0,2,0", "j=10,10,4"},
       .keys = {{"tracf", 12, 4, [](int i) { return 1.0 + i % 10; }},
                {"fldr", 8, 4, [](int i) { return 5.0 + 2 * (i / 10); }},
                {"offset", 36, 4,
                 [](int i) {
                   return static_cast<double>(static_cast<int>(-10 + 2.5 * (i % 4)));
                 }}}},
      {.name = "integer words truncate toward zero",
       .args = {"key=offset,gx", "a=1.9,-1.9"},
       .keys = {{"offset", 36, 4, [](int) { return 1.0; }},
                {"gx", 80, 4, [](int) { return -1.0; }}}},
      {.name = "float word keeps fractions",
       .args = {"key=d2", "a=0.5", "b=0.25"},
       .keys = {{"d2", 188, 4, [](int i) { return 0.5 + 0.25 * i; }}}},
      {.name = "first-break word",
       .args = {"key=fbp", "a=-1"},
       .keys = {{"fbp", 222, 2, [](int) { return -1.0; }}}},
  };
  TempFolder folder;
  const std::vector<TestTrace> input = input_traces();
  write_su(folder / "in.su", input);
  for (const PatternRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolRun run = run_tool("sushw", row.args, folder / "in.su", folder / "out.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    const std::vector<TestTrace> output = read_su(folder / "out.su");
    ASSERT_EQ(output.size(), input.size());
    for (size_t t = 0; t < output.size(); ++t) {
      SCOPED_TRACE("trace " + std::to_string(t + 1));
      std::vector<bool> changed(240, false);
      for (const KeyCheck& key : row.keys) {
        EXPECT_EQ(word(output[t].header, key.key), key.value(static_cast<int>(t))) << key.key;
        for (int b = 0; b < key.bytes; ++b) changed[static_cast<size_t>(key.offset + b)] = true;
      }
      for (size_t b = 0; b < 240; ++b) {
        if (!changed[b]) {
          EXPECT_EQ(output[t].header.bytes()[b], input[t].header.bytes()[b]) << b;
        }
      }
      EXPECT_EQ(output[t].samples, input[t].samples);
    }
  }
}

void write_floats(const std::filesystem::path& path, const std::vector<float>& values) {
  std::string bytes;
  for (const float v : values) {
    uint8_t le[4];
    korvane::store_le_f32(le, v);
    bytes.append(reinterpret_cast<const char*>(le), 4);
  }
  write_bytes(path, bytes);
}

TEST(Sushw, ValuesFromAFile) {
  TempFolder folder;
  const std::vector<TestTrace> input = input_traces();
  write_su(folder / "in.su", input);
  std::vector<float> values;
  for (int t = 0; t < kTraces; ++t) {
    values.push_back(static_cast<float>(1000 + 10 * t));  // gx
    values.push_back(static_cast<float>(t) + 0.75f);      // d2
  }
  values.push_back(99.0f);  // values past the last trace are not used
  write_floats(folder / "values.bin", values);
  const std::string infile = "infile=" + (folder / "values.bin").string();
  const ToolRun run = run_tool("sushw", {"key=gx,d2", infile}, folder / "in.su", folder / "out.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const std::vector<TestTrace> output = read_su(folder / "out.su");
  ASSERT_EQ(output.size(), input.size());
  for (size_t t = 0; t < output.size(); ++t) {
    EXPECT_EQ(word(output[t].header, "gx"), 1000.0 + 10.0 * static_cast<double>(t));
    EXPECT_EQ(word(output[t].header, "d2"), static_cast<double>(t) + 0.75);
    EXPECT_EQ(word(output[t].header, "tracl"), word(input[t].header, "tracl"));
  }
}

struct BadRow {
  const char* name;
  std::vector<std::string> args;
  bool empty_input;
  const char* message;
};

TEST(Sushw, BadInputExitsNonZeroWithOneLine) {
  TempFolder folder;
  write_floats(folder / "short.bin", {1.0f, 2.0f, 3.0f});
  const std::string short_file = "infile=" + (folder / "short.bin").string();
  const BadRow rows[] = {
      {.name = "empty input",
       .args = {"key=tracf", "a=1"},
       .empty_input = true,
       .message = "no trace in the input"},
      {.name = "unknown key",
       .args = {"key=tracf,chan", "a=1,1"},
       .empty_input = false,
       .message = "unknown header key \"chan\""},
      {.name = "list shorter than the keys",
       .args = {"key=tracf,fldr", "a=1"},
       .empty_input = false,
       .message = "a= has 1 values for 2 keys"},
      {.name = "zero group", .args = {"key=tracf", "j=0"}, .empty_input = false, .message = "j=0"},
      {.name = "value too large for a 16-bit word",
       .args = {"key=delrt", "a=40000"},
       .empty_input = false,
       .message = "delrt=40000"},
      {.name = "ns cannot be set",
       .args = {"key=ns", "a=10"},
       .empty_input = false,
       .message = "ns cannot be set"},
      {.name = "values file too short",
       .args = {"key=gx", short_file},
       .empty_input = false,
       .message = "before the values of trace 4"},
      {.name = "values file missing",
       .args = {"key=gx", "infile=/nonexistent/v.bin"},
       .empty_input = false,
       .message = "infile=/nonexistent/v.bin"},
  };
  write_su(folder / "in.su", input_traces());
  write_bytes(folder / "empty.su", "");
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolRun run = run_tool(
        "sushw", row.args, folder / (row.empty_input ? "empty.su" : "in.su"), folder / "out.su");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(run.stderr_text.rfind("sushw: ", 0), 0u) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(row.message), std::string::npos) << run.stderr_text;
    ASSERT_FALSE(run.stderr_text.empty());
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
  }
}

TEST(Sushw, TruncatedLastTraceFails) {
  TempFolder folder;
  write_su(folder / "in.su", input_traces());
  std::string bytes = file_bytes(folder / "in.su");
  write_bytes(folder / "cut.su", bytes.substr(0, bytes.size() - 4));
  const ToolRun run =
      run_tool("sushw", {"key=tracf", "a=1", "b=1", "j=18"}, folder / "cut.su", folder / "out.su");
  EXPECT_NE(run.exit_status, 0);
  EXPECT_NE(run.stderr_text.find("truncated input"), std::string::npos) << run.stderr_text;
}

}  // namespace
}  // namespace sutools::testing
