#pragma once
// The line's geometry as the main window edits it (core, no Qt): the
// elevation range of the profile and of the coloured sections, the shot
// elevations taken from the geophones, the top of the velocity colour
// scale, and the side view of the line beside the pick grid, planned as
// chart steps that the window plays onto its picture.
//
// Cells of the pick grid are written as GridCellText (row, column, text),
// with the grid's layout: rows 1 .. NG the geophones, column NS + 1 their
// distances and NS + 2 their elevations, row NG + 1 the shot positions and
// NG + 2 the shot elevations.

#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"
#include "kv16/traveltime/receiver_geometry.h"

namespace kv16 {

// The elevation range the "Profile parameters" page computes from the line.
struct ElevationRange {
  // Highest elevation raised to the multiple of ten above it plus ten.
  double maximum = 0;
  // Lowest elevation lowered the same way (the first value of Text33).
  double line_minimum = 0;
  // Ten times the thickest pile of layers under a shot on the line, in tens,
  // plus ten.
  double layer_allowance = 0;
  // line_minimum - layer_allowance - the bedrock colour thickness.
  double lower_limit = 0;
  double height = 0;  // |maximum - lower_limit|
};
// Geophone elevations and those of the shots on the line (Shots_Inside_Line;
// offset shots do not count); `bedrock_thickness` is the value of the
// "Bedrock color thickness" box.
ElevationRange Recherche_Alti_Mini_Maxi(const ProjectModel& model, double bedrock_thickness);

// The boxes of the range: Text27 (maximum) and Text33 (minimum) as whole
// numbers, Text32 (height) in plain form.
struct ElevationRangeTexts {
  std::string Text27;
  std::string Text32;
  std::string Text33;
};
ElevationRangeTexts Elevation_Range_Texts(const ElevationRange& range);

// A height typed into Text32 under the maximum of Text27: the minimum
// (maximum - height, rounded halves to even) and its text with a blank before
// a number that is not negative (" 120").
struct TypedMinimum {
  double minimum = 0;
  std::string text;
};
TypedMinimum Typed_Minimum(double maximum, double height);

// Top of the velocity colour scale (Text28): the largest apparent velocity of
// layers 1 to 4 on either side of any shot, in hundreds rounded halves to
// even, plus one hundred, in plain form ("2500"; "100" with no velocity).
std::string Maximum_Velocity_Text(const ProjectModel& model);

// Gives every shot the elevation of the geophones around it, from the
// model's distances and elevations (the grid is not read): a shot at or
// before 0 one geophone step before geophone 1 (2 z1 - z2), one at or beyond
// Line_Length one step beyond geophone N, another the plain mean of the
// first pair X_j <= p < X_j+1; a shot between no pair keeps its elevation.
// Elevations are kept in single precision. With fewer than two geophones
// nothing changes. Returns the shot elevation cells ("##00.00"), one a shot.
std::vector<GridCellText> CalculAltiShot(ProjectModel& model);

// The side view of the line and the extremes it was scaled on.
struct ProfilePlan {
  ChartOps ops;
  // Highest and lowest elevation of shots and geophones (the highest is at
  // least 0); no value without shots, when nothing but the clear is drawn.
  std::optional<double> top;
  std::optional<double> bottom;
};
// Clear; with shots: a scale 10 units beyond the extremes of every shot and
// geophone, the ground line in green through the geophones (width 2), a "T"
// label and a red flag on every shot, and a numbered yellow box on every
// geophone. Colours 0x00BBGGRR.
ProfilePlan Plan_Profile(const ProjectModel& model);

// The read-out under the mouse: "X=", x, "m Z=", z, "m", each rounded
// (halves to even) and written with a blank before a number that is not
// negative: (12.5, 99.5) -> "X= 12m Z= 100m".
std::string Profile_Readout(double x, double z);

}  // namespace kv16
