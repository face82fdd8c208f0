#include "kv16/traveltime/travel_time_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "kv16/project/page_controls.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/chart_cursor.h"
#include "kv16/traveltime/chart_ops_player.h"
#include "kv16/traveltime/pick_edit.h"
#include "kv16/traveltime/travel_time_chart.h"
#include "kv16/traveltime/view_commands.h"
#include "platform/box_text.h"
#include "platform/canvas_target.h"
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
// Kept under the left end of the distance strip wherever the frame lays that out.
constexpr DesignTwips kText2{.left = 600, .top = 7760, .width = 3600, .height = 300};

// Cell colours of the shot strip: red marks a hidden shot.
constexpr uint32_t kHiddenShotColour = 0x0000FF;
constexpr uint32_t kShownShotColour = 0xFFFFFF;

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
  Check11_->setToolTip("Click ehere to display all shot or selected shots");
  connect(Check11_, &QCheckBox::clicked, this, &TravelTimePage::Check11_Click);
  Grille_Shot_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // No selection highlight over the red marks.
  Grille_Shot_->setSelectionMode(QAbstractItemView::NoSelection);
  Grille_Shot_->setVisible(false);
  connect(Grille_Shot_, &QTableWidget::cellPressed, this,
          [this](int, int column) { Grille_Shot_MouseDown(column); });
  Grille_Shot_->viewport()->installEventFilter(this);
  Text1_ = place_control(new QLineEdit(this), "Text1", kText1);
  Text1_->setReadOnly(true);
  HScroll1_ = place_control(new QScrollBar(Qt::Horizontal, this), "HScroll1", kHScroll1);
  HScroll1_->setEnabled(false);
  VScroll1_ = place_control(new QScrollBar(Qt::Vertical, this), "VScroll1", kVScroll1);
  VScroll1_->setEnabled(false);
  // Change comes once the thumb is let go; the drag itself only moves the text.
  HScroll1_->setTracking(false);
  VScroll1_->setTracking(false);
  HScroll1_->setRange(0, 0);
  VScroll1_->setRange(0, 0);
  connect(HScroll1_, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
  connect(HScroll1_, &QScrollBar::sliderMoved, this, &TravelTimePage::HScroll1_Scroll);
  connect(VScroll1_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  Text2_ = place_control(new QLineEdit(this), "Text2", kText2);
  Text2_->setReadOnly(true);
  Text2_->setEnabled(false);
  Dromo_ = place_picture(this, "Dromo", kDromo);
  Dromo_->setCursor(Qt::CrossCursor);
  Dromo_->setToolTip({});
  EchelleY_ = place_picture(this, "EchelleY", kEchelleY);
  EchelleX_ = place_picture(this, "EchelleX", kEchelleX);
  for (korvane::CanvasWidget* picture : {Dromo_, EchelleX_, EchelleY_}) {
    // One redraw draws the chart and both scales.
    picture->set_redraw([this] { emit redraw_needed(); }, this);
  }
  EchelleX_->installEventFilter(this);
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
  pan_back_without_zoom();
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
  if (watched == EchelleX_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    Text2_->move(EchelleX_->x(), EchelleX_->geometry().bottom() + 4);
  }
  if (watched == Grille_Shot_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    Grille_Shot_MouseUp();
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
  const ChartKeyOutcome out = Apply_Chart_Key(
      project_model(), display_state(), Chart_Key_Of(key, modifiers.testFlag(Qt::KeypadModifier)),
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

void TravelTimePage::redraw_and_reset_mode() {
  emit chart_redraw_requested();
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
}

int TravelTimePage::tab_width_twips() const {
  const double twips = korvane::twips_per_pixel_x(*this);
  for (const QWidget* widget = parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
    if (qobject_cast<const QTabWidget*>(widget) != nullptr) {
      return static_cast<int>(std::lround(widget->width() * twips));
    }
  }
  return static_cast<int>(std::lround(width() * twips));
}

void TravelTimePage::Check11_Click() {
  DisplayState& display = display_state();
  display.Display_All_Shots = Check11_->isChecked();
  if (display.Display_All_Shots) {
    Grille_Shot_->setVisible(false);
  } else {
    const int shots = std::max<int>(0, project_model().Nb_Shots);
    display.Hidden_Shots.resize(static_cast<std::size_t>(shots) + 1, false);
    korvane::grid_set_size(*Grille_Shot_, 1, shots);
    for (int shot = 1; shot <= shots; ++shot) {
      korvane::grid_set_column_width(*Grille_Shot_, shot - 1, kShotStripColumnTwips);
      korvane::grid_set_text(*Grille_Shot_, 0, shot - 1, QString::number(shot));
      korvane::grid_set_cell_colour(*Grille_Shot_, 0, shot - 1,
                                    display.Hidden_Shots[static_cast<std::size_t>(shot)]
                                        ? kHiddenShotColour
                                        : kShownShotColour);
    }
    const double twips = korvane::twips_per_pixel_x(*this);
    const int width = Shot_Strip_Width(shots, tab_width_twips());
    Grille_Shot_->resize(static_cast<int>(std::lround(width / twips)), Grille_Shot_->height());
    Grille_Shot_->setVisible(true);
  }
  redraw_and_reset_mode();
}

void TravelTimePage::Grille_Shot_MouseDown(int column) {
  DisplayState& display = display_state();
  const int shot = column + 1;
  if (shot < 1 || shot > project_model().Nb_Shots) return;
  const auto index = static_cast<std::size_t>(shot);
  if (display.Hidden_Shots.size() <= index) display.Hidden_Shots.resize(index + 1, false);
  const bool hidden = !display.Hidden_Shots[index];
  display.Hidden_Shots[index] = hidden;
  korvane::grid_set_cell_colour(*Grille_Shot_, 0, column,
                                hidden ? kHiddenShotColour : kShownShotColour);
}

void TravelTimePage::Grille_Shot_MouseUp() {
  redraw_and_reset_mode();
}

void TravelTimePage::pan_back_without_zoom() {
  // A project opened or "No more zoom" puts the factors back to 1: a pan
  // left from the enlargement would shift the whole chart.
  DisplayState& display = display_state();
  if (display.Zoom_Distance == 1 && display.HScroll_Value != 0) {
    QSignalBlocker quiet(HScroll1_);
    HScroll1_->setValue(0);
    display.HScroll_Value = 0;
    Text2_->setEnabled(false);
  }
  if (display.Zoom_Time == 1 && display.VScroll_Value != 0) {
    QSignalBlocker quiet(VScroll1_);
    VScroll1_->setValue(0);
    display.VScroll_Value = 0;
  }
}

void TravelTimePage::HScroll1_Change() {
  DisplayState& display = display_state();
  if (display.Zoom_Distance == 1) {
    {
      QSignalBlocker quiet(HScroll1_);
      HScroll1_->setValue(0);
    }
    display.HScroll_Value = 0;
    Text2_->setEnabled(false);
    return;
  }
  display.HScroll_Value = HScroll1_->value();
  Text2_->setEnabled(true);
  Text2_->setText(QString::fromStdString(
      Pan_Range_Text(display.HScroll_Value, display.Zoom_Distance, settings().Length_Unit)));
  redraw_and_reset_mode();
}

void TravelTimePage::HScroll1_Scroll(int value) {
  Text2_->setEnabled(false);
  Text2_->setText(QString::fromStdString(
      Pan_Range_Text(value, display_state().Zoom_Distance, settings().Length_Unit)));
}

void TravelTimePage::VScroll1_Change() {
  DisplayState& display = display_state();
  if (display.Zoom_Time == 1) {
    {
      QSignalBlocker quiet(VScroll1_);
      VScroll1_->setValue(0);
    }
    display.VScroll_Value = 0;
    return;
  }
  display.VScroll_Value = VScroll1_->value();
  redraw_and_reset_mode();
}

void TravelTimePage::Clear_Screen() {
  Dromo_->canvas().cls();
  display_state().Dromo_State = 0;
  Dromo_->update();
}

bool TravelTimePage::Draw_Delays() {
  const DelayMarks marks = Plan_Delay_Marks(project_model(), display_state().Time_Factor);
  play_chart_ops(Dromo_->canvas(), marks.ops);
  Dromo_->update();
  if (marks.drawn > 0) return true;
  korvane::message_box("No delay available !!!", korvane::Buttons::kOk, korvane::Icon::kCritical,
                       app_title());
  return false;
}

void TravelTimePage::Save_Screen_As_Bmp() {
  const auto save_impossible = [] {
    korvane::message_box("Save impossible", korvane::Buttons::kOk, korvane::Icon::kCritical,
                         app_title());
  };
  const std::optional<QString> answer =
      korvane::input_box("File name without extension", "Save screen display as BMP",
                         korvane::qs(Bmp_Default_Name(project_model().Project_File)));
  // Cancel gives an empty name, which no file can take.
  const std::string path = Bmp_Save_Path(answer ? answer->toStdString() : std::string());
  if (path.empty()) {
    save_impossible();
    return;
  }
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(path), error)) {
    const korvane::Answer overwrite =
        korvane::message_box(korvane::qs(path) + " already exists, overwrite ?",
                             korvane::Buttons::kOkCancel, korvane::Icon::kQuestion, app_title());
    if (overwrite != korvane::Answer::kOk) return;
  }
  if (!korvane::save_image(Dromo_->target().composed(), path, korvane::ImageFormat::kBmp)) {
    save_impossible();
    return;
  }
  korvane::message_box(korvane::qs(Bmp_Recorded_Message(path)), korvane::Buttons::kOk,
                       korvane::Icon::kInformation, app_title());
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
  const ChartClickOutcome out = Plan_Chart_Press(
      project_model(), display_state(), interpretation_state(), click_inputs(button, x, y));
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
  const int channels =
      su_context().Channels_Per_Record != 0 ? su_context().Channels_Per_Record : model.Nb_Geophones;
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
  const korvane::Result<PickWordWrite> written = Apply_Pick_Edit(model, *edit);
  if (!written) {
    korvane::message_box(QString("The pick could not be written into %1 (%2).")
                             .arg(QString::fromStdString(model.SU_File),
                                  QString::fromStdString(written.error().detail)),
                         korvane::Buttons::kOk, korvane::Icon::kExclamation);
    return;
  }
  if (*written == PickWordWrite::kWritten) {
    word_skip_told_.reset();
  } else if (word_skip_told_ != std::pair(model.SU_File, *written)) {
    // Once for the record: every edit into it changes the project only.
    word_skip_told_ = std::pair(model.SU_File, *written);
    const QString record = QString::fromStdString(model.SU_File);
    const QString why =
        *written == PickWordWrite::kNoRecord
            ? QString("The SU file %1 is missing").arg(record)
            : QString("The SU file %1 holds no trace %2").arg(record).arg(edit->trace);
    korvane::message_box(why +
                             ": the pick is changed in the project only, not in the SU "
                             "file's headers (said once for this file).",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation);
  }
  emit pick_edited();
}

}  // namespace kv16
