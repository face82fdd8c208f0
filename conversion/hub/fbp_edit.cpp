#include "conversion/hub/fbp_edit.h"

#include <cmath>

#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace conversion {

std::optional<FbpEdit> fbp_edit_choice(std::string_view text) {
  const double number = korvane::leading_number(text);
  if (number == 1) return FbpEdit::kLimit;
  if (number == 2) return FbpEdit::kScale;
  if (number == 3) return FbpEdit::kShift;
  return std::nullopt;
}

int16_t edited_pick(FbpEdit edit, double value, int16_t pick) {
  if (edit == FbpEdit::kLimit) return pick / 10.0 < value ? int16_t{0} : pick;
  const double result = edit == FbpEdit::kScale ? pick * value : pick + 10.0 * value;
  const std::optional<int16_t> fitted = korvane::to_int16(result);
  const int16_t kept = fitted ? *fitted : pick;
  return kept < 0 ? int16_t{0} : kept;
}

korvane::Result<FbpPass> edit_fbp_file(const std::filesystem::path& path, FbpEdit edit,
                                       double value, const korvane::ProgressCallback& progress) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  FbpPass pass;
  pass.ns = file->ns();
  pass.traces = file->trace_count();
  pass.partial_bytes = file->partial_trace_bytes();
  for (int64_t k = 1; k <= pass.traces; ++k) {
    const korvane::Result<double> pick = file->read_word(k, korvane::kWordFbp);
    if (!pick) return korvane::Failure{pick.error()};
    const auto old_pick = static_cast<int16_t>(*pick);
    const int16_t new_pick = edited_pick(edit, value, old_pick);
    if (new_pick != old_pick) {
      if (auto written = file->write_word(k, korvane::kWordFbp, new_pick); !written) {
        return korvane::Failure{written.error()};
      }
      ++pass.changed;
    }
    if (progress && k % 4096 == 0 && !progress(k, pass.traces)) {
      return korvane::fail(korvane::ErrorCode::kCancelled, path.string());
    }
  }
  return pass;
}

}  // namespace conversion
