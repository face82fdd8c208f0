#pragma once
// Geometry and drawing helpers of the travel-time plot and the depth section.
//
// Page coordinates are twips from the paper's top-left corner (y downwards).
// The travel-time plot's distance axis has 96 units for the whole line
// length. Messages go to `notify`, in order, for the window to show; every
// one carries sheetout's message title.
//
// A zero line length, plot size or factor never yields an infinite or NaN
// result: the value concerned keeps what it held.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/page_document.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

// Units of the travel-time plot's distance axis over the whole line.
inline constexpr double kDistanceAxisUnits = 96;

// Recherche_Tirs_Ligne: first = the last shot at position 0 (else 1), last =
// the shot before the first one beyond Line_Length (else Nb_Shots).
void Recherche_Tirs_Ligne(const kv16::ProjectModel& project, int16_t& first, int16_t& last);

// Distances_Horizontales: receiver row 13 (horizontal distance from the line
// origin) from rows 10 (distance along the ground) and 7 (elevation), and
// Shot_Horizontal_Position of the line shots, each step √|a² − b²|. A step
// whose elevation change exceeds its distance counts as 1, with the message
// "Check your Receiver location and elevation..." once per call.
void Distances_Horizontales(SheetoutState& state, const NoticeFn& notify);

// Position_Geophone: the receiver's row 13 (row 10 while row 13 is 0) on the
// 96-unit axis. `position` is unchanged for a receiver outside the project
// or a line length of 0.
void Position_Geophone(const SheetoutState& state, int16_t receiver, double& position);

// Convert_XT: a travel-time point (x on the 96-unit axis, t in ms, already
// multiplied by Y_Factor) to the page, inside the plot frame at the page's
// left and top margins. A plot width (height) of 0 says "Plot width value
// missing" ("Plot height value missing") and becomes 100 twips. With
// Plot_Height_mm 0, page_y is unchanged.
void Convert_XT(SheetoutState& state, const korvane::PageDocument& page, double x, double t,
                double& page_x, double& page_y, const NoticeFn& notify);

// Calcul_Ratio: the depth section's horizontal over vertical scale,
// (Plot_Width_Twips ÷ Line_Length) ÷ (Plot_Height_Twips ÷ H × Y_Factor), H
// the plot-height field `text5` read as a number. Sets `ratio` and
// XY_Ratio and gives the text of Text19 (plain form); with a zero term both
// stay as they were and no text comes back.
std::optional<std::string> Calcul_Ratio(SheetoutState& state, std::string_view text5,
                                        double& ratio);

// Trace_Arc: the depth arc of `radius` hanging below (cx, cy), stretched
// horizontally by XY_Ratio, over ± the arc-angle field `angle_text` (its
// absolute value, 1 for 0) in 2-degree steps, as a polyline with pen width 5
// and no fill. In black and white `colour` becomes 0. An angle that does not
// round into 16 bits draws nothing.
void Trace_Arc(SheetoutState& state, korvane::PageDocument& page, std::string_view angle_text,
               double cx, double cy, double radius, std::uint32_t& colour);

// Trace_Carre: a square of half side `d` around (x, y), filled and outlined
// in Curve_Color (0 in black and white).
void Trace_Carre(SheetoutState& state, korvane::PageDocument& page, double x, double y, double d);

}  // namespace sheetout
