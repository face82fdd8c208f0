#include "kv16/traveltime/travel_time_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/chart_cursor.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/pick_edit.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

// Design positions in twips of the page. The left and top values leave the
// 2000-twip margin right of the chart for its time scale and the 2900-twip
// margin below it for the distance scale.
constexpr DesignTwips kGrille_Shot{.left = 600, .top = 60, .width = 9000, .height = 500};
constexpr DesignTwips kText1{.left = 11000, .top = 60, .width = 2600, .height = 330};
constexpr DesignTwips kCheck11{.left = 9800, .top = 90, .width = 2000, .height = 300};
constexpr DesignTwips kHScroll1{.left = 600, .top = 620, .width = 9000, .height = 240};
constexpr DesignTwips kDromo{.left = 600, .top = 900, .width = 9000, .height = 6000};
constexpr DesignTwips kVScroll1{.left = 300, .top = 900, .width = 255, .height = 6000};
constexpr DesignTwips kEchelleY{.left = 9600, .top = 900, .width = 1100, .height = 6000};
constexpr DesignTwips kEchelleX{.left = 600, .top = 6900, .width = 9000, .height = 800};
constexpr DesignTwips kPicture12{.left = 9600, .top = 400, .width = 4000, .height = 240};

// The key codes the chart's core maps, as Qt has them.
static_assert(Qt::Key_Plus == 0x2b && Qt::Key_Minus == 0x2d);
static_assert(Qt::Key_PageUp == 0x01000016 && Qt::Key_PageDown == 0x01000017);
static_assert(Qt::Key_Left == 0x01000012 && Qt::Key_Up == 0x01000013);
static_assert(Qt::Key_Right == 0x01000014 && Qt::Key_Down == 0x01000015);

}  // namespace

TravelTimePage::TravelTimePage(QWidget* parent) : QWidget(parent) {
  Grille_Shot_ = place_control(new QTableWidget(1, 0, this), "Grille_Shot", kGrille_Shot);
  korvane::grid_set_fixed(*Grille_Shot_, 0, 0);
  Check11_ = place_control(new QCheckBox("Display all shot", this), "Check11", kCheck11);
  Check11_->setChecked(true);
  Check11_->setEnabled(false);
  Text1_ = place_control(new QLineEdit(this), "Text1", kText1);
  Text1_->setReadOnly(true);
  HScroll1_ = place_control(new QScrollBar(Qt::Horizontal, this), "HScroll1", kHScroll1);
  HScroll1_->setEnabled(false);
  VScroll1_ = place_control(new QScrollBar(Qt::Vertical, this), "VScroll1", kVScroll1);
  VScroll1_->setEnabled(false);
  Dromo_ = place_picture(this, "Dromo", kDromo);
  Dromo_->setCursor(Qt::CrossCursor);
  Dromo_->setToolTip({});
  EchelleY_ = place_picture(this, "EchelleY", kEchelleY);
  EchelleX_ = place_picture(this, "EchelleX", kEchelleX);
  for (korvane::CanvasWidget* picture : {Dromo_, EchelleX_, EchelleY_}) {
    picture->set_redraw([this] { emit redraw_needed(); });
  }
  Picture12_ = place_picture(this, "Picture12", kPicture12);
  Picture12_->canvas().set_scale_mode(korvane::ScaleMode::kPixels);
  Text1_->installEventFilter(this);
  connect(Dromo_, &korvane::CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
            Dromo_MouseMove(x, y);
          });
  connect(Dromo_, &korvane::CanvasWidget::key_pressed, this, &TravelTimePage::Dromo_KeyDown);
  connect(Dromo_, &korvane::CanvasWidget::mouse_pressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, double x, double y) {
            Dromo_MouseDown(button, x, y);
          });
  connect(Dromo_, &korvane::CanvasWidget::double_clicked, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, double, double) { Dromo_DblClick(); });
  connect(Dromo_, &korvane::CanvasWidget::mouse_released, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, double x, double y) {
            Dromo_MouseUp(button, x, y);
          });

  // A picture button in the top left corner, left of the shot strip; "A" is
  // the letter that the automatic-picking window's help text calls it by.
  Command5_ = new QPushButton("A", this);
  Command5_->setObjectName("Command5");
  Command5_->setToolTip("Start Automatic picking");
  Command5_->setGeometry(4, 4, 30, 30);
  connect(Command5_, &QPushButton::clicked, this, &TravelTimePage::Command5_Click);
}

void TravelTimePage::draw_travel_times(QTableWidget* buildgrid) {
  Text1_->clear();
  Dromo_->setCursor(Qt::WaitCursor);
  TravelTimeViews views;
  views.echelle_x = &EchelleX_->canvas();
  views.echelle_y = &EchelleY_->canvas();
  views.buildgrid = buildgrid;
  {
    QSignalBlocker quiet(buildgrid);
    Draw_Travel_Times(Dromo_->canvas(), views, project_model(), display_state(), settings());
  }
  Dromo_->update();
  EchelleX_->update();
  EchelleY_->update();
  Dromo_->setCursor(Qt::CrossCursor);
  emit chart_drawn();
}

korvane::Canvas& TravelTimePage::chart() {
  return Dromo_->canvas();
}

void TravelTimePage::update_chart() {
  Dromo_->update();
}

void TravelTimePage::clear_chart() {
  Dromo_->canvas().cls();
  Dromo_->update();
}

void TravelTimePage::set_chart_cursor(Qt::CursorShape shape) {
  Dromo_->setCursor(shape);
}

void TravelTimePage::clear_chart_tip() {
  Dromo_->setToolTip({});
}

void TravelTimePage::set_chart_font(std::string_view name) {
  Dromo_->canvas().set_font_name(name);
}

void TravelTimePage::end_zoom() {
  HScroll1_->setEnabled(false);
}

bool TravelTimePage::eventFilter(QObject* watched, QEvent* event) {
  // The frame lays Text1 out at the right edge of the tab; the read-out
  // follows it, right-aligned below it.
  if (watched == Text1_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    const QRect box = Text1_->geometry();
    Picture12_->move(std::max(0, box.right() + 1 - Picture12_->width()), box.bottom() + 2);
  }
  return QWidget::eventFilter(watched, event);
}

void TravelTimePage::print_readout(const std::string& text) {
  korvane::Canvas& canvas = Picture12_->canvas();
  canvas.cls();
  canvas.set_current(0, 0);
  canvas.print(text);
  Picture12_->update();
}

void TravelTimePage::Dromo_MouseMove(double x, double y) {
  const Settings& options = settings();
  const std::string velocity_left = clients().ruler_velocity_left();
  const std::string velocity_right = clients().ruler_velocity_right();
  ChartMoveInputs inputs;
  inputs.x = x;
  inputs.y = y;
  inputs.length_unit = options.Length_Unit;
  inputs.line_width = options.Line_Width;
  inputs.velocity_line_colour = options.Velocity_Line_Color;
  inputs.fore_colour = Dromo_->canvas().fore_colour();
  // Without the two-point window its shot is none: no intercept preview.
  inputs.two_point_shot = clients().two_point_shot().value_or(-1);
  inputs.depth_shot = clients().depth_shot();
  inputs.ruler_left = velocity_left;
  inputs.ruler_right = velocity_right;
  const ChartMoveOutcome out = Plan_Chart_Move(project_model(), display_state(), inputs);
  if (out.quick_drag) {
    quick_move(x);
    return;
  }
  if (out.ignored) return;
  if (out.cross_cursor) Dromo_->setCursor(Qt::CrossCursor);
  if (!out.ops.empty()) {
    play_chart_ops(Dromo_->canvas(), out.ops);
    Dromo_->update();
  }
  if (out.show_text1) Text1_->setVisible(true);
  if (out.text1) Text1_->setText(QString::fromStdString(*out.text1));
  if (out.two_point_velocity || out.two_point_intercept) {
    clients().show_two_point_preview(out.two_point_velocity, out.two_point_intercept);
  }
  if (out.readout) print_readout(*out.readout);
}

void TravelTimePage::Dromo_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const Settings& options = settings();
  const ChartKeyOutcome out =
      Apply_Chart_Key(project_model(), display_state(),
                      Chart_Key_Of(key, modifiers.testFlag(Qt::KeypadModifier)),
                      options.Length_Unit, options.Line_Width);
  if (!out.ops.empty()) {
    play_chart_ops(Dromo_->canvas(), out.ops);
    Dromo_->update();
  }
  Text1_->setText(QString::fromStdString(out.text1));
}

void TravelTimePage::Command5_Click() {
  emit automatic_picking_requested();
}

ChartClickInputs TravelTimePage::click_inputs(Qt::MouseButton button, double x, double y) {
  const Settings& options = settings();
  ChartClickInputs inputs;
  inputs.x = x;
  inputs.y = y;
  inputs.button = button == Qt::LeftButton    ? ChartButton::kLeft
                  : button == Qt::RightButton ? ChartButton::kRight
                                              : ChartButton::kMiddle;
  inputs.length_unit = options.Length_Unit;
  inputs.line_width = options.Line_Width;
  inputs.velocity_line_colour = options.Velocity_Line_Color;
  // The depth window's shot box reads 0 while it is not open: no shot.
  if (const double shot = clients().depth_shot(); shot != 0) inputs.depth_shot = shot;
  inputs.two_point_shot = clients().two_point_shot();
  return inputs;
}

void TravelTimePage::apply_click(const ChartClickOutcome& out) {
  if (out.cross_cursor) Dromo_->setCursor(Qt::CrossCursor);
  if (out.hide_text1) Text1_->setVisible(false);
  if (out.chart_line_width) Dromo_->canvas().set_draw_width(*out.chart_line_width);
  if (!out.ops.empty()) {
    play_chart_ops(Dromo_->canvas(), out.ops);
    Dromo_->update();
  }
  if (out.readout) print_readout(*out.readout);
  // A window that is not open takes nothing and is not shown.
  for (const FieldWrite& field : out.writes) {
    clients().write_field(field.window, field.control, field.text);
  }
  for (const ChartWindow window : out.shown) clients().show_window(window);
}

void TravelTimePage::Dromo_MouseDown(Qt::MouseButton button, double x, double y) {
  const ChartClickOutcome out = Plan_Chart_Press(project_model(), display_state(),
                                                 interpretation_state(),
                                                 click_inputs(button, x, y));
  if (out.to_quick) {
    quick_press(x);
    return;
  }
  apply_click(out);
}

void TravelTimePage::Dromo_MouseUp(Qt::MouseButton button, double x, double y) {
  const ChartClickOutcome out =
      Plan_Chart_Release(project_model(), display_state(), interpretation_state(),
                         click_inputs(button, x, y), segment_fit_);
  if (out.to_pick_edit) {
    edit_selected_pick(x, y);
    return;
  }
  if (out.to_quick) {
    quick_release(x);
    return;
  }
  apply_click(out);
}

void TravelTimePage::Dromo_DblClick() {
  DisplayState& display = display_state();
  if (display.Pick_Selected != 0) return;
  const std::optional<PickRef> pick =
      Select_Pick(project_model(), display.Cursor_Distance, display.Cursor_Time);
  if (!pick) return;
  Dromo_->setCursor(Qt::WhatsThisCursor);
  display.Pick_Selected = 1;
  display.Selected_Shot = pick->shot;
  display.Selected_Receiver = pick->receiver;
}

void TravelTimePage::edit_selected_pick(double x, double y) {
  DisplayState& display = display_state();
  const PickRef pick{display.Selected_Shot, display.Selected_Receiver};
  display.Pick_Selected = 0;
  Dromo_->setCursor(Qt::ArrowCursor);
  ProjectModel& model = project_model();
  double time = Mouse_Time_Factor_Of(model) * y;
  // Released where it was pressed: the pick is deleted, or left as it is.
  if (x == display.Drag_X1 && y == display.Drag_X2) {
    const korvane::Answer answer = korvane::message_box(
        QString("Delete geophone ") + QString::fromStdString(korvane::number_text(pick.receiver)),
        korvane::Buttons::kYesNo);
    if (answer != korvane::Answer::kYes) return;
    time = 0;
  }
  // Before a record is read (or with unset tracf words) the channel count
  // is not known: the suite's own trace order is taken.
  const int channels = su_context().Channels_Per_Record != 0 ? su_context().Channels_Per_Record
                                                             : model.Nb_Geophones;
  const korvane::Result<PickEdit> edit = Plan_Pick_Edit(model, pick, time, channels);
  if (!edit) {
    const bool channels = edit.error().code == korvane::ErrorCode::kBadFormat;
    korvane::message_box(
        channels ? QString("The SU file's records do not hold one trace per receiver (%1): the "
                           "pick is not changed.")
                       .arg(QString::fromStdString(edit.error().detail))
                 : QString("This pick cannot be changed (%1).")
                       .arg(QString::fromStdString(edit.error().detail)),
        korvane::Buttons::kOk, korvane::Icon::kExclamation);
    return;
  }
  if (const korvane::Status written = Apply_Pick_Edit(model, *edit); !written) {
    korvane::message_box(QString("The pick could not be written into %1 (%2).")
                             .arg(QString::fromStdString(model.SU_File),
                                  QString::fromStdString(written.error().detail)),
                         korvane::Buttons::kOk, korvane::Icon::kExclamation);
    return;
  }
  emit pick_edited();
}

}  // namespace kv16
