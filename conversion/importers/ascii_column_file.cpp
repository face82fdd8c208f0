#include "conversion/importers/ascii_column_file.h"

#include <cmath>
#include <limits>

#include "conversion/importers/ascii_items.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/text_util.h"

namespace conversion {

int64_t count_ascii_items(std::string_view text) {
  return count_items(text);
}

korvane::Status decode_ascii_column(std::string_view text, std::span<float> out) {
  using korvane::ErrorCode;
  if (out.empty()) return korvane::fail(ErrorCode::kInvalidArgument, "no samples");
  for (size_t k = 0; k < out.size(); ++k) {
    if (text.empty())
      return korvane::fail(ErrorCode::kTruncated,
                           "only " + korvane::plain_text(static_cast<double>(k)) + " lines of " +
                               korvane::plain_text(static_cast<double>(out.size())));
    const double value = korvane::leading_number(korvane::next_line(text));
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
      return korvane::fail(ErrorCode::kOutOfRange,
                           "line " + korvane::plain_text(static_cast<double>(k + 1)) +
                               " is beyond the range of a sample");
    out[k] = static_cast<float>(value);
  }
  return {};
}

uint64_t ascii_column_bytes(int32_t ns) {
  return ns < 1 ? 0 : static_cast<uint64_t>(ns);
}

RecordReader ascii_column_reader() {
  return [](const std::filesystem::path& path, int,
            RecordSamples& out) -> std::optional<ImportFailure> {
    auto text = korvane::read_whole_file(path);
    if (!text) return import_failure(text.error(), path.string());
    if (auto status = decode_ascii_column(*text, out.samples); !status)
      return import_failure(status.error(), path.string());
    return std::nullopt;
  };
}

}  // namespace conversion
