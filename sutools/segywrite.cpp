// segywrite: an SU trace stream on standard input to a SEG-Y file, with the
// reel headers of the `header` and `binary` files.

#include <unistd.h>

#include <segyio/segy.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "shared/su_stream.h"
#include "sutools/segy_format.h"
#include "sutools/tape_io.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

using namespace sutools;
using korvane::Result;

constexpr std::string_view kSelfdoc =
    " SEGYWRITE - write an SU trace stream to a SEG-Y file\n"
    "\n"
    " segywrite < stdin tape= [optional parameters]\n"
    "\n"
    " Required parameter:\n"
    " tape=            SEG-Y file to write\n"
    "\n"
    " Optional parameters:\n"
    " conv=1           =1 write IBM floats (format 1)\n"
    "                  =0 write IEEE floats (format 5)\n"
    " endian=0         =0 write a big-endian file (standard SEG-Y; bytes are swapped\n"
    "                     from this little-endian machine's order)\n"
    "                  =1 write a little-endian file (bytes as they are)\n"
    " trmin=1          first trace to write\n"
    " trmax=           last trace to write (default: the last trace of the input)\n"
    " hfile=header     textual header file (ASCII lines, or EBCDIC as read by segyread\n"
    "                  ebcdic=0); made from the first trace when the file is missing\n"
    " bfile=binary     binary header file (400 bytes, this machine's byte order, as\n"
    "                  segyhdrs and segyread write it); made when missing\n"
    " buff=, buffer=, errmax=\n"
    "                  tape-drive settings, accepted and without effect on files\n"
    "\n"
    " Notes:\n"
    " The binary header always states the sample format that is written, the\n"
    " ns and dt of the first trace and no extended textual header, whatever the\n"
    " binary file says; when the binary file leaves ntrpr 0 it gets the number\n"
    " of traces of the first field record (fldr) written. Trace headers keep\n"
    " every SU word: bytes 1-180 swapped word by word, bytes 181-240 (d1 to mark\n"
    " and the suite's words, fbp among them) as they stand, as Seismic Unix\n"
    " writes them. IBM fractions are truncated.\n"
    " An ASCII header file becomes 40 EBCDIC cards: a line of 79 characters and\n"
    " its line feed is one card, the line feed EBCDIC 0x25 in column 80, as\n"
    " Seismic Unix converts it; shorter lines are padded with blanks.\n"
    " The file is written under a temporary name and renamed when complete: an\n"
    " error leaves no partial tape file and an earlier file of that name intact.\n"
    " A link is written through to the file it names. A device or a FIFO\n"
    " (tape=/dev/stdout) is written directly; there ntrpr is filled in only when\n"
    " the first record ends within the first MiB.\n"
    " IBM floats hold no infinity or NaN: such samples are written as the largest\n"
    " IBM number or 0, and counted on stderr.\n";

struct SegyWriteOptions {
  std::filesystem::path tape;
  bool ibm = true;
  ByteOrder order = ByteOrder::kBigEndian;
  int64_t trmin = 1;
  int64_t trmax = std::numeric_limits<int64_t>::max();
  std::filesystem::path hfile = "header";
  std::filesystem::path bfile = "binary";
};

SegyWriteOptions read_options(const ToolArgs& args) {
  SegyWriteOptions o;
  std::optional<std::string> tape = args.string("tape");
  if (!tape || tape->empty()) throw ToolError("tape= is required: the SEG-Y file to write");
  o.tape = *tape;
  o.ibm = switch_or(args, "conv", true);
  o.order = segy_byte_order(switch_or(args, "endian", false) ? 1 : 0);
  o.trmin = whole_number_or(args, "trmin", 1);
  o.trmax = whole_number_or(args, "trmax", o.trmax);
  if (o.trmin < 1) throw ToolError("trmin=" + std::to_string(o.trmin) + " must be 1 or more");
  if (o.trmax < o.trmin) {
    throw ToolError("trmax=" + std::to_string(o.trmax) +
                    " is below trmin=" + std::to_string(o.trmin));
  }
  o.hfile = args.string_or("hfile", "header");
  o.bfile = args.string_or("bfile", "binary");
  return o;
}

bool file_present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::array<uint8_t, kTextHeaderBytes> text_header(const SegyWriteOptions& o, int ns, int dt) {
  if (!file_present(o.hfile)) {
    const std::string text = default_text_header(ns, dt);
    return text_header_from_file(
        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  std::vector<uint8_t> bytes =
      checked(read_small_file(o.hfile, 64 * 1024), "header file " + o.hfile.string());
  return text_header_from_file(bytes);
}

BinaryHeader binary_header(const SegyWriteOptions& o, int ns, int dt) {
  if (!file_present(o.bfile)) return default_binary_header(ns, dt);
  std::vector<uint8_t> bytes =
      checked(read_small_file(o.bfile, kBinaryHeaderBytes), "binary file " + o.bfile.string());
  if (bytes.size() != kBinaryHeaderBytes) {
    throw ToolError("binary file " + o.bfile.string() + " holds " + std::to_string(bytes.size()) +
                    " bytes, not 400");
  }
  return BinaryHeader::from_bytes(std::span<const uint8_t, kBinaryHeaderBytes>(bytes.data(), 400),
                                  ByteOrder::kLittleEndian);
}

int run(const ToolArgs& args) {
  const SegyWriteOptions o = read_options(args);
  korvane::SuStreamReader reader(STDIN_FILENO);
  std::optional<korvane::TraceView> trace = next_trace(reader);
  if (!trace) throw ToolError("no trace on standard input");
  const int ns = trace->header.ns();
  const int dt = trace->header.dt();

  const std::array<uint8_t, kTextHeaderBytes> text = text_header(o, ns, dt);
  BinaryHeader binary = binary_header(o, ns, dt);
  const SampleFormat format = o.ibm ? SampleFormat::kIbmFloat : SampleFormat::kIeeeFloat;
  binary.set(SEGY_BIN_FORMAT, static_cast<int32_t>(format));
  binary.set(SEGY_BIN_SAMPLES, ns);
  if (dt > 0) binary.set(SEGY_BIN_INTERVAL, dt);
  binary.set(SEGY_BIN_EXT_HEADERS, 0);

  ReplacingFile out = checked(ReplacingFile::create(o.tape), "cannot create the tape file");
  constexpr std::string_view kWriting = "cannot write the tape file";
  check_tape(out.write(text), kWriting);
  check_tape(out.write(binary.to_bytes(o.order)), kWriting);

  std::vector<uint8_t> bytes(kSegyTraceHeaderBytes + 4 * static_cast<size_t>(ns));
  int64_t written = 0;
  int64_t not_finite = 0;
  // Traces of the first field record written: the data traces per record
  // (ntrpr) when the binary file leaves it 0. It is put in the binary header
  // as soon as the first record ends, so that a stream still holds the header
  // in its first block.
  std::optional<int32_t> first_fldr;
  int64_t first_record_traces = 0;
  bool ntrpr_settled = binary.get(SEGY_BIN_TRACES) != 0;
  auto settle_ntrpr = [&] {
    if (ntrpr_settled) return;
    ntrpr_settled = true;
    if (!binary.set(SEGY_BIN_TRACES,
                    static_cast<int32_t>(std::min<int64_t>(first_record_traces, 65535)))) {
      return;
    }
    if (out.can_overwrite(kTextHeaderBytes)) {
      check_tape(out.overwrite(kTextHeaderBytes, binary.to_bytes(o.order)), kWriting);
    } else {
      std::fprintf(stderr,
                   "segywrite: %s is a stream and its binary header was sent before the first "
                   "record ended: ntrpr stays 0\n",
                   o.tape.c_str());
    }
  };
  // Writes one trace when it lies in the range; false once trmax is reached.
  auto write_trace = [&](const korvane::TraceView& t) {
    if (t.number >= o.trmin) {
      const int32_t fldr = t.header.fldr();
      if (!first_fldr) first_fldr = fldr;
      if (fldr != *first_fldr) settle_ntrpr();
      if (!ntrpr_settled) ++first_record_traces;
      su_to_segy_header(
          t.header, o.order,
          std::span<uint8_t, kSegyTraceHeaderBytes>(bytes.data(), kSegyTraceHeaderBytes));
      not_finite += encode_samples(format, o.order, t.samples,
                                   std::span(bytes).subspan(kSegyTraceHeaderBytes));
      check_tape(out.write(bytes), kWriting);
      ++written;
    }
    return t.number < o.trmax;
  };
  bool more = write_trace(*trace);
  while (more) {
    std::optional<korvane::TraceView> next = next_trace(reader);
    if (!next) break;
    more = write_trace(*next);
  }
  if (written == 0) {
    throw ToolError("no trace to write from trace " + std::to_string(o.trmin) +
                    " on (the input has " + std::to_string(reader.traces_read()) + ")");
  }
  settle_ntrpr();
  check_tape(out.commit(), kWriting);
  if (not_finite > 0) {
    std::fprintf(stderr,
                 "segywrite: %lld samples were infinite or NaN and were written as the largest "
                 "IBM number or 0\n",
                 static_cast<long long>(not_finite));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(
      argc, argv,
      sutools::ToolInfo{.name = "segywrite", .selfdoc = kSelfdoc, .writes_stdout = false}, run);
}
