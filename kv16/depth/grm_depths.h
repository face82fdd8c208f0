#pragma once
// The depths of the generalized reciprocal method under every receiver of a
// three-layer line (core, no Qt), on the texts of the GRM depth grid: the
// time-depth Tg from the offset-shot times, the XY distance and the total
// time; the refractor velocity V3 from the velocity-analysis function
// between X and Y; V1, V2 and Z1 interpolated between the values entered;
// then Z2, the bedrock depth and its elevation:
//   Tg   = (Tay(Y) + Tbx(X) - (Tab + XY / Vref)) / 2
//   it12 = Z1 cos(asin(V1 / V3)) / V1     (layer 1's share of Tg)
//   Z2   = (Tg - it12) V2 / cos(asin(V2 / V3))
//
// Times in ms, distances in the line's unit, velocities in that unit per
// second; XY counted in receivers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// Columns of the grid: 0 the receiver label, then GRM_Table rows 1 to 9 by
// number, and 10 the bedrock elevation (grid only).
namespace grm_column {
inline constexpr int kTay = 1;
inline constexpr int kTbx = 2;
inline constexpr int kTg = 3;
inline constexpr int kV1 = 4;
inline constexpr int kV2 = 5;
inline constexpr int kV3 = 6;
inline constexpr int kZ1 = 7;
inline constexpr int kZ2 = 8;
inline constexpr int kBedrockDepth = 9;
inline constexpr int kBedrockElevation = 10;
inline constexpr int kCount = 11;
}  // namespace grm_column

// The grid's texts: cells[r][c] for receiver r (1 .. Nb_Geophones; entry 0
// unused) and column c; xy_label the heading of column 3 ("XY =", "XY = 4").
struct GrmSheet {
  std::vector<std::array<std::string, grm_column::kCount>> cells = {};
  std::string xy_label = "XY =";

  int receivers() const { return cells.empty() ? 0 : static_cast<int>(cells.size()) - 1; }
  std::string& at(int receiver, int column) {
    return cells[static_cast<std::size_t>(receiver)][static_cast<std::size_t>(column)];
  }
  const std::string& at(int receiver, int column) const {
    return cells[static_cast<std::size_t>(receiver)][static_cast<std::size_t>(column)];
  }
};

// An empty sheet of `nb_geophones` receivers, labels " Rec. 1" ... in column 0.
GrmSheet Empty_GRM_Sheet(int nb_geophones);

// Headings of grid rows 0 and 1, columns 0 to 10.
extern const std::array<std::string_view, grm_column::kCount> kGrmHeadings;
extern const std::array<std::string_view, grm_column::kCount> kGrmSubHeadings;

// The total-time box: Total_Time to the hundredth the project file and the
// delay window keep, plain ("70", "90.98"), so that a computation that takes
// the box back keeps the total time; "0" when there is none.
std::string GRM_Total_Time_Text(const OptionalNumber& total_time);

// The text of a table cell in the grid: plain in the 7 significant digits of
// a single-precision value, as the table's times (a pick less a shift, 28.87
// ms and not 28.870002746582) and the values typed into the grid are kept;
// empty for no value or 0.
std::string GRM_Cell_Text(const OptionalNumber& value);

// Show_GRM_Table: columns 1 to `last_column` from GRM_Table rows 1 to
// `last_column` (Show_Offset_Times: 2; the loaded file: 8).
void Show_GRM_Table(const ProjectModel& model, GrmSheet& sheet, int last_column);
// Store_GRM_Grid: columns 1 to 9 into GRM_Table rows 1 to 9, each the number
// its text begins with (an empty or non-numeric cell, or 0, stores no value).
void Store_GRM_Grid(const GrmSheet& sheet, ProjectModel& model);

// The receivers that take the layer values of a shot at `position`: receiver
// 1 at 0, the last at Line_Length, both neighbours between two receivers, the
// receiver itself at its distance, and the nearest end receiver for a shot on
// the line but outside the receivers. Empty for a shot off the line.
std::vector<int> Shot_Value_Receivers(const ProjectModel& model, double position);

// The layer values of every shot inside the line: V1 and V2 of side A (plain
// whole numbers) into columns 4 and 5, E1 (signed form) into column 7; a
// later shot overwrites an earlier one on the same receiver.
void Place_Shot_Values(const ProjectModel& model, GrmSheet& sheet);

// A message of the computation and the icon it is shown with.
struct GrmMessage {
  std::string text = {};
  bool critical = false;  // information otherwise
  bool operator==(const GrmMessage&) const = default;
};

inline constexpr std::string_view kFirstReceiverMissing =
    "You must input a value for the first receiver...";
inline constexpr std::string_view kLastReceiverMissing =
    "You must input a value for the last receiver...";
inline constexpr std::string_view kTotalTimeMissing =
    "Total time missing: enter the Total time (=Reciprocal time) in ms";
inline constexpr std::string_view kComputedColumnWarning =
    "This column will be computed, but you can correct a data..";

// Interpolate_Column: fills the gaps of column `column` (4, 5 or 7) between
// positive values, whole numbers for velocities (" 600"), hundredths for the
// thickness (" 2.33"), both truncated. A missing value at the first or last
// receiver gives its message and changes nothing.
std::optional<GrmMessage> Interpolate_Column(GrmSheet& sheet, int column);

// Compute_GRM_Depths: columns 8, 9 and 10 of every receiver whose GRM time is
// above 0 (columns 9 and 10 emptied first). A receiver whose values give no
// depth (a velocity of 0) keeps blank cells; so does one with a negative
// time-depth or a negative layer 2 thickness, and those receivers are
// returned in order.
std::vector<int> Compute_GRM_Depths(const ProjectModel& model, GrmSheet& sheet);

// The one message of a computation for the receivers without a depth
// through a negative value ("No depth at receivers 1, 2, 24: ...").
std::string GRM_No_Depth_Text(const std::vector<int>& receivers);

struct GrmComputationInput {
  std::string xy_text = {};          // the XY box
  std::string total_time_text = {};  // the total-time box
  int16_t previous_xy = 0;           // the XY of the last computation (0 at first)
  // The shots' depth below the surface (the profile's explosion depth): the
  // time-depths get back h cos(asin(V1 / Vref)) / (2 V1).
  double shot_depth = 0;
};

struct GrmComputation {
  std::vector<GrmMessage> messages = {};  // in the order they are shown
  int16_t xy = 0;
  std::string xy_text;       // the XY box afterwards (" 4")
  bool refused = false;      // an empty total time: nothing was done
  bool depths_done = false;  // every column check passed: depths computed and stored
  std::optional<double> last_velocity = {};  // the Vref of the last receiver computed
};

// The whole computation of the CALCUL button on `sheet` and `model`
// (Total_Time from the box, GRM_Table from the grid, row 3 and the results).
GrmComputation Run_GRM_Computation(ProjectModel& model, GrmSheet& sheet,
                                   const GrmComputationInput& input);

// The text of the INFO button, lines separated by LF CR.
std::string GRM_Info_Text();

}  // namespace kv16
