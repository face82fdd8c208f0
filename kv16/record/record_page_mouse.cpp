// The mouse and the keys on the record picture `ecran` and its time scale
// `echelle3`, and the trace time shift. What an event does
// is worked out in kv16/record (record_mouse, pick_write, time_shift); these
// handlers read the controls, call that code and write the controls back.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <filesystem>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/record/pick_write.h"
#include "kv16/record/record_geometry.h"
#include "kv16/record/record_mouse.h"
#include "kv16/record/record_page.h"
#include "kv16/record/time_shift.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/fbp.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

Button button_of(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return Button::kLeft;
  if (button == Qt::RightButton) return Button::kRight;
  return Button::kOther;
}

// Rubber bands: a light blue spectrum rectangle outlined in blue, a light
// yellow zoom rectangle outlined in black, a grey time band (0x00BBGGRR).
constexpr uint32_t kSpectrumFill = 0xFF8080;
constexpr uint32_t kSpectrumOutline = 0xFF0000;
constexpr uint32_t kZoomFill = 0xE0FFFF;
constexpr uint32_t kZoomOutline = 0x000000;
constexpr uint32_t kTimeBandFill = 0x808080;
// Right edge of the time band on `echelle3` (its x runs 0 to 10).
constexpr double kTimeBandRight = 9.8;

// The message for a pick or shift that the SU file refused.

}  // namespace

void RecordPage::build_record_mouse() {
  Label22_ = new QPushButton("Trace shift", this);
  Label22_->setObjectName("Label22");
  Label22_->setFlat(true);
  Label22_->setGeometry(285, 2, 80, 22);
  Combo6_->setToolTip("Time (ms) to shift all traces of the record");
  Check16_ = new QCheckBox("Reverse picked traces", this);
  Check16_->setObjectName("Check16");
  Check16_->setGeometry(370, 2, 170, 22);

  ecran_->setMouseTracking(true);
  ecran_->setFocusPolicy(Qt::StrongFocus);
  echelle3_->setMouseTracking(true);
  connect(ecran_, &korvane::CanvasWidget::mouse_pressed, this, &RecordPage::ecran_MouseDown);
  connect(ecran_, &korvane::CanvasWidget::mouse_moved, this, &RecordPage::ecran_MouseMove);
  connect(ecran_, &korvane::CanvasWidget::mouse_released, this, &RecordPage::ecran_MouseUp);
  connect(ecran_, &korvane::CanvasWidget::key_pressed, this, &RecordPage::ecran_KeyDown);
  connect(echelle3_, &korvane::CanvasWidget::mouse_pressed, this, &RecordPage::echelle3_MouseDown);
  connect(echelle3_, &korvane::CanvasWidget::mouse_moved, this, &RecordPage::echelle3_MouseMove);
  connect(echelle3_, &korvane::CanvasWidget::mouse_released, this, &RecordPage::echelle3_MouseUp);
  connect(Combo6_, &QComboBox::activated, this, &RecordPage::Combo6_Click);
  connect(Label22_, &QPushButton::clicked, this, &RecordPage::Label22_Click);
}

RecordWindow RecordPage::record_on_screen() const {
  const SU_Context& context = su_context();
  return RecordWindow{.first_trace = box_number(Text9_),
                      .last_trace = box_number(Text10_),
                      .record = HScroll2_->value(),
                      .channels = context.Channels_Per_Record,
                      .dt_us = context.Sample_Interval,
                      .ns = context.Nb_Samples};
}

RecordModes RecordPage::record_modes() const {
  return RecordModes{.breakfind_open = breakfind_open_,
                     .spectrum_select = record_mouse_.Spectrum_Select,
                     .zoom_select = su_context().Record_Zoom_Select == 1,
                     .reverse_traces = Check16_->isChecked()};
}

PickCell RecordPage::pick_cell_of(int64_t trace) const {
  const MultiSpread multi{.on = Check2_->isChecked(),
                          .shot_station = box_value(Text13_),
                          .first_station = box_value(Text18_)};
  return pick_cell(trace, record_on_screen(), multi);
}

// ---------------------------------------------------------------------------
// ecran.

void RecordPage::ecran_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, double x,
                                 double y) {
  // Nothing to pick, kill or reverse before a record is loaded.
  if (su_context().Nb_Samples <= 0 || project_model().SU_File.empty()) return;
  RecordMouseState& mouse = record_mouse_;
  switch (press_action(record_modes(), button_of(button))) {
    case PressAction::kBreakfindTime:
      mouse.Drag_X1 = x;
      mouse.Drag_X2 = y;
      emit breakfind_time_pressed(qs(breakfind_time_text(y, su_context().Sample_Interval)));
      // The press only gives the earliest break and the reference trace: the
      // next pass (the window's scroll bar) uses them.
      return;
    case PressAction::kRectangleStart:
      ecran_->setCursor(Qt::WhatsThisCursor);
      mouse.Drag_X1 = x;
      mouse.Drag_X2 = y;
      mouse.rectangle_started = true;
      su_context().Unzoom_First_Trace = box_number(Text9_);
      su_context().Unzoom_Last_Trace = box_number(Text10_);
      return;
    case PressAction::kReversePolarity:
      reverse_at(x);
      return;
    case PressAction::kPick:
    case PressAction::kKillQuestion:
      break;
  }

  const int64_t trace = trace_at_x(x);
  mouse.Cursor_Trace = trace;
  ecran_->setCursor(Qt::IBeamCursor);
  if (button == Qt::RightButton) {
    const int receiver = receiver_in_record(trace, record_on_screen());
    if (korvane::message_box(qs(kill_question(receiver)), Buttons::kYesNo) == Answer::kYes) {
      kill_trace(trace);
      return;
    }
  }
  store_hand_pick(trace,
                  press_pick_time_ms(y, su_context().Sample_Interval, mouse.Pick_Time_Shift));
}

void RecordPage::store_hand_pick(int64_t trace, double time_ms) {
  ProjectModel& model = project_model();
  const PickFiles files{.su_file = model.SU_File, .unfiltered = model.SU_File_Unfiltered};
  const HandPick pick{.trace = trace, .time_ms = time_ms, .cell = pick_cell_of(trace)};
  const korvane::Result<PickWritten> written = write_hand_pick(files, pick, model);
  if (!written) {
    ecran_->setCursor(Qt::CrossCursor);
    const bool too_late =
        written.error().code == korvane::ErrorCode::kOutOfRange && time_ms > korvane::kFbpLargestMs;
    korvane::message_box(too_late ? qs(pick_beyond_limit_text(time_ms))
                                  : file_error_text(model.SU_File, written.error()),
                         Buttons::kOk, Icon::kExclamation, app_title());
    return;
  }
  record_mouse_.repick_trace = trace;
  record_mouse_.repick_fbp = written->fbp;
  emit picks_changed();
  Display_Field_Record();
  ecran_->setCursor(Qt::CrossCursor);
}

void RecordPage::kill_trace(int64_t trace) {
  ProjectModel& model = project_model();
  const PickFiles files{.su_file = model.SU_File, .unfiltered = model.SU_File_Unfiltered};
  if (korvane::Status killed = write_kill(files, trace); !killed) {
    korvane::message_box(file_error_text(model.SU_File, killed.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
    return;
  }
  // The pick grid shows Picks: the killed trace's cell becomes "0.00" with
  // the next fill.
  const PickCell cell = pick_cell_of(trace);
  if (cell.shot >= 1 && cell.receiver >= 1 && model.Picks.contains(cell.shot, cell.receiver)) {
    model.Picks(cell.shot, cell.receiver) = 0;
  }
  record_mouse_.repick_trace = 0;
  Display_Field_Record();
  emit picks_changed();
  ecran_->setCursor(Qt::CrossCursor);
}

void RecordPage::reverse_at(double x) {
  const auto answer = korvane::input_box(qs(kReverseQuestion), app_title(), "0");
  const std::string text = answer.value_or(QString()).toStdString();
  const ProjectModel& model = project_model();
  const int64_t trace = trace_at_x(x);
  record_mouse_.Cursor_Trace = trace;
  const auto traces =
      reverse_traces(text, trace, record_on_screen(), model.Nb_Shots, su_context().Trace_Count);
  if (!traces) return;
  if (korvane::Status reversed = reverse_polarity(model.SU_File, *traces); !reversed) {
    korvane::message_box(file_error_text(model.SU_File, reversed.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
  }
  Display_Field_Record();
}

void RecordPage::ecran_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x,
                                 double y) {
  const RecordWindow window = record_on_screen();
  ecran_->setToolTip(qs(readout_text(x, y, window)));
  RecordMouseState& mouse = record_mouse_;
  const bool right_held = buttons.testFlag(Qt::RightButton);
  switch (move_action(record_modes(), right_held, mouse.rectangle_started)) {
    case MoveAction::kReadout:
      return;
    case MoveAction::kSpectrumBand:
      draw_rubber_band(ecran_, mouse.Drag_X1, mouse.Drag_X2, x, y, kSpectrumFill, kSpectrumOutline);
      return;
    case MoveAction::kZoomBand:
      draw_rubber_band(ecran_, mouse.Drag_X1, mouse.Drag_X2, x, y, kZoomFill, kZoomOutline);
      return;
    case MoveAction::kRepick:
      break;
  }
  const int64_t trace = trace_at_x(x);
  if (trace < window.first_trace || trace > window.last_trace) return;
  const double time = repick_time_ms(y, window.dt_us);
  const korvane::Result<int16_t> word = korvane::fbp_from_ms(time);
  // The same row of the same trace again: nothing new to write.
  if (word && trace == mouse.repick_trace && *word == mouse.repick_fbp) return;
  store_hand_pick(trace, time);
}

void RecordPage::draw_rubber_band(korvane::CanvasWidget* picture, double x1, double y1, double x2,
                                  double y2, uint32_t fill, uint32_t outline) {
  korvane::Canvas& canvas = picture->canvas();
  picture->setCursor(Qt::WhatsThisCursor);
  canvas.set_auto_redraw(false);
  canvas.cls();
  const korvane::DrawMode mode = canvas.draw_mode();
  canvas.set_draw_mode(korvane::DrawMode::kMaskPen);
  canvas.line(x1, y1, x2, y2, fill, korvane::LineBox::kFilledBox);
  canvas.line(x1, y1, x2, y2, outline, korvane::LineBox::kBox);
  canvas.set_auto_redraw(true);
  canvas.set_draw_width(1);
  canvas.set_draw_mode(mode);
  picture->update();
}

void RecordPage::ecran_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
  switch (release_action(record_modes(), record_mouse_.rectangle_started)) {
    case ReleaseAction::kNothing:
      return;
    case ReleaseAction::kSpectrum:
      release_spectrum(x, y);
      return;
    case ReleaseAction::kZoom:
      release_zoom(x, y);
      return;
  }
}

void RecordPage::release_spectrum(double x, double y) {
  RecordMouseState& mouse = record_mouse_;
  mouse.Spectrum_Select = false;
  mouse.rectangle_started = false;
  const DragRect rect{.x1 = mouse.Drag_X1, .y1 = mouse.Drag_X2, .x2 = x, .y2 = y};
  mouse.Drag_X1 = 0;
  mouse.Drag_X2 = 0;
  ecran_->canvas().set_auto_redraw(false);
  ecran_->canvas().cls();
  ecran_->canvas().set_auto_redraw(true);
  ecran_->update();
  ecran_->setCursor(Qt::CrossCursor);

  const SpectrumPlan plan = plan_spectrum(rect, record_on_screen(), project_model().SU_File);
  if (plan.note) korvane::message_box(qs(*plan.note));
  if (plan.refusal) {
    korvane::message_box(qs(*plan.refusal));
    return;
  }
  const QString program = korvane::suite_program_path(qs(kSpectrumProgram));
  if (!korvane::is_executable_file(program.toStdString())) {
    korvane::message_box(qs(spectrum_missing_text(program.toStdString())), Buttons::kOk,
                         Icon::kCritical, app_title());
    return;
  }
  QStringList arguments;
  for (const std::string& argument : plan.arguments) arguments << qs(argument);
  if (korvane::start_suite_program(qs(kSpectrumProgram), arguments)) {
    korvane::message_box(qs(plan.started_text), Buttons::kOk, Icon::kInformation, app_title());
  } else {
    korvane::message_box(qs(spectrum_failed_text(program.toStdString())));
  }
}

void RecordPage::release_zoom(double x, double y) {
  RecordMouseState& mouse = record_mouse_;
  SU_Context& context = su_context();
  const DragRect rect{.x1 = mouse.Drag_X1, .y1 = mouse.Drag_X2, .x2 = x, .y2 = y};
  mouse.rectangle_started = false;
  mouse.Drag_X1 = 0;
  mouse.Drag_X2 = 0;
  context.Record_Zoom_Select = 0;
  korvane::Canvas& canvas = ecran_->canvas();
  canvas.set_auto_redraw(false);
  canvas.cls();
  canvas.set_auto_redraw(true);
  canvas.set_draw_mode(korvane::DrawMode::kCopyPen);
  ecran_->setCursor(Qt::CrossCursor);

  const ZoomPlan plan = plan_zoom(rect, record_on_screen());
  if (plan.refused) {
    ecran_->update();
    korvane::message_box(qs(kZoomOneTrace));
    return;
  }
  Text9_->setText(QString::number(plan.first_trace));
  Text10_->setText(QString::number(plan.last_trace));
  context.Record_First_Sample = plan.first_sample;
  context.Record_Last_Sample = plan.last_sample;
  Command4_->hide();
  Command17_->show();
  Display_Field_Record();
}

void RecordPage::ecran_KeyDown(int key, Qt::KeyboardModifiers) {
  std::optional<RecordKey> step;
  if (key == Qt::Key_Plus || key == Qt::Key_Up) step = RecordKey::kGainUp;
  if (key == Qt::Key_Minus || key == Qt::Key_Down) step = RecordKey::kGainDown;
  if (key == Qt::Key_Right) step = RecordKey::kNextRecord;
  if (key == Qt::Key_Left) step = RecordKey::kPreviousRecord;
  if (!step) return;
  if (*step == RecordKey::kNextRecord || *step == RecordKey::kPreviousRecord) {
    // The scroll bar's change handler shows the record.
    HScroll2_->setValue(stepped_record(HScroll2_->value(), HScroll2_->maximum(), *step));
    return;
  }
  const double gain = stepped_gain(box_value(Text11_), *step);
  su_context().Trace_Gain = gain;
  const QString text = qs(korvane::plain_text(gain));
  if (Text11_->text() != text) {
    Text11_->setText(text);  // its change handler redraws
  } else {
    Display_Field_Record();
  }
}

void RecordPage::ecran_Resize() {
  if (su_context().Nb_Samples > 0 && korvane::file_exists(project_model().SU_File)) {
    Display_Field_Record();
  }
}

// ---------------------------------------------------------------------------
// echelle3: the time window.

void RecordPage::echelle3_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double, double y) {
  record_mouse_.Time_Press_Y = y;
  record_mouse_.time_window_started = true;
}

void RecordPage::echelle3_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double, double y) {
  echelle3_->setCursor(Qt::ArrowCursor);
  if (su_context().Sample_Interval == 0 || !record_mouse_.time_window_started) return;
  draw_rubber_band(echelle3_, kTimeBandRight, record_mouse_.Time_Press_Y, 0, y, kTimeBandFill,
                   kTimeBandFill);
}

void RecordPage::echelle3_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double y) {
  if (!record_mouse_.time_window_started) return;
  record_mouse_.time_window_started = false;
  SU_Context& context = su_context();
  korvane::Canvas& scale = echelle3_->canvas();
  scale.set_auto_redraw(false);
  scale.cls();
  scale.set_auto_redraw(true);
  if (context.Nb_Samples <= 0) return;
  const SampleWindow window = time_window(record_mouse_.Time_Press_Y, y, context.Nb_Samples);
  context.Record_First_Sample = window.first_sample;
  context.Record_Last_Sample = window.last_sample;
  context.Unzoom_First_Trace = box_number(Text9_);
  context.Unzoom_Last_Trace = box_number(Text10_);
  Display_Field_Record();
  Command4_->hide();
  Command17_->show();
}

// ---------------------------------------------------------------------------
// Trace time shift.

void RecordPage::Combo6_Click() {
  Shift_Traces();
}

void RecordPage::Label22_Click() {
  if (korvane::leading_number(Combo6_->currentText().toStdString()) != 0) Shift_Traces();
}

void RecordPage::Shift_Traces() {
  const double shift_ms = korvane::leading_number(Combo6_->currentText().toStdString());
  if (shift_ms == 0) return;
  ProjectModel& model = project_model();
  const SU_Context& context = su_context();
  // What a shift needs is named before anything is asked or written.
  if (model.SU_File.empty() || context.Nb_Samples <= 0) {
    korvane::message_box(qs(kShiftWithoutRecord), Buttons::kOk, Icon::kExclamation, app_title());
    return;
  }
  const auto answer = korvane::input_box(qs(kShiftQuestion), {}, "3");
  const std::optional<ShiftScope> scope = shift_scope(answer.value_or(QString()).toStdString());
  if (!scope) return;
  if (*scope == ShiftScope::kActiveTrace && record_mouse_.Cursor_Trace <= 0) {
    korvane::message_box(qs(kShiftWithoutActiveTrace), Buttons::kOk, Icon::kExclamation,
                         app_title());
    return;
  }
  TimeShiftRequest request{
      .su_file = model.SU_File, .shift_ms = shift_ms, .channels = context.Channels_Per_Record};
  switch (*scope) {
    case ShiftScope::kActiveTrace:
      request.first_trace = request.last_trace = record_mouse_.Cursor_Trace;
      break;
    case ShiftScope::kActiveShot:
      request.first_trace = box_number(Text9_);
      request.last_trace = box_number(Text10_);
      break;
    case ShiftScope::kAllShots:
      request.first_trace = 1;
      request.last_trace = context.Trace_Count;
      break;
  }
  window()->setCursor(Qt::WaitCursor);
  const korvane::Result<TimeShiftReport> report = shift_traces(request, sample_backups(), model);
  window()->unsetCursor();
  if (!report) {
    korvane::message_box(file_error_text(model.SU_File, report.error()), Buttons::kOk,
                         Icon::kExclamation, app_title());
    return;
  }
  if (!model.Project_File.empty()) emit project_save_requested();
  emit picks_changed();
  Display_Field_Record();
}

}  // namespace kv16
