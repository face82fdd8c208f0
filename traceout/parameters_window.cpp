#include "traceout/parameters_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/drawing_program.h"
#include "platform/file_date.h"
#include "platform/key_filter.h"
#include "platform/print_preview.h"
#include "platform/print_preview_fields.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/page_document.h"
#include "shared/profile.h"
#include "traceout/display_types.h"
#include "traceout/su_choice.h"
#include "traceout/trace_display.h"

namespace traceout {
namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using korvane::kTwipsPerMillimetre;

const QString kTitle = QString::fromUtf8(kMessageTitle);
// Twips a pixel on the screen the window sizes are given for (96 dpi).
constexpr int kTwipsPerPixel = 15;
constexpr int kSmallestWidthTwips = 10000;
constexpr int kSmallestHeightTwips = 9000;

QString q(const std::string& text) {
  return QString::fromStdString(text);
}
std::string s(const QString& text) {
  return text.toStdString();
}

Icon icon_of(NoticeIcon icon) {
  switch (icon) {
    case NoticeIcon::kInformation:
      return Icon::kInformation;
    case NoticeIcon::kExclamation:
      return Icon::kExclamation;
    case NoticeIcon::kCritical:
      return Icon::kCritical;
  }
  return Icon::kNone;
}

std::int16_t check_value(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Unchecked:
      return 0;
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
  }
  return 0;
}

void set_check(QCheckBox* box, std::int16_t value) {
  box->setCheckState(value == 1 ? Qt::Checked
                                : (value == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text = {}) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption,
                 const QString& tip = {}) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (!tip.isEmpty()) box->setToolTip(tip);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tip = {}) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize PictureLabel::sizeHint() const {
  return kPictureSize;
}

QSize PictureLabel::minimumSizeHint() const {
  return kPictureSize / 2;
}

int PictureLabel::heightForWidth(int width) const {
  return width * kPictureSize.height() / kPictureSize.width();
}

bool PictureLabel::hasHeightForWidth() const {
  return true;
}

QImage section_picture() {
  // 722 x 430 pixels at 96 dpi: 15 twips a pixel.
  korvane::PageDocument doc;
  doc.set_paper_size(722.0 * kTwipsPerPixel, 430.0 * kTwipsPerPixel);
  doc.set_margins({0, 0, 0, 0});
  TraceoutState values;
  constexpr int kTraces = 36;
  constexpr int kSamples = 300;
  values.First_Trace = 1;
  values.Last_Trace = kTraces;
  values.Trace_Spacing = doc.page_width() / kTraces;
  values.Clip_Width = static_cast<float>(values.Trace_Spacing / 1.6);
  values.Large_plot = doc.page_width();
  values.First_Sample = 1;
  values.Samples_To_Draw = kSamples;
  doc.start_doc();
  doc.set_brush_colour(0);
  TraceDrawer drawer;
  std::vector<float> samples(kSamples);
  for (int k = 1; k <= kTraces; ++k) {
    // A refracted arrival with a moveout, its ringing and a later reflection.
    const double first_break = 30 + 5.5 * k;
    const double reflection = 180 + 0.05 * (k - 18) * (k - 18);
    for (int i = 0; i < kSamples; ++i) {
      double v = 0;
      if (i > first_break)
        v += std::exp(-(i - first_break) / 40.0) * std::sin((i - first_break) / 3.0);
      if (i > reflection)
        v += 0.6 * std::exp(-(i - reflection) / 15.0) * std::sin((i - reflection) / 2.5);
      samples[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    TracePlacement placement;
    placement.x = std::round((k - 0.5) * values.Trace_Spacing);
    placement.dy = doc.page_height() / kSamples;
    placement.amplitude = values.Clip_Width * 1.4;
    placement.k = k;
    drawer.draw(doc, values, 0, placement, samples);
  }
  doc.end_doc();
  return korvane::page_image(doc, 0, 96);
}

Parameters::Parameters(TraceoutState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("Parameters"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  build();
  connect_fields();
  // Never smaller than the controls need, so that none is cut or covered.
  const QSize needed = layout()->minimumSize();
  setMinimumSize(std::max(kSmallestWidthTwips / kTwipsPerPixel, needed.width()),
                 std::max(kSmallestHeightTwips / kTwipsPerPixel, needed.height()));
  resize(sizeHint().expandedTo(minimumSize()));
  korvane::keep_on_screen(this);
}

Parameters::~Parameters() = default;

void Parameters::build() {
  auto* layout = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->addTab(build_parameters_tab(), QStringLiteral("Parameters"));
  SSTab1->addTab(build_preview_tab(), QStringLiteral("Print preview"));
  SSTab1->addTab(build_setup_tab(), QStringLiteral("Setup"));
  layout->addWidget(SSTab1);
  connect(SSTab1, &QTabWidget::currentChanged, this, &Parameters::SSTab1_Click);
}

QWidget* Parameters::build_parameters_tab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  Text16 = field(tab, "Text16");
  Text1 = field(tab, "Text1");
  Text1->installEventFilter(this);
  combo1 = new QComboBox(tab);
  combo1->setObjectName(QStringLiteral("combo1"));
  Text2 = field(tab, "Text2");
  Text3 = field(tab, "Text3");
  Text13 = field(tab, "Text13", QStringLiteral("Est"));
  Text14 = field(tab, "Text14", QStringLiteral("West"));
  Text4 = field(tab, "Text4");
  Text5 = field(tab, "Text5");
  Text6 = field(tab, "Text6");
  Text7 = field(tab, "Text7");
  Text8 = field(tab, "Text8");
  Text9 = field(tab, "Text9");
  Text9->setToolTip(QStringLiteral("Type here the upper plot margin in mm"));
  auto* load = button(tab, "Command2", QStringLiteral("Load an SU file"));
  auto* quit = button(tab, "Command3", QStringLiteral("Cancel / Exit"));
  connect(load, &QPushButton::clicked, this, &Parameters::Command2_Click);
  connect(quit, &QPushButton::clicked, this, &Parameters::Command3_Click);
  connect(combo1, &QComboBox::activated, this, &Parameters::combo1_Click);

  int row = 0;
  grid->addWidget(Text16, row, 0, 1, 4);
  grid->addWidget(load, row, 4);
  grid->addWidget(quit, row++, 5);
  const auto labelled = [&](const QString& label, QWidget* w, int column) {
    grid->addWidget(new QLabel(label, tab), row, column);
    grid->addWidget(w, row, column + 1);
  };
  labelled(QStringLiteral("Plot title"), Text1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Display type"), tab), row, 2);
  grid->addWidget(combo1, row++, 3, 1, 2);
  labelled(QStringLiteral("From trace"), Text2, 0);
  labelled(QStringLiteral("to"), Text3, 2);
  grid->addWidget(Text13, row, 4);
  grid->addWidget(Text14, row++, 5);
  labelled(QStringLiteral("Plot width (mm)"), Text4, 0);
  labelled(QStringLiteral("Profile height (mm)"), Text5, 2);
  row++;
  labelled(QStringLiteral("Total time to draw (ms)"), Text6, 0);
  labelled(QStringLiteral("Time line spacing (ms)"), Text7, 2);
  row++;
  labelled(QStringLiteral("Left margin (mm)"), Text8, 0);
  labelled(QStringLiteral("Upper margin"), Text9, 2);
  row++;

  Image1 = new PictureLabel(tab);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(section_picture()));

  auto* frame = new QGroupBox(QStringLiteral("Drawing options"), tab);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* options = new QGridLayout(frame);
  Check3 = check(frame, "Check3", QStringLiteral("Reverse polarity"));
  Check2 = check(frame, "Check2", QStringLiteral("Clip amplitude"));
  fold = check(frame, "fold", QStringLiteral("Fold drawing"),
               QStringLiteral("Fold  is drawn below the section"));
  topo = check(frame, "topo", QStringLiteral("Topo drawing"),
               QStringLiteral("Topo will be drawn on the section according TSTAT values"));
  CDP = check(frame, "CDP", QStringLiteral("CDP numbering"),
              QStringLiteral("print CDP number if checked, else traces number"));
  Text10 = field(frame, "Text10");
  Text12 = field(frame, "Text12");
  time = check(frame, "time", QStringLiteral("Time section (else depth section )"));
  velocity = check(frame, "velocity", QStringLiteral("Velocity model"));
  Egal = check(frame, "Egal", QStringLiteral("Trace egalization"));
  Inverse_trace = check(frame, "Inverse_trace", QStringLiteral("Inverse traces"),
                        QStringLiteral("Reverse trace number"));
  crop = check(frame, "crop", QStringLiteral(" Crop WMF"),
               QStringLiteral("Click here to export only seismic profile, not the whole page"));
  Dead = check(frame, "Dead", QStringLiteral("Display Dead traces"));
  Text15 = field(frame, "Text15");
  Text15->setToolTip(QStringLiteral("Enter here a maximum fold value, 0=fold header values"));
  Check1 = check(frame, "Check1", QStringLiteral("Print First Break Picks"));
  int r = 0;
  for (QCheckBox* box : {Check3, Check2, fold, topo, CDP}) options->addWidget(box, r++, 0, 1, 2);
  options->addWidget(new QLabel(QStringLiteral("Label spacing"), frame), r, 0);
  options->addWidget(Text10, r++, 1);
  options->addWidget(new QLabel(QStringLiteral("Trace size factor"), frame), r, 0);
  options->addWidget(Text12, r++, 1);
  for (QCheckBox* box : {time, velocity, Egal, Inverse_trace, crop, Dead}) {
    options->addWidget(box, r++, 0, 1, 2);
  }
  options->addWidget(new QLabel(QStringLiteral("Fold maximum"), frame), r, 0);
  options->addWidget(Text15, r++, 1);
  options->addWidget(Check1, r++, 0, 1, 2);
  // The picture and the options side by side below the fields: the picture
  // takes the room the options leave and never runs under them.
  auto* below = new QHBoxLayout;
  below->addWidget(Image1, 1, Qt::AlignTop);
  below->addWidget(frame, 0, Qt::AlignTop);
  grid->addLayout(below, row, 0, 1, 6);
  grid->setRowStretch(row, 1);
  return tab;
}

QWidget* Parameters::build_preview_tab() {
  auto* tab = new QWidget;
  auto* layout = new QHBoxLayout(tab);
  auto* left = new QVBoxLayout;
  vp_ = new korvane::PrintPreview(tab);
  ProgressBar1 = new QProgressBar(tab);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setVisible(false);
  left->addWidget(vp_, 1);
  left->addWidget(ProgressBar1);
  layout->addLayout(left, 1);

  auto* frame = new QGroupBox(tab);
  frame->setObjectName(QStringLiteral("Frame4"));
  auto* buttons = new QVBoxLayout(frame);
  auto* label = new QLabel(QStringLiteral("Active SU File"), frame);
  label->setObjectName(QStringLiteral("Label16"));
  Text18 = field(frame, "Text18");
  auto* print = button(frame, "cmdPrint", QStringLiteral("Print profile"),
                       QStringLiteral("Start paper printing"));
  auto* copy = button(frame, "Command11", QStringLiteral("Copy to clipboard"),
                      QStringLiteral("Click here to copy your section in the clipboard"));
  auto* record = button(frame, "Record_WMF", QStringLiteral("Save picture"),
                        QStringLiteral("Save the displayed profile to Windows metafile"));
  auto* launch = button(frame, "Command14", QStringLiteral("Drawing program"),
                        QStringLiteral("Click here to launch the selected graphical program"));
  auto* end = button(frame, "Command13", QStringLiteral("End"));
  chkPhysicalPage = check(frame, "chkPhysicalPage", QStringLiteral("Physical Page"));
  chkPhysicalPage->setChecked(true);
  chkShowGuides = check(frame, "chkShowGuides", QStringLiteral("Show Guides"));
  cmbPercent = new QComboBox(frame);
  cmbPercent->setObjectName(QStringLiteral("cmbPercent"));
  cmbZoomMode = new QComboBox(frame);
  cmbZoomMode->setObjectName(QStringLiteral("cmbZoomMode"));
  korvane::fill_zoom_lists(*cmbPercent, *cmbZoomMode);
  for (QWidget* w :
       std::initializer_list<QWidget*>{label, Text18, print, copy, record, launch, chkPhysicalPage,
                                       chkShowGuides, cmbPercent, cmbZoomMode, end}) {
    buttons->addWidget(w);
  }
  buttons->addStretch(1);
  layout->addWidget(frame);

  connect(print, &QPushButton::clicked, this, &Parameters::cmdPrint_Click);
  connect(copy, &QPushButton::clicked, this, &Parameters::Command11_Click);
  connect(record, &QPushButton::clicked, this, &Parameters::Record_WMF_Click);
  connect(launch, &QPushButton::clicked, this, &Parameters::Command14_Click);
  connect(end, &QPushButton::clicked, this, &Parameters::Command13_Click);
  connect(chkPhysicalPage, &QCheckBox::clicked, this,
          [this] { korvane::physical_page_click(*vp_); });
  connect(chkShowGuides, &QCheckBox::clicked, this,
          [this] { korvane::show_guides_click(*vp_, *chkShowGuides); });
  connect(cmbPercent, &QComboBox::activated, this,
          [this] { korvane::percent_click(*vp_, *cmbPercent); });
  connect(cmbZoomMode, &QComboBox::activated, this,
          [this] { korvane::zoom_mode_click(*vp_, *cmbPercent, *cmbZoomMode); });
  connect(vp_, &korvane::PrintPreview::error, this, [](int code) {
    korvane::message_box(korvane::preview_error_text(code), Buttons::kOk, Icon::kCritical, kTitle);
  });
  connect(vp_, &korvane::PrintPreview::idle, this, [] { korvane::preview_idle(); });
  return tab;
}

QWidget* Parameters::build_setup_tab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  Text17 = field(tab, "Text17", QStringLiteral("Printer"));
  Text11 = field(tab, "Text11");
  Text11->installEventFilter(this);
  ListePolices = new QComboBox(tab);
  ListePolices->setObjectName(QStringLiteral("ListePolices"));
  ListePolices->addItem(QStringLiteral("Arial"));
  auto* printer = button(tab, "cmdPrinterSetup", QStringLiteral("Printer Setup"),
                         QStringLiteral("Change the printer or paper orientation"));
  auto* page = button(tab, "cmdPageSetup", QStringLiteral("Page Setup"),
                      QStringLiteral("Page parameters setup"));
  grid->addWidget(Text17, 0, 0, 1, 2);
  grid->addWidget(printer, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Paper size"), tab), 1, 0);
  grid->addWidget(Text11, 1, 1);
  grid->addWidget(page, 1, 2);
  grid->addWidget(ListePolices, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(3, 1);
  connect(printer, &QPushButton::clicked, this, &Parameters::cmdPrinterSetup_Click);
  connect(page, &QPushButton::clicked, this, &Parameters::cmdPageSetup_Click);
  connect(ListePolices, &QComboBox::activated, this, &Parameters::ListePolices_Click);
  return tab;
}

void Parameters::connect_fields() {
  korvane::install_key_filter(Text2, "0123456789");
  korvane::install_key_filter(Text3, "0123456789");
  korvane::install_key_filter(Text4, "0123456789");
  korvane::install_key_filter(Text5, "0123456789");
  korvane::install_key_filter(Text6, ".0123456789");
  korvane::install_key_filter(Text7, "0123456789");
  korvane::install_key_filter(Text8, "0123456789");
  korvane::install_key_filter(Text9, "0123456789");
  for (QLineEdit* rounded : {Text4, Text5, Text6, Text7, Text10}) {
    connect(rounded, &QLineEdit::textChanged, this, [this, rounded] { round_field(rounded); });
  }
  connect(Text8, &QLineEdit::textChanged, this, &Parameters::Text8_Change);
  connect(Text9, &QLineEdit::textChanged, this,
          [this] { korvane::upper_margin_change(*vp_, *Text9); });
}

void Parameters::round_field(QLineEdit* edit) {
  const auto value = korvane::to_int16(korvane::leading_number(s(edit->text())));
  if (!value) return;  // beyond 16 bits: the text stays as typed
  const QString text = q(korvane::plain_text(*value));
  if (text != edit->text()) edit->setText(text);
}

void Parameters::Text8_Change() {
  vp_->set_left_margin(korvane::leading_number(s(Text8->text())) * kTwipsPerMillimetre);
  round_field(Text8);
}

bool Parameters::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) {
    Text1_DblClick();
    return true;
  }
  if (watched == Text11 && event->type() == QEvent::KeyPress) {
    korvane::message_box(QStringLiteral("You must correct paper size in the main TRACEOUT module"),
                         Buttons::kOk, Icon::kInformation, kTitle);
  }
  return QWidget::eventFilter(watched, event);
}

void Parameters::Form_Load(const QString& command_line) {
  korvane::set_program_title(kTitle);
  state_.SU_File = s(command_line);
  state_.SU_Folder = Extraction_Dossier(state_.SU_File);
  const auto profile = korvane::Profile::load(settings_path());
  apply_settings(Lecture_Parametres(state_, profile ? *profile : korvane::Profile{}));
  cmbPercent->setCurrentIndex(0);
  korvane::percent_click(*vp_, *cmbPercent);
  cmbZoomMode->setCurrentIndex(0);
  korvane::zoom_mode_click(*vp_, *cmbPercent, *cmbZoomMode);
  for (const QString& name : korvane::page_font_names()) ListePolices->addItem(name);
  Text17->setText(vp_->device_name());
  if (!state_.SU_File.empty() && korvane::file_exists(state_.SU_File)) {
    Text16->setText(command_line);
    if (const auto header = Lecture_Entete_SU(state_, state_.SU_File)) {
      Text3->setText(q(header->Text3));
      Text6->setText(q(header->Text6));
    } else {
      korvane::message_box(q(unreadable_file_text(state_.SU_File)), Buttons::kOk, Icon::kCritical,
                           kTitle);
    }
  }
  const auto two_decimals = [](double twips) {
    return q(
        korvane::plain_text(korvane::to_int16_or(twips / kTwipsPerMillimetre * 100, 0) / 100.0));
  };
  // The preview's own top margin (an inch) is below what a layout takes:
  // start at the smallest one it takes, so that the first layout of a
  // session raises nothing.
  if (vp_->margins().top < smallest_top_margin(check_value(velocity) == 1))
    vp_->set_top_margin(smallest_top_margin(check_value(velocity) == 1));
  Text8->setText(two_decimals(vp_->margins().left));
  Text9->setText(two_decimals(vp_->margins().top));
  show_page_size();
  Text16->setText(command_line);
  Text1->setText(command_line);
  combo1->clear();
  for (const auto text : kDisplayTypeTexts)
    combo1->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  combo1->setCurrentIndex(-1);
  // No type is chosen and the first trace is left empty; the layout then
  // draws the first type from trace 1, which the empty controls show greyed.
  combo1->setPlaceholderText(combo1->itemText(0));
  Text2->setPlaceholderText(QStringLiteral("1"));
}

void Parameters::apply_settings(const SettingsFields& fields) {
  Text4->setText(q(fields.Text4));
  Text12->setText(q(fields.Text12));
  Text5->setText(q(fields.Text5));
  Text6->setText(q(fields.Text6));
  Text7->setText(q(fields.Text7));
  Text10->setText(q(fields.Text10));
  Text13->setText(q(fields.Text13));
  Text14->setText(q(fields.Text14));
  set_check(Egal, fields.checks.egal);
  set_check(fold, fields.checks.fold);
  set_check(Inverse_trace, fields.checks.inverse);
  set_check(topo, fields.checks.topo);
  set_check(time, fields.checks.time);
  set_check(Dead, fields.checks.dead);
  set_check(velocity, fields.checks.velocity);
  set_check(crop, fields.checks.crop);
}

SettingsChecks Parameters::checks() const {
  SettingsChecks c;
  c.egal = check_value(Egal);
  c.fold = check_value(fold);
  c.inverse = check_value(Inverse_trace);
  c.topo = check_value(topo);
  c.time = check_value(time);
  c.dead = check_value(Dead);
  c.velocity = check_value(velocity);
  c.crop = check_value(crop);
  return c;
}

void Parameters::show_page_size() {
  const auto mm = [](double twips) {
    return q(korvane::number_text(korvane::nearest(twips / kTwipsPerMillimetre)));
  };
  Text11->setText(mm(vp_->page_width()) + QStringLiteral(" x ") + mm(vp_->page_height()));
}

void Parameters::clear_preview() {
  vp_->start_doc();
  vp_->abandon_doc();
}

DocumentInput Parameters::document_input() const {
  DocumentInput in;
  in.Text1 = s(Text1->text());
  in.Text2 = s(Text2->text());
  in.Text3 = s(Text3->text());
  in.Text4 = s(Text4->text());
  in.Text5 = s(Text5->text());
  in.Text6 = s(Text6->text());
  in.Text7 = s(Text7->text());
  in.Text8 = s(Text8->text());
  in.Text9 = s(Text9->text());
  in.Text10 = s(Text10->text());
  in.Text12 = s(Text12->text());
  in.Text13 = s(Text13->text());
  in.Text14 = s(Text14->text());
  in.Text15 = s(Text15->text());
  // A greyed box (2) is not checked.
  in.fold = check_value(fold) == 1;
  in.topo = check_value(topo) == 1;
  in.velocity = check_value(velocity) == 1;
  in.Egal = check_value(Egal) == 1;
  in.Inverse_trace = check_value(Inverse_trace) == 1;
  in.Check1 = Check1->isChecked();
  in.Check2 = Check2->isChecked();
  in.Check3 = Check3->isChecked();
  in.CDP = CDP->isChecked();
  in.combo1 = combo1->currentIndex();
  in.file_date = s(korvane::file_date_time_text(q(state_.SU_File)));
  return in;
}

void Parameters::SSTab1_Click(int index) {
  if (SSTab1->tabText(index) != QStringLiteral("Print preview")) {
    vp_->setVisible(false);
    return;
  }
  vp_->setVisible(true);
  DoDocument();
}

void Parameters::DoDocument() {
  // The tab can be chosen again while pending events run between traces.
  if (drawing_) return;
  drawing_ = true;
  SSTab1->tabBar()->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  vp_->set_mouse_pointer(11);

  DocumentHooks hooks;
  hooks.notice = [](const Notice& notice) {
    korvane::message_box(q(notice.text), Buttons::kOk, icon_of(notice.icon), kTitle);
  };
  hooks.progress = [this](std::int64_t done, std::int64_t total) {
    ProgressBar1->setVisible(true);
    ProgressBar1->setRange(1, static_cast<int>(std::max<std::int64_t>(1, total)));
    ProgressBar1->setValue(static_cast<int>(done));
    // Painting and timers run; clicks and keys wait, so that no file choice,
    // set-up or "End" changes the document while it is being drawn.
    korvane::preview_idle();
    return true;
  };
  hooks.locate_velocity_file =
      [](const std::string& folder) -> std::optional<std::filesystem::path> {
    korvane::message_box(QStringLiteral("You must locate your VEL file"), Buttons::kOk,
                         Icon::kInformation, kTitle);
    korvane::FileDialogOptions options;
    options.title = QStringLiteral("Velocity model selection");
    options.initial_folder = q(folder);
    options.file_name = QStringLiteral("*.VEL");
    options.filter = QStringLiteral("Velocity model (VEL)|*.VEL|");
    const auto chosen = korvane::open_file_dialog(options);
    if (!chosen) return std::nullopt;
    return std::filesystem::path(s(*chosen));
  };
  const DocumentOutcome outcome =
      traceout::DoDocument(vp_->document(), state_, document_input(), hooks);
  if (outcome.Text2) Text2->setText(q(*outcome.Text2));
  if (outcome.Text3) Text3->setText(q(*outcome.Text3));
  if (outcome.Text9) Text9->setText(q(*outcome.Text9));
  if (outcome.combo1) combo1->setCurrentIndex(*outcome.combo1);
  if (outcome.laid_out || outcome.cancelled) {
    ++layouts_;
    vp_->refresh();
  }
  ProgressBar1->setVisible(false);
  vp_->set_mouse_pointer(1);
  QApplication::restoreOverrideCursor();
  SSTab1->tabBar()->setEnabled(true);
  drawing_ = false;
}

void Parameters::combo1_Click(int index) {
  traceout::combo1_Click(state_, index);
}

void Parameters::Command2_Click() {
  Choix_Fichier_SU();
  clear_preview();
}

void Parameters::Text1_DblClick() {
  Command2_Click();
}

void Parameters::Choix_Fichier_SU() {
  korvane::FileDialogOptions options;
  options.title = kTitle;
  options.initial_folder = q(state_.SU_Folder);
  options.file_name = QStringLiteral("*.SU");
  options.filter = QStringLiteral("Seismic Unix (SU)|*.SU|All files|*.*|");
  options.must_exist = true;
  const auto chosen = korvane::open_file_dialog(options);
  if (!chosen) {
    korvane::message_box(QStringLiteral("Extension must be SU"));
    return;
  }
  const std::string path = s(*chosen);
  if (!korvane::file_exists(path)) {
    korvane::message_box(QStringLiteral(" Input file ") + *chosen +
                         QStringLiteral(" does not exist !"));
    return;
  }
  if (QFileInfo(*chosen).size() == 0) {
    korvane::message_box(QStringLiteral("Input file ") + *chosen + QStringLiteral(" is empty !"));
    return;
  }
  TraceoutState read = state_;
  const auto header = Lecture_Entete_SU(read, path);
  if (!header) {
    korvane::message_box(q(unreadable_file_text(path)), Buttons::kOk, Icon::kCritical, kTitle);
    return;
  }
  state_.Nb_Samples = read.Nb_Samples;
  state_.Sample_Interval = read.Sample_Interval;
  state_.Trace_Count = read.Trace_Count;
  state_.SU_File = path;
  state_.SU_Folder = Extraction_Dossier(path);
  Text16->setText(*chosen);
  Text1->setText(q(plot_title(path, s(korvane::title_date_text(QDate::currentDate())))));
  Text3->setText(q(header->Text3));
  Text6->setText(q(header->Text6));
}

void Parameters::Command3_Click() {
  if (korvane::message_box(QStringLiteral("Quit parameters module ?"), Buttons::kOkCancel,
                           Icon::kQuestion, kTitle) != Answer::kOk) {
    return;
  }
  close();
}

void Parameters::Command13_Click() {
  korvane::Profile profile;
  if (auto loaded = korvane::Profile::load(settings_path())) profile = std::move(*loaded);
  auto written =
      Ecriture_Parametres(state_, s(Text13->text()), s(Text14->text()), checks(), profile);
  if (written) written = profile.save(settings_path());
  if (!written) {
    korvane::message_box(q(written.error().detail) + QStringLiteral(" cannot be written"),
                         Buttons::kOk, Icon::kCritical, kTitle);
  }
  close();
}

void Parameters::cmdPageSetup_Click() {
  vp_->setup_dialog(1);
  Text8->setText(q(korvane::plain_text(vp_->margins().left / kTwipsPerMillimetre)));
  Text9->setText(q(korvane::plain_text(vp_->margins().top / kTwipsPerMillimetre)));
  clear_preview();
  show_page_size();
}

void Parameters::cmdPrinterSetup_Click() {
  vp_->setup_dialog(0);
  clear_preview();
  show_page_size();
  Text17->setText(vp_->device_name());
}

void Parameters::cmdPrint_Click() {
  if (vp_->page_count() >= 1) (void)vp_->print_document();
}

void Parameters::set_crop() {
  korvane::PageDocument& doc = vp_->document();
  const double L = doc.margins().left;
  const double T = doc.margins().top;
  doc.set_x1(L);
  doc.set_y1(T);
  doc.set_x2(L + state_.Large_plot);
  doc.set_y2(T + state_.Haut_plot);
}

void Parameters::Command11_Click() {
  const bool cropped = check_value(crop) == 1;
  if (cropped) set_crop();
  (void)vp_->copy_picture(cropped);
}

void Parameters::picture_error(int number, const QString& description) {
  korvane::message_box(korvane::error_nb_text(number, description), Buttons::kOk, Icon::kCritical,
                       kTitle);
}

void Parameters::Record_WMF_Click() {
  if (state_.SU_File.size() < 2) {
    picture_error(52, QStringLiteral("Bad file name or number"));
    return;
  }
  if (vp_->page_count() < 1) {
    picture_error(91, QStringLiteral("No section has been laid out"));
    return;
  }
  const QString proposed = q(state_.SU_File.substr(0, state_.SU_File.size() - 2) + "svg");
  const std::optional<QString> answer = korvane::ask_picture_file(proposed, kTitle);
  if (!answer) return;
  const QString name = *answer;
  const bool cropped = check_value(crop) == 1;
  if (cropped) set_crop();
  (void)vp_->copy_picture(cropped);
  // Written beside the old file and renamed over it: the old picture stays
  // until the new one is whole.
  if (!vp_->save_picture_svg(s(name), cropped)) {
    picture_error(75, QStringLiteral("Path/File access error"));
    return;
  }
  korvane::message_box(korvane::recorded_text(name, static_cast<std::uintmax_t>(std::max<qint64>(
                                                        QFileInfo(name).size(), 0))),
                       Buttons::kOk, Icon::kInformation, kTitle);
}

void Parameters::ListePolices_Click(int index) {
  if (index < 0) return;
  vp_->document().set_font_name(s(ListePolices->itemText(index)));
}

void Parameters::Command14_Click() {
  QString program = q(state_.Graphical_Prog);
  korvane::launch_drawing_program(kTitle, program);
  state_.Graphical_Prog = s(program);
}

}  // namespace traceout
