#pragma once
// Level and colour files of the coloured maps (standard C++, no Qt).
//
// A level file is text, one level a line: a number, then optionally its fill
// colour, "#RRGGBB" or three whole numbers "R G B" from 0 to 255 (blanks,
// tabs or commas between the words). A colour file holds one colour stop a
// line: a position from 0 to 100 and a colour in the same forms. Lines that
// do not begin with a number (a heading, a remark) are skipped, and so are
// stops without a colour or outside 0 .. 100. Colours are 0x00BBGGRR.
//
// A level file whose first line is "LVL2" or "LVL3" (the contouring
// program's own forms) holds a level, its flags and then quoted fields a
// line; the level's fill colour is its third quoted field (after the line
// colour and the line style), "Rxxx Gyyy Bzzz" (an "Aaaa" after it ignored)
// or one of the basic colour names (Black, White, Red, Green, Blue, Yellow,
// Cyan, Magenta, and their spellings with a space); a fill colour that is
// neither is counted as unread and the level keeps no colour. A "'" starts
// a remark to the end of the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct LevelEntry {
  double value = 0;
  std::optional<uint32_t> colour;
  // The line gave a colour this reader does not understand.
  bool colour_unread = false;
  bool operator==(const LevelEntry&) const = default;
};
// The levels in rising order; no value when the text holds none.
std::optional<std::vector<LevelEntry>> parse_levels(std::string_view text);

struct ColourStop {
  double position = 0;  // 0 .. 100
  uint32_t colour = 0;
  bool operator==(const ColourStop&) const = default;
};
// The stops in rising order; no value when the text holds none.
std::optional<std::vector<ColourStop>> parse_colour_stops(std::string_view text);

// The same from a file of at most 1 MB; no value when it cannot be read.
std::optional<std::vector<LevelEntry>> read_levels(const std::string& path);
std::optional<std::vector<ColourStop>> read_colour_stops(const std::string& path);

}  // namespace korvane
