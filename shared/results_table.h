#pragma once
// Field positions of the results table of one refraction line (kv16's
// results CSV) and of the tables joined from several lines: one station a
// line, fields separated by ",", a first line of headings. The readers rely
// on the positions only; a value that is not given is an empty field or 0.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::results_table {

// 0-based positions of the fields in a line.
inline constexpr std::size_t kStation = 0;
inline constexpr std::size_t kX = 1;  // metres
inline constexpr std::size_t kY = 2;
inline constexpr std::size_t kZ = 3;   // elevation
inline constexpr std::size_t kV1 = 4;  // layer velocities, m/s
inline constexpr std::size_t kE1 = 5;  // layer thicknesses, metres
inline constexpr std::size_t kV2 = 6;
inline constexpr std::size_t kE2 = 7;
inline constexpr std::size_t kV3 = 8;
inline constexpr std::size_t kE3 = 9;
inline constexpr std::size_t kV4 = 10;
inline constexpr std::size_t kE4 = 11;
inline constexpr std::size_t kV5 = 12;

// Fields kv16 writes on every line.
inline constexpr std::size_t kFieldCount = 13;

// kv16's heading line: an empty field, then the names of the others.
inline constexpr const char* kHeadings[kFieldCount] = {"",   "X",  "Y",  "Z",  "V1", "E1", "V2",
                                                       "E2", "V3", "E3", "V4", "E4", "V5"};

// Why a table's columns cannot be read by position, or no value: a heading
// that names a known column in another column's place ("V2" where "E1"
// stands in kv16's heading), or a line, from the second on, with fewer fields
// than the heading (its values would be read shifted). Empty lines and lines
// with more fields pass. Lines count from 1 in the text.
inline std::optional<std::string> column_mismatch(
    const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return std::nullopt;
  const auto trimmed_upper = [](std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::string();
    const std::size_t end = text.find_last_not_of(" \t");
    std::string out(text.substr(start, end - start + 1));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
  };
  const std::vector<std::string>& heading = rows[0];
  for (std::size_t k = 1; k < heading.size() && k < kFieldCount; ++k) {
    const std::string name = trimmed_upper(heading[k]);
    const auto* known = std::find_if(std::begin(kHeadings) + 1, std::end(kHeadings),
                                     [&](const char* h) { return name == h; });
    if (known == std::end(kHeadings) || name == kHeadings[k]) continue;
    return "the heading has " + name + " where " + kHeadings[k] + " belongs";
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    const bool empty = row.empty() || (row.size() == 1 && trimmed_upper(row[0]).empty());
    if (empty || row.size() >= heading.size()) continue;
    return "line " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
           " fields where the heading has " + std::to_string(heading.size());
  }
  return std::nullopt;
}

}  // namespace korvane::results_table
