#include "conversion/importers/segb_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "platform/dialogs.h"

namespace conversion {

SegbWindow::SegbWindow(QWidget* parent) : ImporterWindow("SEGB", "SEG_B to SU", parent) {
  Command5 = add_button("Command5", "Press here to select SEG-B files");
  Command4 = add_button("Command4", "Output file");
  Command1 = add_button("Command1", "Convert");
  Command2 = add_button("Command2", "Info");
  Text6 = add_text_box("Text6", "1", "Type here the number of file to convert");
  Text3 = add_text_box("Text3", "12", "Correct here the trace number if necesssary");
  Text4 = add_text_box("Text4", "512", "Correct hre the number of sample per trace");
  Text5 = add_text_box("Text5", "500", "Don't forget the sample rate !!!");
  Label9 = new QLabel("Input file size", this);
  Label9->setObjectName("Label9");

  auto* grid = new QGridLayout(this);
  add_head(grid, 2, Command5, Command4);
  int row = add_labelled_boxes(grid, 3,
                               {{"Number of files to convert", Text6},
                                {"Trace number per record", Text3},
                                {"Number of sample", Text4},
                                {"Sample rate (micros)", Text5}});
  grid->addWidget(Label9, row++, 0);
  add_foot(grid, row, 2, Command2, Command1);
  List1->setMinimumSize(420, 140);
  ProgressBar1->hide();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command5, &QPushButton::clicked, this, &SegbWindow::Command5_Click);
  connect(Command1, &QPushButton::clicked, this, &SegbWindow::Command1_Click);
}

void SegbWindow::Command5_Click() {
  const auto choice = choose_files("SEG-B file selection", "Record |*.sgb|All files|*.*|", "*.sgb");
  if (!choice) return;
  state().Input_Path = choice->files.front();
  Text6->setText(digits(static_cast<int64_t>(choice->files.size())));
  Text2->setText(to_qstring(folder_of(*choice) + "/my_profil.SU"));
}

void SegbWindow::Command1_Click() {
  korvane::message_box("Available on request", korvane::Buttons::kOk, korvane::Icon::kCritical,
                       check_title());
}

}  // namespace conversion
