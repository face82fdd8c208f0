#include "kv16/autopick/breakfind_picks.h"

#include <cstddef>

#include "shared/fbp.h"

namespace kv16 {

void picks_from_fbp_words(ProjectModel& model, std::span<const int16_t> words) {
  const int geophones = model.Nb_Geophones;
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    for (int g = 1; g <= geophones; ++g) {
      const std::size_t index = static_cast<std::size_t>(s - 1) * static_cast<std::size_t>(geophones) +
                                static_cast<std::size_t>(g - 1);
      if (index >= words.size()) return;
      if (!model.Picks.contains(s, g)) continue;
      model.Picks(s, g) = static_cast<float>(korvane::fbp_to_ms(words[index]));
    }
  }
}

int64_t last_processed_trace(int64_t reference, int64_t first_trace, int64_t last_trace) {
  return reference == first_trace ? last_trace : first_trace;
}

}  // namespace kv16
