// segdread: SEG-D field records (demultiplexed, revisions 0 to 2) to an SU
// trace stream on standard output.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_stream.h"
#include "sutools/segd_format.h"
#include "sutools/tape_io.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

using namespace sutools;
using korvane::Result;

constexpr std::string_view kSelfdoc =
    " SEGDREAD - read SEG-D field records into an SU trace stream\n"
    "\n"
    " segdread tape= [optional parameters] > stdout\n"
    "\n"
    " Required parameter:\n"
    " tape=            SEG-D file to read (one or more records)\n"
    "\n"
    " Optional parameters:\n"
    " aux=0            =0 seismic channels only; =1 auxiliary channels too\n"
    " ptmin=1          first record (shot) to convert, counted from 1 in the file\n"
    " ptmax=           last record to convert (default: the last one)\n"
    " ns=0             samples per trace to read instead of what the record says\n"
    "                  (for files whose headers are wrong); 0 keeps the record's\n"
    " pivot_year=30    two-digit years below it are taken in this century\n"
    " verbose=0        =1 report every record on stderr\n"
    " buff=, errmax=, use_stdio=\n"
    "                  tape-drive settings, accepted and without effect on files\n"
    "\n"
    " Notes:\n"
    " Demultiplexed formats 8015 (20-bit), 8036 (24-bit integer), 8038 (32-bit\n"
    " integer), 8048 (32-bit IBM float) and 8058 (32-bit IEEE float) of SEG-D\n"
    " revisions 0 to 2 are read; other formats are refused. Samples are written\n"
    " as recorded, without the descale multiplier. Each trace gets fldr (file\n"
    " number), tracf (trace number), tracl and tracr (position in the output),\n"
    " trid (1 for seismic channels), ns, dt, delrt (channel set start time) and\n"
    " the recording date and time. Every trace of the output must have the same\n"
    " ns: convert auxiliary channels of another length separately.\n";

struct SegdReadOptions {
  std::string tape;
  bool aux = false;
  int64_t ptmin = 1;
  int64_t ptmax = std::numeric_limits<int64_t>::max();
  int64_t ns = 0;
  int64_t pivot_year = 30;
  bool verbose = false;
};

SegdReadOptions read_options(const ToolArgs& args) {
  SegdReadOptions o;
  std::optional<std::string> tape = args.string("tape");
  if (!tape || tape->empty()) throw ToolError("tape= is required: the SEG-D file to read");
  o.tape = *tape;
  o.aux = switch_or(args, "aux", false);
  o.ptmin = whole_number_or(args, "ptmin", 1);
  o.ptmax = whole_number_or(args, "ptmax", o.ptmax);
  if (o.ptmin < 1) throw ToolError("ptmin=" + std::to_string(o.ptmin) + " must be 1 or more");
  if (o.ptmax < o.ptmin) {
    throw ToolError("ptmax=" + std::to_string(o.ptmax) +
                    " is below ptmin=" + std::to_string(o.ptmin));
  }
  o.ns = args.integer_or("ns", 0);
  if (o.ns < 0 || o.ns > korvane::kLargestNs) {
    throw ToolError("ns=" + std::to_string(o.ns) + " is out of range");
  }
  o.pivot_year = args.integer_or("pivot_year", 30);
  o.verbose = args.integer_or("verbose", 0) != 0;
  return o;
}

// SEG-Y trace identification of a SEG-D channel type.
int16_t trace_id(int channel_type) {
  switch (channel_type) {
    case 1:
      return 1;  // seismic
    case 2:
      return 4;  // time break
    case 3:
      return 5;  // uphole
    case 4:
      return 8;  // water break
    case 5:
      return 7;  // time counter
    case 8:
      return 9;  // source signature
    default:
      return 0;  // auxiliary and other data: unknown
  }
}

void set_word(korvane::TraceHeader& header, const char* name, double value) {
  // Values that do not fit their word leave it 0 rather than wrap.
  (void)header.set(name, value);
}

// Skips zero bytes that pad the end of a file; true when nothing but padding
// is left.
bool only_padding_left(ByteSource& source, const std::string& tape) {
  while (true) {
    std::span<const uint8_t> next = checked(source.peek(kSegdBlockBytes), tape);
    if (next.empty()) return true;
    if (std::any_of(next.begin(), next.end(), [](uint8_t b) { return b != 0; })) return false;
    check_tape(source.skip(next.size()), tape);
  }
}

int run(const ToolArgs& args) {
  const SegdReadOptions o = read_options(args);
  korvane::FileHandle tape =
      checked(korvane::open_existing_file(o.tape, korvane::FileAccess::kReadOnly), "tape");
  ByteSource source(tape.fd());
  if (checked(source.peek(1), o.tape).empty()) throw ToolError(o.tape + ": the file is empty");

  korvane::SuStreamWriter writer(STDOUT_FILENO);
  std::vector<uint8_t> extensions;
  std::vector<float> samples;
  int64_t records = 0;
  for (int64_t record_number = 1; record_number <= o.ptmax; ++record_number) {
    if (record_number > 1 && only_padding_left(source, o.tape)) break;
    const std::string where = o.tape + ": record " + std::to_string(record_number);
    const SegdRecord record = checked(read_record_header(source), where);
    const SegdGeneralHeader& g = record.general;
    const SegdFormat format = *segd_format_from_code(g.format_code);
    const bool keep_record = record_number >= o.ptmin;
    if (keep_record) ++records;
    const int year = g.year < o.pivot_year ? 2000 + g.year : 1900 + g.year;

    for (int64_t t = 1; t <= record.trace_count(); ++t) {
      const std::string trace_where = where + ", trace " + std::to_string(t);
      Result<std::span<const uint8_t>> head = source.take(kSegdTraceHeaderBytes);
      if (!head) {
        throw_unless_truncated(head.error(), trace_where);
        throw ToolError(trace_where + ": the file ends inside the trace header");
      }
      const SegdTraceHeader th =
          checked(parse_trace_header(head->first<kSegdTraceHeaderBytes>()), trace_where);
      const SegdChannelSet* set = record.find_channel_set(th.scan_type, th.channel_set);
      if (set == nullptr) {
        throw ToolError(trace_where + ": channel set " + std::to_string(th.channel_set) +
                        " of scan type " + std::to_string(th.scan_type) +
                        " is not described in the record");
      }
      int ns = 0;
      if (th.extensions > 0) {
        Result<std::span<const uint8_t>> ext = source.take(kSegdBlockBytes * th.extensions);
        if (!ext) {
          throw_unless_truncated(ext.error(), trace_where);
          throw ToolError(trace_where + ": the file ends inside the trace header extensions");
        }
        ns = extension_samples(ext->first<kSegdBlockBytes>());
      }
      if (o.ns > 0) ns = static_cast<int>(o.ns);
      if (ns == 0) ns = channel_set_samples(g, *set);
      if (ns < 1 || ns > korvane::kLargestNs) {
        throw ToolError(trace_where + ": " + std::to_string(ns) +
                        " samples per trace (give ns= when the headers are wrong)");
      }
      Result<std::span<const uint8_t>> data = source.take(segd_sample_bytes(format, ns));
      if (!data) {
        throw_unless_truncated(data.error(), trace_where);
        throw ToolError(trace_where + ": the file ends inside the samples (" + data.error().detail +
                        ")");
      }
      if (!keep_record || (!o.aux && set->channel_type != 1)) continue;

      const int dt = sample_interval_us(g, *set);
      if (dt < 1 || dt > 32767) {
        throw ToolError(trace_where + ": sample interval of " + std::to_string(dt) +
                        " microseconds cannot be stored");
      }
      samples.resize(static_cast<size_t>(ns));
      decode_segd_samples(format, *data, samples);
      korvane::TraceHeader header;
      const double position = static_cast<double>(writer.traces_written() + 1);
      set_word(header, "tracl", position);
      set_word(header, "tracr", position);
      set_word(header, "fldr", th.file_number);
      set_word(header, "tracf", th.trace_number);
      set_word(header, "trid", trace_id(set->channel_type));
      set_word(header, "delrt", set->start_ms);
      check(header.set_ns(ns), "ns");
      set_word(header, "dt", dt);
      set_word(header, "year", year);
      set_word(header, "day", g.day);
      set_word(header, "hour", g.hour);
      set_word(header, "minute", g.minute);
      set_word(header, "sec", g.second);
      korvane::Status written = writer.write(header, samples);
      if (!written) {
        throw ToolError(trace_where + ": " + written.error().detail +
                        " (every trace of an SU stream has the same ns)");
      }
    }
    const uint64_t trailer = static_cast<uint64_t>(g.trailer_blocks) * kSegdBlockBytes;
    if (korvane::Status skipped = source.skip(trailer); !skipped) {
      throw_unless_truncated(skipped.error(), where);
      throw ToolError(where + ": the file ends inside the trailer");
    }
    if (o.verbose) {
      std::fprintf(stderr, "segdread: record %lld, file %d, format %d, %lld traces\n",
                   static_cast<long long>(record_number), g.file_number, g.format_code,
                   static_cast<long long>(record.trace_count()));
    }
    if (checked(source.peek(1), o.tape).empty()) break;
  }
  check(writer.flush(), "standard output");
  if (writer.traces_written() == 0) {
    throw ToolError(o.tape + ": no trace to convert" +
                    (records == 0
                         ? std::string(" (no record from ptmin on)")
                         : std::string(o.aux ? "" : " (aux=1 converts auxiliary channels)")));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(
      argc, argv, sutools::ToolInfo{.name = "segdread", .selfdoc = kSelfdoc, .needs_stdin = false},
      run);
}
