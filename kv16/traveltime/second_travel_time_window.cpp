#include "kv16/traveltime/second_travel_time_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/chart_scales.h"
#include "kv16/traveltime/second_chart.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"

namespace kv16 {

namespace {

constexpr double kTwipsPerPixel = 15;
int pixels(int twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// The chart takes the window less 800 twips across and 1500 twips down; the
// window is never smaller than 4000 × 3000 twips.
constexpr int kMarginWidth = 800;
constexpr int kMarginHeight = 1500;
constexpr int kMinimumWidth = 4000;
constexpr int kMinimumHeight = 3000;

QString app_title() {
  return QString::fromUtf8(kApp_Title.data(), static_cast<qsizetype>(kApp_Title.size()));
}

}  // namespace

TravelTime2Window::TravelTime2Window(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Travel_Time_2");
  setMinimumSize(pixels(kMinimumWidth), pixels(kMinimumHeight));
  Dromo2_ = new korvane::CanvasWidget(this, QSize(pixels(7200), pixels(4500)));
  Dromo2_->setObjectName("Dromo2");
  Dromo2_->move(pixels(100), pixels(100));
  Dromo2_->set_redraw([this] { Draw_Dromo2(); });
  Text2_ = new QLineEdit(this);
  Text2_->setObjectName("Text2");
  Text2_->setReadOnly(true);
  connect(Dromo2_, &korvane::CanvasWidget::mouse_pressed, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, double, double) { Dromo2_MouseDown(); });
  connect(Dromo2_, &korvane::CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
            Dromo2_MouseMove(x, y);
          });
  resize(pixels(8000), pixels(6000));
  korvane::keep_on_screen(this);
}

void TravelTime2Window::Draw_Dromo2() {
  Dromo2_->setCursor(Qt::WaitCursor);
  // The record on screen is the shot drawn wide.
  const int displayed_shot = su_context().Current_Record;
  play_chart_ops(Dromo2_->canvas(),
                 Plan_Dromo2(project_model(), display_state(), settings(), displayed_shot));
  Dromo2_->update();
}

void TravelTime2Window::clear_chart() {
  Dromo2_->canvas().cls();
  Dromo2_->update();
}

void TravelTime2Window::Dromo2_MouseDown() {
  korvane::message_box("No modification here !", korvane::Buttons::kOk,
                       korvane::Icon::kInformation, app_title());
}

void TravelTime2Window::Dromo2_MouseMove(double x, double y) {
  Dromo2_->setCursor(Qt::ArrowCursor);
  DisplayState& display = display_state();
  display.Time_Factor = Time_Factor_For(display.Max_Pick_Time);
  Text2_->setText(QString::fromStdString(
      Dromo2_Readout(project_model(), display.Time_Factor, x, y)));
}

void TravelTime2Window::showEvent(QShowEvent* event) {
  setWindowTitle(QString::fromStdString(project_model().Project_File) + " Travel time ");
  korvane::Set_Topmost(this);
  QWidget::showEvent(event);
}

void TravelTime2Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int chart_width = std::max(1, width() - pixels(kMarginWidth));
  const int chart_height = std::max(1, height() - pixels(kMarginHeight));
  Dromo2_->resize(chart_width, chart_height);
  Text2_->setGeometry(Dromo2_->x(), Dromo2_->y() + chart_height + pixels(100), chart_width,
                      pixels(330));
  Draw_Dromo2();
}

void TravelTime2Window::closeEvent(QCloseEvent* event) {
  display_state().Travel_Time_2_Open = 0;
  korvane::Clear_Topmost(this);
  emit closed();
  QWidget::closeEvent(event);
}

}  // namespace kv16
