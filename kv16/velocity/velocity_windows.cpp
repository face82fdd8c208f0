#include "kv16/velocity/velocity_windows.h"

#include <QCheckBox>
#include <QWidget>

#include "kv16/project/program_state.h"
#include "kv16/velocity/apparent_velocity_window.h"
#include "kv16/velocity/dip_window.h"
#include "kv16/velocity/quick_interpret_window.h"
#include "kv16/velocity/theoretical_travel_time_window.h"
#include "kv16/velocity/true_velocity_window.h"
#include "kv16/velocity/two_point_velocity_window.h"
#include "kv16/velocity/velocity_line_window.h"
#include "platform/window_helpers.h"

namespace kv16 {

namespace {

QString text_of(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

VelocityWindows::VelocityWindows(VelocityWindowHooks hooks, FcalculHooks fcalcul_hooks,
                                 QWidget& frame)
    : QObject(&frame),
      hooks_(std::move(hooks)),
      fcalcul_hooks_(std::move(fcalcul_hooks)),
      frame_(frame) {
  setObjectName("velocity_windows");
}

FcalculWindow* VelocityWindows::fcalcul_window() {
  if (Fcalcul_ == nullptr) Fcalcul_ = new FcalculWindow(fcalcul_hooks_, &frame_);
  return Fcalcul_;
}

void VelocityWindows::show_depth_computation(bool modal, bool auto_save) {
  FcalculWindow* window = fcalcul_window();
  // Shown again while open: no second load.
  if (!window->isVisible()) window->Form_Load(frame_.frameGeometry());
  if (!modal) {
    window->show();
    window->raise();
    return;
  }
  if (auto_save) {
    window->auto_save()->setChecked(true);
    window->Check1_Click();
  }
  window->exec();
  if (auto_save) {
    window->auto_save()->setChecked(false);
    window->Check1_Click();
  }
}

void VelocityWindows::IT_Compute_Click() {
  {
    const korvane::WaitCursor hourglass;
    show_depth_computation(false, false);
  }
  call_hook(hooks_.set_chart_cursor, Qt::CrossCursor);
}

void VelocityWindows::toolbar_sum() {
  {
    const korvane::WaitCursor hourglass;
    call_hook(hooks_.show_travel_tab);
    show_depth_computation(false, false);
  }
  call_hook(hooks_.set_chart_cursor, Qt::CrossCursor);
}

bool VelocityWindows::velocity_window_button(const QString& key) {
  if (key == "ruler") {
    Velocity_Ruler();
  } else if (key == "vitess1") {
    call_hook(hooks_.show_travel_tab);
    VelCalcul_Click();
  } else if (key == "quick") {
    QuickInterpretation_Click();
  } else if (key == "vitess3") {
    Vel2name_Click();
  } else if (key == "velo2") {
    call_hook(hooks_.show_travel_tab);
    VelCalName_Click();
  } else {
    return false;
  }
  return true;
}

void VelocityWindows::dipc_Click() {
  if (dip_ == nullptr) dip_ = new DipWindow(&frame_);
  dip_->setModal(false);
  dip_->show();
  dip_->raise();
}

void VelocityWindows::Velocity_Ruler() {
  DisplayState& display = display_state();
  if (display.Velocity_Ruler_On != 1) {
    // A fresh window with its design values each time the ruler goes on.
    if (vELINE_ == nullptr) vELINE_ = new VelocityLineWindow(&frame_);
    vELINE_->exec();
    display.Velocity_Ruler_On = 1;
    return;
  }
  display.Velocity_Ruler_On = 0;
  call_hook(hooks_.set_chart_cursor, Qt::CrossCursor);
  delete vELINE_;
  vELINE_ = nullptr;
}

void VelocityWindows::theoric_Click() {
  if (Theoric_F_ == nullptr) Theoric_F_ = new TheoricWindow(hooks_, &frame_);
  Theoric_F_->exec();
}

void VelocityWindows::VelCalName_Click() {
  display_state().Mode_Affichage = "Vitesse2";
  call_hook(hooks_.set_chart_cursor, Qt::WaitCursor);
  if (SpeedF3_ == nullptr) SpeedF3_ = new SpeedF3Window(hooks_, &frame_);
  if (!SpeedF3_->isVisible()) SpeedF3_->Form_Load();
  SpeedF3_->show();
  SpeedF3_->raise();
  call_hook(hooks_.set_chart_cursor, Qt::CrossCursor);
}

void VelocityWindows::VelCalcul_Click() {
  DisplayState& display = display_state();
  if (display.Dromo_State == 2) {
    call_hook(hooks_.clear_chart);
    display.Dromo_State = 0;
  }
  call_hook(hooks_.set_chart_cursor, Qt::WaitCursor);
  if (SpeedF_ == nullptr) SpeedF_ = new SpeedFWindow(hooks_, &frame_);
  if (!SpeedF_->isVisible()) SpeedF_->Form_Load();
  SpeedF_->show();
  SpeedF_->raise();
  call_hook(hooks_.set_chart_cursor, Qt::CrossCursor);
}

void VelocityWindows::Vel2name_Click() {
  DisplayState& display = display_state();
  display.Mode_Affichage = "Velocity";
  if (display.Dromo_State == 2) {
    call_hook(hooks_.clear_chart);
    display.Dromo_State = 0;
  }
  if (SpeedF2_ == nullptr) SpeedF2_ = new SpeedF2Window(hooks_, &frame_);
  if (!SpeedF2_->isVisible()) SpeedF2_->Form_Load();
  SpeedF2_->show();
  SpeedF2_->raise();
}

void VelocityWindows::QuickInterpretation_Click() {
  if (quick_interpret_ == nullptr) {
    quick_interpret_ = new QuickInterpretWindow(
        hooks_, [this] { call_hook(hooks_.show_results); }, &frame_);
  }
  if (!quick_interpret_->isVisible()) quick_interpret_->Form_Load();
  quick_interpret_->show();
  quick_interpret_->raise();
}

std::string VelocityWindows::ruler_velocity(bool down_dip) const {
  if (vELINE_ == nullptr) return {};
  return (down_dip ? vELINE_->down_dip_text() : vELINE_->up_dip_text()).toStdString();
}

double VelocityWindows::depth_shot() const {
  return Fcalcul_ != nullptr ? Fcalcul_->depth_shot() : 0;
}

std::optional<int16_t> VelocityWindows::two_point_shot() const {
  return SpeedF3_ != nullptr ? SpeedF3_->chart_shot() : std::nullopt;
}

void VelocityWindows::show_two_point_preview(const std::optional<std::string>& velocity,
                                             const std::optional<std::string>& intercept) {
  if (SpeedF3_ == nullptr || !SpeedF3_->isVisible()) return;
  const auto q = [](const std::optional<std::string>& text) -> std::optional<QString> {
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
  };
  SpeedF3_->show_preview(q(velocity), q(intercept));
}

bool VelocityWindows::write_field(ChartWindow window, std::string_view control,
                                  std::string_view text) {
  switch (window) {
    case ChartWindow::kFcalcul:
      return Fcalcul_ != nullptr && Fcalcul_->write_field(control, text_of(text));
    case ChartWindow::kSpeedF3:
      return SpeedF3_ != nullptr && SpeedF3_->isVisible() &&
             SpeedF3_->write_field(control, text_of(text));
    case ChartWindow::kSpeedF:
      return SpeedF_ != nullptr && SpeedF_->write_field(control, text_of(text));
    case ChartWindow::kSpeedF2:
      return SpeedF2_ != nullptr && SpeedF2_->write_field(control, text_of(text));
    default:
      return false;
  }
}

bool VelocityWindows::show_window(ChartWindow window) {
  QWidget* shown = nullptr;
  switch (window) {
    case ChartWindow::kFcalcul:
      if (Fcalcul_ == nullptr) return false;
      show_depth_computation(false, false);
      return true;
    case ChartWindow::kSpeedF3:
      shown = SpeedF3_;
      break;
    case ChartWindow::kSpeedF:
      shown = SpeedF_;
      break;
    case ChartWindow::kSpeedF2:
      shown = SpeedF2_;
      break;
    default:
      break;
  }
  if (shown == nullptr || !shown->isVisible()) return false;
  shown->show();
  shown->raise();
  return true;
}

std::optional<double> VelocityWindows::quick_value(bool shot) const {
  if (quick_interpret_ == nullptr) return std::nullopt;
  return shot ? quick_interpret_->chart_shot() : quick_interpret_->chart_layer_count();
}

void VelocityWindows::set_quick_side(QuickSide side) {
  if (quick_interpret_ != nullptr && quick_interpret_->isVisible()) quick_interpret_->set_side(side);
}

void VelocityWindows::show_quick() {
  if (quick_interpret_ == nullptr || !quick_interpret_->isVisible()) return;
  quick_interpret_->show();
  quick_interpret_->raise();
}

void VelocityWindows::quick_segment_velocities() {
  if (quick_interpret_ != nullptr && quick_interpret_->isVisible())
    quick_interpret_->Quick_Segment_Velocities();
}

}  // namespace kv16
