#pragma once
// The receiver geometry the shots give (core, no Qt): receiver elevations
// interpolated between the shots on the line, and the horizontal distances
// of receivers and shots that the depth section and the exports use where
// the line runs over slopes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// Gives every receiver that lies strictly between two consecutive shots on
// the line (Shots_Inside_Line) the elevation interpolated between the two
// shot elevations (Shot_Elevation, as the pick grid read them back), cut
// down to hundredths (towards minus infinity), in Receiver_Table row 7.
// Receivers at a shot, before the first or beyond the last shot on the line
// keep theirs. Touches nothing but row 7 (no shot counter of the program).
// Returns how many receivers were given an elevation.
int Update_Receiver_Elevations(ProjectModel& model);

// One cell of the pick grid and its text.
struct GridCellText {
  int row = 0;
  int column = 0;
  std::string text;
  bool operator==(const GridCellText&) const = default;
};
// The elevation cells of the pick grid, as Update_Receiver_Elevations leaves
// them: column NS + 2 (receivers 1 .. NG) and row NG + 2 (shots 1 .. NS),
// "##00.00". Missing array elements give no cell.
std::vector<GridCellText> Elevation_Cell_Texts(const ProjectModel& model);

struct HorizontalDistances {
  // (receiver 1 .. NG, element 0 unused): horizontal distance from end shot 1.
  std::vector<double> receiver_x;
  // (shot 1 .. NS, element 0 unused): horizontal position of the first and
  // last shot on the line and of the shots between them; none elsewhere.
  std::vector<std::optional<double>> shot_x;
  // The receivers whose distance to the one before is shorter than their
  // height difference; each is placed 1 unit beyond the one before.
  std::vector<int16_t> bad_receivers;
};
// The horizontal distances worked out from the distances along the ground
// (Receiver_Table row 10) and the receiver and shot elevations, into their
// own arrays: the model is not changed, so every call gives the same result.
HorizontalDistances Horizontal_Distances(const ProjectModel& model);

// The message for the receivers Horizontal_Distances could not place; empty
// when there are none.
std::string Bad_Receivers_Message(const std::vector<int16_t>& receivers);

}  // namespace kv16
