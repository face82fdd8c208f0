#include "conversion/suutil/file_size_window.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "conversion/suutil/file_size.h"
#include "conversion/suutil/window_text.h"
#include "platform/key_filter.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

using window_text::qs;

QLineEdit* box(const char* name, const char* text, int max_length = 0) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  if (max_length > 0) edit->setMaxLength(max_length);
  return edit;
}

double number(const QLineEdit* box) {
  return korvane::leading_number(box->text().toStdString());
}

}  // namespace

FileSizeWindow::FileSizeWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("FileSize");
  setWindowTitle("SU or SEG-Y File size");
  window_text::fixed_window(this);

  Option1 = new QRadioButton("SU");
  Option1->setObjectName("Option1");
  Option1->setChecked(true);
  Option2 = new QRadioButton("SEG-Y");
  Option2->setObjectName("Option2");
  Text1 = box("Text1", "24");
  Text2 = box("Text2", "12");
  Text3 = box("Text3", "4", 1);
  Text4 = box("Text4", " 1024", 5);
  Text6 = box("Text6", " 1");
  Text5 = box("Text5", "1248768 ");
  Text5->setReadOnly(true);
  QFont bold = Text5->font();
  bold.setBold(true);
  Text5->setFont(bold);
  Label7 = new QLabel("Trace length");
  Label7->setObjectName("Label7");
  Label8 = new QLabel("Nyquist frequency");
  Label8->setObjectName("Label8");

  auto* type = new QGroupBox("File type");
  auto* type_row = new QHBoxLayout(type);
  type_row->addWidget(Option1);
  type_row->addWidget(Option2);

  auto* grid = new QGridLayout;
  const std::pair<const char*, QLineEdit*> rows[] = {
      {"Traces / shot", Text1},   {"Shot Number", Text2},    {"bytes / Sample ", Text3},
      {"Samples / trace", Text4}, {"Sample rate ms", Text6}, {"Total bytes", Text5}};
  for (int i = 0; i < 6; ++i) {
    rows[i].second->setFixedWidth(110);
    grid->addWidget(new QLabel(rows[i].first), i, 0);
    grid->addWidget(rows[i].second, i, 1);
  }

  auto* info = new QGroupBox("File info");
  auto* info_column = new QVBoxLayout(info);
  info_column->addWidget(Label7);
  info_column->addWidget(Label8);

  auto* column = new QVBoxLayout(this);
  column->addWidget(type);
  column->addLayout(grid);
  column->addWidget(info);
  resize(300, 330);

  korvane::install_key_filter(Text1, "0123456789");
  korvane::install_key_filter(Text2, "0123456789");
  korvane::install_key_filter(Text3, "1248");
  korvane::install_key_filter(Text4, "0123456789");
  korvane::install_key_filter(Text6, ".0123456789");
  for (QRadioButton* option : {Option1, Option2})
    connect(option, &QRadioButton::clicked, this, &FileSizeWindow::calculB);
  for (QLineEdit* edit : {Text1, Text2, Text3, Text4, Text6})
    connect(edit, &QLineEdit::textChanged, this, &FileSizeWindow::calculB);
  Form_Load();
}

void FileSizeWindow::Form_Load() {
  const std::optional<NsDt> words = read_ns_dt(window_text::path_of(qs(state_.Current_File)));
  const NsDt read = words.value_or(NsDt{});
  Text4->setText(qs(korvane::plain_text(read.ns)));
  Text6->setText(qs(korvane::plain_text(read.dt / 1000.0)));
  if (state_.Channels_Per_Record == 0) state_.Channels_Per_Record = 1;
  Text1->setText(qs(korvane::plain_text(state_.Channels_Per_Record)));
  calculB();
}

void FileSizeWindow::calculB() {
  const FileLayout layout{.traces_per_shot = number(Text1),
                          .shots = number(Text2),
                          .bytes_per_sample = number(Text3),
                          .samples_per_trace = number(Text4),
                          .interval_ms = number(Text6),
                          .segy = Option2->isChecked()};
  Text5->setText(qs(korvane::plain_text(file_bytes(layout))));
  Label7->setText("Recording time= " + qs(korvane::number_text(recording_seconds(layout))) + " s");
  const std::optional<double> nyquist = nyquist_hertz(layout);
  Label8->setText(
      "Nyquist frequency=" + (nyquist ? qs(korvane::number_text(*nyquist)) : QString()) + " Hz");
}

}  // namespace conversion
