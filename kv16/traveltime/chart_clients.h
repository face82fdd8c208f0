#pragma once
// The windows that the travel-time chart's mouse and keys fill, as the
// chart sees them. The frame hands the page one implementation and
// registers each window in it as that window lands; a window that is not
// there (not built yet, or closed) answers with the defaults below, and the
// chart then leaves it alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv16 {

// The windows a click on the chart writes into.
enum class ChartWindow {
  kFcalcul,  // depth computation: its fields by code (Text2 .. Text51)
  kSpeedF,   // apparent velocity: Combo3 "from Receiver", Combo4 "to"
  kSpeedF2,  // true velocity: Combo3 first receiver, Combo4 last receiver
  kSpeedF3,  // two-point velocity: Text2 velocity, Text4 intercept time
  kFantomF,  // phantoming: Text3 intercept time
};

// The side option of the quick interpretation window: Option1 "Left",
// Option2 "Right", Option3 "Both".
enum class QuickSide { kNone, kLeft, kRight, kBoth };

class ChartClients {
 public:
  virtual ~ChartClients() = default;

  // SpeedF3, the two-point velocity window: the shot chosen in its Combo2,
  // empty while the window is not open.
  virtual std::optional<int16_t> two_point_shot() { return std::nullopt; }
  // Its preview of the line being drawn: the velocity (Text2) and the
  // intercept time (Text4); an empty optional leaves that box as it is.
  virtual void show_two_point_preview(const std::optional<std::string>& /*velocity*/,
                                      const std::optional<std::string>& /*intercept*/) {}
  // Fcalcul, the depth window: the value of its shot box Text52, 0 when the
  // window is not open.
  virtual double depth_shot() { return 0; }
  // vELINE, the velocity ruler window: the texts of its boxes Text4 and
  // Text5 (the ruler's two velocities).
  virtual std::string ruler_velocity_left() { return {}; }
  virtual std::string ruler_velocity_right() { return {}; }
  // Fills a control of a window with a text; false (nothing written) when
  // the window is not open.
  virtual bool write_field(ChartWindow /*window*/, std::string_view /*control*/,
                           std::string_view /*text*/) {
    return false;
  }
  // Shows a window modeless; false when there is no such window.
  virtual bool show_window(ChartWindow /*window*/) { return false; }

  // quick_interpret, the quick interpretation: its shot (Combo1) and layer
  // count (Combo2), each read as a number; empty while it is not open.
  virtual std::optional<double> quick_shot() { return std::nullopt; }
  virtual std::optional<double> quick_layer_count() { return std::nullopt; }
  // Selects one of its side options.
  virtual void set_quick_side(QuickSide /*side*/) {}
  // Shows it modeless.
  virtual void show_quick() {}
};

}  // namespace kv16
