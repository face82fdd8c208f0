// susort: sorts the traces of the input by one or more header keys.
//
// The input is read once to collect the keys, one small record per trace,
// and the traces are then copied in sorted order with pread() from the input
// itself (a regular file) or from a temporary copy (a pipe). Memory holds the
// keys and one output block, never the traces.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_stream.h"
#include "sutools/header_keys.h"
#include "sutools/spool_file.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace sutools {
namespace {

constexpr std::string_view kSelfdoc = R"(
 SUSORT - sort traces by header keys

 susort <stdin >stdout [[+|-]key1 [+|-]key2 ...]

 Optional parameters:
 key1 key2 ...   header keys to sort by, the first one first; each
                 ascending, or descending when written -key (+key is
                 ascending too). The default key is cdp.

 Notes:
 The sort is stable: traces with equal keys keep their input order.
 tracl and tracr of the output traces are set to 1, 2, 3 ... in output
 order (sushw sets them again where a pipeline needs the old ones); every
 other header byte and the samples pass unchanged. The input may be a file or a
 pipe; a pipe is first copied into a temporary file ($TMPDIR, else /tmp),
 removed at the end.

 Example: sort by channel, then by record within each channel:
     susort <in.su >out.su tracf fldr

)";

struct SortKey {
  const korvane::HeaderWord* word;
  bool descending;
};

std::vector<SortKey> sort_keys(const ToolArgs& args) {
  std::vector<std::string> words = args.positional();
  if (words.empty()) words = {"cdp"};
  std::vector<SortKey> keys;
  for (const std::string& text : words) {
    std::string_view name = text;
    bool descending = false;
    if (!name.empty() && (name.front() == '-' || name.front() == '+')) {
      descending = name.front() == '-';
      name.remove_prefix(1);
    }
    keys.push_back(SortKey{.word = &require_header_key(name), .descending = descending});
  }
  return keys;
}

// NaN sorts after every number, so that the order stays a strict weak one.
bool value_less(double a, double b) {
  return !std::isnan(a) && (std::isnan(b) || a < b);
}

constexpr size_t kTraclOffset = 0;
constexpr size_t kTracrOffset = 4;

// Copies the traces, in `order`, from `fd` (trace k at base + k x trace_bytes)
// to the standard output, numbering tracl and tracr 1 ... N. Runs of traces that follow each other in the file
// are read in one call, up to one block.
void write_in_order(int fd, uint64_t base, uint64_t trace_bytes,
                    const std::vector<uint32_t>& order) {
  const size_t per_block = std::max<size_t>(1, korvane::kBlockBytes / trace_bytes);
  std::vector<uint8_t> block(per_block * trace_bytes);
  size_t used = 0;  // traces in the block
  korvane::raise_pipe_capacity(STDOUT_FILENO);
  for (size_t k = 0; k < order.size();) {
    if (used == per_block) {
      check(korvane::write_all(STDOUT_FILENO, std::span(block.data(), used * trace_bytes)));
      used = 0;
    }
    size_t run = 1;
    while (k + run < order.size() && used + run < per_block && order[k + run] == order[k] + run) {
      ++run;
    }
    uint8_t* first = block.data() + used * trace_bytes;
    check(korvane::pread_all(fd, std::span(first, run * trace_bytes), base + order[k] * trace_bytes),
          "reading the input again");
    for (size_t i = 0; i < run; ++i) {
      // tracl and tracr number the output traces from 1, as Seismic Unix does.
      const auto number = static_cast<int32_t>(k + i + 1);
      korvane::store_le_i32(first + i * trace_bytes + kTraclOffset, number);
      korvane::store_le_i32(first + i * trace_bytes + kTracrOffset, number);
    }
    used += run;
    k += run;
  }
  check(korvane::write_all(STDOUT_FILENO, std::span(block.data(), used * trace_bytes)));
}

int run(const ToolArgs& args) {
  const std::vector<SortKey> keys = sort_keys(args);
  const size_t nkeys = keys.size();

  const std::optional<uint64_t> offset = regular_file_offset(STDIN_FILENO);
  korvane::FileHandle spool;
  std::optional<korvane::SuStreamWriter> spool_writer;
  if (!offset) {
    korvane::Result<korvane::FileHandle> file = create_spool_file();
    if (!file) throw ToolError("cannot make a temporary file: " + error_message(file.error()));
    spool = std::move(*file);
    spool_writer.emplace(spool.fd());
  }

  korvane::SuStreamReader reader(STDIN_FILENO);
  std::vector<double> values;  // nkeys values a trace
  for_each_trace(reader, [&](const korvane::TraceView& trace) {
    if (trace.number > int64_t{UINT32_MAX}) throw ToolError("more than 2^32 traces");
    for (const SortKey& key : keys) values.push_back(key_value(trace.header, *key.word));
    if (spool_writer) check(spool_writer->write(trace.header, trace.samples), "temporary file");
    return korvane::Visit::kContinue;
  });
  if (spool_writer) check(spool_writer->flush(), "temporary file");

  std::vector<uint32_t> order(values.size() / nkeys);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const double* va = values.data() + size_t{a} * nkeys;
    const double* vb = values.data() + size_t{b} * nkeys;
    for (size_t k = 0; k < nkeys; ++k) {
      if (value_less(va[k], vb[k])) return !keys[k].descending;
      if (value_less(vb[k], va[k])) return keys[k].descending;
    }
    return false;
  });

  const uint64_t trace_bytes = korvane::kTraceHeaderBytes + 4 * static_cast<uint64_t>(reader.ns());
  if (offset) {
    write_in_order(STDIN_FILENO, *offset, trace_bytes, order);
  } else {
    write_in_order(spool.fd(), 0, trace_bytes, order);
  }
  return 0;
}

}  // namespace
}  // namespace sutools

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "susort", .selfdoc = sutools::kSelfdoc},
                            sutools::run);
}
