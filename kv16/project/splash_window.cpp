#include "kv16/project/window_title.h"
#include "kv16/project/splash_window.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <array>

#include "kv16/project/program_state.h"
#include "platform/dialogs.h"
#include "platform/elided_text.h"
#include "platform/process.h"
#include "platform/window_helpers.h"
#include "shared/associated_program.h"
#include "shared/file_tests.h"
#include "shared/folders.h"

#ifndef KV16_VERSION_TEXT
#define KV16_VERSION_TEXT "16.5.0"
#endif

namespace kv16 {

using korvane::box_number;
using korvane::box_value;
using korvane::file_error_text;
using korvane::qs;

namespace {

using korvane::Buttons;
using korvane::Icon;

// The maker's page for contact and upgrades.
const char* const kMakerPage = "https://ostrane.example.org/korvane";

struct ButtonText {
  const char* name;
  const char* design_caption;
  const char* tool_tip;
  const char* hover_caption;  // empty: set at load
};

constexpr std::array<ButtonText, 6> kButtons = {{
    {"Command1", "Start a new profile", "Click here to start a new seismic line",
     "Start a new profile"},
    {"Command2", "Read a travel time  file", "Click here to load an existing Korvane file",
     "Read a travel time KV5 file"},
    {"Command3", "Start Korvane ", "Start Korvane", "Start Korvane"},
    {"Command4", "Read User manual", "Read the Korvane user manual ", "Read User Manual"},
    {"Command5", "", "", ""},
    {"Command6", "", "", ""},
}};

QLabel* make_label(QWidget* parent, const char* name, const QString& text, const QString& tip,
                   const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setToolTip(tip);
  label->setGeometry(geometry);
  return label;
}

}  // namespace

SplashWindow::SplashWindow(const QString& project_file, QWidget* parent)
    : QDialog(parent), project_file_(project_file) {
  setObjectName("frmSplash");
  setModal(true);
  setFixedSize(620, 360);
  korvane::keep_on_screen(this);

  auto* fraMainFrame = new QFrame(this);
  fraMainFrame->setObjectName("fraMainFrame");
  fraMainFrame->setFrameShape(QFrame::Box);
  fraMainFrame->setGeometry(10, 10, 600, 150);
  const QString click = "Click to continue";
  auto* picLogo = new QLabel(fraMainFrame);
  picLogo->setObjectName("picLogo");
  picLogo->setGeometry(10, 10, 90, 90);
  picLogo->setStyleSheet(
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d4e89, "
      "stop:1 #7fb800); border-radius: 8px;");
  lblProductName2_ = make_label(fraMainFrame, "lblProductName2", "Produit", {}, {118, 12, 460, 40});
  lblProductName_ =
      make_label(fraMainFrame, "lblProductName", "Produit", click, {120, 10, 460, 40});
  QFont title_font = lblProductName_->font();
  title_font.setPointSize(22);
  title_font.setBold(true);
  lblProductName_->setFont(title_font);
  lblProductName2_->setFont(title_font);
  lblProductName2_->setStyleSheet("color: #a0a0a0;");
  lblVersion_ = make_label(fraMainFrame, "lblVersion", "Version", click, {120, 55, 300, 20});
  make_label(fraMainFrame, "lblPlatform", "for Windows  32/64 bits", click, {120, 75, 300, 20});
  lblCompanyProduct_ =
      make_label(fraMainFrame, "lblCompanyProduct", "Ostrane", click, {120, 95, 300, 20});
  Label2_ = make_label(fraMainFrame, "Label2", QString("Contact and upgrades ") + kMakerPage,
                       "Click here to launch WEB", {10, 120, 580, 20});
  make_label(fraMainFrame, "Label4", {}, {}, {430, 55, 160, 20});
  lblCompanyProduct_->installEventFilter(this);
  Label2_->installEventFilter(this);

  Frame1_ = new QFrame(this);
  Frame1_->setObjectName("Frame1");
  Frame1_->setFrameShape(QFrame::Box);
  Frame1_->setGeometry(10, 170, 600, 180);
  Frame1_->installEventFilter(this);
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    // The "Display" button names a path, which may not fit it.
    auto* button = i == 4 ? new korvane::ElidedButton(kButtons[i].design_caption, Frame1_)
                          : new QPushButton(kButtons[i].design_caption, Frame1_);
    button->setObjectName(kButtons[i].name);
    button->setToolTip(kButtons[i].tool_tip);
    const int column = static_cast<int>(i % 2);
    const int row = static_cast<int>(i / 2);
    button->setGeometry(10 + column * 295, 10 + row * 55, 285, 45);
    button->installEventFilter(this);
    buttons_[i] = button;
  }
  connect(buttons_[0], &QPushButton::clicked, this, &SplashWindow::Command1_Click);
  connect(buttons_[1], &QPushButton::clicked, this, &SplashWindow::Command2_Click);
  connect(buttons_[2], &QPushButton::clicked, this, &SplashWindow::Command3_Click);
  connect(buttons_[3], &QPushButton::clicked, this, &SplashWindow::Command4_Click);
  connect(buttons_[4], &QPushButton::clicked, this, &SplashWindow::Command5_Click);
  connect(buttons_[5], &QPushButton::clicked, this, &SplashWindow::Command6_Click);
  Form_Load();
}

void SplashWindow::Form_Load() {
  korvane::Set_Topmost(this);
  lblVersion_->setText(QString("Version ") + KV16_VERSION_TEXT);
  lblProductName_->setText(app_title());
  lblProductName2_->setText(app_title());
  lblProductName2_->move(lblProductName_->x() - 2, lblProductName_->y() + 1);
  buttons_[4]->setText("Display " + project_file_);
  buttons_[4]->setToolTip(project_file_);
  buttons_[5]->setText("END " + app_title());
}

void SplashWindow::choose(SplashChoice choice) {
  choice_ = choice;
  accept();
}

void SplashWindow::Command1_Click() {
  choose(SplashChoice::kNewProfile);
}
void SplashWindow::Command2_Click() {
  choose(SplashChoice::kOpenProject);
}
void SplashWindow::Command3_Click() {
  choose(SplashChoice::kStart);
}
void SplashWindow::Command4_Click() {
  choose(SplashChoice::kManual);
}
void SplashWindow::Command5_Click() {
  choose(SplashChoice::kDisplayLast);
}

void SplashWindow::Command6_Click() {
  if (korvane::message_box("Do you stop " + app_title() + "?", Buttons::kYesNo, Icon::kNone,
                           app_title()) == korvane::Answer::kYes) {
    choose(SplashChoice::kEnd);
  }
}

void SplashWindow::Label2_Click() {
  if (!korvane::open_url(QUrl(kMakerPage))) {
    korvane::message_box("Unable to launch Explorer", Buttons::kOk, Icon::kCritical);
  }
}

void SplashWindow::lblCompanyProduct_MouseDown() {
  korvane::message_box("Ostrane writes software for seismic refraction surveys.", Buttons::kOk,
                       Icon::kInformation);
}

void SplashWindow::done(int result) {
  korvane::Clear_Topmost(this);
  QDialog::done(result);
}

void SplashWindow::set_emphasis(QPushButton* button, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
  const auto index = static_cast<std::size_t>(std::find(buttons_, buttons_ + 6, button) - buttons_);
  if (index >= kButtons.size()) return;
  if (index == 4) {
    button->setText("Display " + project_file_);
  } else if (index == 5) {
    button->setText("END " + app_title());
  } else {
    button->setText(kButtons[index].hover_caption);
  }
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == lblCompanyProduct_) lblCompanyProduct_MouseDown();
    if (watched == Label2_) Label2_Click();
  }
  if (event->type() == QEvent::Enter) {
    for (QPushButton* button : buttons_) {
      if (watched == button) set_emphasis(button, true);
    }
    if (watched == Frame1_) {
      for (QPushButton* button : buttons_) set_emphasis(button, false);
    }
  }
  if (event->type() == QEvent::Leave) {
    for (QPushButton* button : buttons_) {
      if (watched == button) set_emphasis(button, false);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Open_Manual() {
  const std::optional<korvane::DesktopProgram> viewer = korvane::associated_program("PDF");
  if (!viewer) {
    korvane::message_box("You must intstall ACROBAT READER from the CD-ROM", Buttons::kOk,
                         Icon::kCritical);
    return;
  }
  const std::filesystem::path manual = korvane::program_folder() / "manual" / "kv16.pdf";
  if (!korvane::file_exists(manual)) {
    korvane::message_box("You must install kv16.pdf", Buttons::kOk, Icon::kExclamation);
    return;
  }
  if (!korvane::start_desktop_program(*viewer, {QString::fromStdString(manual.string())})) {
    korvane::message_box("Unable to shell " + QString::fromStdString(viewer->program), Buttons::kOk,
                         Icon::kNone);
  }
}

}  // namespace kv16
