#include "kv16/velocity/depth_computation_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

#include "kv16/project/program_state.h"
#include "kv16/velocity/depth_computation.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

constexpr int kWidthTwips = 6885;
constexpr int kHeightTwips = 5455;
constexpr double kTwipsPerPixel = 15;
constexpr std::string_view kOffsetMessage = "Offset shot, no depth computation possible ";

QRect pixels(int left, int top, int width, int height) {
  const auto px = [](int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); };
  return QRect(px(left), px(top), px(width), px(height));
}

using korvane::qs;

QString app_title() {
  return qs(kApp_Title);
}

void refuse(std::string_view text) {
  korvane::message_box(qs(text), Buttons::kOk, Icon::kCritical, app_title());
}

QColor bgr(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void set_colours(QWidget* widget, std::optional<QColor> text, std::optional<QColor> base) {
  QPalette palette = widget->palette();
  if (text) {
    palette.setColor(QPalette::Text, *text);
    palette.setColor(QPalette::WindowText, *text);
  }
  if (base) palette.setColor(QPalette::Base, *base);
  widget->setPalette(palette);
}

std::string control_name(int number) {
  return "Text" + std::to_string(number);
}

// Columns of the velocity grid (layers 1..5) and of the refractor grid
// (refractors 1..4, sides A and B), twips.
int layer_column(int k) {
  return 1500 + (k - 1) * 1050;
}
int refractor_column(int k) {
  return 1500 + (k - 1) * 1320;
}
constexpr int kBoxHeight = 285;

}  // namespace

FcalculWindow::FcalculWindow(FcalculHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("Fcalcul");
  setWindowTitle("Depth Computation");
  build();
}

void FcalculWindow::build() {
  const auto box = [this](QWidget* parent, int number, QRect place) {
    auto* edit = new QLineEdit(parent);
    const std::string name = control_name(number);
    edit->setObjectName(qs(name));
    edit->setGeometry(place);
    edit->installEventFilter(this);
    fields_[name] = edit;
    return edit;
  };
  const auto label = [](QWidget* parent, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
  };

  // The top strip: each value above its label.
  HScroll1_ = new QScrollBar(Qt::Horizontal, this);
  HScroll1_->setObjectName("HScroll1");
  HScroll1_->setGeometry(pixels(120, 120, 1800, 255));
  HScroll1_->setToolTip("Select here the shot number");
  HScroll1_->setRange(1, 1);
  label(this, "Shot change", pixels(120, 420, 1800, 240));
  box(this, 52, pixels(2040, 120, 600, kBoxHeight))->setReadOnly(true);
  label(this, "Shot", pixels(2040, 420, 600, 240));
  box(this, 26, pixels(2760, 120, 800, kBoxHeight));
  // "Shot Depth" runs wider than its box: "Layer" stands at its box's right
  // end, so the two captions do not run together.
  label(this, "Shot Depth", pixels(2760, 420, 1080, 240));
  box(this, 21, pixels(3680, 120, 600, kBoxHeight));
  label(this, "Layer", pixels(3860, 420, 520, 240));
  box(this, 1, pixels(4400, 120, 1000, kBoxHeight));
  label(this, "Altitude", pixels(4400, 420, 1000, 240));

  // The value grids.
  constexpr int kFrameTop = 720;
  Frame1_ = new QFrame(this);
  Frame1_->setObjectName("Frame1");
  Frame1_->setGeometry(pixels(0, kFrameTop, kWidthTwips, 3330));
  const auto row = [](int top) { return top - kFrameTop; };
  box(Frame1_, 43, pixels(60, row(760), 1380, kBoxHeight))->setReadOnly(true);
  for (int k = 1; k <= 5; ++k) {
    label(Frame1_, QString::number(k), pixels(layer_column(k) + 400, row(780), 300, 240));
    auto* a = box(Frame1_, 1 + k, pixels(layer_column(k), row(1060), 980, kBoxHeight));
    auto* b = box(Frame1_, 6 + k, pixels(layer_column(k), row(1360), 980, kBoxHeight));
    auto* v = box(Frame1_, 11 + k, pixels(layer_column(k), row(1660), 980, kBoxHeight));
    a->setToolTip(qs(kClickTip));
    b->setToolTip(qs(kClickTip));
    v->setReadOnly(true);
    set_colours(v, QColor(192, 0, 192), QColor(Qt::white));
  }
  label(Frame1_, "Geophone.  1 ", pixels(60, row(1080), 1400, 240));
  side_b_label_ = label(Frame1_, " Rec. ", pixels(60, row(1380), 1400, 240));
  label(Frame1_, "True Velocity", pixels(60, row(1680), 1400, 240));

  constexpr int kSideA_IT[] = {0, 31, 37, 39, 41};
  constexpr int kSideB_IT[] = {0, 36, 38, 40, 42};
  const QColor light_yellow(255, 255, 192);
  for (int k = 1; k <= 4; ++k) {
    const int x = refractor_column(k);
    label(Frame1_, QString::number(k), pixels(x + 550, row(1980), 300, 240));
    box(Frame1_, kSideA_IT[k], pixels(x, row(2220), 620, kBoxHeight));
    box(Frame1_, kSideB_IT[k], pixels(x + 640, row(2220), 620, kBoxHeight));
    auto* mean_it = box(Frame1_, 16 + k, pixels(x, row(2520), 1260, kBoxHeight));
    box(Frame1_, 42 + 2 * k, pixels(x, row(2820), 620, kBoxHeight));
    box(Frame1_, 43 + 2 * k, pixels(x + 640, row(2820), 620, kBoxHeight));
    auto* mean_cd = box(Frame1_, 21 + k, pixels(x, row(3120), 1260, kBoxHeight));
    auto* thickness = box(Frame1_, 26 + k, pixels(x, row(3420), 1260, kBoxHeight));
    auto* depth = box(Frame1_, 31 + k, pixels(x, row(3720), 1260, kBoxHeight));
    for (QLineEdit* derived : {mean_it, mean_cd, thickness, depth}) derived->setReadOnly(true);
    set_colours(mean_it, QColor(Qt::blue), QColor(Qt::white));
    set_colours(thickness, std::nullopt, light_yellow);
    set_colours(depth, std::nullopt, light_yellow);
  }
  for (const DepthField& f : kDepthFields)
    if (!f.tool_tip.empty()) field(f.control)->setToolTip(qs(f.tool_tip));
  label(Frame1_, "Intercept Time", pixels(60, row(2240), 1400, 240));
  label(Frame1_, "Mean IT", pixels(60, row(2540), 1400, 240));
  label(Frame1_, "Critical Distance", pixels(60, row(2840), 1400, 240));
  label(Frame1_, "Mean CD", pixels(60, row(3140), 1400, 240));
  label(Frame1_, "Thickness", pixels(60, row(3440), 1400, 240));
  label(Frame1_, "Depth", pixels(60, row(3740), 1400, 240));

  // The message at the lower left, the check box and the buttons below.
  auto* message = box(this, 53, pixels(120, 4080, 5400, kBoxHeight));
  message->setReadOnly(true);
  message->setFrame(false);
  {
    QPalette palette = message->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    message->setPalette(palette);
  }
  message->hide();

  Check1_ = new QCheckBox("Auto save", this);
  Check1_->setObjectName("Check1");
  Check1_->setToolTip("If checked, save automatically when you skip to another shot");
  Check1_->setGeometry(pixels(120, 4500, 1300, 300));
  const auto button = [this](const char* name, const char* caption, const char* tip, int left) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setGeometry(pixels(left, 4440, 1250, 420));
    b->setAutoDefault(false);
    return b;
  };
  Command2_ = button("Command2", "Refresh", "Redisplay Travel time", 1450);
  Command1_ =
      button("Command1", "&Intercept T", "Depth computation with Intercept time method", 2800);
  Command3_ =
      button("Command3", "&Critic. Dist.", "Depth computation with Critical distance method", 4150);
  Command4_ = button("Command4", "&Save  ", "Save the results in KV5 file", 5500);
  Command4_->setAutoFillBackground(true);

  connect(HScroll1_, &QScrollBar::valueChanged, this, &FcalculWindow::HScroll1_Change);
  connect(Check1_, &QCheckBox::clicked, this, &FcalculWindow::Check1_Click);
  connect(Command1_, &QPushButton::clicked, this, &FcalculWindow::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &FcalculWindow::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &FcalculWindow::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &FcalculWindow::Command4_Click);
  connect(field("Text21"), &QLineEdit::textEdited, this, [this] { layer_count_edited(); });
  Check1_Click();
}

QLineEdit* FcalculWindow::field(std::string_view control) const {
  const auto it = fields_.find(control);
  return it == fields_.end() ? nullptr : it->second;
}

DepthFieldTexts FcalculWindow::texts() const {
  DepthFieldTexts out;
  for (const auto& [name, edit] : fields_) out[name] = edit->text().toStdString();
  return out;
}

void FcalculWindow::show_texts(const DepthFieldTexts& texts) {
  for (const auto& [name, text] : texts) {
    if (QLineEdit* edit = field(name); edit != nullptr && edit->text() != qs(text))
      edit->setText(qs(text));
  }
}

void FcalculWindow::Form_Load(const QRect& main_frame) {
  const ProjectModel& model = project_model();
  QFont font = this->font();
  font.setFamily(qs(settings().Font_Name));
  setFont(font);
  const QRect size = pixels(0, 0, kWidthTwips, kHeightTwips);
  resize(size.size());
  korvane::place_window_at(this, korvane::Main_Window_Middle(main_frame, size.size()));
  side_b_label_->setText(" Rec. " + qs(korvane::number_text(model.Nb_Geophones)));
  display_state().Mode_Affichage = "Calcul";
  DepthFieldTexts cleared = texts();
  Clear_Depth_Fields(cleared);
  show_texts(cleared);
  unsetCursor();
  field("Text43")->setText("1 - " + qs(korvane::number_text(model.Nb_Geophones)));
  {
    const QSignalBlocker block(HScroll1_);
    HScroll1_->setRange(1, std::max<int>(1, model.Nb_Shots));
  }
  shown_shot_ = 0;
  loaded_ = true;
  korvane::Set_Topmost(this);
  // The window opens on the first shot.
  {
    const QSignalBlocker block(HScroll1_);
    HScroll1_->setValue(1);
  }
  HScroll1_Change();
}

void FcalculWindow::unload() {
  if (!loaded_) return;
  loaded_ = false;
  display_state().Mode_Affichage.clear();
  korvane::Clear_Topmost(this);
}

void FcalculWindow::closeEvent(QCloseEvent* event) {
  unload();
  QDialog::closeEvent(event);
}

void FcalculWindow::done(int result) {
  unload();
  QDialog::done(result);
}

double FcalculWindow::depth_shot() const {
  if (!isVisible()) return 0;
  return korvane::leading_number(field("Text52")->text().toStdString());
}

bool FcalculWindow::write_field(std::string_view control, const QString& text) {
  QLineEdit* edit = field(control);
  if (edit == nullptr || !isVisible()) return false;
  edit->setText(text);
  return true;
}

bool FcalculWindow::offset_shot(int shot) const {
  const ProjectModel& model = project_model();
  if (shot < 1 || static_cast<std::size_t>(shot) >= model.Shot_Position.size()) return false;
  const double position = value_of(model.Shot_Position[static_cast<std::size_t>(shot)]);
  return position < 0 || position > value_of(model.Line_Length);
}

bool FcalculWindow::refuse_offset_shot() {
  if (shown_shot_ != 0 && !offset_shot(HScroll1_->value())) return false;
  refuse(kOffsetMessage);
  return true;
}

bool FcalculWindow::refuse_no_data() {
  const DepthFieldTexts shown = texts();
  if (Field_Number(shown, "Text2") + Field_Number(shown, "Text3") + Field_Number(shown, "Text4") !=
      0)
    return false;
  refuse(" No data..");
  return true;
}

void FcalculWindow::display_current_shot() {
  DepthFieldTexts shown = texts();
  Display_Shot_Values(project_model(), shown_shot_, interpretation_state(),
                      display_state().Mode_Affichage, shown);
  show_texts(shown);
}

void FcalculWindow::store_current_shot() {
  Store_Shot_Values(texts(), shown_shot_, project_model(), interpretation_state());
}

void FcalculWindow::mark_unsaved() {
  QPalette palette = Command4_->palette();
  palette.setColor(QPalette::Button, bgr(0x0000FF));
  Command4_->setPalette(palette);
}

void FcalculWindow::HScroll1_Change() {
  DisplayState& display = display_state();
  InterpretationState& interpretation = interpretation_state();
  interpretation.Pick_Target.clear();
  // Auto save: the fields go into the shot they were showing, before
  // another shot replaces them.
  if (Check1_->isChecked() && shown_shot_ != 0) {
    store_current_shot();
    if (hooks_.write_project) hooks_.write_project();
  }
  {
    const QSignalBlocker block(HScroll1_);
    HScroll1_->setRange(1, std::max<int>(1, project_model().Nb_Shots));
  }
  display.Current_Shot = static_cast<int16_t>(HScroll1_->value());
  QLineEdit* message = field("Text53");
  if (offset_shot(display.Current_Shot)) {
    message->setVisible(true);
    set_colours(message, bgr(0x0000FF), std::nullopt);
    message->setText(qs(kOffsetMessage));
    Frame1_->hide();
    shown_shot_ = 0;
    return;
  }
  message->hide();
  set_colours(message, palette().color(QPalette::Button), std::nullopt);
  Frame1_->show();
  field("Text52")->setText(qs(korvane::plain_text(display.Current_Shot)));

  shown_shot_ = display.Current_Shot;
  display.Mode_Affichage = "X";
  display_current_shot();
  display.Mode_Affichage = "Calcul";

  const DepthFieldTexts shown = texts();
  const auto v = [&](const char* control) { return Field_Number(shown, control); };
  if (v("Text2") + v("Text3") + v("Text4") == 0 && v("Text7") + v("Text8") + v("Text9") == 0)
    return;
  Calcul_Par_Intercept();
}

void FcalculWindow::Check1_Click() {
  set_colours(Check1_, bgr(Check1_->isChecked() ? 0x0000FF : 0), std::nullopt);
}

void FcalculWindow::Command2_Click() {
  DisplayState& display = display_state();
  if (hooks_.reload_if_no_picks) hooks_.reload_if_no_picks();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  if (hooks_.draw_travel_times) hooks_.draw_travel_times();
  display.Mode_Affichage = "Calcul";
}

void FcalculWindow::Command4_Click() {
  if (refuse_offset_shot() || refuse_no_data()) return;
  store_current_shot();
  if (hooks_.write_project && hooks_.write_project()) {
    Command4_->setPalette(QPalette());
  }
}

void FcalculWindow::Command1_Click() {
  if (refuse_offset_shot() || refuse_no_data()) return;
  DisplayState& display = display_state();
  interpretation_state().Pick_Target.clear();
  store_current_shot();
  mark_unsaved();
  field("Text52")->setText(qs(korvane::plain_text(shown_shot_)));
  display.Mode_Affichage = "X";
  display_current_shot();
  display.Mode_Affichage = "Calcul";
  const DepthFieldTexts shown = texts();
  const auto v = [&](const char* control) { return Field_Number(shown, control); };
  if (v("Text2") + v("Text3") + v("Text4") == 0 && v("Text7") + v("Text8") + v("Text9") == 0)
    return;
  Calcul_Par_Intercept();
  if (Check1_->isChecked()) {
    store_current_shot();
    if (hooks_.write_project) hooks_.write_project();
  }
}

namespace {

DepthVelocityInput true_velocity_input(const DepthFieldTexts& texts, int shot) {
  const ProjectModel& model = project_model();
  DepthVelocityInput in;
  if (shot >= 0 && static_cast<std::size_t>(shot) < model.Shot_Position.size())
    in.shot_position = value_of(model.Shot_Position[static_cast<std::size_t>(shot)]);
  in.line_length = value_of(model.Line_Length);
  in.layer_count = Field_Number(texts, "Text21");
  for (int k = 1; k <= 5; ++k) {
    in.side_a[static_cast<std::size_t>(k)] = Field_Number(texts, control_name(1 + k));
    in.side_b[static_cast<std::size_t>(k)] = Field_Number(texts, control_name(6 + k));
  }
  return in;
}

// VitesseVraie on the fields of `shot`: false when the computation stops
// there.
bool true_velocities(const DepthFieldTexts& texts, int shot) {
  InterpretationState& state = interpretation_state();
  const TrueVelocityOutcome out = VitesseVraie(true_velocity_input(texts, shot), state);
  if (out.refusal) refuse(*out.refusal);
  if (state.Velocity_Error == "YES") {
    state.Velocity_Error = "NO";
    return false;
  }
  return !out.refusal;
}

}  // namespace

void FcalculWindow::Calcul_Par_Intercept() {
  InterpretationState& state = interpretation_state();
  setWindowTitle("Intercept Time method");
  DepthFieldTexts shown = texts();
  const double layers = Field_Number(shown, "Text21");
  state.Nb_Layers = korvane::to_int16_or(layers, 0);
  if (layers > 5) {
    refuse("Too many Layers.. ");
    return;
  }
  const auto v = [&](const char* control) { return Field_Number(shown, control); };
  if (v("Text31") + v("Text36") + v("Text37") + v("Text38") == 0) return;
  if (v("Text2") + v("Text3") + v("Text4") == 0 && v("Text7") + v("Text8") + v("Text9") == 0) {
    refuse(" No data..");
    return;
  }
  state.Store_Mode = "PARTIE";
  store_current_shot();
  display_current_shot();
  shown = texts();
  if (!true_velocities(shown, shown_shot_)) return;

  LayerNumbers it{};
  for (int k = 1; k <= 4; ++k)
    it[static_cast<std::size_t>(k)] = Field_Number(shown, control_name(16 + k)) / 1000;
  if (it[1] + it[2] + it[3] + it[4] == 0) {
    refuse("Intercepts are missing");
    return;
  }
  constexpr const char* kSideA[] = {"", "Text31", "Text37", "Text39", "Text41"};
  constexpr const char* kSideB[] = {"", "Text36", "Text38", "Text40", "Text42"};
  for (int pair = 1; pair <= 3; ++pair) {
    const auto failure = Intercept_Order_Check(state.Nb_Layers, it, pair);
    if (!failure) continue;
    const auto answer =
        korvane::input_box(qs(failure->message), app_title(), qs(failure->suggested));
    const auto chosen = answer ? Intercept_Order_Choice(pair, answer->toStdString()) : std::nullopt;
    if (!chosen) return;
    const int k = *chosen;
    const auto value =
        korvane::input_box(qs(Intercept_Correction_Prompt(k)), app_title(),
                           qs(korvane::plain_text(it[static_cast<std::size_t>(k)] * 1000)));
    const std::string text = value ? value->toStdString() : std::string();
    const double ms = korvane::leading_number(text);
    if (!(ms > 0)) return;
    for (const std::string& control :
         {control_name(16 + k), std::string(kSideA[k]), std::string(kSideB[k])})
      field(control)->setText(qs(text));
    it[static_cast<std::size_t>(k)] = ms / 1000;
    state.Store_Mode = "PARTIE";
    store_current_shot();
  }
  state.IT1 = it[1];
  state.IT2 = it[2];
  state.IT3 = it[3];
  state.IT4 = it[4];
  const DepthOutcome out =
      Intercept_Time_Depths(state.Nb_Layers, Field_Number(texts(), "Text26"), state);
  if (out.impossible) refuse("Calculation impossible...");
  display_current_shot();
}

void FcalculWindow::Command3_Click() {
  if (refuse_offset_shot()) return;
  InterpretationState& state = interpretation_state();
  state.Pick_Target.clear();
  mark_unsaved();
  DepthFieldTexts shown = texts();
  const double layers = Field_Number(shown, "Text21");
  state.Nb_Layers = korvane::to_int16_or(layers, 0);
  if (layers > 5) {
    refuse("Too many Layers.. ");
    return;
  }
  if (refuse_no_data()) return;
  setWindowTitle("Critical Distance method");
  store_current_shot();
  display_current_shot();
  shown = texts();
  if (!true_velocities(shown, shown_shot_)) return;
  LayerNumbers cd{};
  for (int k = 1; k <= 4; ++k)
    cd[static_cast<std::size_t>(k)] = Field_Number(shown, control_name(21 + k));
  if (cd[1] + cd[2] + cd[3] + cd[4] == 0) {
    refuse(" No Critical distances..");
    return;
  }
  if (const auto message = Critical_Distance_Order_Check(state.Nb_Layers, cd)) {
    refuse(*message);
    return;
  }
  state.CD1 = cd[1];
  state.CD2 = cd[2];
  state.CD3 = cd[3];
  state.CD4 = cd[4];
  const DepthOutcome out =
      Critical_Distance_Depths(state.Nb_Layers, Field_Number(shown, "Text26"), state);
  if (out.impossible) refuse("Impossible calcul...");
  store_current_shot();
  display_current_shot();
}

void FcalculWindow::field_clicked(const std::string& control) {
  if (const DepthField* f = Depth_Field_By_Control(control)) {
    interpretation_state().Pick_Target = std::string(f->code);
    display_state().Mode_Affichage = "Calcul";
  } else if (Is_Mean_Field(control)) {
    refuse("You must correct the upper line");
  }
}

void FcalculWindow::layer_count_edited() {
  DepthFieldTexts shown = texts();
  if (const auto message = Apply_Layer_Count(shown)) {
    korvane::message_box(qs(*message));
    return;
  }
  show_texts(shown);
}

bool FcalculWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
      field_clicked(edit->objectName().toStdString());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kv16
