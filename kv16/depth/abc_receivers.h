#pragma once
// What the ABC depth window computes before and around the delay-time
// depths (core, no Qt): the layer count it proposes, the layer velocities
// and intercept times under every receiver interpolated from the shots, the
// delay times repaired from their neighbours for the computation, and the
// texts of its two grids and their reading back.

#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/velocity/abc_depths.h"

namespace kv16 {

// The highest layer (1 .. 4) with a velocity on either side among the shots
// inside the line; 1 when none has any.
int Proposed_Layer_Count(const ProjectModel& model);

struct InterpolationResult {
  // Shots inside the line that took part, in position order.
  std::vector<int> shots;
  // Shots left out: refused by a velocity or intercept order check, or
  // lacking a velocity or intercept time the layer count needs.
  std::vector<int> left_out;
  // One message for the run when shots were left out or fewer than one
  // shot remained (critical box).
  std::optional<std::string> message;
  // False when no shot remained: Receiver_Table is untouched.
  bool written = false;
};

// Interpolate_Shot_Values for `layers` (1 .. 4): each inside shot's true
// layer velocities (Get_Layer_Velocities in the ABC mode) and two-sided mean
// intercept times of refractors 1 and 2 are interpolated linearly at each
// receiver's own distance (Receiver_Table row 10) between the two shots
// around it; receivers before the first or beyond the last usable shot take
// that shot's value. Velocities go whole (rounded down) into rows 3, 4 and,
// with more layers, 5 and 8; intercept times cut down to tenths into rows 6
// (more than 2 layers) and 9 (more than 3). Rows 6 and 9 are set to 0 when
// their pass does not run.
InterpolationResult Interpolate_Shot_Values(ProjectModel& model, int layers);

// The delay times as the computation uses them: an exact 0 is repaired from
// the neighbours, receiver by receiver in increasing order (receiver 1 takes
// receiver 2's, the last receiver the one before it's; a value still 0 the
// mean of the repaired left and the unrepaired right neighbour).
struct RepairedDelays {
  std::vector<double> delay;   // (receiver 1 .. NG, element 0 unused), ms
  std::vector<bool> repaired;  // true where the value was invented
};
RepairedDelays Repair_Delay_Times(const ProjectModel& model);

// The ABC computation on a working copy whose row 1 holds the repaired
// delays: rows 2, 11, 12 and 13 come back into `model`; row 1 stays as it
// was.
AbcDepths Compute_Receiver_Depths(ProjectModel& model, const RepairedDelays& delays, int layers,
                                  double explosion_depth);

// The layer count typed in Text2: its refusal text, or the count.
struct LayerCountInput {
  int layers = 0;
  std::optional<std::string> refusal;
};
LayerCountInput Read_Layer_Count(const std::string& text);

// Texts of the receiver grid ABCGrid: row 0 headings, row j receiver j; 11
// columns: label "j/ distance", IT1 (row 6), IT2 (row 9), delay (repaired),
// V1 .. V4 (rows 3, 4, 5, 8), Depth1 (row 11), Depth2 (row 12), Rock (row 2,
// the bedrock depth, with a sign position).
using GridTexts = std::vector<std::vector<std::string>>;
GridTexts Receiver_Grid_Texts(const ProjectModel& model, const RepairedDelays& delays);
// Texts of the shot grid ABCGrid2: rows 2s - 1 (side A) and 2s (side B).
GridTexts Shot_Grid_Texts(const ProjectModel& model);

// Read_Receiver_Grid: columns 1 .. 7 into rows 6, 9, 1, 3, 4, 5, 8 when the
// cell holds a number (otherwise the row keeps its value), columns 8, 9 and
// 10 by their leading number into rows 11, 12 and 2. Rows the grid does not
// have are left alone.
void Read_Receiver_Grid(ProjectModel& model, const GridTexts& texts);

}  // namespace kv16
