#pragma once
// The line geometry that the new-profile window `rechinfo` proposes from the
// headers of an SU file holding every record of a spread, and the shot table
// it shows.
//
// Conventions: distances in the line's unit (metres or feet) along the line,
// end shot 1 at 0; shots numbered from 1; the SU file's records follow each
// other, one trace a geophone.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/result.h"

namespace kv16 {

// What the window reads from the SU headers. Values are taken as stored,
// without scaling.
struct SuLineHeaders {
  int ns = 0;               // trace 1
  int dt_us = 0;            // trace 1
  double selev = 0;         // trace 1
  double sdepth = 0;        // trace 1
  int64_t trace_count = 0;  // file length / trace length, rounded
  int nb_geophones = 1;     // the largest tracf (its low 16 bits) of all traces, at least 1
};

// Reads the headers. kNotFound / kOpenFailed / kTruncated / kBadFormat as
// korvane::SuFile::open gives them; kTruncated too for a file shorter than
// one whole trace.
korvane::Result<SuLineHeaders> read_su_line_headers(const std::filesystem::path& su_file);

// The number of shot stations of a file: trace_count / nb_geophones,
// rounded to the nearest whole number (halves to even).
int shot_stations(const SuLineHeaders& headers);

// The shot spacing of the table: with offset shots the first and last shots
// lie one spacing outside the end shots at 0 and L, s = L / (N - 3);
// otherwise the shots run from 0 to L, s = L / (N - 1); L = spacing x
// geophones. No value when the divisor is 0 (N = 3 with offsets, N = 1
// without): the caller keeps the spacing of its previous computation. Both
// the filling from the headers and the offset box use these divisors.
std::optional<double> shot_spacing(double geophone_spacing, int nb_geophones, int nb_shots,
                                   bool offsets);

// Position of shot i (from 1): (i - 2) x s with offset shots, (i - 1) x s
// without.
double shot_position(int shot, double spacing, bool offsets);

// One row of the shot table as the window writes it.
struct ShotTableRow {
  std::string label;      // "Shot " or "Station " and the number in signed form ("Shot  1")
  std::string position;   // plain form: "0", "-60", "2.5"
  std::string elevation;  // plain form
  bool operator==(const ShotTableRow&) const = default;
};

struct ShotTableOptions {
  bool offsets = false;   // Check1: first and last shots are offset shots
  bool stations = false;  // Check2: rows labelled "Station "
  double elevation = 0;   // column 2 of every row
};

// The N rows of the table for a spacing s.
std::vector<ShotTableRow> shot_table(int nb_shots, double spacing, const ShotTableOptions& options);

// The boxes and table the window fills from the headers (Affichage).
struct ProposedGeometry {
  double geophone_spacing = 0;         // Text1
  double first_geophone = 0;           // Text2: half a spacing
  int nb_geophones = 1;                // Text3
  int nb_shots = 0;                    // Text4 (shot stations)
  double shot_depth = 0;               // Text5: sdepth of trace 1
  double line_length = 0;              // Text6: spacing x geophones
  std::optional<double> shot_spacing;  // empty when the divisor is 0
  std::vector<ShotTableRow> shots;
};

struct ProposeOptions {
  // The offset box (checked when the project's shot geometry is valid).
  bool offsets = false;
  // A multi-spread line: the number of shot stations the user typed, which
  // replaces the count from the headers; rows are labelled "Station ".
  std::optional<int> stations = std::nullopt;
  // The shot spacing of the previous computation, kept when the divisor is 0.
  double previous_spacing = 0;
};

// `geophone_spacing` is the program's current spacing.
ProposedGeometry propose_geometry(const SuLineHeaders& headers, double geophone_spacing,
                                  const ProposeOptions& options = {});

// What the wizard reads back from the window's boxes and table when the
// window is accepted.
struct GeometryAnswer {
  double geophone_spacing = 0;          // Text1
  double first_geophone = 0;            // Text2
  int nb_geophones = 0;                 // Text3, rounded
  int nb_shots = 0;                     // Text4, rounded
  double shot_depth = 0;                // Text5
  double line_length = 0;               // Text6
  std::vector<double> shot_positions;   // table rows 1..nb_shots, column 1
  std::vector<double> shot_elevations;  // column 2
};

// The most shots a new project may have, and the message that refuses more.
inline constexpr const char* kTooManyShotsText = "Maximum 72 shots";

// kOutOfRange (detail kTooManyShotsText) for more than 72 shots.
korvane::Status check_geometry_answer(const GeometryAnswer& answer);

}  // namespace kv16
