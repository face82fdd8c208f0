// sushw: sets header words of every trace by a linear pattern of the trace
// number, or from a binary file of values.
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_stream.h"
#include "sutools/header_keys.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace sutools {
namespace {

constexpr std::string_view kSelfdoc = R"(
 SUSHW - set one or more header words by a pattern of the trace number,
         or from a binary file of values

 sushw <stdin >stdout key=cdp,... a=0,... b=0,... c=0,... d=0,... j=...
 sushw <stdin >stdout key=key1,key2,... infile=values

 Optional parameters (pattern):
 key=cdp         header key(s) to set, comma list
 a=0             value(s) on the first trace
 b=0             increment(s) within a group
 c=0             increment(s) from group to group
 d=0             trace number shift(s)
 j=no groups     number of traces in a group

 Required parameters (values from a file):
 key=            header key(s), in the order of the values in the file
 infile=         binary file of 4-byte floats: for each trace one value per
                 key, in key order; it must hold values for every trace

 Notes:
 With itr the trace number counted from 0 and i = itr + d, key k is set to
     a + b * (i % j) + c * (i / j)
 (whole-number % and /, truncated toward zero; without j: a + b * i).
 Every list given must have as many entries as key. Integer words take the
 value truncated toward zero; a value a word cannot hold stops the tool
 with an error. Every other header byte and every sample passes unchanged.

 Example: number the channels of records of 18 traces 1, 2, ... 18:
     sushw <in.su >out.su key=tracf a=1 b=1 j=18

)";

struct Pattern {
  const korvane::HeaderWord* key;
  double a;
  double b;
  double c;
  int64_t d;
  std::optional<int64_t> j;  // none: one group for the whole input

  double value(int64_t trace_index) const {
    const int64_t i = trace_index + d;
    if (!j) return a + b * static_cast<double>(i);
    return a + b * static_cast<double>(i % *j) + c * static_cast<double>(i / *j);
  }
};

// The list `name` with one entry per key, or `fallback` for every key when the
// list is absent.
template <typename T>
std::vector<T> per_key(const std::vector<T>& given, const char* name, size_t keys, T fallback) {
  if (given.empty()) return std::vector<T>(keys, fallback);
  if (given.size() != keys) {
    throw ToolError(std::string(name) + "= has " + std::to_string(given.size()) + " values for " +
                    std::to_string(keys) + " keys");
  }
  return given;
}

std::vector<const korvane::HeaderWord*> keys_of(const ToolArgs& args) {
  std::vector<std::string> names = args.strings("key");
  if (names.empty()) names = {"cdp"};
  std::vector<const korvane::HeaderWord*> keys;
  for (const std::string& name : names) {
    const korvane::HeaderWord& key = require_header_key(name);
    // The trace length follows ns: a new ns would cut the stream apart.
    if (key.number == korvane::kWordNs)
      throw ToolError("ns cannot be set: use suwind to cut traces");
    keys.push_back(&key);
  }
  return keys;
}

std::vector<Pattern> patterns(const ToolArgs& args) {
  const std::vector<const korvane::HeaderWord*> keys = keys_of(args);
  const size_t n = keys.size();
  const std::vector<double> a = per_key(args.reals("a"), "a", n, 0.0);
  const std::vector<double> b = per_key(args.reals("b"), "b", n, 0.0);
  const std::vector<double> c = per_key(args.reals("c"), "c", n, 0.0);
  const std::vector<int64_t> d = per_key(args.integers("d"), "d", n, int64_t{0});
  const std::vector<int64_t> j = args.integers("j");
  if (!j.empty()) (void)per_key(j, "j", n, int64_t{0});
  std::vector<Pattern> result;
  for (size_t k = 0; k < n; ++k) {
    Pattern pattern{.key = keys[k], .a = a[k], .b = b[k], .c = c[k], .d = d[k], .j = std::nullopt};
    if (!j.empty()) {
      if (j[k] < 1) throw ToolError("j=" + std::to_string(j[k]) + " must be 1 or more");
      pattern.j = j[k];
    }
    result.push_back(pattern);
  }
  return result;
}

// The values file, read in blocks: `keys` floats per trace.
class ValueFile {
 public:
  ValueFile(const std::string& path, size_t keys) : path_(path), keys_(keys) {
    korvane::Result<korvane::FileHandle> file =
        korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
    if (!file) throw ToolError("infile=" + path + ": " + error_message(file.error()));
    file_ = std::move(*file);
    block_.resize(korvane::kBlockBytes / sizeof(float) / keys_ * keys_);
  }

  // The values of the next trace, valid until the next call.
  std::span<const float> next(int64_t trace_number) {
    if (used_ == filled_) refill();
    if (filled_ - used_ < keys_) {
      throw ToolError("infile=" + path_ + " ends before the values of trace " +
                      std::to_string(trace_number));
    }
    std::span<float> values(block_.data() + used_, keys_);
    korvane::samples_le_to_host(values);
    used_ += keys_;
    return values;
  }

 private:
  void refill() {
    auto* bytes = reinterpret_cast<uint8_t*>(block_.data());
    const size_t wanted = block_.size() * sizeof(float);
    size_t got = 0;
    while (got < wanted) {
      korvane::Result<size_t> n =
          korvane::read_some(file_.fd(), std::span(bytes + got, wanted - got));
      if (!n) throw ToolError("infile=" + path_ + ": " + error_message(n.error()));
      if (*n == 0) break;
      got += *n;
    }
    used_ = 0;
    filled_ = got / sizeof(float) / keys_ * keys_;
  }

  std::string path_;
  size_t keys_;
  korvane::FileHandle file_;
  std::vector<float> block_;
  size_t used_ = 0;    // floats handed out
  size_t filled_ = 0;  // floats read, whole traces only
};

void set_or_throw(korvane::TraceHeader& header, const korvane::HeaderWord& key, double value,
                  int64_t trace_number) {
  check(set_key(header, key, value), "trace " + std::to_string(trace_number));
}

// Hands each trace's header to `edit`, in place in the run, and writes the
// run on without copying its samples.
void edit_headers(korvane::SuStreamReader& reader, korvane::SuStreamWriter& writer,
                  const std::function<void(korvane::TraceHeader&, int64_t)>& edit) {
  korvane::TraceHeader header;
  for_each_run(reader, [&](korvane::TraceRun& run) {
    for (int64_t k = 0; k < run.count; ++k) {
      uint8_t* bytes = run.bytes.data() + static_cast<size_t>(k) * run.trace_bytes;
      header = korvane::TraceHeader(
          std::span<const uint8_t, korvane::kTraceHeaderBytes>(bytes, korvane::kTraceHeaderBytes));
      edit(header, run.first_number + k);
      std::copy(header.bytes().begin(), header.bytes().end(), bytes);
    }
    check(writer.write_run(run));
  });
}

int run(const ToolArgs& args) {
  korvane::SuStreamReader reader(STDIN_FILENO);
  korvane::SuStreamWriter writer(STDOUT_FILENO);

  if (std::optional<std::string> infile = args.string("infile")) {
    const std::vector<const korvane::HeaderWord*> keys = keys_of(args);
    ValueFile values(*infile, keys.size());
    edit_headers(reader, writer, [&](korvane::TraceHeader& header, int64_t number) {
      const std::span<const float> row = values.next(number);
      for (size_t k = 0; k < keys.size(); ++k) set_or_throw(header, *keys[k], row[k], number);
    });
  } else {
    const std::vector<Pattern> list = patterns(args);
    edit_headers(reader, writer, [&](korvane::TraceHeader& header, int64_t number) {
      for (const Pattern& pattern : list) {
        set_or_throw(header, *pattern.key, pattern.value(number - 1), number);
      }
    });
  }
  check(writer.flush());
  return 0;
}

}  // namespace
}  // namespace sutools

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "sushw", .selfdoc = sutools::kSelfdoc},
                            sutools::run);
}
