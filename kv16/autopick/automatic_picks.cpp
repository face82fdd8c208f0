#include "kv16/autopick/automatic_picks.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "shared/fbp.h"
#include "shared/su_header_words.h"

namespace kv16 {

void picks_from_fbp_words(ProjectModel& model, std::span<const int16_t> words) {
  picks_from_fbp_words(model, 1, words);
}

void picks_from_fbp_words(ProjectModel& model, int64_t first_trace,
                          std::span<const int16_t> words) {
  const int64_t geophones = model.Nb_Geophones;
  if (geophones <= 0 || first_trace < 1) return;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const int64_t trace = first_trace + static_cast<int64_t>(k);
    const int64_t shot = (trace - 1) / geophones + 1;
    const int64_t receiver = (trace - 1) % geophones + 1;
    if (shot > model.Nb_Shots) return;
    const int s = static_cast<int>(shot);
    const int g = static_cast<int>(receiver);
    if (!model.Picks.contains(s, g)) continue;
    model.Picks(s, g) = static_cast<float>(korvane::fbp_to_ms(words[k]));
  }
}

std::vector<std::optional<float>> trace_picks(const ProjectModel& model, int64_t first_trace,
                                              int64_t count) {
  std::vector<std::optional<float>> picks(static_cast<std::size_t>(std::max<int64_t>(count, 0)));
  const int64_t geophones = model.Nb_Geophones;
  if (geophones <= 0 || first_trace < 1) return picks;
  for (std::size_t k = 0; k < picks.size(); ++k) {
    const int64_t trace = first_trace + static_cast<int64_t>(k);
    const int64_t shot = (trace - 1) / geophones + 1;
    const int64_t receiver = (trace - 1) % geophones + 1;
    if (shot > model.Nb_Shots) break;
    const int s = static_cast<int>(shot);
    const int g = static_cast<int>(receiver);
    if (model.Picks.contains(s, g)) picks[k] = model.Picks(s, g);
  }
  return picks;
}

void PickHistory::keep(const std::filesystem::path& su_file, int64_t first_trace,
                       std::span<const int16_t> words_before, std::span<const int16_t> words_after,
                       const ProjectModel& model) {
  if (std::ranges::equal(words_before, words_after)) return;
  KeptPicks kept{
      .su_file = su_file,
      .first_trace = first_trace,
      .words = std::vector<int16_t>(words_before.begin(), words_before.end()),
      .picks = trace_picks(model, first_trace, static_cast<int64_t>(words_before.size()))};
  if (kept_.size() == kMaxKept) kept_.pop_front();
  kept_.push_back(std::move(kept));
}

korvane::Status PickHistory::undo_last(const std::filesystem::path& su_file, ProjectModel& model) {
  while (!kept_.empty() && kept_.back().su_file != su_file) kept_.pop_back();
  if (kept_.empty()) return korvane::fail(korvane::ErrorCode::kNotFound, su_file.string());
  const KeptPicks& kept = kept_.back();
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(su_file, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  const int64_t last = kept.first_trace + static_cast<int64_t>(kept.words.size()) - 1;
  if (kept.first_trace < 1 || last > file->trace_count()) {
    return korvane::fail(korvane::ErrorCode::kOutOfRange,
                         "traces " + std::to_string(kept.first_trace) + " to " +
                             std::to_string(last) + " of " + su_file.string());
  }
  for (std::size_t k = 0; k < kept.words.size(); ++k) {
    const int64_t trace = kept.first_trace + static_cast<int64_t>(k);
    if (korvane::Status written = file->write_word(trace, korvane::kWordFbp, kept.words[k]);
        !written) {
      return written;
    }
  }
  const int64_t geophones = model.Nb_Geophones;
  for (std::size_t k = 0; k < kept.picks.size() && geophones > 0; ++k) {
    if (!kept.picks[k]) continue;
    const int64_t trace = kept.first_trace + static_cast<int64_t>(k);
    const int s = static_cast<int>((trace - 1) / geophones + 1);
    const int g = static_cast<int>((trace - 1) % geophones + 1);
    if (model.Picks.contains(s, g)) model.Picks(s, g) = *kept.picks[k];
  }
  kept_.pop_back();
  return {};
}

int64_t last_processed_trace(int64_t reference, int64_t first_trace, int64_t last_trace) {
  return reference == first_trace ? last_trace : first_trace;
}

}  // namespace kv16
