// segyclean: zeroes the words d1 to mark of every SU trace header, where
// segyread leaves SEG-Y revision 1 fields of the file it read.

#include <unistd.h>

#include <algorithm>

#include "shared/su_stream.h"
#include "sutools/segy_format.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace {

using namespace sutools;

constexpr std::string_view kSelfdoc =
    " SEGYCLEAN - zero the unassigned part of SU trace headers\n"
    "\n"
    " segyclean < stdin > stdout\n"
    "\n"
    " No parameters.\n"
    "\n"
    " Notes:\n"
    " SEG-Y files written by other programs use trace header bytes 181-240 for\n"
    " their own fields (coordinates, inline and crossline numbers, units), which\n"
    " segyread passes on unchanged. segyclean sets bytes 181-210 (d1, f1, d2,\n"
    " f2, ungpow, unscale, ntr, mark) of every trace to zero. Bytes 211-240,\n"
    " where this suite keeps its velocities, thicknesses, first-break pick\n"
    " (fbp) and stations, bytes 1-180 and the samples pass unchanged.\n";

int run(const ToolArgs&) {
  korvane::SuStreamReader reader(STDIN_FILENO);
  korvane::SuStreamWriter writer(STDOUT_FILENO);
  // In place in the read buffer: the samples are passed on without a copy.
  for_each_run(reader, [&writer](korvane::TraceRun& run) {
    for (int64_t k = 0; k < run.count; ++k) {
      uint8_t* header = run.bytes.data() + static_cast<size_t>(k) * run.trace_bytes;
      std::fill(header + kUnassignedAreaOffset, header + kUnassignedAreaEnd, uint8_t{0});
    }
    check(writer.write_run(run), "standard output");
  });
  check(writer.flush(), "standard output");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, sutools::ToolInfo{.name = "segyclean", .selfdoc = kSelfdoc},
                            run);
}
