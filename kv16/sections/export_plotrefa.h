#pragma once
// The PLOTREFA files (core, no Qt): the pick file (".VS") and the receiver
// XZ file ("_XZ.txt") of a line.
//
// Pick file, CR LF lines, fields separated by one blank, numbers "###0.000000"
// unless said otherwise:
//   "1977 6 3.000000"
//   "1 ", the number of shot blocks below in the signed text form, " ", the
//   station spacing
//   per exported shot with picks: position + distance to add, Nb_Geophones
//     ("###0"), shot depth; then per receiver: distance + distance to add,
//     the pick as stored (ms), "2"
// Receiver XZ file: per receiver, distance + distance to add and elevation.

#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// "<name>.VS" and "<name>_XZ.txt" beside the project.
std::string Plotrefa_File_Name(std::string_view project_file);
std::string Plotrefa_Receiver_File_Name(std::string_view project_file);

// The mean of the first two receiver intervals, unrounded; 0 with fewer
// than two receivers.
double Plotrefa_Spacing_Proposal(const ProjectModel& model);

// True when shot 1 lies before the line's start: the user is then asked
// for a distance to add, proposed as the negated position of shot 1.
bool Plotrefa_Asks_Distance(const ProjectModel& model);

struct PlotrefaOptions {
  double spacing = 0;
  double distance_to_add = 0;
  bool offset_shots = true;  // false: only the shots on the line
};

std::string Plotrefa_Pick_Text(const ProjectModel& model, const PlotrefaOptions& options);
std::string Plotrefa_Receiver_Text(const ProjectModel& model, const PlotrefaOptions& options);

}  // namespace kv16
