#include "recordtools/picker/pick_file.h"

#include <algorithm>
#include <cctype>

#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/text_util.h"

namespace picker {

std::string pick_file_text(std::span<const float> picks, int traces, float delay) {
  std::string text;
  const int count = std::clamp(traces, 0, static_cast<int>(picks.size()));
  for (int k = 0; k < count; ++k) {
    text += korvane::format_pattern_single(picks[static_cast<size_t>(k)] - delay, "0.0");
    text += "\r\n";
  }
  return text;
}

korvane::Status read_pick_text(std::string_view text, int traces, float delay,
                               std::span<float> picks) {
  const int count = std::clamp(traces, 0, static_cast<int>(picks.size()));
  std::string_view rest = korvane::without_utf8_bom(text);
  for (int k = 0; k < count; ++k) {
    if (rest.empty()) {
      picks[static_cast<size_t>(k)] = 0.0f;
      continue;
    }
    const std::string_view line = korvane::trim(korvane::next_line(rest));
    const bool starts_number =
        !line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-' ||
                          line[0] == '+' || line[0] == '.');
    if (!starts_number) {
      return korvane::fail(korvane::ErrorCode::kBadFormat, "line " + std::to_string(k + 1));
    }
    picks[static_cast<size_t>(k)] = static_cast<float>(korvane::leading_number(line)) + delay;
  }
  return {};
}

korvane::Status write_pick_file(const std::filesystem::path& path, std::span<const float> picks,
                                int traces, float delay) {
  return korvane::write_file_atomically(path, pick_file_text(picks, traces, delay));
}

korvane::Status read_pick_file(const std::filesystem::path& path, int traces, float delay,
                               std::span<float> picks) {
  auto text = korvane::read_whole_file(path);
  if (!text) return korvane::Failure{text.error()};
  return read_pick_text(*text, traces, delay, picks);
}

std::filesystem::path pick_file_path(const std::filesystem::path& film) {
  return korvane::side_file_name(film, ".fbp");
}

}  // namespace picker
