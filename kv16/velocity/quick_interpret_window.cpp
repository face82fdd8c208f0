#include "kv16/velocity/quick_interpret_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "kv16/traveltime/curve_colours.h"
#include "kv16/velocity/quick_tables.h"
#include "kv16/velocity/velocity_records.h"
#include "kv16/velocity/window_texts.h"
#include "platform/grid.h"
#include "platform/key_filter.h"

namespace kv16 {

using window_texts::number_of;
using window_texts::qs;
using window_texts::refuse;
using window_texts::signed_text;

namespace {

constexpr ChartColour kQuickCurve = 0xFF0000;
constexpr ChartColour kQuickLimit = 0x0000FF;
constexpr const char* kHeadings[] = {"",         "V Left", "IT Left", "V Right",
                                     "IT Right", "Thick",  "Depth"};

}  // namespace

QuickInterpretWindow::QuickInterpretWindow(VelocityWindowHooks hooks,
                                           std::function<void()> show_results, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)), show_results_(std::move(show_results)) {
  setObjectName("quick_interpret");
  setWindowTitle("Quick interpretation");
  auto* grid = new QGridLayout(this);
  const auto label = [&](const char* caption, int row, int column) {
    grid->addWidget(new QLabel(caption, this), row, column);
  };
  label("Shot number", 0, 0);
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  grid->addWidget(Combo1_, 1, 0);
  label("Layer number", 0, 1);
  Combo2_ = new QComboBox(this);
  Combo2_->setObjectName("Combo2");
  grid->addWidget(Combo2_, 1, 1);
  label("Shot depth", 0, 2);
  Text1_ = new QLineEdit("0", this);
  Text1_->setObjectName("Text1");
  grid->addWidget(Text1_, 1, 2);
  label("First geophone", 2, 0);
  Text2_ = new QLineEdit(this);
  Text2_->setObjectName("Text2");
  grid->addWidget(Text2_, 3, 0);
  label("Last geophone", 2, 1);
  Text3_ = new QLineEdit(this);
  Text3_->setObjectName("Text3");
  grid->addWidget(Text3_, 3, 1);
  auto* hint = new QLabel("Enter geophone limits to use only a portion of the travel time", this);
  hint->setObjectName("Label7");
  hint->setWordWrap(true);
  grid->addWidget(hint, 2, 2, 2, 1);
  korvane::install_key_filter(Text1_, ".0123456789");
  korvane::install_key_filter(Text2_, "0123456789");
  korvane::install_key_filter(Text3_, "0123456789");

  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* sides = new QHBoxLayout(frame);
  const char* captions[] = {"Left", "Right", "Both"};
  for (int n = 0; n < 3; ++n) {
    Option_[n] = new QRadioButton(captions[n], frame);
    Option_[n]->setObjectName(QString("Option%1").arg(n + 1));
    sides->addWidget(Option_[n]);
  }
  grid->addWidget(frame, 4, 0, 1, 3);

  Grid1_ = new QTableWidget(this);
  Grid1_->setObjectName("Grid1");
  korvane::grid_set_size(*Grid1_, 2, 7);
  korvane::grid_set_fixed(*Grid1_, 1, 1);
  korvane::grid_set_column_width(*Grid1_, 0, 400);
  for (int c = 1; c < 7; ++c) korvane::grid_set_column_width(*Grid1_, c, 1000);
  Grid1_->setMinimumWidth(Grid1_->columnWidth(0) + 6 * Grid1_->columnWidth(1) + 8);
  grid->addWidget(Grid1_, 5, 0, 1, 4);

  Label4_ = new QLabel(this);
  Label4_->setObjectName("Label4");
  Label4_->setAlignment(Qt::AlignCenter);
  Label4_->setStyleSheet("color: red; font-weight: bold;");
  grid->addWidget(Label4_, 6, 0, 1, 3);

  const auto button = [&](const char* name, const char* caption, int column) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    grid->addWidget(b, 7, column);
    return b;
  };
  Command2_ = button("Command2", "Compute with grid values", 0);
  Command2_->setToolTip("Compute thickness using velocity and IT from grid");
  Command1_ = button("Command1", "OK, SAVE", 1);
  Command4_ = button("Command4", "Save Grid", 2);
  Command4_->setEnabled(static_cast<bool>(show_results_));
  Command3_ = new QPushButton("?", this);
  Command3_->setObjectName("Command3");
  Command3_->setAutoDefault(false);
  grid->addWidget(Command3_, 0, 3);

  connect(Combo1_, &QComboBox::activated, this, &QuickInterpretWindow::Combo1_Click);
  connect(Combo2_, &QComboBox::currentTextChanged, this, &QuickInterpretWindow::Combo2_Change);
  connect(Combo2_, &QComboBox::activated, this, &QuickInterpretWindow::Combo2_Click);
  connect(Option_[0], &QRadioButton::clicked, this, &QuickInterpretWindow::Option1_Click);
  connect(Option_[1], &QRadioButton::clicked, this, &QuickInterpretWindow::Option2_Click);
  connect(Command1_, &QPushButton::clicked, this, &QuickInterpretWindow::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &QuickInterpretWindow::Command2_Click);
  connect(Command3_, &QPushButton::clicked, this, &QuickInterpretWindow::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &QuickInterpretWindow::Command4_Click);
}

void QuickInterpretWindow::Form_Load() {
  korvane::Set_Topmost(this);
  window_texts::place_beside_main(*this, hooks_);
  call_hook(hooks_.show_travel_tab);
  DisplayState& display = display_state();
  display.Mode_Affichage = "quick";
  display.Quick_Drag = 0;
  const ProjectModel& model = project_model();
  Text2_->setText("1");
  Text3_->setText(QString::number(model.Nb_Geophones));
  if (model.Project_File.empty()) return;
  {
    const QSignalBlocker quiet1(Combo1_), quiet2(Combo2_);
    Combo1_->clear();
    const ShotRange inside = Shots_Inside_Line(model);
    for (int s = inside.first; s <= inside.last; ++s) Combo1_->addItem(signed_text(s));
    Combo2_->clear();
    for (int k = 1; k <= 4; ++k) Combo2_->addItem(QString::number(k));
    Combo1_->setCurrentIndex(0);
    Combo2_->setCurrentIndex(0);
  }
  Combo1_Click();
  Combo2_Click();
  affiche_grid();
  for (int c = 0; c < 7; ++c) korvane::grid_set_text(*Grid1_, 0, c, kHeadings[c]);
}

int QuickInterpretWindow::layer_count() const {
  const double n = korvane::nearest(number_of(Combo2_->currentText()));
  return n >= 1 && n <= 4 ? static_cast<int>(n) : 1;
}

void QuickInterpretWindow::affiche_grid() {
  const int n = layer_count();
  const int rows_before = Grid1_->rowCount();
  korvane::grid_set_size(*Grid1_, n + 1, 7);
  if (n + 1 > rows_before) show_shot_values(std::max(rows_before, 1));
  for (int c = 0; c < 7; ++c) korvane::grid_set_text(*Grid1_, 0, c, kHeadings[c]);
  for (int k = 1; k <= n; ++k) {
    korvane::grid_set_row_height(*Grid1_, k, 300);
    korvane::grid_set_text(*Grid1_, k, 0, QString::number(k));
  }
}

void QuickInterpretWindow::depart_quick() {
  affiche_grid();
  call_hook(hooks_.draw_scales);
  const ProjectModel& model = project_model();
  DisplayState& display = display_state();
  display.Dromo_Shot = Quick_Shot_Of(Combo1_->currentText().toStdString());
  call_hook(hooks_.draw_shot_curve, display.Dromo_Shot, kQuickCurve);
  const auto index = static_cast<std::size_t>(display.Dromo_Shot);
  const double position =
      index < model.Shot_Position.size() ? value_of(model.Shot_Position[index]) : 0.0;
  const double length = value_of(model.Line_Length);
  const double p = korvane::nearest(position);
  const double l = korvane::nearest(length);
  const int n = layer_count();
  if (p == 0) Option_[1]->setChecked(true);
  if (p == l) Option_[0]->setChecked(true);
  if (p >= 1 && p < l) Option_[2]->setChecked(true);
  auto& markers = display.Quick_Markers;
  ChartOps limits;
  const double xs = length > 0 ? korvane::nearest(96 * position / length) : 0;
  for (int k = 1; k < n; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (p == 0) {
      markers[1][kk] = 96.0 * k / n;
      markers[2][kk] = 0;
    }
    if (p == l) {
      markers[1][kk] = 0;
      markers[2][kk] = 96.0 * k / n;
    }
    if (xs >= 1 && xs <= 96) {
      markers[1][kk] = xs * k / n;
      markers[2][kk] = xs + (96 - xs) * k / n;
    }
    for (const std::size_t side : {std::size_t{1}, std::size_t{2}}) {
      limits.push_back({.kind = ChartOpKind::kLine,
                        .x1 = markers[side][kk],
                        .y1 = 0,
                        .x2 = markers[side][kk],
                        .y2 = 100,
                        .colour = kQuickLimit});
    }
  }
  if (!limits.empty()) call_hook(hooks_.draw_on_chart, limits);
}

QuickTable QuickInterpretWindow::table() const {
  QuickTable out(layer_count());
  for (int row = 1; row <= out.layers(); ++row)
    for (int c = 1; c <= 6; ++c) out.set(row, c, korvane::grid_text(*Grid1_, row, c).toStdString());
  return out;
}

void QuickInterpretWindow::show_table(const QuickTable& values) {
  for (int row = 1; row <= values.layers(); ++row)
    for (int c = 1; c <= 6; ++c) korvane::grid_set_text(*Grid1_, row, c, qs(values.cell(row, c)));
}

void QuickInterpretWindow::Quick_Segment_Velocities() {
  const ProjectModel& model = project_model();
  DisplayState& display = display_state();
  display.Current_Shot = Quick_Shot_Of(Combo1_->currentText().toStdString());
  QuickTable values = table();
  SegmentFitView view = Segment_Fit_View_Of(display, settings());
  view.mode = "quick";
  const QuickSegmentRun run = kv16::Quick_Segment_Velocities(
      model, display.Current_Shot, layer_count(), display.Quick_Markers, values, view);
  display.Time_Factor = view.time_factor;
  if (run.scales_first) call_hook(hooks_.draw_scales);
  if (!run.ops.empty()) call_hook(hooks_.draw_on_chart, run.ops);
  show_table(values);
  Label4_->setText(run.messages.empty() ? QString() : qs(run.messages.back().text));
  Quick_Layer_Depths();
}

void QuickInterpretWindow::Quick_Layer_Depths() {
  QuickTable values = table();
  const QuickDepths depths = kv16::Quick_Layer_Depths(values, Text1_->text().toStdString());
  show_table(values);
  interpretation_state().Explosion_Depth = depths.Explosion_Depth;
  if (depths.velocities.message) Label4_->setText(qs(depths.velocities.message->text));
}

std::optional<double> QuickInterpretWindow::chart_shot() const {
  if (!isVisible()) return std::nullopt;
  return number_of(Combo1_->currentText());
}

std::optional<double> QuickInterpretWindow::chart_layer_count() const {
  if (!isVisible()) return std::nullopt;
  return number_of(Combo2_->currentText());
}

void QuickInterpretWindow::set_side(QuickSide side) {
  // Chosen from code as by the user: its click runs.
  switch (side) {
    case QuickSide::kLeft:
      Option_[0]->click();
      break;
    case QuickSide::kRight:
      Option_[1]->click();
      break;
    case QuickSide::kBoth:
      Option_[2]->click();
      break;
    case QuickSide::kNone:
      break;
  }
}

QRadioButton* QuickInterpretWindow::side_option(int n) const {
  return n >= 1 && n <= 3 ? Option_[n - 1] : nullptr;
}

void QuickInterpretWindow::Combo1_Click() {
  display_state().Mode_Affichage = "quick";
  affiche_grid();
  show_shot_values(1);
  depart_quick();
}

void QuickInterpretWindow::show_shot_values(int first_row) {
  const ProjectModel& model = project_model();
  const int16_t shot = Quick_Shot_Of(Combo1_->currentText().toStdString());
  const bool known = shot >= 1 && model.Velocity_A.contains(shot, 5);
  const auto velocity = [](int16_t v) { return v > 0 ? QString::number(v) : QString(); };
  const auto number = [](const OptionalNumber& value) {
    return value && *value != 0 ? qs(korvane::plain_text(*value)) : QString();
  };
  for (int row = first_row; row < Grid1_->rowCount(); ++row) {
    for (int c = 1; c <= 6; ++c) korvane::grid_set_text(*Grid1_, row, c, QString());
    if (!known || row > 5) continue;
    korvane::grid_set_text(*Grid1_, row, quick_column::kVLeft,
                           velocity(model.Velocity_A(shot, row)));
    korvane::grid_set_text(*Grid1_, row, quick_column::kVRight,
                           velocity(model.Velocity_B(shot, row)));
    if (row > 1) {
      korvane::grid_set_text(*Grid1_, row, quick_column::kITLeft,
                             number(model.Intercept_A(shot, row - 1)));
      korvane::grid_set_text(*Grid1_, row, quick_column::kITRight,
                             number(model.Intercept_B(shot, row - 1)));
    }
    if (row <= 4)
      korvane::grid_set_text(*Grid1_, row, quick_column::kThick,
                             number(model.Shot_Thickness(shot, row)));
  }
}

void QuickInterpretWindow::Combo2_Change() {
  display_state().Mode_Affichage = "quick";
  affiche_grid();
}

void QuickInterpretWindow::Combo2_Click() {
  depart_quick();
}

void QuickInterpretWindow::copy_side(int from_v, int from_it, int to_v, int to_it) {
  InterpretationState& interpretation = interpretation_state();
  const int rows = std::min(4, Grid1_->rowCount() - 1);
  for (int row = 1; row <= rows; ++row) {
    const QString v = korvane::grid_text(*Grid1_, row, from_v);
    const QString it = korvane::grid_text(*Grid1_, row, from_it);
    interpretation.Velocity_Result = number_of(v);
    interpretation.Intercept_Time = number_of(it);
    korvane::grid_set_text(*Grid1_, row, to_v, v);
    korvane::grid_set_text(*Grid1_, row, to_it, it);
  }
  Quick_Layer_Depths();
}

void QuickInterpretWindow::Option1_Click() {
  copy_side(quick_column::kVLeft, quick_column::kITLeft, quick_column::kVRight,
            quick_column::kITRight);
}

void QuickInterpretWindow::Option2_Click() {
  copy_side(quick_column::kVRight, quick_column::kITRight, quick_column::kVLeft,
            quick_column::kITLeft);
}

void QuickInterpretWindow::Command1_Click() {
  ProjectModel& model = project_model();
  DisplayState& display = display_state();
  const int16_t shot = Quick_Shot_Of(Combo1_->currentText().toStdString());
  const int n = layer_count();
  if (shot < 1 || shot > model.Nb_Shots || !model.Velocity_A.contains(shot, 5)) {
    refuse("Wrong Shot number ...");
    return;
  }
  const auto text = [&](int row, int column) {
    return korvane::grid_text(*Grid1_, row, column).trimmed();
  };
  // A layer's velocity with the intercept of the refractor on top of it,
  // per side, from the cells that hold a value; an empty cell stores
  // nothing. Every record is checked before any is stored.
  std::vector<LayerRecord> records;
  for (const auto& [side, v_column, it_column] :
       {std::tuple{kSideA, quick_column::kVLeft, quick_column::kITLeft},
        std::tuple{kSideB, quick_column::kVRight, quick_column::kITRight}}) {
    for (int k = 1; k <= n; ++k) {
      const QString v = text(k, v_column);
      if (v.isEmpty()) continue;
      const QString it = text(k, it_column);
      std::optional<double> intercept;
      if (k > 1 && !it.isEmpty()) intercept = number_of(it);
      records.push_back({.shot = shot,
                         .layer = k,
                         .velocity = number_of(v),
                         .intercept = intercept,
                         .side = side});
    }
  }
  // Thicknesses of the layers above the last one.
  std::vector<std::pair<int, double>> thicknesses;
  for (int k = 1; k <= 3 && k + 1 <= n; ++k) {
    const QString thick = text(k, quick_column::kThick);
    if (!thick.isEmpty()) thicknesses.emplace_back(k, number_of(thick));
  }
  if (records.empty() && thicknesses.empty()) {
    refuse(" No data..");
    return;
  }
  for (const LayerRecord& record : records) {
    if (const std::optional<std::string> why = Check_Layer_Record(model, record)) {
      refuse(*why);
      return;
    }
  }
  display.Current_Shot = shot;
  for (const LayerRecord& record : records) Store_Layer_Record(model, record);
  // The layers beyond the count chosen are cleared; the thicknesses beyond
  // it keep their values, the fourth is emptied.
  for (int k = n + 1; k <= 5; ++k) {
    Store_Layer_Record(
        model,
        {.shot = shot, .layer = k, .velocity = 0, .intercept = std::nullopt, .side = kBothSides});
  }
  for (const auto& [k, thick] : thicknesses) model.Shot_Thickness(shot, k) = thick;
  model.Intercept_A(shot, 4) = 0.0;
  model.Intercept_B(shot, 4) = 0.0;
  model.Shot_Thickness(shot, 4) = 0.0;
  call_hook(hooks_.write_project);
}

void QuickInterpretWindow::Command2_Click() {
  Quick_Layer_Depths();
}

void QuickInterpretWindow::Command3_Click() {
  const QString crlf = "\r\n";
  const QString text = "QUICK INTREPRETATION info" + crlf + crlf +
                       "1.- Select the shot and the number of layers    " + crlf +
                       "2.- Just move layer limits with the mouse (Press right button on)   " +
                       crlf + "Velocities will be computed using linear regression" + crlf +
                       "You can modify any velocity and intercept on the grid and re-compute "
                       "depth" +
                       crlf + "Press OK, SAVE to record computations in current KV5 file";
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kInformation,
                       window_texts::app_title());
}

void QuickInterpretWindow::Command4_Click() {
  if (show_results_) show_results_();
}

void QuickInterpretWindow::mousePressEvent(QMouseEvent* event) {
  display_state().Mode_Affichage = "quick";
  display_state().Quick_Drag = 0;
  QDialog::mousePressEvent(event);
}

void QuickInterpretWindow::closeEvent(QCloseEvent* event) {
  korvane::Clear_Topmost(this);
  display_state().Mode_Affichage = "dromo";
  QDialog::closeEvent(event);
  call_hook(hooks_.draw_travel_times);
}

}  // namespace kv16
