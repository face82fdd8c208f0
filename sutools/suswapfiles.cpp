// suswapfiles: swaps the bytes of SU traces between little-endian (the SU
// files of the suite) and big-endian order, as a stream.
//
// The shared SU reader takes little-endian traces only, so this tool walks the
// raw bytes itself: it learns the byte order and ns from the first header and
// then swaps every header word by its width and every sample by 4 bytes, one
// block of about 1 MiB at a time.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "sutools/header_keys.h"
#include "sutools/tool_io.h"
#include "sutools/tool_main.h"

namespace sutools {
namespace {

constexpr std::string_view kSelfdoc = R"(
 SUSWAPFILES - swap the bytes of SU traces between little-endian and
               big-endian order

 suswapfiles <stdin >stdout [optional parameters]

 Optional parameters:
 format=auto     byte order of the input: 0 = big-endian (the output is
                 little-endian, as the suite's SU files are), 1 = little-
                 endian (the output is big-endian); by default it is told
                 from the ns word of the first trace (and of the second one
                 when both orders give a plausible ns)

 Notes:
 The header words of Seismic Unix (bytes 1-210, tracl to mark) are
 swapped by their own width (2 or 4 bytes) and every sample by 4 bytes;
 header bytes 211-240, where the suite keeps its own words (fbp among
 them), are copied as they stand, as Seismic Unix leaves them. Swapping twice gives the input back. Every trace must
 have the ns of the first one.

)";

enum class ByteOrder { kBig, kLittle };

// ns as the unsigned word it is, 0 to 65535.
int ns_word(const uint8_t* header, ByteOrder order) {
  const uint8_t* p = header + korvane::kNsOffset;
  return order == ByteOrder::kLittle ? korvane::load_le_u16(p) : (p[0] << 8) | p[1];
}

size_t trace_size(int ns) {
  return korvane::kTraceHeaderBytes + 4 * static_cast<size_t>(ns);
}

// Offsets and widths of the header words that are swapped: those Seismic
// Unix defines, up to `mark`. Bytes 210 to 239 (the suite's words, fbp among
// them) stay as they are.
struct Field {
  uint8_t offset;
  uint8_t bytes;
};
std::vector<Field> header_fields() {
  std::vector<Field> fields;
  for (const korvane::HeaderWord& word : korvane::header_words()) {
    if (static_cast<size_t>(word.offset) >= kSwappedHeaderBytes) break;
    fields.push_back(Field{static_cast<uint8_t>(word.offset), static_cast<uint8_t>(word.bytes)});
  }
  return fields;
}

void swap_trace(uint8_t* trace, size_t ns, const std::vector<Field>& fields) {
  for (const Field& field : fields)
    std::reverse(trace + field.offset, trace + field.offset + field.bytes);
  uint8_t* samples = trace + korvane::kTraceHeaderBytes;
  // Two samples at a time: reversing 8 bytes and exchanging the two halves
  // reverses each sample's 4 bytes, at half the operations.
  size_t i = 0;
  for (; i + 2 <= ns; i += 2) {
    uint64_t pair;
    std::memcpy(&pair, samples + 4 * i, 8);
    pair = __builtin_bswap64(pair);
    pair = (pair >> 32) | (pair << 32);
    std::memcpy(samples + 4 * i, &pair, 8);
  }
  if (i < ns) std::reverse(samples + 4 * i, samples + 4 * i + 4);
}

// The bytes of the input, read in blocks into one buffer that is kept.
class Input {
 public:
  Input() : buffer_(korvane::kBlockBytes) { korvane::raise_pipe_capacity(STDIN_FILENO); }

  // Reads until at least `wanted` bytes are held or the input ends.
  void fill(size_t wanted) {
    if (buffer_.size() < wanted) buffer_.resize(wanted);
    while (held_ < wanted && !at_end_) {
      korvane::Result<size_t> n = korvane::read_some(
          STDIN_FILENO, std::span(buffer_.data() + held_, buffer_.size() - held_));
      if (!n) throw ToolError(error_message(n.error()));
      if (*n == 0) at_end_ = true;
      held_ += *n;
    }
  }
  // Reads until the buffer is full or the input ends.
  void fill() { fill(buffer_.size()); }
  // Drops the first `bytes` bytes held.
  void consume(size_t bytes) {
    std::memmove(buffer_.data(), buffer_.data() + bytes, held_ - bytes);
    held_ -= bytes;
  }

  uint8_t* data() { return buffer_.data(); }
  size_t held() const { return held_; }
  bool at_end() const { return at_end_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t held_ = 0;
  bool at_end_ = false;
};

// Whether the input's first bytes read as whole traces of ns in that order:
// one trace exactly, or a second trace whose header says the same ns.
bool fits(Input& input, int ns, ByteOrder order) {
  const size_t size = trace_size(ns);
  input.fill(size + korvane::kTraceHeaderBytes);
  if (input.held() == size && input.at_end()) return true;
  if (input.held() < size + korvane::kNsOffset + 2) return false;
  return ns_word(input.data() + size, order) == ns;
}

ByteOrder input_order(const ToolArgs& args, Input& input) {
  if (std::optional<int64_t> format = args.integer("format")) {
    if (*format != 0 && *format != 1) throw ToolError("format must be 0 or 1");
    return *format == 0 ? ByteOrder::kBig : ByteOrder::kLittle;
  }
  const int little = ns_word(input.data(), ByteOrder::kLittle);
  const int big = ns_word(input.data(), ByteOrder::kBig);
  if (little < 1 && big < 1) {
    throw ToolError("input is not an SU stream: trace 1 has ns " + std::to_string(little) +
                    " little-endian and " + std::to_string(big) + " big-endian");
  }
  if (big < 1) return ByteOrder::kLittle;
  if (little < 1) return ByteOrder::kBig;
  const bool little_fits = fits(input, little, ByteOrder::kLittle);
  const bool big_fits = fits(input, big, ByteOrder::kBig);
  if (little_fits != big_fits) return little_fits ? ByteOrder::kLittle : ByteOrder::kBig;
  throw ToolError("cannot tell the byte order of the input (ns " + std::to_string(little) + " or " +
                  std::to_string(big) + "): give format=0 (big-endian) or format=1");
}

int run(const ToolArgs& args) {
  Input input;
  input.fill(korvane::kTraceHeaderBytes);
  if (input.held() == 0) throw ToolError("no trace in the input");
  if (input.held() < korvane::kTraceHeaderBytes) {
    throw ToolError("truncated input: stream ends inside the header of trace 1 (" +
                    std::to_string(input.held()) + " of 240 bytes)");
  }
  const ByteOrder order = input_order(args, input);
  const int ns = ns_word(input.data(), order);
  if (ns < 1) throw ToolError("input is not an SU stream: trace 1 has ns " + std::to_string(ns));
  const size_t size = trace_size(ns);
  const std::vector<Field> fields = header_fields();
  korvane::raise_pipe_capacity(STDOUT_FILENO);

  int64_t traces = 0;
  while (true) {
    input.fill(std::max(size, korvane::kBlockBytes));
    size_t done = 0;
    for (; input.held() - done >= size; done += size) {
      uint8_t* trace = input.data() + done;
      const int trace_ns = ns_word(trace, order);
      if (trace_ns != ns) {
        check(korvane::write_all(STDOUT_FILENO, std::span(input.data(), done)));
        throw ToolError("input is not an SU stream: trace " + std::to_string(traces + 1) +
                        " has ns " + std::to_string(trace_ns) + ", the stream began with ns " +
                        std::to_string(ns));
      }
      swap_trace(trace, static_cast<size_t>(ns), fields);
      ++traces;
    }
    check(korvane::write_all(STDOUT_FILENO, std::span(input.data(), done)));
    input.consume(done);
    if (input.at_end()) break;
  }
  if (input.held() > 0) {
    throw ToolError("truncated input: stream ends inside trace " + std::to_string(traces + 1) +
                    " (" + std::to_string(input.held()) + " of " + std::to_string(size) +
                    " bytes)");
  }
  return 0;
}

}  // namespace
}  // namespace sutools

int main(int argc, char** argv) {
  return sutools::tool_main(argc, argv, {.name = "suswapfiles", .selfdoc = sutools::kSelfdoc},
                            sutools::run);
}
