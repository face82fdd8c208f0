// suxcor: cross-correlates SU traces with a pilot trace, stdin to stdout.
// The lag convention and output layout are those of sutools/xcorr.h.

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_stream.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"
#include "sutools/xcorr.h"

namespace {

using sutools::ToolArgs;
using sutools::ToolError;

constexpr std::string_view kSelfdoc =
    " SUXCOR - cross-correlate traces with a pilot trace (by FFT)\n"
    "\n"
    " suxcor <stdin >stdout sufile= [optional parameters]\n"
    "\n"
    " Required parameters: ONE of\n"
    "     sufile=      SU file whose first trace is the pilot (the filter)\n"
    "     filter=      pilot samples given as a comma-separated list\n"
    "\n"
    " Optional parameters:\n"
    "     vibroseis=0  =nsout: correlate vibroseis records: the output holds\n"
    "                  nsout samples, lags 0 to nsout-1\n"
    "     first=1      the pilot is the first element of the correlation;\n"
    "                  =0 for it to be the second\n"
    "     panel=0      use only the first trace of sufile as the pilot\n"
    "                  =1 correlate trace by trace: trace k of the input with\n"
    "                  trace k of sufile (both files hold as many traces)\n"
    "\n"
    " Notes:\n"
    " The correlation at lag k is c[k] = sum of pilot[j] x trace[j+k]: a pilot\n"
    " delayed by D samples in a trace peaks at lag D. Without vibroseis= the\n"
    " output holds every lag, nt + nf - 1 samples (nt: input samples, nf:\n"
    " pilot samples); with first=1 output sample m is lag m - (nf - 1), so\n"
    " lag 0 is sample nf - 1; with first=0 the trace leads and output sample\n"
    " m is lag (nt - 1) - m. Other header fields pass unchanged.\n"
    " The pilot is taken to have the sample interval of the input; a sufile\n"
    " whose dt differs from the input's is refused.\n"
    "\n"
    " Correlating vibroseis data with its sweep:\n"
    "     suxcor <data sufile=sweep vibroseis=nsout | ...\n"
    " gives lags 0 to nsout-1 of the full correlation; delrt is left as it\n"
    " was (set it with sushw key=delrt a=0 where the record starts at 0).\n"
    "\n"
    " Trace header fields accessed: ns, dt\n"
    " Trace header fields modified: ns\n";

// Where the pilot comes from: one trace of a file, every trace of a file in
// turn (panel=1), or a list of values.
class PilotSource {
 public:
  // Reads the list, or opens the file; nothing is read from the file yet.
  PilotSource(const ToolArgs& args, bool panel) {
    const bool has_file = args.has("sufile");
    const bool has_list = args.has("filter");
    if (has_file == has_list) {
      throw ToolError(has_file
                          ? "give sufile= or filter=, not both"
                          : "give sufile= (an SU file whose first trace is the pilot) or filter=");
    }
    if (has_list) {
      if (panel) throw ToolError("panel=1 needs sufile=");
      for (double v : args.reals("filter")) list_.push_back(static_cast<float>(v));
      return;
    }
    path_ = *args.string("sufile");
    if (path_.empty()) throw ToolError("sufile= names no file");
    auto file = korvane::open_existing_file(path_, korvane::FileAccess::kReadOnly);
    if (!file) {
      throw ToolError("sufile " + path_ + ": " + sutools::error_message(file.error()));
    }
    file_ = std::move(*file);
    reader_.emplace(file_.fd());
  }
  PilotSource(const PilotSource&) = delete;
  PilotSource& operator=(const PilotSource&) = delete;

  bool from_file() const { return reader_.has_value(); }
  const std::string& path() const { return path_; }
  const std::vector<float>& list() const { return list_; }

  // The next trace of the file; no value at its end.
  std::optional<korvane::TraceView> next_trace() {
    auto next = reader_->next();
    if (!next) throw ToolError("sufile " + path_ + ": " + sutools::error_message(next.error()));
    return *next;
  }

 private:
  std::string path_;
  korvane::FileHandle file_;
  std::optional<korvane::SuStreamReader> reader_;  // reads file_
  std::vector<float> list_;                        // filter= values
};

struct Settings {
  bool panel = false;
  sutools::PilotOrder order = sutools::PilotOrder::kPilotFirst;
  int vibroseis = 0;
};

Settings read_settings(const ToolArgs& args) {
  for (const char* name : {"ftwin", "ltwin", "ntwin", "ntrc"}) {
    if (args.has(name)) {
      throw ToolError(
          std::string(name) +
          "= (correlation windows of panel=1) is not supported: correlate whole traces");
    }
  }
  Settings s;
  const int64_t panel = args.integer_or("panel", 0);
  const int64_t first = args.integer_or("first", 1);
  const int64_t vibroseis = args.integer_or("vibroseis", 0);
  if (panel != 0 && panel != 1) throw ToolError("panel= must be 0 or 1");
  if (first != 0 && first != 1) throw ToolError("first= must be 0 or 1");
  if (vibroseis < 0 || vibroseis > sutools::kMaxTraceSamples) {
    throw ToolError("vibroseis= must lie between 0 and " +
                    std::to_string(sutools::kMaxTraceSamples) + " (output samples)");
  }
  s.panel = panel == 1;
  s.order = first == 1 ? sutools::PilotOrder::kPilotFirst : sutools::PilotOrder::kPilotSecond;
  s.vibroseis = static_cast<int>(vibroseis);
  return s;
}

int run(const ToolArgs& args) {
  const Settings settings = read_settings(args);
  PilotSource pilots(args, settings.panel);

  // The first pilot fixes nf: it is read before any input trace, so that a
  // bad sufile fails before anything is written.
  std::vector<float> pilot = pilots.list();
  int pilot_dt = 0;
  if (pilots.from_file()) {
    auto first = pilots.next_trace();
    if (!first) throw ToolError("sufile " + pilots.path() + " holds no trace");
    pilot.assign(first->samples.begin(), first->samples.end());
    pilot_dt = first->header.dt();
  }

  korvane::SuStreamReader reader(STDIN_FILENO);
  korvane::SuStreamWriter writer(STDOUT_FILENO);
  std::optional<sutools::Correlator> correlator;
  std::vector<float> out;
  while (const std::optional<korvane::TraceView> next = sutools::next_trace(reader)) {
    const korvane::TraceView& trace = *next;

    if (!correlator) {
      const int dt = trace.header.dt();
      if (pilot_dt > 0 && dt > 0 && pilot_dt != dt) {
        throw ToolError("sufile " + pilots.path() + " has dt " + std::to_string(pilot_dt) +
                        " us, the input " + std::to_string(dt) + " us");
      }
      auto made =
          sutools::Correlator::create({.trace_samples = static_cast<int>(trace.samples.size()),
                                       .pilot_samples = static_cast<int>(pilot.size()),
                                       .order = settings.order,
                                       .vibroseis_samples = settings.vibroseis});
      if (!made) throw ToolError(made.error().detail);
      correlator = std::move(*made);
      correlator->set_pilot(pilot);
      out.resize(static_cast<size_t>(correlator->output_samples()));
    } else if (settings.panel) {
      auto paired = pilots.next_trace();
      if (!paired) {
        throw ToolError("sufile " + pilots.path() + " holds only " +
                        std::to_string(trace.number - 1) + " traces, fewer than the input");
      }
      correlator->set_pilot(paired->samples);
    }

    correlator->correlate(trace.samples, out);
    korvane::TraceHeader header = trace.header;
    sutools::check(header.set_ns(correlator->output_samples()), "ns");
    sutools::check(writer.write(header, out), "standard output");
  }
  if (reader.traces_read() == 0) throw ToolError("no trace in the input");
  sutools::check(writer.flush(), "standard output");
  if (settings.panel && pilots.next_trace()) {
    throw ToolError("sufile " + pilots.path() + " holds more traces than the " +
                    std::to_string(reader.traces_read()) + " of the input");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "suxcor", .selfdoc = kSelfdoc}, run);
}
