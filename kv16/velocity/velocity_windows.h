#pragma once
// The velocity windows and the depth computation window as the frame sees
// them: each is built once, on first use, as a child of the frame, and kept;
// the openers of the menu entries and toolbar keys with their first steps;
// and the chart's side of the windows (the values it reads of them, the
// fields it writes into them, the windows it shows again). What the windows
// need of the frame comes through the hooks given at construction.

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kv16/traveltime/chart_clients.h"
#include "kv16/velocity/depth_computation_window.h"
#include "kv16/velocity/velocity_window_hooks.h"

class QWidget;

namespace kv16 {

class DipWindow;
class QuickInterpretWindow;
class SpeedF2Window;
class SpeedF3Window;
class SpeedFWindow;
class TheoricWindow;
class VelocityLineWindow;

class VelocityWindows : public QObject {
  Q_OBJECT

 public:
  // `frame` is the main window: the windows' parent and the frame the depth
  // window centres on.
  VelocityWindows(VelocityWindowHooks hooks, FcalculHooks fcalcul_hooks, QWidget& frame);

  // --- The depth computation window Fcalcul -------------------------------
  // Built on first use; existing_...: null until then.
  FcalculWindow* fcalcul_window();
  FcalculWindow* existing_fcalcul_window() const { return Fcalcul_; }
  // Loads the window unless it is open, then shows it; modal waits until it
  // closes, with "Auto save" ticked meanwhile when `auto_save`.
  void show_depth_computation(bool modal, bool auto_save);
  // "Intercept time depth computation" (Ctrl+K).
  void IT_Compute_Click();
  // The toolbar's "sum": the travel-time tab, then the window modeless.
  void toolbar_sum();

  // --- The velocity windows -----------------------------------------------
  // Each is built on first use and kept; existing_...: null until then.
  // "Dip computation": the dip window, modeless.
  void dipc_Click();
  // "Velocity ruler" and the toolbar's "ruler": with the ruler off, the
  // velocity-line window modal, then the ruler on; with it on, the ruler
  // off and the window dropped.
  void Velocity_Ruler();
  // "Superpose a computed curve": the theoretical model, modal.
  void theoric_Click();
  // "Velocity from point to point" (the toolbar's "velo2" shows the
  // travel-time tab first): mode "Vitesse2", the two-point window modeless.
  void VelCalName_Click();
  // "&Velocity with linear regression" (the toolbar's "vitess1" shows the
  // travel-time tab first): the apparent velocity window, modeless.
  void VelCalcul_Click();
  // "True Velocity" and the toolbar's "vitess3": mode "Velocity", the true
  // velocity window modeless.
  void Vel2name_Click();
  // "Quick Interpretation" and the toolbar's "quick": the quick
  // interpretation window, modeless and topmost.
  void QuickInterpretation_Click();
  // The toolbar buttons of the velocity windows; false for another key.
  bool velocity_window_button(const QString& key);

  DipWindow* existing_dip_window() const { return dip_; }
  VelocityLineWindow* existing_velocity_line_window() const { return vELINE_; }
  TheoricWindow* existing_theoric_window() const { return Theoric_F_; }
  SpeedF3Window* existing_speedf3_window() const { return SpeedF3_; }
  SpeedFWindow* existing_speedf_window() const { return SpeedF_; }
  SpeedF2Window* existing_speedf2_window() const { return SpeedF2_; }
  QuickInterpretWindow* existing_quick_window() const { return quick_interpret_; }

  // --- The chart's side ---------------------------------------------------
  // The velocity ruler: the texts of the velocity-line window's two results
  // (empty while it is not there).
  std::string ruler_velocity(bool down_dip) const;
  // The depth window's shot box, 0 while it is not built.
  double depth_shot() const;
  // The two-point window's shot and line preview.
  std::optional<int16_t> two_point_shot() const;
  void show_two_point_preview(const std::optional<std::string>& velocity,
                              const std::optional<std::string>& intercept);
  // A box written by its name and a window shown again, for Fcalcul and
  // the three velocity windows; false (nothing done) for a window that is
  // not open and for any other window.
  bool write_field(ChartWindow window, std::string_view control, std::string_view text);
  bool show_window(ChartWindow window);
  // The quick window: its shot (true) or layer count (false), none while it
  // is not built; its side option; shown again; its segments refitted
  // after a limit was dropped on the chart (each only while it is open).
  std::optional<double> quick_value(bool shot) const;
  void set_quick_side(QuickSide side);
  void show_quick();
  void quick_segment_velocities();

 private:
  VelocityWindowHooks hooks_;
  FcalculHooks fcalcul_hooks_;
  QWidget& frame_;

  FcalculWindow* Fcalcul_ = nullptr;
  DipWindow* dip_ = nullptr;
  VelocityLineWindow* vELINE_ = nullptr;
  TheoricWindow* Theoric_F_ = nullptr;
  SpeedF3Window* SpeedF3_ = nullptr;
  SpeedFWindow* SpeedF_ = nullptr;
  SpeedF2Window* SpeedF2_ = nullptr;
  QuickInterpretWindow* quick_interpret_ = nullptr;
};

}  // namespace kv16
