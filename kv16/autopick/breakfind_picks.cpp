#include "kv16/autopick/breakfind_picks.h"

#include <cstddef>

#include "shared/fbp.h"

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

int64_t last_processed_trace(int64_t reference, int64_t first_trace, int64_t last_trace) {
  return reference == first_trace ? last_trace : first_trace;
}

}  // namespace kv16
