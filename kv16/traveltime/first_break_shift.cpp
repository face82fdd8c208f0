#include "kv16/traveltime/first_break_shift.h"

#include <algorithm>
#include <cmath>

#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_file.h"

namespace kv16 {

using korvane::ErrorCode;
using korvane::fail;

int64_t Record_First_Trace(int record, int channels_per_record, int nb_geophones) {
  const int channels = channels_per_record > 0 ? channels_per_record : nb_geophones;
  return static_cast<int64_t>(record - 1) * channels + 1;
}

std::optional<FbShiftRange> Fb_Shift_Range(double first_answer, double last_answer,
                                           int nb_geophones, int64_t first_trace) {
  if (first_answer == 0.0 || last_answer == 0.0) return std::nullopt;
  if (!std::isfinite(first_answer) || !std::isfinite(last_answer)) return std::nullopt;
  const double first = std::max(1.0, korvane::nearest(first_answer));
  const double last = std::min<double>(nb_geophones, korvane::nearest(last_answer));
  if (first > last) return std::nullopt;
  FbShiftRange range;
  range.first = static_cast<int>(first);
  range.last = static_cast<int>(last);
  range.su_first = first_trace + range.first - 1;
  range.su_last = first_trace + range.last - 1;
  return range;
}

std::string Fb_Shift_Confirmation(const std::string& first_answer, const std::string& last_answer,
                                  const std::string& shift_answer, const std::string& record_text) {
  return " OK, move " + shift_answer + "ms from " + first_answer + " to " + last_answer +
         " on record " + record_text;
}

std::vector<int> Shift_Grid_Picks(const PickColumn& column, ProjectModel& model, int record,
                                  const FbShiftRange& range, double shift_ms) {
  std::vector<int> changed;
  for (int i = range.first; i <= range.last; ++i) {
    const double t = korvane::leading_number(column.text(i));
    if (!(t > 0.0)) continue;
    const double moved = t + shift_ms;
    column.set_text(i, korvane::number_text(moved));
    if (model.Picks.contains(record, i)) model.Picks(record, i) = static_cast<float>(moved);
    changed.push_back(i);
  }
  return changed;
}

korvane::Result<std::vector<FbpMove>> Shift_Su_Picks(const std::string& su_path,
                                                     const FbShiftRange& range, double shift_ms) {
  auto file = korvane::SuFile::open(su_path, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  if (range.su_first < 1 || range.su_last > file->trace_count() || range.su_first > range.su_last) {
    return fail(ErrorCode::kOutOfRange, su_path + ": traces " + std::to_string(range.su_first) +
                                            " to " + std::to_string(range.su_last) + " of " +
                                            std::to_string(file->trace_count()));
  }
  std::vector<FbpMove> moves;
  std::vector<int16_t> words;
  for (int64_t k = range.su_first; k <= range.su_last; ++k) {
    auto header = file->read_header(k);
    if (!header) return korvane::Failure{header.error()};
    if (header->fbp() <= 0) continue;
    const double old_ms = korvane::fbp_to_ms(header->fbp());
    const double new_ms = old_ms + shift_ms;
    auto word = korvane::fbp_from_ms(new_ms);
    if (!word) {
      return fail(ErrorCode::kOutOfRange,
                  "trace " + std::to_string(k) + ": " + korvane::plain_text(new_ms) + " ms");
    }
    moves.push_back({k, old_ms, new_ms});
    words.push_back(*word);
  }
  for (size_t n = 0; n < moves.size(); ++n) {
    auto written = file->write_word(moves[n].trace, korvane::kWordFbp, words[n]);
    if (!written) return korvane::Failure{written.error()};
  }
  return moves;
}

}  // namespace kv16
