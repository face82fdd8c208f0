// The `pick` window: its controls and the read of the chosen word.
#include "conversion/suutil/header_word_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/suutil/header_word_reader.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Buttons;
using korvane::Icon;
using window_text::path_of;
using window_text::qs;

QString signed_text(double value) {
  return qs(korvane::number_text(value));
}

QRadioButton* option(const char* name, const char* text) {
  auto* button = new QRadioButton(text);
  button->setObjectName(name);
  return button;
}

QLineEdit* box(const char* name, const char* text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  return edit;
}

// The SEG-Y file header before the first trace: 3200 text and 400 binary bytes.
constexpr int64_t kSegyFileHeader = 3600;

}  // namespace

PickWindow::PickWindow(ConversionState& state, std::function<void()> show_editor)
    : QWidget(nullptr), state_(state), show_editor_(std::move(show_editor)) {
  setObjectName("pick");
  setWindowTitle("Pick any header word");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

  Command1 = new QPushButton("Select a file");
  Command1->setObjectName("Command1");
  Text1 = box("Text1", " ");
  Text4 = box("Text4", " ");
  Text4->setReadOnly(true);
  Combo1 = new QComboBox;
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Option1 = option("Option1", "SU");
  Option2 = option("Option2", "SEG-Y");
  Option3 = option("Option3", "Other");
  Option1->setChecked(true);
  Option4 = option("Option4", "Short int.");
  Option5 = option("Option5", "Long int.");
  Option6 = option("Option6", "word");
  Option7 = option("Option7", "Float");
  Option4->setChecked(true);
  Text2 = box("Text2", "0");
  Text2->setReadOnly(true);
  Text3 = box("Text3", " ");
  Text3->setReadOnly(true);
  QFont bold = Text3->font();
  bold.setBold(true);
  Text3->setFont(bold);
  Text3->setStyleSheet("color: red");
  Check1 = new QCheckBox("Swap bytes");
  Check1->setObjectName("Check1");
  Command2 = new QPushButton("GO");
  Command2->setObjectName("Command2");
  Command3 = new QPushButton(" ?");
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("Edit File");
  Command4->setObjectName("Command4");

  auto* column = new QVBoxLayout(this);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(Command1);
  file_row->addWidget(Text1, 1);
  column->addLayout(file_row);
  auto* size_row = new QHBoxLayout;
  size_row->addWidget(new QLabel("File size"));
  size_row->addWidget(Text4);
  size_row->addStretch(1);
  column->addLayout(size_row);
  column->addWidget(Combo1);

  auto* frames = new QHBoxLayout;
  auto* Frame1 = new QGroupBox;
  auto* types = new QVBoxLayout(Frame1);
  for (QRadioButton* button : {Option1, Option2, Option3}) types->addWidget(button);
  Frame2 = new QGroupBox;
  Frame2->setObjectName("Frame2");
  auto* data = new QVBoxLayout(Frame2);
  for (QRadioButton* button : {Option4, Option5, Option6, Option7}) data->addWidget(button);
  Frame2->setEnabled(false);
  frames->addWidget(Frame1);
  frames->addWidget(Frame2);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("First bit  position"), 0, 0);
  grid->addWidget(Text2, 0, 1);
  grid->addWidget(new QLabel("Word value"), 1, 0);
  grid->addWidget(Text3, 1, 1);
  grid->addWidget(Check1, 2, 0, 1, 2);
  frames->addLayout(grid, 1);
  column->addLayout(frames);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Command2, Command3, Command4}) buttons->addWidget(button);
  column->addLayout(buttons);
  resize(560, 260);

  connect(Command1, &QPushButton::clicked, this, &PickWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PickWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &PickWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &PickWindow::Command4_Click);
  for (QRadioButton* button : {Option1, Option2, Option3})
    connect(button, &QRadioButton::clicked, this, &PickWindow::Option_Click);

  // Load.
  for (int entry = 1; entry <= kPickWordCount; ++entry) Combo1->addItem(qs(pick_word(entry).text));
  Combo1->setCurrentIndex(38);
  Text1->setText(qs(state_.Current_File));
  show_size();
}

void PickWindow::show_size() {
  const std::optional<uint64_t> length = file_length(path_of(Text1->text()));
  Text4->setText(length ? qs(korvane::plain_text(static_cast<double>(*length))) : QString());
}

void PickWindow::Command1_Click() {
  korvane::FileDialogOptions options =
      file_dialog("Visual_Ostrane File selection",
                  "Seismic Unix (SU)|*.SU|SEG-Y files|*.SGY|All files|*.*|", "*.SU", state_);
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen) return;  // a cancelled choice keeps the file shown
  Text1->setText(*chosen);
  state_.Current_File = chosen->toStdString();
  show_size();
}

void PickWindow::Option_Click() {
  Frame2->setEnabled(true);
  const bool other = Option3->isChecked();
  Combo1->setEnabled(!other);
  Text2->setReadOnly(!other);
}

void PickWindow::Command2_Click() {
  if (Option3->isChecked()) {
    read_other();
  } else {
    read_header_word();
  }
}

void PickWindow::read_header_word() {
  // An entry typed into the box rather than chosen counts as none.
  int entry = Combo1->currentIndex() + 1;
  if (Combo1->currentText() != Combo1->itemText(Combo1->currentIndex())) entry = 0;
  if (entry < 1 || entry > kPickWordCount || !pick_word(entry).readable) {
    korvane::message_box("Not possible", Buttons::kOk, Icon::kNone, qs(kProgramTitle));
    return;
  }
  const PickWord word = pick_word(entry);
  const int64_t offset = word.offset + (Option2->isChecked() ? kSegyFileHeader : 0);
  const fs::path path = path_of(Text1->text());
  if (word.bytes == 2) {
    double value = read_value_at(path, offset, ValueType::kShort).value_or(0);
    if (Check1->isChecked()) value = Swap_Bytes(static_cast<int32_t>(value));
    Text3->setText(signed_text(value));
    Option4->setChecked(true);
  } else {
    if (Check1->isChecked())
      korvane::message_box("Not available", Buttons::kOk, Icon::kCritical, check_title());
    Text3->setText(signed_text(read_value_at(path, offset, ValueType::kLong).value_or(0)));
    Option5->setChecked(true);
  }
  Text2->setText(signed_text(static_cast<double>(offset + 1)));
}

void PickWindow::read_other() {
  if (Text1->text().size() < 4) return;
  const double position = korvane::nearest(korvane::leading_number(Text2->text().toStdString()));
  const fs::path path = path_of(Text1->text());
  const int64_t offset = position >= 1 && position < 9e18 ? static_cast<int64_t>(position) - 1 : -1;
  if (Option6->isChecked()) {
    Text3->clear();  // a "word" has no settled width: nothing is read
  } else if (Option7->isChecked()) {
    const float value =
        static_cast<float>(read_value_at(path, offset, ValueType::kFloat).value_or(0));
    Text3->setText(qs(korvane::number_text_single(value)));
  } else {
    const ValueType type = Option5->isChecked() ? ValueType::kLong : ValueType::kShort;
    Text3->setText(signed_text(read_value_at(path, offset, type).value_or(0)));
  }
}

void PickWindow::Command3_Click() {
  const QString crlf = qs(state_.CrLf);
  QString text;
  for (const char* line :
       {"How to use this module ? ", "You can read any value of a SU or SEG-Y seismic file ",
        " 1.- Select the word to display ", " 2.- Select the file type SU or SEG-Y",
        " 3.- click on GO", "The first bit of this word and the value are displayed "})
    text += QString(line) + crlf;
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, check_title());
}

void PickWindow::Command4_Click() {
  state_.Edit_File = Text1->text().toStdString();
  if (show_editor_) show_editor_();
}

}  // namespace conversion
