#include "crossview/scales.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"

namespace crossview {

using korvane::kTwipsPerMillimetre;

namespace {

// A whole number of a double as text; no value when it does not fit.
std::optional<std::string> whole_text(double x) {
  const std::optional<int32_t> whole = korvane::to_int32(x);
  if (!whole) return std::nullopt;
  return std::to_string(*whole);
}

}  // namespace

void Calcul_Echelle(CrossviewState& state) {
  state.Profile_Bottom = 9999;
  state.Max_Thickness = 0;
  state.Datum_Level = value_of(state.boxes.Text2);
  if (state.Profile_Data.empty()) return;
  for (const ProfileEntry& e : state.Profile_Data) {
    if (!(e.z > 0)) continue;
    const double t = e.e1 + e.e2 + e.e3;
    if (t > state.Max_Thickness) state.Max_Thickness = t;
    if (e.z < state.Profile_Bottom) state.Profile_Bottom = e.z;
  }
  state.Profile_Bottom -= state.Max_Thickness;
  const double height = state.Datum_Level - state.Profile_Bottom + state.Max_Thickness;
  if (const std::optional<int16_t> tens = korvane::to_int16(height / 10)) {
    state.Profile_Height = *tens * 10.0 - 10;
  }
  const double horizontal = value_of(state.boxes.Text14);
  const double vertical = value_of(state.boxes.Text13);
  if (horizontal != 0 && std::isfinite(horizontal)) {
    if (auto text = whole_text(state.Profile_Length * 1000 / horizontal)) state.boxes.Text5 = *text;
    state.Echelle_X = (1 / horizontal) * 1000 * kTwipsPerMillimetre;
  }
  if (vertical != 0 && std::isfinite(vertical)) {
    if (auto text = whole_text(state.Profile_Height * 1000 / vertical)) state.boxes.Text6 = *text;
    state.Echelle_Z = (1 / vertical) * 1000 * kTwipsPerMillimetre;
  }
}

PageFit page_fit(const CrossviewState& state, double page_width, double left_margin,
                 double right_margin) {
  PageFit fit;
  const double mm = kTwipsPerMillimetre;
  fit.available = (page_width - left_margin - right_margin) / mm;
  const double scale = value_of(state.boxes.Text14);
  if (!(scale > 0) || state.Profile_Data.empty()) return fit;
  // The drawing beside the profile: the log width and 20 mm, and the legend.
  const double extra = 20 + (state.boxes.Check1 ? (600 + kLegendWidth) / mm : 0);
  const auto needed = [&](double denominator) {
    return state.Profile_Length * 1000 / denominator + extra;
  };
  fit.needed = needed(scale);
  fit.fits = fit.needed <= fit.available;
  if (fit.fits) return fit;
  for (double decade = 1; decade <= 1e9; decade *= 10) {
    for (double step : {100.0, 200.0, 250.0, 500.0}) {
      const double denominator = step * decade;
      if (denominator <= scale || needed(denominator) > fit.available) continue;
      fit.proposed_scale = korvane::to_int32(denominator);
      return fit;
    }
  }
  return fit;
}

void velocity_step(Boxes& boxes) {
  const double step = std::floor((value_of(boxes.Text12) - value_of(boxes.Text11)) / 16);
  if (auto text = whole_text(step)) boxes.Text4 = *text;
  affiche_Velocity(boxes);
}

void affiche_Velocity(Boxes& boxes) {
  const double min = value_of(boxes.Text11);
  const double max = value_of(boxes.Text12);
  const double step = (max - min) / 16;
  for (int k = 1; k <= 15; ++k) {
    boxes.labels[k - 1] = whole_text(std::floor(min + step * (k - 1))).value_or("0");
  }
  boxes.labels[15] = whole_text(std::floor(max)).value_or("0");
}

int velocity_class(double v, double min, double max) {
  const double range = max - min;
  if (v < std::floor(min + range / 16)) return 1;
  for (int k = 2; k <= 14; ++k) {
    if (v < std::floor(min + k * range / 16)) return k;
  }
  if (v < std::floor(max)) return 15;
  return 16;
}

PageColour rgb(int red, int green, int blue) {
  return static_cast<PageColour>(red) + 256u * static_cast<PageColour>(green) +
         65536u * static_cast<PageColour>(blue);
}

void set_anchor(Boxes& boxes, int anchor, PageColour colour) {
  if (anchor < 0 || anchor > 2) return;
  boxes.anchors[anchor] = colour;
  boxes.components[anchor][0] = std::to_string(colour % 256);
  boxes.components[anchor][1] = std::to_string((colour / 256) % 256);
  boxes.components[anchor][2] = std::to_string(colour / 256 / 256);
}

void Calcul_RGB(Boxes& boxes) {
  int channel[3][3];  // [anchor][red, green, blue]
  for (int a = 0; a < 3; ++a) {
    for (int c = 0; c < 3; ++c) {
      const double v = korvane::nearest(value_of(boxes.components[a][c]));
      channel[a][c] = std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0, 255.0)) : 0;
    }
    boxes.anchors[a] = rgb(channel[a][0], channel[a][1], channel[a][2]);
    boxes.anchor_texts[a] = std::to_string(boxes.anchors[a]);
  }
  for (int i = 0; i < kColourCount; ++i) {
    int out[3];
    for (int c = 0; c < 3; ++c) {
      const int a = channel[0][c], b = channel[1][c], e = channel[2][c];
      double v = 0;
      if (i == 0) {
        v = a;
      } else if (i <= 6) {
        v = a + static_cast<double>(b - a) / 7 * i;
      } else if (i <= 8) {
        v = b;
      } else if (i <= 14) {
        v = b + static_cast<double>(e - b) / 7 * (i - 8);
      } else {
        v = e;
      }
      out[c] = static_cast<int>(korvane::nearest(v));
    }
    boxes.colours[i] = rgb(out[0], out[1], out[2]);
  }
  affiche_Velocity(boxes);
}

}  // namespace crossview
