// sustack: stacks adjacent traces with the same header key value.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/su_stream.h"
#include "sutools/header_keys.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace sutools {
namespace {

constexpr std::string_view kSelfdoc = R"(
 SUSTACK - stack adjacent traces having the same header key value

 sustack <stdin >stdout [optional parameters]

 Optional parameters:
 key=cdp         header key to stack on
 normpow=1.0     each stacked sample is divided by the number of non-zero
                 values summed at that sample, raised to the power normpow
                 (normpow=0: plain sums, no division)
 repeat=0        =1: write each stacked trace nrepeat times
 nrepeat=10      how many times, with repeat=1
 verbose=0       =1: report the traces read and written on stderr

 Notes:
 Only ADJACENT traces with the same key value are stacked: sort the input
 first (susort) when the traces of one value are spread out.
 Each output trace has the header of the first trace of its group, with
 nhs set to the number of traces stacked and tracl numbering the stacked
 traces from 1. The offset field is set to 0 unless key=offset; sushw can
 set it again afterwards.
 A sample where every stacked value is 0 stays 0.

 Example: add the records of several shots channel by channel:
     susort <shots.su tracf | sustack key=tracf >stack.su

)";

// Number of horizontally stacked traces yielding this trace (int16 at byte 32).
constexpr int kWordNhs = 10;

struct StackOptions {
  const korvane::HeaderWord* key;
  double normpow;
  int64_t copies;  // output copies of each stacked trace
  bool verbose;
};

StackOptions stack_options(const ToolArgs& args) {
  StackOptions options{
      .key = &require_header_key(args.string_or("key", "cdp")),
      .normpow = args.real_or("normpow", 1.0),
      .copies = 1,
      .verbose = args.integer_or("verbose", 0) != 0,
  };
  if (!std::isfinite(options.normpow)) throw ToolError("normpow must be a number");
  if (args.integer_or("repeat", 0) != 0) {
    options.copies = args.integer_or("nrepeat", 10);
    if (options.copies < 1) throw ToolError("nrepeat must be 1 or more");
  }
  return options;
}

// The traces of one group being added up.
class Stack {
 public:
  explicit Stack(const StackOptions& options) : options_(options) {}

  bool empty() const { return traces_ == 0; }
  // True when the trace belongs to the group being stacked.
  bool takes(const korvane::TraceHeader& header) const {
    return key_value(header, *options_.key) == key_;
  }

  void start(const korvane::TraceView& trace) {
    first_ = trace.header;
    key_ = key_value(trace.header, *options_.key);
    traces_ = 0;
    sums_.assign(trace.samples.size(), 0.0f);
    counts_.assign(trace.samples.size(), 0.0f);
    add(trace);
  }

  void add(const korvane::TraceView& trace) {
    float* sums = sums_.data();
    float* counts = counts_.data();
    const float* samples = trace.samples.data();
    for (size_t i = 0; i < sums_.size(); ++i) {
      sums[i] += samples[i];
      counts[i] += samples[i] != 0.0f ? 1.0f : 0.0f;
    }
    ++traces_;
  }

  // Writes the stacked trace (and its copies) and empties the stack.
  void write(korvane::SuStreamWriter& writer) {
    // The divisor of each count, count^normpow, worked out once per count
    // (1 for a count of 0, where the sum is 0 anyway, and for normpow=0).
    // Stacks of more traces than the table holds (memory stays small) work
    // the power out sample by sample.
    auto divisor = [this](double count) {
      if (count == 0.0 || options_.normpow == 0.0) return 1.0f;
      return static_cast<float>(options_.normpow == 1.0 ? count : std::pow(count, options_.normpow));
    };
    samples_.resize(sums_.size());
    if (traces_ <= kMaxDivisorTable) {
      divisors_.resize(static_cast<size_t>(traces_) + 1);
      for (int64_t k = 0; k <= traces_; ++k) {
        divisors_[static_cast<size_t>(k)] = divisor(static_cast<double>(k));
      }
      for (size_t i = 0; i < sums_.size(); ++i) {
        samples_[i] = sums_[i] / divisors_[static_cast<size_t>(counts_[i])];
      }
    } else {
      for (size_t i = 0; i < sums_.size(); ++i) samples_[i] = sums_[i] / divisor(counts_[i]);
    }
    korvane::TraceHeader header = first_;
    // nhs is 16 bits: a larger stack says 32767.
    check(header.set(kWordNhs, static_cast<double>(std::min<int64_t>(traces_, INT16_MAX))), "nhs");
    // As in Seismic Unix: tracl numbers the stacked traces from 1, and
    // offset is 0 unless the stack is by offset.
    check(header.set(korvane::kWordTracl, static_cast<double>(++stacked_)), "tracl");
    if (options_.key != offset_word()) check(header.set(*offset_word(), 0.0), "offset");
    for (int64_t copy = 0; copy < options_.copies; ++copy) check(writer.write(header, samples_));
    traces_ = 0;
  }

 private:
  static const korvane::HeaderWord* offset_word() {
    return korvane::header_word(korvane::kWordOffset);
  }

  const StackOptions& options_;
  korvane::TraceHeader first_;
  double key_ = 0;
  int64_t stacked_ = 0;  // stacked traces written
  int64_t traces_ = 0;
  // Sums in float, as Seismic Unix adds the traces.
  std::vector<float> sums_;
  // Non-zero values summed, per sample; floats (exact to 2^24) so that the
  // loop of add() vectorises with the sums.
  std::vector<float> counts_;
  static constexpr int64_t kMaxDivisorTable = 65536;
  std::vector<float> divisors_;  // by count
  std::vector<float> samples_;
};

int run(const ToolArgs& args) {
  const StackOptions options = stack_options(args);
  korvane::SuStreamReader reader(STDIN_FILENO);
  korvane::SuStreamWriter writer(STDOUT_FILENO);
  Stack stack(options);
  for_each_trace(reader, [&](const korvane::TraceView& trace) {
    if (stack.empty()) {
      stack.start(trace);
    } else if (stack.takes(trace.header)) {
      stack.add(trace);
    } else {
      stack.write(writer);
      stack.start(trace);
    }
    return korvane::Visit::kContinue;
  });
  stack.write(writer);
  check(writer.flush());
  if (options.verbose) {
    std::fprintf(stderr, "sustack: %lld traces in, %lld traces out\n",
                 static_cast<long long>(reader.traces_read()),
                 static_cast<long long>(writer.traces_written()));
  }
  return 0;
}

}  // namespace
}  // namespace sutools

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "sustack", .selfdoc = sutools::kSelfdoc},
                            sutools::run);
}
