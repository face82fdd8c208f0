#pragma once
// The tomography pick file (core, no Qt): the first breaks of a line for a
// refraction-tomography program, one line per shot and receiver.
//
// Layout: CR LF lines; the heading line, then for each exported shot and each
// receiver j = 1 .. Nb_Geophones the six fields shot number ("####0"), shot
// station ("###0.0"), receiver station j ("###0.0"), first break in seconds
// ("###0.0000", -1 for a missing pick), receiver elevation and shot
// elevation ("###0.00"), joined by ";" without blanks.
//
// Stations: receiver j is station j; a shot's station is on the same scale,
// worked out by Recherche_Station_Tir and confirmed by the user.

#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

inline constexpr std::string_view kTomographyHeading =
    "Shot Nr.;Shot Station #;Receiver Station #;First Break (seconds),Receiver elevation #, "
    "shot elevation #";

// "<name>.asc" beside the project.
std::string Tomography_File_Name(std::string_view project_file);
// The name proposed when the user keeps an existing file: the project path
// without its extension, followed by "2.ASC".
std::string Tomography_Other_Name(std::string_view project_file);

// The mean of the first three receiver intervals (fewer on a shorter line),
// to hundredths; 0 with fewer than two receivers.
double Tomography_Spacing_Proposal(const ProjectModel& model);

// True when the shot's picks add up to more than 0.
bool Shot_Has_Picks(const ProjectModel& model, int shot);

// The shots a file holds: every shot, or with `offset_shots` false the
// shots from the first to the last on the line (Shots_Inside_Line); those
// without picks are left out.
std::vector<int> Tomography_Shots(const ProjectModel& model, bool offset_shots);

// The station of shot `shot` for a receiver spacing `spacing` (not 0), to
// hundredths: a shot at or beyond the ends of the line (position <= 0 or >=
// Line_Length) gets 1 + (position - distance of receiver 1) / spacing; a shot
// inside the spread lies midway between the two receivers with its earliest
// picks (picks above 0 and below 999 ms, the lower receiver on a tie), or at
// the one receiver when it has a single such pick; a shot inside without one
// takes the outer rule. A station whose hundredfold leaves 16 bits is given
// unrounded.
double Recherche_Station_Tir(const ProjectModel& model, int shot, double spacing);

struct TomographyShot {
  int shot = 0;
  double station = 0;
};

// The file's bytes for the shots in the order given.
std::string Tomography_Text(const ProjectModel& model, const std::vector<TomographyShot>& shots);

}  // namespace kv16
