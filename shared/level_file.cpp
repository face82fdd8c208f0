#include "shared/level_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shared/file_read.h"
#include "shared/numbers.h"

namespace korvane {
namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  const auto blank = [&](std::size_t k) {
    return line[k] == ' ' || line[k] == '\t' || line[k] == ',';
  };
  while (i < line.size()) {
    while (i < line.size() && blank(i)) ++i;
    std::size_t j = i;
    while (j < line.size() && !blank(j)) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<uint32_t> colour_of(const std::vector<std::string_view>& w) {
  if (w.size() < 2) return std::nullopt;
  const std::string_view first = w[1];
  if (first.size() == 7 && first[0] == '#') {
    uint32_t value = 0;
    for (std::size_t k = 1; k < 7; ++k) {
      const int d = hex_digit(first[k]);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<uint32_t>(d);
    }
    const uint32_t r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
    return r | (g << 8) | (b << 16);
  }
  if (w.size() < 4) return std::nullopt;
  uint32_t colour = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto part = whole_text_number(w[k + 1]);
    if (!part || *part < 0 || *part > 255 || *part != std::floor(*part)) return std::nullopt;
    colour |= static_cast<uint32_t>(*part) << (8 * k);
  }
  return colour;
}

std::vector<LevelEntry> numbered_lines(std::string_view text) {
  std::vector<LevelEntry> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const auto w = words(text.substr(start, end - start));
    start = end + 1;
    if (w.empty()) continue;
    const auto number = whole_text_number(w[0]);
    if (!number || !std::isfinite(*number)) continue;
    out.push_back({*number, colour_of(w), false});
  }
  return out;
}

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// "R255 G0 B128" (an alpha "A100" after it ignored) or a basic name.
std::optional<uint32_t> named_colour(std::string_view text) {
  const auto w = words(text);
  if (w.size() >= 3 && (w[0][0] == 'R' || w[0][0] == 'r') && (w[1][0] == 'G' || w[1][0] == 'g') &&
      (w[2][0] == 'B' || w[2][0] == 'b')) {
    uint32_t colour = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto part = whole_text_number(w[k].substr(1));
      if (!part || *part < 0 || *part > 255 || *part != std::floor(*part)) return std::nullopt;
      colour |= static_cast<uint32_t>(*part) << (8 * k);
    }
    return colour;
  }
  static constexpr std::pair<std::string_view, uint32_t> kNames[] = {
      {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0x0000FF},  {"green", 0x00FF00},
      {"blue", 0xFF0000},  {"yellow", 0x00FFFF}, {"cyan", 0xFFFF00}, {"magenta", 0xFF00FF},
  };
  const std::string name = lower(text);
  for (const auto& [known, colour] : kNames) {
    if (name == known) return colour;
  }
  return std::nullopt;
}

// The quoted fields of a line, up to a remark outside quotes.
std::vector<std::string_view> quoted_fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '\'') break;
    if (line[i] != '"') {
      ++i;
      continue;
    }
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string_view::npos) break;
    out.push_back(line.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  return out;
}

std::string_view first_line(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return text.substr(0, end == std::string_view::npos ? text.size() : end);
}

bool is_lvl_form(std::string_view text) {
  const auto w = words(first_line(text));
  if (w.empty()) return false;
  const std::string keyword = lower(w[0]);
  return keyword == "lvl2" || keyword == "lvl3";
}

std::vector<LevelEntry> lvl_lines(std::string_view text) {
  std::vector<LevelEntry> out;
  std::size_t start = text.find_first_of("\r\n");
  while (start != std::string_view::npos && start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start + 1);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start + 1, end - start - 1);
    start = end;
    const auto w = words(line);
    if (w.empty()) continue;
    const auto number = whole_text_number(w[0]);
    if (!number || !std::isfinite(*number)) continue;
    LevelEntry entry{*number, std::nullopt, false};
    const auto fields = quoted_fields(line);
    if (fields.size() >= 3) {
      entry.colour = named_colour(fields[2]);
      entry.colour_unread = !entry.colour;
    }
    out.push_back(entry);
  }
  return out;
}

std::optional<std::string> small_file(const std::string& path) {
  auto bytes = read_whole_file(path, uint64_t{1} << 20);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

}  // namespace

std::optional<std::vector<LevelEntry>> parse_levels(std::string_view text) {
  std::vector<LevelEntry> levels = is_lvl_form(text) ? lvl_lines(text) : numbered_lines(text);
  if (levels.empty()) return std::nullopt;
  std::stable_sort(levels.begin(), levels.end(),
                   [](const auto& a, const auto& b) { return a.value < b.value; });
  return levels;
}

std::optional<std::vector<ColourStop>> parse_colour_stops(std::string_view text) {
  std::vector<ColourStop> stops;
  for (const LevelEntry& line : numbered_lines(text)) {
    if (!line.colour || line.value < 0 || line.value > 100) continue;
    stops.push_back({line.value, *line.colour});
  }
  if (stops.empty()) return std::nullopt;
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  return stops;
}

std::optional<std::vector<LevelEntry>> read_levels(const std::string& path) {
  const auto text = small_file(path);
  if (!text) return std::nullopt;
  return parse_levels(*text);
}

std::optional<std::vector<ColourStop>> read_colour_stops(const std::string& path) {
  const auto text = small_file(path);
  if (!text) return std::nullopt;
  return parse_colour_stops(*text);
}

}  // namespace korvane
