#pragma once
// The results table of a line (core, no Qt): for every shot inside the line
// its station, X, Y and Z, the layer velocities V1 .. V5 and thicknesses
// E1 .. E4 under it, as the results window shows them and the results CSV
// holds them (field positions in shared/results_table.h; sheetout and
// tablejoin read the file).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "shared/station_xyz.h"

namespace kv16 {

// Rows of cells: row 0 the headings, then one row per shot inside the line,
// 13 cells each.
using ResultRows = std::vector<std::vector<std::string>>;

// The rows from the model. The station of data row k is the number
// Project_Name begins with, less 1, plus k - 1; the velocities come from
// Shot_Layer_Velocities (cleared before each shot: a layer the shot lacks
// shows 0), V1 .. V3 whole without a blank, V4 whole and V5 in the signed
// form; thicknesses as stored, in the plain form, empty when never stored.
// `state` is the interpretation state whose V1 .. V5 the velocities pass
// through.
ResultRows Results_Rows(const ProjectModel& model, InterpretationState& state);

// The results CSV beside the project: Project_File with its extension
// replaced by ".csv" ("/d/120.KV5" -> "/d/120.csv"); empty without a
// project.
std::filesystem::path Results_Csv_Name(const std::string& project_file);

// The window's caption: "Seismic Profile  " + NAME + "    Date: " + date.
std::string Results_Caption(const std::string& project_name, const std::string& date_text);

// Fills X, Y and Z (cells 1 .. 3) of every data row whose station (cell 0)
// the file lists, in plain shortest form; rows of stations the file lacks
// stay as they are. Returns how many rows were filled.
int Apply_Station_Xyz(ResultRows& rows, const std::map<int32_t, korvane::StationXyzPoint>& points);

}  // namespace kv16
