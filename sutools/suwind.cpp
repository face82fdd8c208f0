// suwind: passes the traces whose header key lies in a window, and cuts them
// in time.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shared/su_stream.h"
#include "sutools/header_keys.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace sutools {
namespace {

constexpr std::string_view kSelfdoc = R"(
 SUWIND - window traces by a header key and in time

 suwind <stdin >stdout [optional parameters]

 Optional parameters (trace window):
 key=tracl       header key to window on
 min=-2^63       smallest key value to pass
 max=2^63-1      largest key value to pass
 abs=0           =1: window on the absolute value of the key
 j=1             pass only every j-th key value ...
 s=0             ... counted from s: (key - s) divisible by j
 skip=0          drop the first skip traces unseen
 count=all       stop after count traces have been passed
 reject=         comma list of key values to drop anyway
 accept=         comma list of key values to pass anyway (this does not
                 mean "pass only these": max=0 accept=4,5,6 does that)
 ordered=0       =1: the key rises through the input, stop past max
                 =-1: the key falls through the input, stop past min

 Optional parameters (time window, from the first trace's dt and delrt):
 tmin=           first time to pass, in seconds (same clock as delrt)
 tmax=           last time to pass, in seconds
 itmin=0         first sample to pass (0 = first sample of the trace)
 itmax=ns-1      last sample to pass
 nt=             number of samples to pass (sets itmax=itmin+nt-1)

 Notes:
 Key values are compared as whole numbers (float keys truncated). A trace
 passes when its key is on the accept list, or when it lies in min..max,
 fits the j/s stride and is not on the reject list. count counts passed
 traces and stops the reading early.
 The time window keeps samples itmin..itmax, both included; tmin and tmax
 take the nearest sample. itmin wins over tmin, itmax over tmax, tmax over
 nt. Selecting times beyond the end of the trace pads it with zero samples
 (up to 65535); a tmin before the first sample (delrt) is an error. ns
 becomes the samples passed and delrt (ms) moves to the time of the first
 one, rounded half up; every other header byte is passed unchanged.

)";

struct KeyWindow {
  const korvane::HeaderWord* key;
  bool absolute;
  int64_t min;
  int64_t max;
  int64_t j;
  int64_t s;
  std::vector<int64_t> reject;
  std::vector<int64_t> accept;
  int ordered;  // 1 rising, -1 falling, 0 unknown
};

enum class Verdict { kPass, kDrop, kStop };

bool listed(const std::vector<int64_t>& list, int64_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

Verdict judge(const KeyWindow& window, const korvane::TraceHeader& header) {
  int64_t value = key_long(header, *window.key);
  if (window.absolute) {
    value = value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                         : std::abs(value);
  }
  if (window.ordered == 1 && value > window.max) return Verdict::kStop;
  if (window.ordered == -1 && value < window.min) return Verdict::kStop;
  if (listed(window.accept, value)) return Verdict::kPass;
  if (value < window.min || value > window.max) return Verdict::kDrop;
  // (value - s) mod j without the overflow of the subtraction.
  if ((value % window.j - window.s % window.j) % window.j != 0) return Verdict::kDrop;
  if (listed(window.reject, value)) return Verdict::kDrop;
  return Verdict::kPass;
}

KeyWindow key_window(const ToolArgs& args) {
  KeyWindow window{
      .key = &require_header_key(args.string_or("key", "tracl")),
      .absolute = args.integer_or("abs", 0) != 0,
      .min = args.integer_or("min", std::numeric_limits<int64_t>::min()),
      .max = args.integer_or("max", std::numeric_limits<int64_t>::max()),
      .j = args.integer_or("j", 1),
      .s = args.integer_or("s", 0),
      .reject = args.integers("reject"),
      .accept = args.integers("accept"),
      .ordered = static_cast<int>(args.integer_or("ordered", 0)),
  };
  if (window.j < 1) throw ToolError("j=" + std::to_string(window.j) + " must be 1 or more");
  if (window.ordered < -1 || window.ordered > 1) throw ToolError("ordered must be -1, 0 or 1");
  return window;
}

// Samples first .. first + count - 1 of every trace; those past the end of
// the trace are zero.
struct TimeGate {
  int first;
  int count;
};

// Delay of the trace's first sample, in milliseconds.
int delrt_ms(const korvane::TraceHeader& header) {
  return korvane::load_le_i16(header.bytes().data() +
                              korvane::header_word(korvane::kWordDelrt)->offset);
}

bool asks_time_gate(const ToolArgs& args) {
  for (const char* name : {"tmin", "tmax", "itmin", "itmax", "nt"}) {
    if (args.has(name)) return true;
  }
  return false;
}

// The sample nearest to `seconds` on the clock of the trace (its first sample
// at delrt), halves away from zero.
int64_t sample_at(double seconds, const korvane::TraceHeader& header, const char* name) {
  if (header.dt() <= 0) {
    throw ToolError(std::string(name) + "= needs the sample interval, but dt is " +
                    std::to_string(header.dt()) + " in the first trace: give samples instead");
  }
  const double dt = header.dt() / 1e6;
  const double t0 = delrt_ms(header) / 1000.0;
  const double index = std::round((seconds - t0) / dt);
  if (!(std::fabs(index) < 1e15)) throw ToolError(std::string(name) + "= is out of range");
  return static_cast<int64_t>(index);
}

// The window of samples, as Seismic Unix works it out: itmin wins over tmin,
// itmax over tmax, tmax over nt; a window reaching past the trace is padded
// with zero samples.
TimeGate time_gate(const ToolArgs& args, const korvane::TraceHeader& first) {
  const int ns = first.ns();
  int64_t itmin = 0;
  if (std::optional<int64_t> given = args.integer("itmin")) {
    itmin = *given;
    if (itmin < 0) throw ToolError("itmin=" + std::to_string(itmin) + " must be 0 or more");
  } else if (std::optional<double> tmin = args.real("tmin")) {
    itmin = sample_at(*tmin, first, "tmin");
    if (itmin < 0) {
      throw ToolError("tmin=" + args.string_or("tmin", "") +
                      " lies before the first sample of the traces (delrt " +
                      std::to_string(delrt_ms(first)) + " ms)");
    }
  }
  int64_t itmax = ns - 1;
  if (std::optional<int64_t> given = args.integer("itmax")) {
    itmax = *given;
  } else if (std::optional<double> tmax = args.real("tmax")) {
    itmax = sample_at(*tmax, first, "tmax");
  } else if (std::optional<int64_t> nt = args.integer("nt")) {
    if (*nt < 1) throw ToolError("nt=" + std::to_string(*nt) + " must be 1 or more");
    itmax = itmin + *nt - 1;
  }
  if (itmax < itmin) {
    throw ToolError("the time window (samples " + std::to_string(itmin) + " to " +
                    std::to_string(itmax) + ") holds no sample");
  }
  if (itmax - itmin + 1 > korvane::kLargestNs) {
    throw ToolError("the time window (samples " + std::to_string(itmin) + " to " +
                    std::to_string(itmax) + ") is longer than " +
                    std::to_string(korvane::kLargestNs) + " samples");
  }
  return TimeGate{.first = static_cast<int>(itmin), .count = static_cast<int>(itmax - itmin + 1)};
}

int run(const ToolArgs& args) {
  const KeyWindow window = key_window(args);
  const bool gated = asks_time_gate(args);
  int64_t skip = args.integer_or("skip", 0);
  if (skip < 0) throw ToolError("skip=" + std::to_string(skip) + " must be 0 or more");
  const std::optional<int64_t> count = args.integer("count");
  if (count && *count < 0) throw ToolError("count must be 0 or more");

  korvane::SuStreamReader reader(STDIN_FILENO);
  korvane::SuStreamWriter writer(STDOUT_FILENO);
  std::optional<TimeGate> gate;
  int64_t passed = 0;
  korvane::TraceHeader cut;
  std::vector<float> padded;  // a window reaching past the trace
  for_each_trace(reader, [&](const korvane::TraceView& trace) {
    if (trace.number == 1 && gated) gate = time_gate(args, trace.header);
    if (count && passed >= *count) return korvane::Visit::kStop;
    if (skip > 0) {
      --skip;
      return korvane::Visit::kContinue;
    }
    const Verdict verdict = judge(window, trace.header);
    if (verdict == Verdict::kStop) return korvane::Visit::kStop;
    if (verdict == Verdict::kDrop) return korvane::Visit::kContinue;
    if (!gate) {
      check(writer.write(trace.header, trace.samples));
    } else {
      cut = trace.header;
      // The time of the new first sample in whole milliseconds, halves up.
      const double delrt = std::floor(delrt_ms(cut) + gate->first * (cut.dt() / 1000.0) + 0.5);
      check(cut.set_ns(gate->count), "ns");
      check(cut.set(korvane::kWordDelrt, delrt), "delrt of trace " + std::to_string(trace.number));
      const size_t first = static_cast<size_t>(gate->first);
      const size_t count = static_cast<size_t>(gate->count);
      if (first + count <= trace.samples.size()) {
        check(writer.write(cut, trace.samples.subspan(first, count)));
      } else {
        padded.assign(count, 0.0f);
        if (first < trace.samples.size()) {
          std::copy(trace.samples.begin() + static_cast<std::ptrdiff_t>(first), trace.samples.end(),
                    padded.begin());
        }
        check(writer.write(cut, padded));
      }
    }
    ++passed;
    return count && passed >= *count ? korvane::Visit::kStop : korvane::Visit::kContinue;
  });
  check(writer.flush());
  return 0;
}

}  // namespace
}  // namespace sutools

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "suwind", .selfdoc = sutools::kSelfdoc},
                            sutools::run);
}
