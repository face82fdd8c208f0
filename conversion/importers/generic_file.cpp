#include "conversion/importers/generic_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace conversion {

int generic_sample_bytes(GenericSamples type) {
  return type == GenericSamples::kInt16 ? 2 : 4;
}

namespace {

double trace_bytes(const GenericLayout& layout) {
  return layout.trace_header_size +
         static_cast<double>(layout.ns) * generic_sample_bytes(layout.type);
}

void decode_trace(const uint8_t* p, GenericSamples type, std::span<float> out) {
  switch (type) {
    case GenericSamples::kInt16:
      for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(korvane::load_le_i16(p + 2 * i));
      break;
    case GenericSamples::kInt32:
      for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(korvane::load_le_i32(p + 4 * i));
      break;
    case GenericSamples::kFloat32:
      for (size_t i = 0; i < out.size(); ++i) {
        const uint32_t bits = static_cast<uint32_t>(korvane::load_le_i32(p + 4 * i));
        std::memcpy(&out[i], &bits, 4);
      }
      break;
  }
}

}  // namespace

double generic_file_length(const GenericLayout& layout) {
  return layout.header_size + static_cast<double>(layout.channels) * trace_bytes(layout);
}

double generic_header_size(const GenericLayout& layout, uint64_t length) {
  return static_cast<double>(length) - static_cast<double>(layout.channels) * trace_bytes(layout);
}

korvane::Result<uint64_t> generic_trace_offset(const GenericLayout& layout, int32_t channel) {
  const double offset = korvane::nearest(
      layout.header_size + static_cast<double>(channel) * layout.trace_header_size +
      static_cast<double>(channel - 1) * static_cast<double>(layout.ns) *
          generic_sample_bytes(layout.type));
  if (!(offset > -2.0))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, std::string(kVerifyParameters));
  if (offset < 0.0 || offset > 9.0e15)
    return korvane::fail(korvane::ErrorCode::kOutOfRange, "a trace before the start of the file");
  return static_cast<uint64_t>(offset);
}

korvane::Result<uint64_t> generic_record_bytes(const GenericLayout& layout) {
  if (layout.channels < 1 || layout.ns < 1)
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "channels or samples");
  const auto first = generic_trace_offset(layout, 1);
  if (!first) return korvane::Failure{first.error()};
  const auto last = generic_trace_offset(layout, layout.channels);
  if (!last) return korvane::Failure{last.error()};
  // The offsets grow (or fall) evenly with the trace: the farthest end is
  // that of the first or of the last trace.
  return std::max(*first, *last) + static_cast<uint64_t>(layout.ns) *
                                       static_cast<uint64_t>(generic_sample_bytes(layout.type));
}

korvane::Status decode_generic_record(std::span<const uint8_t> file, const GenericLayout& layout,
                                      std::span<float> out) {
  if (layout.channels < 1 || layout.ns < 1 ||
      out.size() != static_cast<size_t>(layout.channels) * static_cast<size_t>(layout.ns))
    return korvane::fail(korvane::ErrorCode::kInvalidArgument, "channels or samples");
  const size_t n = static_cast<size_t>(layout.ns);
  const uint64_t bytes = n * static_cast<uint64_t>(generic_sample_bytes(layout.type));
  for (int32_t c = 1; c <= layout.channels; ++c) {
    auto offset = generic_trace_offset(layout, c);
    if (!offset) return korvane::Failure{offset.error()};
    if (*offset > file.size() || file.size() - *offset < bytes)
      return korvane::fail(korvane::ErrorCode::kTruncated,
                           "trace " + korvane::plain_text(c) + " reaches past the end");
    decode_trace(file.data() + *offset, layout.type,
                 out.subspan(static_cast<size_t>(c - 1) * n, n));
  }
  return {};
}

RecordReader generic_record_reader(const GenericLayout& layout) {
  auto buffer = std::make_shared<std::vector<uint8_t>>();
  return [layout, buffer](const std::filesystem::path& path, int,
                          RecordSamples& out) -> std::optional<ImportFailure> {
    auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
    if (!file) return import_failure(file.error(), path.string());
    auto length = korvane::file_length(file->fd());
    if (!length) return import_failure(length.error(), path.string());
    const size_t n = static_cast<size_t>(layout.ns);
    const uint64_t bytes = n * static_cast<uint64_t>(generic_sample_bytes(layout.type));
    buffer->resize(static_cast<size_t>(bytes));
    for (int32_t c = 1; c <= layout.channels; ++c) {
      auto offset = generic_trace_offset(layout, c);
      if (!offset) return import_failure(offset.error(), path.string());
      if (*offset > *length || *length - *offset < bytes)
        return ImportFailure{ImportError::kFileTooShort, path.string(),
                             "trace " + korvane::plain_text(c) + " reaches past the end"};
      if (auto status = korvane::pread_all(file->fd(), *buffer, *offset); !status)
        return import_failure(status.error(), path.string());
      decode_trace(buffer->data(), layout.type,
                   std::span<float>(out.samples).subspan(static_cast<size_t>(c - 1) * n, n));
    }
    return std::nullopt;
  };
}

}  // namespace conversion
