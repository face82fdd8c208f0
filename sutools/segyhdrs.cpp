// segyhdrs: makes the `header` and `binary` reel-header files that segywrite
// puts at the start of a SEG-Y file.

#include <unistd.h>

#include <segyio/segy.h>

#include <string>

#include "shared/su_stream.h"
#include "sutools/segy_format.h"
#include "sutools/tape_io.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

using namespace sutools;

constexpr std::string_view kSelfdoc =
    " SEGYHDRS - make the SEG-Y reel header files for segywrite\n"
    "\n"
    " segyhdrs [< sudata] [optional parameters] [> copy of sudata]\n"
    "\n"
    " Optional parameters:\n"
    " ns=              samples per trace (default: ns of the first SU trace)\n"
    " dt=              sample interval in microseconds (default: dt of the first trace)\n"
    " hfile=header     textual header file to write (40 lines of ASCII text)\n"
    " bfile=binary     binary header file to write (400 bytes, this machine's byte order)\n"
    " jobid=1          job identification number\n"
    " lino=1           line number\n"
    " reno=1           reel number\n"
    " format=1         sample format code (segywrite sets it from its conv=)\n"
    "\n"
    " Any other binary header field is set by its Seismic Unix name, keyword=value:\n"
    " ntrpr nart hdt dto hns nso format fold tsort vscode hsfs hsfe hslen hstyp\n"
    " schn hstas hstae htatyp hcorr bgrcv rcvm mfeet polyt vpol. Fields not set\n"
    " are 0.\n"
    "\n"
    " Notes:\n"
    " ns= and dt= default to those of the first trace; the SU input may be left\n"
    " out when both are given. The input is copied to the standard output\n"
    " unless that is a terminal (send it to /dev/null when no copy is wanted).\n"
    " The header files are written once the copy is complete. The textual\n"
    " header holds the usual card layout with the sample interval and count\n"
    " filled in; it may be edited as long as it keeps 40 lines. segywrite turns\n"
    " it into EBCDIC.\n";

int run(const ToolArgs& args) {
  std::optional<int64_t> ns = args.integer("ns");
  std::optional<int64_t> dt = args.integer("dt");
  // As in Seismic Unix, the SU input is optional when ns= and dt= are given,
  // and is copied to the standard output unless that is a terminal.
  const bool has_input = ::isatty(STDIN_FILENO) == 0;
  const bool copies = has_input && ::isatty(STDOUT_FILENO) == 0;
  if ((!ns || !dt) && !has_input) {
    throw ToolError("no SU traces on standard input: give ns= and dt=, or the SU file");
  }
  if (has_input) {
    korvane::SuStreamReader reader(STDIN_FILENO);
    std::optional<korvane::TraceView> trace = next_trace(reader);
    if (!trace && (!ns || !dt)) throw ToolError("no trace on standard input (give ns= and dt=)");
    if (trace) {
      if (!ns) ns = trace->header.ns();
      if (!dt) dt = trace->header.dt();
    }
    if (trace && copies) {
      korvane::SuStreamWriter writer(STDOUT_FILENO);
      check(writer.write(trace->header, trace->samples), "standard output");
      while (std::optional<korvane::TraceView> next = next_trace(reader)) {
        check(writer.write(next->header, next->samples), "standard output");
      }
      check(writer.flush(), "standard output");
    }
  }
  if (*ns < 1 || *ns > 65535) throw ToolError("ns=" + std::to_string(*ns) + " is out of range");
  if (*dt < 0 || *dt > 65535) throw ToolError("dt=" + std::to_string(*dt) + " is out of range");

  BinaryHeader binary = default_binary_header(static_cast<int>(*ns), static_cast<int>(*dt));
  for (const BinaryField& field : binary_fields()) {
    std::optional<int64_t> value = args.integer(field.name);
    if (!value) continue;
    const bool fits = *value >= INT32_MIN && *value <= INT32_MAX &&
                      binary.set(field.position, static_cast<int32_t>(*value));
    if (!fits) {
      throw ToolError(std::string(field.name) + "=" + std::to_string(*value) +
                      " does not fit its binary header field");
    }
  }

  const std::string text = default_text_header(static_cast<int>(*ns), static_cast<int>(*dt));
  check_tape(replace_file(args.string_or("hfile", "header"),
                          std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())),
             "cannot write the header file");
  check_tape(
      replace_file(args.string_or("bfile", "binary"), binary.to_bytes(ByteOrder::kLittleEndian)),
      "cannot write the binary file");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(
      argc, argv,
      sutools::ToolInfo{.name = "segyhdrs", .selfdoc = kSelfdoc, .writes_stdout = false}, run);
}
