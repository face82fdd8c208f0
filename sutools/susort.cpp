// susort: sorts the traces of the input by one or more header keys.
//
// The keys are collected first, one small record per trace: from the headers
// alone (one pread() each) when the input is a regular file of long traces,
// else by reading the input once. The traces are then copied in sorted order
// with pread() from the input itself (a regular file) or from a temporary
// copy (a pipe). Memory holds the keys and one output block, never the
// traces.
#include <unistd.h>

#include <algorithm>
#include <array>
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

// Traces at least this long have their keys read from their headers alone;
// for shorter ones the syscalls would cost more than reading everything.
constexpr uint64_t kHeaderOnlyTraceBytes = 8192;

[[noreturn]] void bad_input(korvane::ErrorCode code, const std::string& detail) {
  throw ToolError(error_message(korvane::Error{code, detail}));
}

// The key values of every trace of the regular file `fd` from `base` on, read
// from the headers alone, with the checks of the SU stream reader (every
// trace whole and of the first one's ns); the ns of the traces.
int keys_from_headers(int fd, uint64_t base, const std::vector<SortKey>& keys,
                      std::vector<double>& values) {
  const uint64_t length = [&] {
    korvane::Result<uint64_t> n = korvane::file_length(fd);
    if (!n) throw ToolError(error_message(n.error()));
    return *n;
  }();
  const uint64_t total = length > base ? length - base : 0;
  if (total == 0) throw ToolError("no trace in the input");
  std::array<uint8_t, korvane::kTraceHeaderBytes> bytes{};
  if (total < bytes.size()) {
    bad_input(korvane::ErrorCode::kTruncated, "stream ends inside the header of trace 1 (" +
                                                  std::to_string(total) + " of 240 bytes)");
  }
  check(korvane::pread_all(fd, bytes, base));
  const int ns = korvane::load_le_u16(bytes.data() + korvane::kNsOffset);
  if (ns < 1) bad_input(korvane::ErrorCode::kBadFormat, "trace 1 has ns " + std::to_string(ns));
  const uint64_t trace_bytes = korvane::kTraceHeaderBytes + 4 * static_cast<uint64_t>(ns);
  const uint64_t count = total / trace_bytes;
  if (count > uint64_t{UINT32_MAX}) throw ToolError("more than 2^32 traces");
  for (uint64_t k = 0; k < count; ++k) {
    if (k > 0) check(korvane::pread_all(fd, bytes, base + k * trace_bytes));
    const int trace_ns = korvane::load_le_u16(bytes.data() + korvane::kNsOffset);
    if (trace_ns != ns) {
      bad_input(korvane::ErrorCode::kBadFormat, "trace " + std::to_string(k + 1) + " has ns " +
                                                    std::to_string(trace_ns) +
                                                    ", the stream began with ns " +
                                                    std::to_string(ns));
    }
    const korvane::TraceHeader header(bytes);
    for (const SortKey& key : keys) values.push_back(key_value(header, *key.word));
  }
  if (const uint64_t rest = total % trace_bytes; rest != 0) {
    bad_input(korvane::ErrorCode::kTruncated,
              "stream ends inside trace " + std::to_string(count + 1) + " (" +
                  std::to_string(rest) + " of " + std::to_string(trace_bytes) + " bytes)");
  }
  return ns;
}

// The ns of the first trace of the regular file, 0 when it holds no header.
int first_ns(int fd, uint64_t base) {
  std::array<uint8_t, korvane::kTraceHeaderBytes> bytes{};
  if (!korvane::pread_all(fd, bytes, base)) return 0;
  return korvane::load_le_u16(bytes.data() + korvane::kNsOffset);
}

int run(const ToolArgs& args) {
  const std::vector<SortKey> keys = sort_keys(args);
  const size_t nkeys = keys.size();

  const std::optional<uint64_t> offset = regular_file_offset(STDIN_FILENO);
  std::vector<double> values;  // nkeys values a trace
  int ns = 0;
  const bool headers_only =
      offset && korvane::kTraceHeaderBytes + 4 * static_cast<uint64_t>(std::max(
                                                     0, first_ns(STDIN_FILENO, *offset))) >=
                    kHeaderOnlyTraceBytes;
  if (headers_only) ns = keys_from_headers(STDIN_FILENO, *offset, keys, values);

  korvane::FileHandle spool;
  std::optional<korvane::SuStreamWriter> spool_writer;
  if (!offset) {
    korvane::Result<korvane::FileHandle> file = create_spool_file();
    if (!file) throw ToolError("cannot make a temporary file: " + error_message(file.error()));
    spool = std::move(*file);
    spool_writer.emplace(spool.fd());
  }

  if (!headers_only) {
    korvane::SuStreamReader reader(STDIN_FILENO);
    for_each_trace(reader, [&](const korvane::TraceView& trace) {
      if (trace.number > int64_t{UINT32_MAX}) throw ToolError("more than 2^32 traces");
      for (const SortKey& key : keys) values.push_back(key_value(trace.header, *key.word));
      if (spool_writer) check(spool_writer->write(trace.header, trace.samples), "temporary file");
      return korvane::Visit::kContinue;
    });
    if (spool_writer) check(spool_writer->flush(), "temporary file");
    ns = reader.ns();
  }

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

  const uint64_t trace_bytes = korvane::kTraceHeaderBytes + 4 * static_cast<uint64_t>(ns);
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
