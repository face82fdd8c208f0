#include "conversion/importers/bison5000_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "shared/numbers.h"
#include "shared/su_file.h"

namespace conversion {

namespace {

constexpr uint8_t kEtx = 3;
// The lines of a header come from at most this many bytes.
constexpr size_t kHeaderTextLimit = size_t{1} << 20;

// Offset of the first ETX ETX pair at an even offset of `bytes`, from `from`
// (even); npos when none.
size_t find_etx_pair(std::string_view bytes, size_t from) {
  for (size_t i = from; i + 1 < bytes.size(); i += 2)
    if (static_cast<uint8_t>(bytes[i]) == kEtx && static_cast<uint8_t>(bytes[i + 1]) == kEtx)
      return i;
  return std::string_view::npos;
}

void read_lines(BisonHeader& header, std::string_view text) {
  const auto lines = text_lines(text.substr(0, std::min(text.size(), kHeaderTextLimit)));
  if (lines.size() >= 15) header.channels = std::string(lines[14]);
  if (lines.size() >= 17) header.samples = std::string(lines[16]);
  if (lines.size() >= 18 && begins_with_number(lines[17]))
    header.interval = korvane::plain_text(korvane::leading_number(lines[17]) * 1000.0);
}

}  // namespace

BisonHeader scan_bison_header(std::string_view bytes) {
  BisonHeader header;
  const size_t pair = find_etx_pair(bytes, 0);
  if (pair == std::string_view::npos) {
    header.size = bytes.size() / 2 * 2;
    read_lines(header, bytes);
  } else {
    header.size = pair + 2;
    read_lines(header, bytes.substr(0, pair));
  }
  return header;
}

korvane::Result<BisonHeader> read_bison_header(const std::filesystem::path& path) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  auto length = korvane::file_length(file->fd());
  if (!length) return korvane::Failure{length.error()};
  // Blocks of an even size start at even offsets, so no pair is cut.
  std::string start;
  std::string block;
  for (uint64_t offset = 0; offset < *length;) {
    block.resize(static_cast<size_t>(std::min<uint64_t>(korvane::kBlockBytes, *length - offset)));
    auto status = korvane::pread_all(
        file->fd(), std::span<uint8_t>(reinterpret_cast<uint8_t*>(block.data()), block.size()),
        offset);
    if (!status) return korvane::Failure{status.error()};
    if (start.size() < kHeaderTextLimit)
      start.append(block, 0, std::min(block.size(), kHeaderTextLimit - start.size()));
    const size_t pair = find_etx_pair(block, 0);
    if (pair != std::string::npos) {
      BisonHeader header;
      header.size = offset + pair + 2;
      read_lines(header, std::string_view(start).substr(0, static_cast<size_t>(std::min<uint64_t>(
                                                               offset + pair, start.size()))));
      return header;
    }
    offset += block.size();
  }
  BisonHeader header;
  header.size = *length / 2 * 2;
  read_lines(header, start);
  return header;
}

int32_t bison_block_words(int32_t ns) {
  return static_cast<int32_t>(korvane::nearest(1.25 * static_cast<double>(ns)));
}

korvane::Status decode_bison_channel(std::span<const uint8_t> words, std::span<float> out) {
  const size_t n = words.size() / 2;
  auto word = [&words](size_t w) { return korvane::load_le_i16(words.data() + 2 * (w - 1)); };
  size_t k = 0;
  // Groups of five words: four samples, then the scale word that applies to
  // them; a last group cut short has no scale word.
  for (size_t group = 1; group <= n && k < out.size(); group += 5) {
    const size_t scale_word = group + 4;
    const float scale = scale_word <= n && word(scale_word) < -1 ? 2.0f : 1.0f;
    for (size_t w = group; w < scale_word && w <= n && k < out.size(); ++w)
      out[k++] = scale * static_cast<float>(word(w));
  }
  if (k < out.size())
    return korvane::fail(korvane::ErrorCode::kTruncated, "fewer words than samples");
  return {};
}

korvane::Status decode_bison_record(std::span<const uint8_t> file, uint64_t header_size,
                                    int32_t channels, int32_t ns, std::span<float> out) {
  using korvane::ErrorCode;
  if (channels < 1 || ns < 1 ||
      out.size() != static_cast<size_t>(channels) * static_cast<size_t>(ns))
    return korvane::fail(ErrorCode::kInvalidArgument, "channels or samples");
  const int32_t n = bison_block_words(ns);
  if (n > 32767) return korvane::fail(ErrorCode::kOutOfRange, "more than 32767 words a channel");
  const uint64_t block = 2 * static_cast<uint64_t>(n);
  if (header_size > file.size() ||
      (file.size() - header_size) / block < static_cast<uint64_t>(channels))
    return korvane::fail(ErrorCode::kTruncated, "record too short");
  for (int32_t c = 0; c < channels; ++c) {
    auto words =
        file.subspan(static_cast<size_t>(header_size + c * block), static_cast<size_t>(block));
    auto status = decode_bison_channel(
        words,
        out.subspan(static_cast<size_t>(c) * static_cast<size_t>(ns), static_cast<size_t>(ns)));
    if (!status) return status;
  }
  return {};
}

uint64_t bison_record_bytes(uint64_t header_size, int32_t channels, int32_t ns) {
  return header_size + 2 * static_cast<uint64_t>(bison_block_words(ns)) *
                           static_cast<uint64_t>(std::max(channels, 0));
}

RecordReader bison_record_reader(uint64_t header_size, int32_t channels, int32_t ns) {
  auto buffer = std::make_shared<std::vector<uint8_t>>();
  return [header_size, channels, ns, buffer](const std::filesystem::path& path, int,
                                             RecordSamples& out) -> std::optional<ImportFailure> {
    const int32_t n = bison_block_words(ns);
    if (n > 32767)
      return ImportFailure{ImportError::kOverflow, path.string(),
                           "more than 32767 words a channel"};
    auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
    if (!file) return import_failure(file.error(), path.string());
    auto length = korvane::file_length(file->fd());
    if (!length) return import_failure(length.error(), path.string());
    const uint64_t block = 2 * static_cast<uint64_t>(n);
    const uint64_t bytes = block * static_cast<uint64_t>(channels);
    if (header_size > *length || *length - header_size < bytes)
      return ImportFailure{
          ImportError::kFileTooShort, path.string(),
          "shorter than its header and " + korvane::plain_text(static_cast<double>(channels)) +
              " channels of " + korvane::plain_text(static_cast<double>(ns)) + " samples"};
    buffer->resize(static_cast<size_t>(bytes));
    if (auto status = korvane::pread_all(file->fd(), *buffer, header_size); !status)
      return import_failure(status.error(), path.string());
    for (int32_t c = 0; c < channels; ++c) {
      auto words = std::span<const uint8_t>(*buffer).subspan(static_cast<size_t>(c * block),
                                                             static_cast<size_t>(block));
      auto samples =
          std::span<float>(out.samples)
              .subspan(static_cast<size_t>(c) * static_cast<size_t>(ns), static_cast<size_t>(ns));
      if (auto status = decode_bison_channel(words, samples); !status)
        return import_failure(status.error(), path.string());
    }
    return std::nullopt;
  };
}

}  // namespace conversion
