// segyread: a SEG-Y file to an SU trace stream on standard output, with the
// reel headers saved to the `header` and `binary` files.

#include <unistd.h>

#include <segyio/segy.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_stream.h"
#include "sutools/segy_format.h"
#include "sutools/tape_io.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

using namespace sutools;
using korvane::Result;
using korvane::Status;

constexpr std::string_view kSelfdoc =
    " SEGYREAD - read a SEG-Y file into an SU trace stream\n"
    "\n"
    " segyread tape= [optional parameters] > stdout\n"
    "\n"
    " Required parameter:\n"
    " tape=            SEG-Y file to read\n"
    "\n"
    " Optional parameters:\n"
    " endian=0         =0 the file is big-endian (standard SEG-Y; bytes are swapped\n"
    "                     for this little-endian machine)\n"
    "                  =1 the file is little-endian (bytes are copied as they are)\n"
    " conv=1           =1 convert IBM floats (format 1) to IEEE floats\n"
    "                  =0 take format 1 samples for IEEE floats already\n"
    " over=0           =0 stop when the binary header's format code is not 1, 2, 3, 5 or 8\n"
    "                  =1 go on, reading the samples as format= says\n"
    " format=1         sample format assumed with over=1 when the code is unknown\n"
    " ns=              samples per trace (default: the binary header's, or when that\n"
    "                  is 0 the first trace header's)\n"
    " trmin=1          first trace to read\n"
    " trmax=           last trace to read (default: the last trace of the file)\n"
    " trcwt=           =1 multiply integer samples by the trace weighting factor\n"
    "                  2^-N of bytes 169-170; =0 do not (default 1 for formats 2, 3\n"
    "                  and 8)\n"
    " ebcdic=1         =1 write the textual header as ASCII, =0 as it is in the file\n"
    " hfile=header     file for the textual header (40 lines of text)\n"
    " bfile=binary     file for the binary header (400 bytes, this machine's byte order)\n"
    " verbose=0        =1 report the reel parameters and the trace count on stderr\n"
    " buff=, errmax=   tape-drive settings, accepted and without effect on files\n"
    "\n"
    " Notes:\n"
    " Trace header bytes 1-180 become the SU words of the same place, swapped\n"
    " word by word. Bytes 181-240 (SU words d1 to mark and the suite's words,\n"
    " fbp among them) are copied as they stand, as Seismic Unix copies them, so\n"
    " that a file written by segywrite comes back whole. In files of other\n"
    " programs bytes 181-240 hold SEG-Y revision 1 fields; segyclean zeroes\n"
    " those of bytes 181-210 (segyread | segyclean).\n"
    " Every output trace carries the ns that was read (up to 65535 samples,\n"
    " ns being an unsigned word).\n"
    " Extended textual headers (SEG-Y revision 1) are passed over.\n";

struct SegyReadOptions {
  std::string tape;
  ByteOrder order = ByteOrder::kBigEndian;
  bool convert_ibm = true;
  bool override_format = false;
  int32_t assumed_format = 1;
  std::optional<int64_t> ns;
  int64_t trmin = 1;
  int64_t trmax = std::numeric_limits<int64_t>::max();
  std::optional<bool> trace_weighting;
  bool text_to_ascii = true;
  std::string hfile = "header";
  std::string bfile = "binary";
  bool verbose = false;
};

SegyReadOptions read_options(const ToolArgs& args) {
  SegyReadOptions o;
  std::optional<std::string> tape = args.string("tape");
  if (!tape || tape->empty()) throw ToolError("tape= is required: the SEG-Y file to read");
  o.tape = *tape;
  o.order = segy_byte_order(switch_or(args, "endian", false) ? 1 : 0);
  o.convert_ibm = switch_or(args, "conv", true);
  o.override_format = switch_or(args, "over", false);
  o.assumed_format = static_cast<int32_t>(args.integer_or("format", 1));
  if (!sample_format_from_code(o.assumed_format)) {
    throw ToolError("format=" + std::to_string(o.assumed_format) + " is not 1, 2, 3, 5 or 8");
  }
  o.ns = args.integer("ns");
  if (o.ns && (*o.ns < 1 || *o.ns > korvane::kLargestNs)) {
    throw ToolError("ns=" + std::to_string(*o.ns) + " must lie between 1 and " +
                    std::to_string(korvane::kLargestNs) + " (samples)");
  }
  o.trmin = whole_number_or(args, "trmin", 1);
  o.trmax = whole_number_or(args, "trmax", o.trmax);
  if (o.trmin < 1) throw ToolError("trmin=" + std::to_string(o.trmin) + " must be 1 or more");
  if (o.trmax < o.trmin) {
    throw ToolError("trmax=" + std::to_string(o.trmax) +
                    " is below trmin=" + std::to_string(o.trmin));
  }
  if (args.has("trcwt")) o.trace_weighting = switch_or(args, "trcwt", true);
  o.text_to_ascii = switch_or(args, "ebcdic", true);
  o.hfile = args.string_or("hfile", o.hfile);
  o.bfile = args.string_or("bfile", o.bfile);
  o.verbose = args.integer_or("verbose", 0) != 0;
  return o;
}

ByteOrder other_order(ByteOrder order) {
  return order == ByteOrder::kBigEndian ? ByteOrder::kLittleEndian : ByteOrder::kBigEndian;
}

// The sample format to read, or the one-line refusal of a bad format code.
SampleFormat resolve_format(const SegyReadOptions& o, const BinaryHeader& bh,
                            std::span<const uint8_t, kBinaryHeaderBytes> raw) {
  const int32_t code = bh.get(SEGY_BIN_FORMAT);
  if (std::optional<SampleFormat> format = sample_format_from_code(code)) return *format;
  if (o.override_format) return *sample_format_from_code(o.assumed_format);
  std::string message = o.tape + ": sample format code " + std::to_string(code) +
                        " in the binary header is not 1, 2, 3, 5 or 8 (over=1 reads it as format " +
                        std::to_string(o.assumed_format) + ")";
  const BinaryHeader swapped = BinaryHeader::from_bytes(raw, other_order(o.order));
  if (sample_format_from_code(swapped.get(SEGY_BIN_FORMAT))) {
    message += "; the file looks " +
               std::string(o.order == ByteOrder::kBigEndian ? "little" : "big") +
               "-endian: try endian=" + (o.order == ByteOrder::kBigEndian ? "1" : "0");
  }
  throw ToolError(message);
}

int run(const ToolArgs& args) {
  const SegyReadOptions o = read_options(args);
  korvane::FileHandle tape =
      checked(korvane::open_existing_file(o.tape, korvane::FileAccess::kReadOnly), "tape");
  ByteSource source(tape.fd());

  std::array<uint8_t, kTextHeaderBytes> text{};
  {
    Result<std::span<const uint8_t>> bytes = source.take(kTextHeaderBytes);
    if (!bytes) {
      throw_unless_truncated(bytes.error(), o.tape);
      if (source.peek(1).value_or({}).empty()) throw ToolError(o.tape + ": the file is empty");
      throw ToolError(o.tape + ": the file ends inside the 3200-byte textual header");
    }
    std::copy(bytes->begin(), bytes->end(), text.begin());
  }
  std::array<uint8_t, kBinaryHeaderBytes> raw_binary{};
  {
    Result<std::span<const uint8_t>> bytes = source.take(kBinaryHeaderBytes);
    if (!bytes) {
      throw_unless_truncated(bytes.error(), o.tape);
      throw ToolError(o.tape + ": the file ends inside the 400-byte binary header");
    }
    std::copy(bytes->begin(), bytes->end(), raw_binary.begin());
  }
  const BinaryHeader bh = BinaryHeader::from_bytes(raw_binary, o.order);
  const SampleFormat format = resolve_format(o, bh, raw_binary);

  // Extended textual headers exist from revision 1 on (the field is
  // unassigned, and may hold anything, in older files).
  if (bh.get_unsigned(SEGY_BIN_SEGY_REVISION) >= 0x0100) {
    const int32_t extended = bh.get(SEGY_BIN_EXT_HEADERS);
    if (extended < 0) {
      throw ToolError(o.tape + ": a variable number of extended textual headers is not supported");
    }
    if (Status s = source.skip(static_cast<uint64_t>(extended) * kTextHeaderBytes); !s) {
      throw_unless_truncated(s.error(), o.tape);
      throw ToolError(o.tape + ": the file ends inside its " + std::to_string(extended) +
                      " extended textual headers");
    }
  }

  std::span<const uint8_t> first = checked(source.peek(kSegyTraceHeaderBytes), o.tape);
  int64_t ns = 0;
  if (o.ns) {
    ns = *o.ns;
  } else if (bh.get_unsigned(SEGY_BIN_SAMPLES) > 0) {
    ns = bh.get_unsigned(SEGY_BIN_SAMPLES);
  } else if (first.size() == kSegyTraceHeaderBytes) {
    ns = segy_trace_ns(first.first<kSegyTraceHeaderBytes>(), o.order);
  }
  if (ns < 1) {
    throw ToolError(o.tape +
                    ": the number of samples is 0 in the binary header and in trace 1: give ns=");
  }
  if (first.size() == kSegyTraceHeaderBytes) {
    const int first_ns = segy_trace_ns(first.first<kSegyTraceHeaderBytes>(), o.order);
    if (first_ns != ns && o.verbose) {
      std::fprintf(stderr, "segyread: trace 1 says ns %d, reading %lld samples a trace\n", first_ns,
                   static_cast<long long>(ns));
    }
  }
  const int binary_dt = bh.get_unsigned(SEGY_BIN_INTERVAL);

  const std::string header_text =
      o.text_to_ascii ? text_header_file(text) : std::string(text.begin(), text.end());
  check_tape(replace_file(o.hfile, std::span(reinterpret_cast<const uint8_t*>(header_text.data()),
                                             header_text.size())),
             "cannot write the header file");
  const std::array<uint8_t, kBinaryHeaderBytes> native = bh.to_bytes(ByteOrder::kLittleEndian);
  check_tape(replace_file(o.bfile, native), "cannot write the binary file");

  SampleDecoding decoding{.format = format, .order = o.order, .convert_ibm = o.convert_ibm};
  const bool weighting = o.trace_weighting.value_or(is_integer_format(format));
  const size_t sample_size = static_cast<size_t>(sample_bytes(format));
  const size_t trace_bytes = kSegyTraceHeaderBytes + sample_size * static_cast<size_t>(ns);

  korvane::SuStreamWriter writer(STDOUT_FILENO);
  korvane::TraceHeader header;
  std::vector<float> samples(static_cast<size_t>(ns));
  for (int64_t number = 1; number <= o.trmax; ++number) {
    Result<std::span<const uint8_t>> trace = source.take(trace_bytes);
    if (!trace) {
      throw_unless_truncated(trace.error(), o.tape);
      if (source.peek(1).value_or({}).empty()) break;
      throw ToolError(o.tape + ": trace " + std::to_string(number) + " is truncated (" +
                      trace.error().detail + ")");
    }
    if (number < o.trmin) continue;
    std::span<const uint8_t, kSegyTraceHeaderBytes> segy_header =
        trace->first<kSegyTraceHeaderBytes>();
    segy_to_su_header(segy_header, o.order, header);
    check(header.set_ns(static_cast<int>(ns)), "ns");
    if (header.dt() == 0 && binary_dt > 0 && binary_dt <= 32767) {
      korvane::store_le_i16(header.bytes().data() + korvane::kDtOffset,
                            static_cast<int16_t>(binary_dt));
    }
    decoding.weight =
        weighting ? std::ldexp(1.0, -segy_trace_weighting(segy_header, o.order)) : 1.0;
    decode_samples(decoding, trace->subspan(kSegyTraceHeaderBytes), samples);
    check(writer.write(header, samples), "standard output");
  }
  check(writer.flush(), "standard output");

  if (writer.traces_written() == 0) {
    throw ToolError(o.tape + ": no trace to read" +
                    (o.trmin > 1 ? " from trace " + std::to_string(o.trmin) + " on" : ""));
  }
  if (o.verbose) {
    std::fprintf(stderr, "segyread: format %d, ns %lld, dt %d us, %lld traces written\n",
                 static_cast<int>(format), static_cast<long long>(ns), binary_dt,
                 static_cast<long long>(writer.traces_written()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(
      argc, argv, sutools::ToolInfo{.name = "segyread", .selfdoc = kSelfdoc, .needs_stdin = false},
      run);
}
