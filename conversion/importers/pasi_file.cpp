#include "conversion/importers/pasi_file.h"

#include "conversion/importers/ascii_items.h"
#include "shared/file_read.h"
#include "shared/numbers.h"

namespace conversion {

korvane::Status decode_pasi_record(std::string_view text, std::span<float> out) {
  return decode_items(text, ItemRounding::kNearest, out);
}

uint64_t pasi_record_bytes(int32_t traces, int32_t ns) {
  if (traces < 1 || ns < 1) return 0;
  return least_item_bytes(static_cast<uint64_t>(traces) * static_cast<uint64_t>(ns));
}

RecordReader pasi_record_reader() {
  return [](const std::filesystem::path& path, int,
            RecordSamples& out) -> std::optional<ImportFailure> {
    auto text = korvane::read_whole_file(path);
    if (!text) return import_failure(text.error(), path.string());
    if (auto status = decode_pasi_record(*text, out.samples); !status)
      return import_failure(status.error(), path.string());
    return std::nullopt;
  };
}

}  // namespace conversion
