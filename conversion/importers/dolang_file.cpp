#include "conversion/importers/dolang_file.h"

#include <memory>

#include "conversion/importers/ascii_items.h"
#include "shared/file_read.h"
#include "shared/numbers.h"

namespace conversion {

korvane::Result<DolangInfo> read_dolang_info(std::string_view text) {
  ItemReader items(text);
  double values[9] = {};
  for (double& value : values) {
    if (!items.next(value))
      return korvane::fail(
          korvane::ErrorCode::kTruncated,
          "only " + korvane::plain_text(static_cast<double>(items.count())) + " items of 9");
  }
  DolangInfo info;
  struct Used {
    int item;
    int16_t DolangInfo::*field;
  };
  for (const Used& used : {Used{5, &DolangInfo::channels}, Used{6, &DolangInfo::records},
                           Used{8, &DolangInfo::length_ms}, Used{9, &DolangInfo::samples}}) {
    const auto value = korvane::to_int16(values[used.item - 1]);
    if (!value)
      return korvane::fail(korvane::ErrorCode::kOutOfRange,
                           "item " + korvane::plain_text(used.item) + " does not fit 16 bits");
    info.*used.field = *value;
  }
  if (info.samples != 0)
    info.interval = korvane::to_int16_or(
        static_cast<double>(info.length_ms) / static_cast<double>(info.samples) * 1000.0, 0);
  return info;
}

uint64_t dolang_channel_bytes(int32_t ns) {
  return ns < 1 ? 0 : least_item_bytes(static_cast<uint64_t>(ns));
}

bool is_dolang_channel_file(std::string_view path) {
  return !path.empty() && path.back() >= '0' && path.back() <= '9';
}

RecordReader dolang_record_reader(std::vector<std::filesystem::path> files, int32_t channels,
                                  int32_t ns, RecordTime time,
                                  std::function<void(const std::filesystem::path&)> on_file) {
  auto list = std::make_shared<std::vector<std::filesystem::path>>(std::move(files));
  return [list, channels, ns, time, on_file](const std::filesystem::path&, int record,
                                             RecordSamples& out) -> std::optional<ImportFailure> {
    const size_t first = static_cast<size_t>(record - 1) * static_cast<size_t>(channels);
    if (first + static_cast<size_t>(channels) > list->size())
      return ImportFailure{ImportError::kOutOfRange, {}, "more traces than listed channel files"};
    for (size_t c = 0; c < static_cast<size_t>(channels); ++c) {
      const std::filesystem::path& path = (*list)[first + c];
      if (on_file) on_file(path);
      const auto length = length_of_file(path);
      if (!length) return import_failure(length.error(), path.string());
      if (*length < dolang_channel_bytes(ns))
        return ImportFailure{
            ImportError::kFileTooShort, path.string(),
            korvane::plain_text(static_cast<double>(*length)) + " bytes, shorter than the " +
                korvane::plain_text(static_cast<double>(dolang_channel_bytes(ns))) +
                " bytes at least of " + korvane::plain_text(ns) + " samples"};
      auto text = korvane::read_whole_file(path);
      if (!text) return import_failure(text.error(), path.string());
      auto samples = std::span<float>(out.samples)
                         .subspan(c * static_cast<size_t>(ns), static_cast<size_t>(ns));
      if (auto status = decode_items(*text, ItemRounding::kNone, samples); !status)
        return import_failure(status.error(), path.string());
    }
    out.time = time;
    return std::nullopt;
  };
}

}  // namespace conversion
