#pragma once
// The depth section of plot types 4 to 7, drawn inside the plot frame: the
// elevation scale, the ground through the receivers and the line shots, a
// mark, arcs and layer velocities under every shot, the shot labels, and
// for the ABC and GRM types arcs under every receiver.
//
// Section coordinates are the horizontal distance from the first line end
// and the depth below Max_Elevation (the frame's top edge), in the
// project's length unit; Y_Factor is millimetres of paper per unit of
// depth. Page lengths are twips.

#include <cstdint>
#include <optional>

#include "shared/page_document.h"
#include "sheetout/page_layout.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

inline constexpr korvane::PageColour kGroundGreen = 32768;
inline constexpr korvane::PageColour kShotRed = 255;
inline constexpr korvane::PageColour kMethodNavy = 8388608;

// The elevations a section spans, in the project's length unit: the highest
// ground point (receivers and line shots) and the lowest point it draws (the
// ground, the bottom of the layers under each line shot, and the ABC or GRM
// depths under the receivers of those types).
struct SectionExtent {
  double highest = 0;
  double lowest = 0;
};

enum class ElevationCheck {
  kFits,           // the whole section lies inside the frame
  kAboveTheFrame,  // the frame's top lies below the whole section: nothing to draw
  kOutOfTheFrame,  // a part of the section runs above or below the frame
};

// The section against the frame, whose top edge is `max_elevation` and which
// spans `frame_depth` units of elevation below it.
ElevationCheck elevation_check(const SectionExtent& section, double max_elevation,
                               double frame_depth);

// Print_Profile: the whole section. The elevation checks compare the whole
// section (SectionExtent; Min_Elevation becomes its lowest point) with the
// frame from Max_Elevation (Text7) down Plot_Height_Twips / (56.7 x
// Y_Factor): a frame below the whole section says "Maximale elevation <
// Minimale elevation !!!" and draws no more; a section that runs above or
// below the frame says "The maximale Elevation desired is too low to print
// all the profile !!!" and goes on; a section inside the frame says nothing.
// The GRM types read the project's GRM file (found without regard to case)
// before the checks; without one: GRM file + " not found: no GRM depths
// drawn", once.
void Print_Profile(SheetoutState& state, korvane::PageDocument& page, int16_t& plot_type,
                   const LayoutInput& input, LayoutOutput& output, const NoticeFn& notify);

// Convert_Z: (x, depth below Max_Elevation) to the page. No value for a
// line length of 0.
std::optional<korvane::PagePoint> Convert_Z(const SheetoutState& state,
                                            const korvane::PageDocument& page, double x,
                                            double depth);

// Trace_Tir: the shot's flash standing on (x, y), red (black in black and white).
void Trace_Tir(const SheetoutState& state, korvane::PageDocument& page, double x, double y);

// VitesseMoyenne: the mean of the layer's velocities seen from both sides,
// or the one side that has one; no value when neither has.
std::optional<double> VitesseMoyenne(const SheetoutState& state, int shot, int layer);

// Trace_des_Cercles: the red arcs of the layer boundaries under shot `shot`
// at (x, y), the first layer's velocity above the shot, the deeper layers'
// velocities under the boundary above them (with "Print velocities") and
// the velocity under the last boundary. A layer with no velocity prints none.
void Trace_des_Cercles(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input,
                       int shot, double x, double y);

// Print_ABC, Print_GRM: navy arcs under every receiver, of the depths of
// rows 2, 11 and 12 (ABC) or of GRM_Table row 9 (GRM).
void Print_ABC(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input);
void Print_GRM(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input);

}  // namespace sheetout
