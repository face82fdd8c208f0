#pragma once
// The delay results CSV (core, no Qt): one line per receiver with its
// layer velocities, layer thicknesses E1 to E3 and bedrock value as the
// delay-time and ABC computations stored them, and its position.
//
// Layout: CR LF lines, 13 fields joined by ";" without quoting; line 1 the
// headings, then receivers 1 to Nb_Geophones. Fields 2 to 13 are numbers in
// the signed text form (" 12.5", "-3.25", " .05"). Velocities, E values and
// the bedrock sum are rounded to hundredths (a half to the even hundredth)
// unless the hundredfold leaves the 16-bit range, in which case the stored
// value is written (7 significant digits). A field that has no value (Y
// without an XYZ file, X/Y/Z of a receiver the XYZ file does not list) is
// empty.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"
#include "shared/station_xyz.h"

namespace kv16 {

// The file the CSV goes to: "<name>_delay.csv" beside the project, so the
// comma-separated results CSV ("<name>.csv") that other programs of the
// suite read is never replaced by this layout.
std::string Delay_Csv_Name(std::string_view project_file);

// True when at least one receiver has a delay time (Receiver_Table row 1).
bool Delays_Computed(const ProjectModel& model);

struct DelayCsvInput {
  // Text of each geophone's distance and elevation cell of the pick grid,
  // index = receiver number (element 0 unused); a missing cell reads as 0.
  std::vector<std::string> distance_cells;
  std::vector<std::string> elevation_cells;
  // Set when the user has an XYZ file: its points (empty when none was
  // chosen or it could not be read). Receivers are matched by station
  // number; a receiver without a point gets no X, Y and Z.
  std::optional<std::vector<korvane::StationXyzPoint>> xyz;
};

// The whole CSV for `model`, whose Project_File gives field 1.
std::string Delay_Csv_Text(const ProjectModel& model, const DelayCsvInput& input);

// The rounded field text of one stored single-precision value.
std::string Delay_Csv_Rounded_Text(float value);

}  // namespace kv16
