// The main window's side of the velocity windows: each is built once, on
// first use, and opened from its menu entry and toolbar button with that
// entry's first steps; the windows borrow the frame's project write and the
// travel-time chart through VelocityWindowHooks.
#include <QAction>
#include <QTabWidget>
#include <QToolBar>

#include "kv16/project/program_state.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/velocity/dip_window.h"
#include "kv16/velocity/quick_interpret_window.h"
#include "kv16/velocity/speedf2_window.h"
#include "kv16/velocity/speedf3_window.h"
#include "kv16/velocity/speedf_window.h"
#include "kv16/velocity/theoric_window.h"
#include "kv16/velocity/velocity_line_window.h"
#include "kv16/velocity/velocity_window_hooks.h"

namespace kv16 {

namespace {

struct Opener {
  const char* action;
  void (MainWindow::*slot)();
};

}  // namespace

void MainWindow::connect_velocity_windows() {
  const Opener openers[] = {
      {"dipc", &MainWindow::dipc_Click},
      {"v_r", &MainWindow::Velocity_Ruler},
      {"theoric", &MainWindow::theoric_Click},
      {"VelCalName", &MainWindow::VelCalName_Click},
      {"VelCalcul", &MainWindow::VelCalcul_Click},
      {"Vel2name", &MainWindow::Vel2name_Click},
      {"QuickInterpretation", &MainWindow::QuickInterpretation_Click},
  };
  for (const Opener& opener : openers) {
    if (QAction* item = action(opener.action)) {
      item->setEnabled(true);
      connect(item, &QAction::triggered, this, opener.slot);
    }
  }
  // A limit dropped on the chart refits the quick window's segments.
  travel_->set_quick_segment_velocities([this] {
    if (quick_interpret_ != nullptr && quick_interpret_->isVisible())
      quick_interpret_->Quick_Segment_Velocities();
  });
  if (Toolbar1_ != nullptr) {
    for (const char* key : {"ruler", "velo2", "vitess1", "vitess3", "quick"}) {
      if (auto* button = Toolbar1_->findChild<QAction*>(QString("Toolbar1_") + key))
        button->setEnabled(true);
    }
  }
}

bool MainWindow::velocity_window_button(const QString& key) {
  if (key == "ruler") {
    Velocity_Ruler();
  } else if (key == "vitess1") {
    SSTab1_->setCurrentIndex(0);
    VelCalcul_Click();
  } else if (key == "quick") {
    QuickInterpretation_Click();
  } else if (key == "vitess3") {
    Vel2name_Click();
  } else if (key == "velo2") {
    SSTab1_->setCurrentIndex(0);
    VelCalName_Click();
  } else {
    return false;
  }
  return true;
}

VelocityWindowHooks MainWindow::velocity_window_hooks() {
  VelocityWindowHooks hooks;
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.draw_travel_times = [this] { redraw_travel_time_views(); };
  hooks.back_to_dromo = [this] { Back_To_Dromo(); };
  hooks.reload_if_no_picks = [this] { reload_if_no_picks(); };
  hooks.draw_scales = [this] {
    Draw_Dromo_Scales(travel_->chart(), {}, project_model(), display_state(), settings());
    travel_->update_chart();
  };
  hooks.draw_shot_curve = [this](int16_t shot, ChartColour colour) {
    const ProjectModel& model = project_model();
    DisplayState& display = display_state();
    uint32_t c = colour;
    double time_factor = display.Time_Factor;
    Draw_Shot_Curve(travel_->chart(), model, display, settings(), shot, c, 0, time_factor,
                    value_of(model.Line_Length));
    display.Time_Factor = time_factor;
    travel_->update_chart();
  };
  hooks.draw_on_chart = [this](const ChartOps& ops) {
    play_chart_ops(travel_->chart(), ops);
    travel_->update_chart();
  };
  hooks.show_travel_tab = [this] { SSTab1_->setCurrentIndex(0); };
  hooks.multi_screen_frame = [this]() -> std::optional<QRect> {
    QAction* multi = action("MultiScreen");
    if (multi == nullptr || !multi->isChecked()) return std::nullopt;
    return frameGeometry();
  };
  hooks.set_colour_marks = [this](bool one_colour) {
    if (QAction* one = action("color_1")) one->setChecked(one_colour);
    if (QAction* by_velocity = action("color_2")) by_velocity->setChecked(!one_colour);
  };
  return hooks;
}

void MainWindow::dipc_Click() {
  if (dip_ == nullptr) dip_ = new DipWindow(this);
  dip_->setModal(false);
  dip_->show();
  dip_->raise();
}

void MainWindow::Velocity_Ruler() {
  DisplayState& display = display_state();
  if (display.Velocity_Ruler_On != 1) {
    // A fresh window with its design values each time the ruler goes on.
    if (vELINE_ == nullptr) vELINE_ = new VelocityLineWindow(this);
    vELINE_->exec();
    display.Velocity_Ruler_On = 1;
    return;
  }
  display.Velocity_Ruler_On = 0;
  travel_->set_chart_cursor(Qt::CrossCursor);
  delete vELINE_;
  vELINE_ = nullptr;
}

std::string MainWindow::ruler_velocity(bool down_dip) const {
  if (vELINE_ == nullptr) return {};
  return (down_dip ? vELINE_->down_dip_text() : vELINE_->up_dip_text()).toStdString();
}

void MainWindow::theoric_Click() {
  if (Theoric_F_ == nullptr) Theoric_F_ = new TheoricWindow(velocity_window_hooks(), this);
  Theoric_F_->exec();
}

namespace {

QString text_of(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void MainWindow::VelCalName_Click() {
  display_state().Mode_Affichage = "Vitesse2";
  travel_->set_chart_cursor(Qt::WaitCursor);
  if (SpeedF3_ == nullptr) SpeedF3_ = new SpeedF3Window(velocity_window_hooks(), this);
  if (!SpeedF3_->isVisible()) SpeedF3_->Form_Load();
  SpeedF3_->show();
  SpeedF3_->raise();
  travel_->set_chart_cursor(Qt::CrossCursor);
}

void MainWindow::VelCalcul_Click() {
  DisplayState& display = display_state();
  if (display.Dromo_State == 2) {
    travel_->clear_chart();
    display.Dromo_State = 0;
  }
  travel_->set_chart_cursor(Qt::WaitCursor);
  if (SpeedF_ == nullptr) SpeedF_ = new SpeedFWindow(velocity_window_hooks(), this);
  if (!SpeedF_->isVisible()) SpeedF_->Form_Load();
  SpeedF_->show();
  SpeedF_->raise();
  travel_->set_chart_cursor(Qt::CrossCursor);
}

void MainWindow::Vel2name_Click() {
  DisplayState& display = display_state();
  display.Mode_Affichage = "Velocity";
  if (display.Dromo_State == 2) {
    travel_->clear_chart();
    display.Dromo_State = 0;
  }
  if (SpeedF2_ == nullptr) SpeedF2_ = new SpeedF2Window(velocity_window_hooks(), this);
  if (!SpeedF2_->isVisible()) SpeedF2_->Form_Load();
  SpeedF2_->show();
  SpeedF2_->raise();
}

void MainWindow::QuickInterpretation_Click() {
  if (quick_interpret_ == nullptr) {
    quick_interpret_ =
        new QuickInterpretWindow(velocity_window_hooks(), [this] { show_results_window(); }, this);
  }
  if (!quick_interpret_->isVisible()) quick_interpret_->Form_Load();
  quick_interpret_->show();
  quick_interpret_->raise();
}

std::optional<double> MainWindow::quick_value(bool shot) const {
  if (quick_interpret_ == nullptr) return std::nullopt;
  return shot ? quick_interpret_->chart_shot() : quick_interpret_->chart_layer_count();
}

void MainWindow::set_quick_side(QuickSide side) {
  if (quick_interpret_ != nullptr && quick_interpret_->isVisible()) quick_interpret_->set_side(side);
}

void MainWindow::show_velocity_window_quick() {
  if (quick_interpret_ == nullptr || !quick_interpret_->isVisible()) return;
  quick_interpret_->show();
  quick_interpret_->raise();
}

std::optional<int16_t> MainWindow::two_point_shot() const {
  return SpeedF3_ != nullptr ? SpeedF3_->chart_shot() : std::nullopt;
}

void MainWindow::show_two_point_preview(const std::optional<std::string>& velocity,
                                        const std::optional<std::string>& intercept) {
  if (SpeedF3_ == nullptr || !SpeedF3_->isVisible()) return;
  const auto q = [](const std::optional<std::string>& text) -> std::optional<QString> {
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
  };
  SpeedF3_->show_preview(q(velocity), q(intercept));
}

bool MainWindow::write_velocity_window_field(ChartWindow window, std::string_view control,
                                             std::string_view text) {
  switch (window) {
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

bool MainWindow::show_velocity_window(ChartWindow window) {
  QWidget* shown = nullptr;
  switch (window) {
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

}  // namespace kv16
