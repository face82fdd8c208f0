// suresamp: resamples SU traces in time, stdin to stdout.

#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "shared/su_stream.h"
#include "sutools/resample.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

using sutools::ToolArgs;
using sutools::ToolError;

constexpr std::string_view kSelfdoc =
    " SURESAMP - resample traces in time\n"
    "\n"
    " suresamp <stdin >stdout [optional parameters]\n"
    "\n"
    " Required parameters:\n"
    "     none; the input headers must hold dt (the input sample interval)\n"
    "\n"
    " Optional parameters (with none, every trace passes unchanged):\n"
    "     nt=tr.ns   number of samples on output (rf= sets ns x rf)\n"
    "     dt=        output sample interval in seconds (default tr.dt/10^6);\n"
    "                a whole number of microseconds, at most 0.032767\n"
    "     tmin=      time of the first output sample in seconds\n"
    "                (default tr.delrt/10^3); a whole number of milliseconds\n"
    "     rf=        resampling factor: default dt=tr.dt/10^6/rf and nt=ns x rf\n"
    "\n"
    " Notes:\n"
    " Resampling is done by 8-coefficient sinc interpolation. There is no\n"
    " anti-alias filter: filter the data first when the output interval is\n"
    " longer than the input's, e.g.\n"
    "     sufilter <data f=40,50 amps=1.,0. | suresamp nt=128 dt=.008\n"
    " An output time on an input sample gets that sample exactly. Input\n"
    " samples outside the trace count as zero: times beyond the input record\n"
    " come out as zero.\n"
    "\n"
    " Trace header fields accessed: ns, dt, delrt\n"
    " Trace header fields modified: ns, dt, delrt\n";

constexpr int kMaxSamples = korvane::kLargestNs;  // ns is an unsigned 16-bit word
constexpr int kMaxIntervalUs = 32767;             // dt, a signed 16-bit word

// Output settings from the command line; empty members take their value from
// each trace.
struct Settings {
  std::optional<int> nt;
  std::optional<int64_t> dt_us;
  std::optional<int64_t> tmin_ms;
  std::optional<double> rf;
};

Settings read_settings(const ToolArgs& args) {
  Settings s;
  if (auto nt = args.integer("nt")) {
    if (*nt < 1 || *nt > kMaxSamples) {
      throw ToolError("nt=" + std::to_string(*nt) + " must lie between 1 and " +
                      std::to_string(kMaxSamples));
    }
    s.nt = static_cast<int>(*nt);
  }
  if (auto dt = args.real("dt")) {
    const double us = *dt * 1e6;
    const double whole = std::round(us);
    if (!(whole >= 1.0 && whole <= kMaxIntervalUs) || std::fabs(us - whole) > 1e-3) {
      throw ToolError("dt=" + *args.string("dt") +
                      " must be a whole number of microseconds between 0.000001 and 0.032767 s");
    }
    s.dt_us = static_cast<int64_t>(whole);
  }
  if (auto tmin = args.real("tmin")) {
    const double ms = *tmin * 1e3;
    const double whole = std::round(ms);
    if (!(whole >= -32768.0 && whole <= 32767.0) || std::fabs(ms - whole) > 1e-6) {
      throw ToolError("tmin=" + *args.string("tmin") +
                      " must be a whole number of milliseconds (delrt holds milliseconds)");
    }
    s.tmin_ms = static_cast<int64_t>(whole);
  }
  if (auto rf = args.real("rf")) {
    if (!(*rf > 0.0) || !std::isfinite(*rf)) {
      throw ToolError("rf=" + *args.string("rf") + " must be a positive number");
    }
    s.rf = *rf;
  }
  return s;
}

// Output interval of a trace whose input interval is `dt_in_us`.
int64_t output_interval(const Settings& s, int64_t dt_in_us, int64_t trace) {
  if (s.dt_us) return *s.dt_us;
  if (!s.rf) return dt_in_us;
  const double us = static_cast<double>(dt_in_us) / *s.rf;
  const double whole = std::round(us);
  if (!(whole >= 1.0 && whole <= kMaxIntervalUs) || std::fabs(us - whole) > 1e-3) {
    throw ToolError("trace " + std::to_string(trace) + ": dt " + std::to_string(dt_in_us) +
                    " us / rf gives no whole number of microseconds; give dt=");
  }
  return static_cast<int64_t>(whole);
}

void set_word(korvane::TraceHeader& header, int word, double value, int64_t trace) {
  if (korvane::Status s = header.set(word, value); !s) {
    throw ToolError("trace " + std::to_string(trace) + ": cannot store " + std::to_string(value) +
                    " in header word " + std::to_string(word));
  }
}

int run(const ToolArgs& args) {
  const Settings settings = read_settings(args);
  korvane::SuStreamReader reader(STDIN_FILENO);
  korvane::SuStreamWriter writer(STDOUT_FILENO);

  std::optional<sutools::Resampler> resampler;
  std::optional<int> nt_out = settings.nt;
  std::vector<float> out;
  while (const std::optional<korvane::TraceView> next = sutools::next_trace(reader)) {
    const korvane::TraceView& trace = *next;

    const int64_t dt_in = trace.header.dt();
    if (dt_in < 1) {
      throw ToolError("trace " + std::to_string(trace.number) + " has dt " + std::to_string(dt_in) +
                      ": the input sample interval is unknown");
    }
    const int64_t delrt_ms = static_cast<int64_t>(trace.header.get(korvane::kWordDelrt).value());
    const int64_t dt_out = output_interval(settings, dt_in, trace.number);
    if (!nt_out) {
      // Fixed by the first trace: every trace of an SU stream has one length.
      // As in Seismic Unix, ns is kept, or multiplied by rf.
      const double kept =
          std::round(static_cast<double>(trace.samples.size()) * settings.rf.value_or(1.0));
      if (!(kept >= 1.0 && kept <= kMaxSamples)) {
        throw ToolError("ns x rf gives " + std::to_string(static_cast<int64_t>(kept)) +
                        " samples; give nt= between 1 and " + std::to_string(kMaxSamples));
      }
      nt_out = static_cast<int>(kept);
    }
    const sutools::SampleGrid in_grid{.count = static_cast<int>(trace.samples.size()),
                                      .interval_us = dt_in,
                                      .start_us = delrt_ms * 1000};
    const int64_t tmin_ms = settings.tmin_ms.value_or(delrt_ms);
    const sutools::SampleGrid out_grid{
        .count = *nt_out, .interval_us = dt_out, .start_us = tmin_ms * 1000};
    if (!resampler || resampler->input() != in_grid || resampler->output() != out_grid) {
      auto made = sutools::Resampler::create(in_grid, out_grid);
      if (!made) throw ToolError(made.error().detail);
      resampler = std::move(*made);
    }

    out.resize(static_cast<size_t>(*nt_out));
    resampler->apply(trace.samples, out);
    korvane::TraceHeader header = trace.header;
    sutools::check(header.set_ns(*nt_out), "ns");
    set_word(header, korvane::kWordDt, static_cast<double>(dt_out), trace.number);
    set_word(header, korvane::kWordDelrt, static_cast<double>(tmin_ms), trace.number);
    sutools::check(writer.write(header, out), "standard output");
  }
  if (reader.traces_read() == 0) throw ToolError("no trace in the input");
  sutools::check(writer.flush(), "standard output");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "suresamp", .selfdoc = kSelfdoc}, run);
}
