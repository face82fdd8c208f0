#pragma once
// Field positions of the results table of one refraction line (kv16's
// results CSV) and of the tables joined from several lines: one station a
// line, fields separated by ",", a first line of headings. The readers rely
// on the positions only; a value that is not given is an empty field or 0.

#include <cstddef>

namespace korvane::results_table {

// 0-based positions of the fields in a line.
inline constexpr std::size_t kStation = 0;
inline constexpr std::size_t kX = 1;  // metres
inline constexpr std::size_t kY = 2;
inline constexpr std::size_t kZ = 3;  // elevation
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

}  // namespace korvane::results_table
