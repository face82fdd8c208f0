#include "kv16/velocity/theoretical_travel_time_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "kv16/velocity/window_texts.h"

namespace kv16 {

using window_texts::number_of;

namespace {

constexpr const char* kVelocities[] = {"500", "2000", "5000", "0", "0"};
constexpr const char* kThicknesses[] = {"2.68", "10.6", "0", "0"};
constexpr ChartColour kRed = 0x0000FF;
constexpr ChartColour kBlue = 0xFF0000;

}  // namespace

TheoricWindow::TheoricWindow(VelocityWindowHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("Theoric_F");
  setWindowTitle("Korvane Theoric travel time");
  auto* grid = new QGridLayout(this);
  const auto named = [this](QWidget* w, const QString& name) {
    w->setObjectName(name);
    return w;
  };
  grid->addWidget(named(new QLabel("Shot point (m)", this), "Label2"), 0, 0);
  Text1_ = new QLineEdit(this);
  named(Text1_, "Text1")->setToolTip("Type here the shot location (m) ");
  grid->addWidget(Text1_, 0, 1);
  grid->addWidget(named(new QLabel("Shot depth", this), "Label3"), 0, 2);
  Text2_ = new QLineEdit(this);
  named(Text2_, "Text2")->setToolTip("Enter here the shot depth below ground level");
  grid->addWidget(Text2_, 0, 3);
  grid->addWidget(named(new QLabel("   Velocity        Thickness    Depth", this), "Label1"), 1,
                  1, 1, 3);
  for (int k = 0; k < 5; ++k) {
    grid->addWidget(named(new QLabel(QString("Layer %1").arg(k + 1), this),
                          QString("Label4_%1").arg(k)),
                    2 + k, 0);
    Text4_[static_cast<std::size_t>(k)] = new QLineEdit(this);
    named(Text4_[static_cast<std::size_t>(k)], QString("Text4_%1").arg(k));
    grid->addWidget(Text4_[static_cast<std::size_t>(k)], 2 + k, 1);
    if (k < 4) {
      auto* z = new QLineEdit(this);
      named(z, QString("Text3_%1").arg(k));
      Text3_[static_cast<std::size_t>(k)] = z;
      grid->addWidget(z, 2 + k, 2);
      connect(z, &QLineEdit::textChanged, this, &TheoricWindow::Text3_Change);
    }
    if (k >= 1) {
      auto* d = new QLineEdit("0", this);
      named(d, QString("Text5_%1").arg(k - 1));
      Text5_[static_cast<std::size_t>(k - 1)] = d;
      grid->addWidget(d, 2 + k, 3);
    }
  }
  Text5_[0]->setEnabled(false);
  auto* frame = new QGroupBox("Line type", this);
  frame->setObjectName("Frame1");
  auto* options = new QHBoxLayout(frame);
  const char* captions[] = {"B+W", "RED", "BLUE"};
  for (int n = 0; n < 3; ++n) {
    Option_[n] = new QRadioButton(captions[n], frame);
    Option_[n]->setObjectName(QString("Option%1").arg(n + 1));
    options->addWidget(Option_[n]);
  }
  grid->addWidget(frame, 7, 0, 1, 4);
  const auto button = [&](const char* name, const char* caption, int column) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    grid->addWidget(b, 8, column);
    return b;
  };
  connect(button("Command2", "Draw", 1), &QPushButton::clicked, this,
          &TheoricWindow::Command2_Click);
  QPushButton* clear = button("Command3", "Clear", 2);
  clear->setToolTip("Redraw travel time only");
  connect(clear, &QPushButton::clicked, this, &TheoricWindow::Command3_Click);
  connect(button("Command1", "Exit", 3), &QPushButton::clicked, this,
          &TheoricWindow::Command1_Click);
  reset();
}

void TheoricWindow::reset() {
  Text1_->setText("0");
  Text2_->setText("0");
  for (int k = 0; k < 5; ++k) Text4_[static_cast<std::size_t>(k)]->setText(kVelocities[k]);
  for (int k = 0; k < 4; ++k) {
    const QSignalBlocker quiet(Text3_[static_cast<std::size_t>(k)]);
    Text3_[static_cast<std::size_t>(k)]->setText(kThicknesses[k]);
  }
  for (QLineEdit* d : Text5_) d->setText("0");
  Option_[0]->setChecked(true);
  last_.reset();
}

QRadioButton* TheoricWindow::colour_option(int n) const {
  return n >= 1 && n <= 3 ? Option_[n - 1] : nullptr;
}

void TheoricWindow::Text3_Change() {
  std::array<double, 4> z{};
  for (std::size_t k = 0; k < 4; ++k) z[k] = number_of(Text3_[k]->text());
  const std::array<double, 3> depths = Theoretical_Depths(z);
  for (std::size_t k = 0; k < 3; ++k) Text5_[k]->setText(window_texts::plain(depths[k]));
}

void TheoricWindow::Command2_Click() {
  const ProjectModel& model = project_model();
  TheoreticalModelInput input;
  input.line_length = value_of(model.Line_Length);
  if (model.Project_File.empty() || !(input.line_length > 0)) {
    window_texts::refuse("No travel time file open: open a project first...");
    return;
  }
  input.shot_position = number_of(Text1_->text());
  input.shot_depth = number_of(Text2_->text());
  for (std::size_t k = 0; k < 5; ++k) input.velocities[k] = number_of(Text4_[k]->text());
  for (std::size_t k = 0; k < 4; ++k) input.thicknesses[k] = number_of(Text3_[k]->text());
  input.colour = Option_[1]->isChecked() ? kRed : Option_[2]->isChecked() ? kBlue : kChartBlack;
  input.time_factor = display_state().Time_Factor;
  // The shot's half depth, as the depth computations take it.
  interpretation_state().Explosion_Depth = input.shot_depth * 0.5;
  last_ = Theoretical_Model(input);
  if (last_) call_hook(hooks_.draw_on_chart, last_->ops);
}

void TheoricWindow::Command3_Click() {
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  call_hook(hooks_.draw_travel_times);
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
}

void TheoricWindow::Command1_Click() {
  // Hidden, the values kept for the next opening.
  accept();
}

void TheoricWindow::closeEvent(QCloseEvent* event) {
  reset();
  QDialog::closeEvent(event);
}

}  // namespace kv16
