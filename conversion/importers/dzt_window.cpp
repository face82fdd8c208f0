// The `DZT2` window: the export step and the hand-over to the `ASCII2SU`
// window.
#include "conversion/importers/dzt_window.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "conversion/hub/hub_entries.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/folders.h"

namespace conversion {

namespace {

// The export settings of the vendor's module, as the table importer reads
// them: scans in columns, signed data, a comma between values.
QPixmap export_settings_picture() {
  QPixmap picture(360, 150);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  painter.drawText(12, 24, "DZT to ASCII export settings");
  struct Box {
    const char* text;
    bool ticked;
  };
  int y = 46;
  for (const Box& box :
       {Box{"Store scans in rows", false}, Box{"Signed data (positive and negative values)", true},
        Box{"Delimiter: comma", true}, Box{"Delimiter: tab", false}}) {
    painter.drawRect(14, y - 11, 12, 12);
    if (box.ticked) {
      painter.drawLine(16, y - 5, 19, y - 1);
      painter.drawLine(19, y - 1, 24, y - 9);
    }
    painter.drawText(34, y, box.text);
    y += 24;
  }
  return picture;
}

}  // namespace

Dzt2Window::Dzt2Window(std::function<void()> show_table_importer, QWidget* parent)
    : QWidget(parent), show_table_importer_(std::move(show_table_importer)) {
  setObjectName("DZT2");
  setWindowTitle("GSSI DZT file conversion");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The long caption wraps inside the button.
  const QString step1 =
      "Step 1: You must convert the DZT file to ASCII format using the GSSI conversion module "
      "using the belows parameters, Remember the number of samples per scan (trace) !";
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  Command3->setAccessibleName(step1);
  auto* caption = new QLabel(step1, Command3);
  caption->setWordWrap(true);
  caption->setAlignment(Qt::AlignCenter);
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* inside = new QVBoxLayout(Command3);
  inside->addWidget(caption);
  Command3->setFixedSize(420, 64);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setPixmap(export_settings_picture());
  Picture1->setToolTip("Use the same values for DZT to ASCII conversion");
  Command1 = new QPushButton("Step 2: Convert ASCII data to SEISMIC UNIX format", this);
  Command1->setObjectName("Command1");
  auto* column = new QVBoxLayout(this);
  column->addWidget(Command3);
  column->addWidget(Picture1, 0, Qt::AlignHCenter);
  column->addWidget(Command1);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(Command3, &QPushButton::clicked, this, &Dzt2Window::Command3_Click);
  connect(Command1, &QPushButton::clicked, this, &Dzt2Window::Command1_Click);
}

void Dzt2Window::Command3_Click() {
  const std::filesystem::path folder = korvane::program_folder();
  const auto found = find_outside_program(folder, "rtoaw.exe");
  const QString path = QString::fromStdString((found ? *found : folder / "rtoaw.exe").string());
  if (!found || !korvane::start_program(path))
    korvane::message_box("Unable to shell application:" + path);
}

void Dzt2Window::Command1_Click() {
  if (show_table_importer_) show_table_importer_();
}

}  // namespace conversion
