#pragma once
// Scale factors, depth range and paper sizes of the profile; the velocity
// classes and the colour scale.

#include <cstdint>
#include <optional>

#include "crossview/crossview_state.h"

namespace crossview {

// Calcul_Echelle: datum, thickest column, bottom and height of the drawing,
// the length and height boxes (Text5, Text6) and the two factors. Nothing
// past the datum while no profile is loaded. A scale box that reads 0 (or
// holds no number) leaves the box and factor that depend on it as they were.
void Calcul_Echelle(CrossviewState& state);

// Whether the profile, and its legend when shown (Check1), fit the width of
// the page between its left and right margins, and the horizontal scale that
// makes them fit. Lengths in millimetres on paper.
struct PageFit {
  bool fits = true;
  double needed = 0;     // the profile and legend at the scale of Text14
  double available = 0;  // the page between its margins
  // The largest of the scales 1/100, 1/200, 1/250, 1/500, 1/1000, 1/2000,
  // 1/2500, 1/5000 ... (first 1/ denominator, in metres of ground a metre of
  // paper) at which they fit; none when they fit, or when nothing fits.
  std::optional<int32_t> proposed_scale{};
};
// The legend stands 600 twips right of the profile's end (its length on
// paper + 20 mm) and takes kLegendWidth.
inline constexpr double kLegendWidth = 800;  // twips: the boxes and their labels
PageFit page_fit(const CrossviewState& state, double page_width, double left_margin,
                 double right_margin);

// Text4 = the whole part of (max − min) / 16, then affiche_Velocity.
void velocity_step(Boxes& boxes);

// The sixteen class labels from Text11 and Text12.
void affiche_Velocity(Boxes& boxes);

// The colour class (1 to 16) of velocity `v` for the range min..max.
int velocity_class(double v, double min, double max);

// Sets the anchor's colour and its component boxes (after a colour choice).
void set_anchor(Boxes& boxes, int anchor, PageColour colour);

// Calcul_RGB: the sixteen colours interpolated from the three anchors' red,
// green and blue boxes (components outside 0..255 are taken as the nearest
// of the two), then the labels.
void Calcul_RGB(Boxes& boxes);

// red + 256 × green + 65536 × blue.
PageColour rgb(int red, int green, int blue);

}  // namespace crossview
