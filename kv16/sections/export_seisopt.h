#pragma once
// The three SeisOpt2D files (core, no Qt) of a line, offset shots left out:
// sources ("_src"), receivers ("_rec", the receiver list once per shot) and
// observed first breaks ("_obs", seconds, -1 for a missing pick). CR LF
// lines, fields separated by one blank.

#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

struct SeisoptNames {
  std::string sources;
  std::string receivers;
  std::string observations;
};
// The project path without its extension followed by "_src", "_rec", "_obs".
SeisoptNames Seisopt_File_Names(std::string_view project_file);

// The shots whose position lies from 0 to Line_Length, ends included, in
// shot order, with or without picks.
std::vector<int> Seisopt_Shots(const ProjectModel& model);

struct SeisoptOptions {
  double distance_to_add = 0;
  double elevation_to_add = 0;
  // Horizontal receiver distances (index = receiver, element 0 unused) in
  // place of the distances along the ground; empty: the stored distances.
  std::vector<double> receiver_x = {};
};

struct SeisoptFiles {
  std::string sources;
  std::string receivers;
  std::string observations;
  int shots = 0;  // exported shots
  int observation_lines = 0;
};

SeisoptFiles Seisopt_Texts(const ProjectModel& model, const SeisoptOptions& options);

// "Remember ! This spread has  72 first break picks and 3 shots".
std::string Seisopt_Summary(const SeisoptFiles& files);

}  // namespace kv16
