#include "kv16/traveltime/zoom_factors.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "shared/numbers.h"

namespace kv16 {

namespace {

double factor_of(std::string_view text) {
  const double value = korvane::leading_number(text);
  return value == 0 ? 1 : value;
}

// The rounded maximum of a scroll bar over `units` at factor `factor`.
std::optional<int16_t> scroll_maximum(double units, double factor) {
  if (!std::isfinite(factor)) return std::nullopt;
  const double maximum = units - units / factor;
  if (!std::isfinite(maximum)) return std::nullopt;
  return korvane::to_int16(maximum);
}

}  // namespace

bool Zoom_May_Open(std::string_view mode, int tab) {
  std::string head;
  for (std::size_t i = 0; i < mode.size() && i < 4; ++i) {
    head += static_cast<char>(std::toupper(static_cast<unsigned char>(mode[i])));
  }
  return head != "PROF" && tab == 0;
}

ZoomApply Apply_Zoom_Factors(std::string_view distance_text, std::string_view time_text,
                             DisplayState& display) {
  ZoomApply out;
  const double distance = factor_of(distance_text);
  const double time = factor_of(time_text);
  const std::optional<int16_t> h_maximum = scroll_maximum(96, distance);
  const std::optional<int16_t> v_maximum = scroll_maximum(100, time);
  if (!h_maximum || !v_maximum) {
    out.message = std::string("The ") + (h_maximum ? "time" : "distance") +
                  " factor cannot be used, enter a factor such as 1, 2 or 10.";
    return out;
  }
  display.Zoom_Distance = distance;
  display.Zoom_Time = time;
  display.HScroll_Value = 0;
  display.VScroll_Value = 0;
  out.applied = true;
  out.scrolls = {.h_maximum = *h_maximum,
                 .v_maximum = *v_maximum,
                 .h_enabled = distance > 1,
                 .v_enabled = time > 1};
  return out;
}

ZoomScrolls Reset_Zoom(DisplayState& display) {
  display.Zoom_Distance = 1;
  display.Zoom_Time = 1;
  display.HScroll_Value = 0;
  display.VScroll_Value = 0;
  return {};
}

}  // namespace kv16
