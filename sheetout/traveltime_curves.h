#pragma once
// The travel-time curve of one shot and its colours: one colour a shot from
// the sixteen travel-time colours, or one colour a segment by apparent
// velocity in the six classes of kv16's settings (Korvan32.INI, section
// "Color"). Black in the black-and-white plot types.
//
// Page coordinates are twips; chart coordinates are the 96-unit distance
// axis and times in ms (see geometry.h).

#include <cstdint>

#include "kv16/project/settings_file.h"
#include "shared/page_document.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

// The velocity classes of one layout, read once, and whether their missing
// colours have been reported in it.
struct CurveColours {
  kv16::VelocityClasses classes;
  bool missing_colours_said = false;
};

// The classes of Korvan32.INI in the settings folder; the defaults for a
// missing file or key.
CurveColours read_curve_colours();

// ChoixDeLaCouleur: black in black and white, else travel-time colour n for
// n = 1 to 16; another n leaves `colour` as it was.
void ChoixDeLaCouleur(const SheetoutState& state, int shot, std::uint32_t& colour);

// Selection_Couleur: the class colour of |velocity| (velocity becomes its
// absolute value); black in black and white. While "Color 1" to "Color 3"
// are all 0, "Select velocity color in KORVANE ! first" (critical, titled),
// once per layout.
void Selection_Couleur(const SheetoutState& state, CurveColours& colours, double& velocity,
                       std::uint32_t& colour, const NoticeFn& notify);

// PrintDromo2: the curve of `shot`, its pick marks (Trace_Carre, 15 twips),
// and for a shot inside the line the vertical line through it with its
// number at the top of the frame. `offset` (ms) is taken from every pick;
// `line_length` places the shot on the axis. Curve_Color carries over into
// the next shot.
void PrintDromo2(SheetoutState& state, korvane::PageDocument& page, int16_t shot, double offset,
                 double line_length, CurveColours& colours, const NoticeFn& notify);

}  // namespace sheetout
