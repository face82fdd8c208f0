#include "kv16/suheader/header_transfer.h"

#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace suheader {

using korvane::Error;
using korvane::ErrorCode;
using korvane::Result;

namespace {

constexpr int64_t kProgressStep = 4096;

korvane::Failure refused(const std::string& detail) {
  return korvane::Failure{Error{ErrorCode::kInvalidArgument, detail}};
}

}  // namespace

std::string values_path_for(const std::string& output) {
  return (output.size() < 3 ? std::string() : output.substr(0, output.size() - 3)) + "_val.txt";
}

std::string values_text(const std::vector<int32_t>& values) {
  std::string text;
  for (const int32_t value : values) text += korvane::number_text(value) + " \r\n";
  return text;
}

Result<int64_t> Copy_All_Header(const korvane::SuFile& input, korvane::SuFile& output,
                                const korvane::ProgressCallback& progress) {
  const int64_t count = input.trace_count();
  if (count != output.trace_count()) return refused("trace counts");
  if (input.ns() != output.ns()) return refused("ns");
  for (int64_t k = 1; k <= count; ++k) {
    auto header = input.read_header(k);
    if (!header) return korvane::Failure{header.error()};
    korvane::Status written = output.write_header(k, *header);
    if (!written) return korvane::Failure{written.error()};
    if (progress && (k % kProgressStep == 0 || k == count) && !progress(k, count)) {
      return korvane::Failure{Error{ErrorCode::kCancelled, "stopped after trace " + std::to_string(k)}};
    }
  }
  return count;
}

Result<std::vector<int32_t>> Copy_one_word(const korvane::SuFile& input, korvane::SuFile& output,
                                           int word, const korvane::ProgressCallback& progress) {
  const korvane::HeaderWord* w = korvane::header_word(word);
  if (w == nullptr) return refused("no header word " + std::to_string(word));
  const int64_t count = input.trace_count();
  if (count != output.trace_count()) return refused("trace counts");
  if (input.ns() != output.ns() && (word == korvane::kWordNs || word == korvane::kWordDt)) {
    return refused("ns");
  }
  // The output's words are written as raw bytes at its own trace positions,
  // checked against its trace count.
  auto raw = korvane::open_existing_file(output.path(), korvane::FileAccess::kReadWrite);
  if (!raw) return korvane::Failure{raw.error()};
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(count));
  for (int64_t k = 1; k <= count; ++k) {
    auto header = input.read_header(k);
    if (!header) return korvane::Failure{header.error()};
    const uint8_t* bytes = header->bytes().data() + w->offset;
    values.push_back(w->bytes == 2 ? korvane::load_le_i16(bytes) : korvane::load_le_i32(bytes));
    const korvane::Status written = korvane::pwrite_all(
        raw->fd(), std::span(bytes, static_cast<size_t>(w->bytes)),
        output.trace_offset(k) + static_cast<uint64_t>(w->offset));
    if (!written) return korvane::Failure{written.error()};
    if (progress && (k % kProgressStep == 0 || k == count) && !progress(k, count)) {
      return korvane::Failure{Error{ErrorCode::kCancelled, "stopped after trace " + std::to_string(k)}};
    }
  }
  korvane::Status closed = raw->close();
  if (!closed) return korvane::Failure{closed.error()};
  return values;
}

}  // namespace suheader
