#include "kv16/traveltime/velocity_colour_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/colour_scale.h"
#include "platform/dialogs.h"

namespace kv16 {

namespace {

QString background_style(SettingsColour bgr) {
  const unsigned red = bgr & 0xFF;
  const unsigned green = (bgr >> 8) & 0xFF;
  const unsigned blue = (bgr >> 16) & 0xFF;
  return QString("background-color: rgb(%1, %2, %3); border: 1px solid black;")
      .arg(red)
      .arg(green)
      .arg(blue);
}

}  // namespace

ColorCx::ColorCx(VelocityClasses& classes, std::function<void()> redraw, QWidget* parent)
    : QDialog(parent), classes_(classes), redraw_(std::move(redraw)) {
  setObjectName("Color_Cx");
  setWindowTitle("Velocity color");
  auto* layout = new QGridLayout(this);
  auto* limits_label = new QLabel("Upper velocity limit", this);
  limits_label->setObjectName("Label1_0");
  auto* colours_label = new QLabel("Color", this);
  colours_label->setObjectName("Label1_1");
  layout->addWidget(limits_label, 0, 0);
  layout->addWidget(colours_label, 0, 1);
  for (int k = 1; k <= 6; ++k) {
    auto* box = new QPushButton(this);
    box->setObjectName(QString("Picture%1").arg(k));
    box->setToolTip("Click here to select this color");
    box->setFlat(true);
    box->setFixedSize(60, 24);
    connect(box, &QPushButton::clicked, this, [this, k] { Picture_Click(k); });
    Picture_[static_cast<std::size_t>(k)] = box;
    layout->addWidget(box, k, 1);
  }
  // Limit i stands between the colour boxes of classes i + 1 and i + 2.
  for (int i = 0; i < 5; ++i) {
    auto* text = new QLineEdit(this);
    text->setObjectName(QString("Text1_%1").arg(i));
    text->setToolTip("Enter here a velocity limit");
    text->setFixedWidth(80);
    Text1_[static_cast<std::size_t>(i)] = text;
    layout->addWidget(text, i + 1, 0, 2, 1, Qt::AlignVCenter);
  }
  Command1_ = new QPushButton("OK /Display", this);
  Command1_->setObjectName("Command1");
  Command1_->setToolTip("Click here to display new colors");
  Command2_ = new QPushButton("Load default", this);
  Command2_->setObjectName("Command2");
  layout->addWidget(Command1_, 7, 0);
  layout->addWidget(Command2_, 7, 1);
  connect(Command1_, &QPushButton::clicked, this, &ColorCx::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &ColorCx::Command2_Click);
  show_classes();
}

void ColorCx::show_classes() {
  const VelocityLimitTexts texts = Velocity_Limit_Texts(classes_);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Text1_[i]->setText(QString::fromStdString(texts[i]));
  }
  for (std::size_t k = 1; k <= 6; ++k) {
    Picture_[k]->setStyleSheet(background_style(classes_.Class_Color[k]));
  }
}

void ColorCx::Picture_Click(int k) {
  if (k < 1 || k > 6) return;
  const auto index = static_cast<std::size_t>(k);
  // Cancel keeps the class's colour.
  const std::optional<uint32_t> chosen =
      korvane::colour_dialog(classes_.Class_Color[index], "Korvane Color selection");
  if (!chosen) return;
  classes_.Class_Color[index] = *chosen;
  Picture_[index]->setStyleSheet(background_style(*chosen));
}

void ColorCx::Command1_Click() {
  VelocityLimitTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Text1_[i]->text().toStdString();
  const VelocityLimitsCheck check = Store_Velocity_Limits(texts, classes_);
  if (!check.accepted) {
    korvane::message_box(QString::fromStdString(check.message), korvane::Buttons::kOk);
    return;
  }
  DisplayState& display = display_state();
  display.Mouse_Down_X = 0;
  display.Mode_Affichage = "DROMO";
  if (redraw_) redraw_();
}

void ColorCx::Command2_Click() {
  classes_ = Default_Velocity_Scale();
  show_classes();
}

}  // namespace kv16
