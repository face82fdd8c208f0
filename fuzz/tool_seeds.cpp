#include "fuzz/tool_seeds.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shared/su_header_words.h"
#include "sutools/su_test_files.h"

namespace korvane::fuzz {
namespace {

using sutools::testing::make_trace;
using sutools::testing::TestTrace;

// The traces as an SU stream (little-endian, as the suite writes them).
std::string su_stream(const std::vector<TestTrace>& traces) {
  std::string bytes;
  for (const TestTrace& trace : traces) {
    bytes.append(reinterpret_cast<const char*>(trace.header.bytes().data()),
                 trace.header.bytes().size());
    for (float sample : trace.samples) {
      const uint32_t bits = std::bit_cast<uint32_t>(sample);
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  }
  return bytes;
}

// Two records of four channels with offsets, cdp and a pick each.
std::vector<TestTrace> small_line(int ns) {
  std::vector<TestTrace> traces;
  for (int t = 0; t < 8; ++t) {
    traces.push_back(make_trace(ns, 1000,
                                {{"tracl", t + 1},
                                 {"fldr", 1 + t / 4},
                                 {"tracf", 1 + t % 4},
                                 {"cdp", 1 + t % 3},
                                 {"offset", (t % 4) * 5 - 7},
                                 {"delrt", 4},
                                 {"fbp", 120 + t}},
                                static_cast<float>(t) - 3.5f, 0.25f));
  }
  return traces;
}

// The stream of traces of `ns` samples in big-endian order, as another
// machine's Seismic Unix writes it: each header word up to `mark` and each
// sample reversed.
std::string big_endian(std::string bytes, int ns) {
  const size_t trace_bytes = korvane::kTraceHeaderBytes + 4 * static_cast<size_t>(ns);
  for (size_t trace = 0; trace + trace_bytes <= bytes.size(); trace += trace_bytes) {
    for (const korvane::HeaderWord& word : korvane::header_words()) {
      if (word.offset + word.bytes > 210) break;
      std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(trace + word.offset),
                   bytes.begin() + static_cast<std::ptrdiff_t>(trace + word.offset + word.bytes));
    }
    for (size_t at = trace + korvane::kTraceHeaderBytes; at < trace + trace_bytes; at += 4) {
      std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    }
  }
  return bytes;
}

// Little-endian floats.
std::string floats(const std::vector<float>& values) {
  std::string bytes;
  for (float v : values) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// A command line as the target reads it: one word a line.
std::string words(std::initializer_list<std::string_view> list) {
  std::string text;
  for (std::string_view word : list) {
    text += word;
    text += '\n';
  }
  return text;
}

}  // namespace

void write_tool_seeds(const SeedWriter& seed) {
  const std::string line = su_stream(small_line(20));
  const std::string one = su_stream({make_trace(1, 500, {{"tracl", 1}})});
  const std::string cut = line.substr(0, line.size() - 30);
  auto tool = [&seed](const std::string& target, const std::string& name, std::string_view w,
                      std::string_view side, std::string_view input) {
    seed(target, name, encode_tool_input(w, side, input));
  };

  tool("suwind", "key_range", words({"key=tracf", "min=2", "max=3"}), "", line);
  tool("suwind", "time_window", words({"tmin=0.008", "tmax=0.015"}), "", line);
  tool("suwind", "padded", words({"itmin=2", "itmax=40"}), "", line);
  tool("suwind", "lists", words({"key=fldr", "reject=1", "accept=2", "count=3", "skip=1"}), "",
       line);
  tool("suwind", "ordered_abs", words({"key=offset", "abs=1", "max=6", "ordered=1", "j=2"}), "",
       line);
  tool("suwind", "cut", words({}), "", cut);

  tool("sushw", "pattern", words({"key=tracf,cdp", "a=1,10", "b=1,0", "c=0,5", "j=4,4"}), "", line);
  tool("sushw", "values_file", words({"key=cdp,offset", "infile=@"}),
       floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), line);
  tool("sushw", "short_values", words({"key=fbp", "infile=@"}), floats({1, 2, 3}), line);
  tool("sushw", "one_trace", words({"key=d2", "a=0.5", "d=2"}), "", one);

  tool("susort", "channel", words({"tracf"}), "", line);
  tool("susort", "descending_two_keys", words({"-fldr", "+offset"}), "", line);
  tool("susort", "cut", words({"cdp"}), "", cut);

  tool("sustack", "cdp", words({"key=cdp"}), "", line);
  tool("sustack", "channel_normpow", words({"key=tracf", "normpow=2", "verbose=1"}), "", line);
  tool("sustack", "repeat", words({"key=fldr", "repeat=1", "nrepeat=3"}), "", line);

  tool("suresamp", "factor", words({"rf=2"}), "", line);
  tool("suresamp", "samples", words({"nt=35", "dt=0.0005"}), "", line);
  tool("suresamp", "from_time", words({"tmin=0.004", "nt=10"}), "", line);

  tool("suxcor", "file", words({"sufile=@"}), su_stream(small_line(20)), line);
  tool("suxcor", "panel", words({"sufile=@", "panel=1"}), su_stream(small_line(20)), line);
  tool("suxcor", "filter", words({"filter=1,-2,1", "first=0"}), "", line);
  tool("suxcor", "vibroseis", words({"vibroseis=5"}), "", line);

  tool("suswapfiles", "little_endian", words({}), "", line);
  tool("suswapfiles", "big_endian", words({}), "", big_endian(line, 20));
  tool("suswapfiles", "told", words({"format=1"}), "", line);

  tool("segyclean", "line", words({}), "", line);
  tool("segyclean", "cut", words({}), "", cut);

  tool("segyhdrs", "from_the_input", words({"hfile=h", "bfile=b"}), "", line);
  tool("segyhdrs", "given", words({"ns=10", "dt=2000", "jobid=2", "lino=3", "format=5"}), "", "");
  tool("segyhdrs", "fields", words({"ntrpr=24", "nart=2", "mfeet=1", "hfile=@"}), "", line);

  tool("segywrite", "default_headers", words({"tape=t.sgy"}), "", line);
  tool("segywrite", "ieee_little", words({"tape=t.sgy", "conv=0", "endian=1", "trmin=2"}), "",
       line);
  tool("segywrite", "header_file", words({"tape=t.sgy", "hfile=@"}), std::string(40 * 80, 'C'),
       line);
  std::string binary(400, '\0');
  binary[12] = 24;  // ntrpr
  binary[16] = static_cast<char>(0xE8);
  binary[17] = 3;  // dt 1000
  tool("segywrite", "binary_file", words({"tape=t.sgy", "bfile=@", "trmax=5"}), binary, line);

  seed("pipeline", "one_tool",
       "\x02"
       "in.su|suwind key=tracf min=2\n\n" +
           line);
  seed("pipeline", "joined",
       "\x02"
       "a.su,b.su|susort tracf|sustack key=tracf\nc.su\n\n" +
           line + line);
  seed("pipeline", "tool_writes",
       "\x06"
       "in.su|segywrite tape=t.sgy\n\n" +
           line);
  seed("pipeline", "exact_count",
       std::string(1, static_cast<char>(2 | (8 << 3))) + "in.su|suwind\n\n" + line);
  seed("pipeline", "failed_run",
       "\x01"
       "in.su|sushw key=cdp a=1|suwind count=2\n\n" +
           line);
  seed("pipeline", "unknown_tool",
       "\x02"
       "in.su|sumissing\n\n" +
           line);
  seed("pipeline", "cut_output",
       "\x02"
       "in.su|suwind\n\n" +
           cut);
}

}  // namespace korvane::fuzz
