#include "kv16/record/ruler_window.h"

#include <QTabWidget>

#include <algorithm>

#include "kv16/project/program_state.h"
#include "kv16/record/ruler_scale.h"
#include "platform/canvas_widget.h"
#include "platform/window_helpers.h"

namespace kv16 {

namespace {

// Width of the window, pixels: room for the ticks and a four-digit label.
constexpr int kRulerWidthPixels = 90;
// The window is 400 twips taller than its picture (15 twips a pixel).
constexpr int kFrameExtraPixels = 400 / 15;

void draw(korvane::Canvas& canvas, const RulerScale& scale) {
  canvas.scale(scale.left, scale.top, scale.width, scale.height);
  canvas.set_fore_colour(korvane::kBlack);
  for (const RulerLine& line : scale.lines) {
    canvas.set_draw_width(line.width);
    canvas.line(line.x1, line.y1, line.x2, line.y2);
  }
  canvas.set_draw_width(1);
  for (const RulerLabel& label : scale.labels) {
    if (label.dot) {
      canvas.pset(label.x, label.y, *label.dot);
    } else {
      canvas.set_current(label.x, label.y);
    }
    canvas.print(label.text, korvane::PrintEnd::kKeepPosition);
  }
}

}  // namespace

RulerWindow::RulerWindow(QWidget* main_window) : QDialog(main_window), main_window_(main_window) {
  setObjectName("RulerF");
  setWindowTitle("Ruler");
  regle_ = new korvane::CanvasWidget(this, QSize(kRulerWidthPixels, 300));
  regle_->setObjectName("regle");
  regle_->setToolTip("Ruler");
  regle_->setCursor(Qt::ArrowCursor);
  regle_->setMouseTracking(true);
  connect(regle_, &korvane::CanvasWidget::mouse_moved, this, &RulerWindow::regle_MouseMove);
  korvane::keep_on_screen(this);
}

int RulerWindow::main_tab() const {
  if (main_window_ == nullptr) return -1;
  const auto* tabs = main_window_->findChild<QTabWidget*>("SSTab1");
  return tabs ? tabs->currentIndex() : -1;
}

void RulerWindow::size_ruler() {
  regle_->canvas().cls();
  const QWidget* ecran = main_window_ ? main_window_->findChild<QWidget*>("ecran") : nullptr;
  const int height = std::max(1, (ecran ? ecran->height() : 0) / 2);
  resize(kRulerWidthPixels, height + kFrameExtraPixels);
  regle_->setGeometry(0, 0, kRulerWidthPixels, height);
}

void RulerWindow::Form_Load() {
  const int tab = main_tab();
  if (tab == kTravelTimeTab) ruler_dromo();
  if (tab == kFieldRecordTab) ruler_record();
  korvane::Set_Topmost(this);
}

void RulerWindow::ruler_record() {
  size_ruler();
  const SU_Context& record = su_context();
  const int ns = record.Nb_Samples;
  const RecordRulerInput input{
      .dt_us = record.Sample_Interval,
      .ns = ns,
      .last_trace = record.Last_Trace,
      .first_sample = record.Record_First_Sample > 0 ? record.Record_First_Sample : 1,
      .last_sample = record.Record_Last_Sample > 0 ? record.Record_Last_Sample : ns,
  };
  const RulerScale scale = record_ruler(input);
  if (!scale.empty()) draw(regle_->canvas(), scale);
  regle_->update();
}

void RulerWindow::ruler_dromo() {
  size_ruler();
  const DisplayState& display = display_state();
  const RulerScale scale = travel_time_ruler(display.Time_Factor, display.Zoom_Time);
  if (!scale.empty()) draw(regle_->canvas(), scale);
  regle_->update();
}

void RulerWindow::regle_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double, double y) {
  if (main_tab() != kFieldRecordTab) return;
  regle_->setToolTip(QString::fromStdString(ruler_tool_tip(y, su_context().Sample_Interval)));
}

void RulerWindow::Open() {
  Form_Load();
  show();
  raise();
}

void RulerWindow::Form_Unload() {
  korvane::Clear_Topmost(this);
}

void RulerWindow::done(int result) {
  QDialog::done(result);
  Form_Unload();
}

}  // namespace kv16
