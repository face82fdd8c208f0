#pragma once
// The quick interpretation of one shot (core, no Qt): the table of its
// layers (velocity and intercept time of each layer's segment on both sides
// of the shot, then each layer's thickness and the depth of its top), filled
// from the segments between the layer limits placed on the chart.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"
#include "kv16/velocity/layer_velocities.h"
#include "kv16/velocity/segment_fit.h"

namespace kv16 {

// Columns of the table (column 0 is the row's own heading, left empty).
namespace quick_column {
inline constexpr int kVLeft = 1;
inline constexpr int kITLeft = 2;
inline constexpr int kVRight = 3;
inline constexpr int kITRight = 4;
inline constexpr int kThick = 5;
inline constexpr int kDepth = 6;
}  // namespace quick_column

// Rows 0 .. layers (row 0 the headings "V Left" .. "Depth", row k layer k),
// columns 0 .. 6, every cell a text. Cells outside read "" and take nothing.
class QuickTable {
 public:
  explicit QuickTable(int layers);
  int layers() const { return static_cast<int>(cells_.size()) - 1; }
  std::string cell(int row, int column) const;
  void set(int row, int column, std::string text);

 private:
  std::vector<std::array<std::string, 7>> cells_;
};

// Layer limits, chart x: (1, k) on the left set, (2, k) on the right set,
// k = 1 .. 4 the limit between layer k and k + 1; index 0 unused.
using QuickMarkers = std::array<std::array<double, kRefractors + 1>, 3>;

struct QuickSegmentRun {
  bool scales_first = false;
  ChartOps ops;  // every fit's drawing, in order
  // The fits' complaints in order; the window's label shows the last.
  std::vector<InterpretationMessage> messages;
};

// Cuts the shot's receivers at the limits into one segment per layer on each
// side of the shot, fits each one and writes its velocity and intercept time
// into columns 1 .. 4 of its layer's row (row 1 the segment at the shot,
// fitted through the shot point as "V1A"). A fit that finds no velocity
// leaves its cell empty.
QuickSegmentRun Quick_Segment_Velocities(const ProjectModel& model, int16_t shot, int layers,
                                         const QuickMarkers& markers, QuickTable& table,
                                         SegmentFitView& view);

// The shot of the quick window's shot box Combo1 (its text's number, the
// nearest whole number, halves to even); 0 when it is none or out of range.
int16_t Quick_Shot_Of(std::string_view combo1_text);

// Mode "quick": the table's velocities (row 1 layer 1, rows 2 .. 5 the
// deeper layers; columns 1 and 3 the two sides), with layer 2 checked
// against layer 1.
LayerVelocitySource Quick_Layer_Source(const QuickTable& table);

struct QuickDepths {
  LayerVelocities velocities;
  // Mean intercept time of refractor k (top of layer k + 1), seconds.
  std::array<std::optional<double>, kRefractors + 1> IT{};
  double Explosion_Depth = 0;  // half the shot depth
  // Thickness of layer k (layer 1 includes Explosion_Depth).
  std::array<std::optional<double>, kRefractors + 1> Z{};
  // (j, k): the part of refractor k's intercept time, seconds, that layer j
  // contributes.
  CriticalAngles Layer_Time_Terms{};
};

// Thicknesses (column 5) and depths of the layer tops (column 6), one
// decimal, from the table's velocities and intercept times and the shot
// depth box's text. A value that cannot be computed leaves its cell empty.
QuickDepths Quick_Layer_Depths(QuickTable& table, std::string_view shot_depth_text);

}  // namespace kv16
