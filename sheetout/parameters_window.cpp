#include "sheetout/parameters_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/print_preview.h"
#include "platform/print_preview_fields.h"
#include "platform/window_helpers.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "sheetout/labels.h"
#include "sheetout/plot_drawers.h"
#include "sheetout/project_reading.h"
#include "sheetout/settings.h"

namespace sheetout {

namespace {

constexpr double kMinimumWidthTwips = 9700;
constexpr double kMinimumHeightTwips = 9500;
constexpr double kPreviewLeftTwips = 2000;
constexpr double kPreviewTopTwips = 120;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

std::string upper(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

// Image1: a small travel-time chart of two shots, drawn by the program.
QPixmap travel_time_sketch(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const int w = size.width(), h = size.height(), m = 8;
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(m, m, w - 2 * m, h - 2 * m);
  for (int i = 1; i < 4; ++i) {
    const int y = h - m - i * (h - 2 * m) / 4;
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    painter.drawLine(m, y, w - m, y);
  }
  const QColor colours[] = {QColor(0xC0, 0x10, 0x10), QColor(0x10, 0x30, 0xC0)};
  for (int shot = 0; shot < 2; ++shot) {
    QPolygonF curve;
    for (int j = 0; j <= 12; ++j) {
      const double x = j / 12.0;
      const double from = shot == 0 ? x : 1 - x;
      const double t = from < 0.3 ? from * 1.6 : 0.48 + (from - 0.3) * 0.6;
      curve << QPointF(m + x * (w - 2 * m), h - m - t * (h - 2 * m) * 0.9);
    }
    painter.setPen(QPen(colours[shot], 2));
    painter.drawPolyline(curve);
    painter.setBrush(colours[shot]);
    for (const QPointF& p : curve) painter.drawRect(QRectF(p.x() - 1.5, p.y() - 1.5, 3, 3));
  }
  return pixmap;
}

QLabel* label(const char* text) {
  return new QLabel(QString::fromUtf8(text));
}

}  // namespace

ParametersWindow::ParametersWindow(SheetoutState& state, QWidget* parent)
    : QWidget(parent), state_(state), drawers_(standard_plot_drawers()) {
  setObjectName("Parameters");
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  auto* preview_page = new QWidget;
  auto* parameters_page = new QWidget;
  auto* setup_page = new QWidget;
  SSTab1->addTab(preview_page, "Print preview");
  SSTab1->addTab(parameters_page, "Parameters");
  SSTab1->addTab(setup_page, "Setup");
  build_print_preview_tab(*preview_page);
  build_parameters_tab(*parameters_page);
  build_setup_tab(*setup_page);
  preview_page->installEventFilter(this);
  connect_fields();
  connect_setup();

  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  setMinimumSize(static_cast<int>(kMinimumWidthTwips / tx + 0.5),
                 static_cast<int>(kMinimumHeightTwips / ty + 0.5));
  resize(static_cast<int>(15500 / tx), static_cast<int>(11000 / ty));
  korvane::keep_on_screen(this);
}

ParametersWindow::~ParametersWindow() = default;

QLineEdit* ParametersWindow::field(const char* name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  return edit;
}

void ParametersWindow::build_print_preview_tab(QWidget& page) {
  auto* side = new QWidget(&page);
  side->setObjectName("PreviewSide");
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(4, 4, 4, 4);
  Label22 = label("Active KV5 File");
  Label22->setObjectName("Label22");
  Text61 = field("Text61");
  Display = new QPushButton("KORVANE file selection");
  Display->setObjectName("Display");
  column->addWidget(Label22);
  column->addWidget(Text61);
  column->addWidget(Display);

  Frame5 = new QGroupBox;
  Frame5->setObjectName("Frame5");
  auto* settings = new QVBoxLayout(Frame5);
  chkPhysicalPage = new QCheckBox("Physical Page");
  chkPhysicalPage->setObjectName("chkPhysicalPage");
  chkPhysicalPage->setChecked(true);
  chkShowGuides = new QCheckBox("Show Guides");
  chkShowGuides->setObjectName("chkShowGuides");
  cmbPercent = new QComboBox;
  cmbPercent->setObjectName("cmbPercent");
  cmbZoomMode = new QComboBox;
  cmbZoomMode->setObjectName("cmbZoomMode");
  korvane::fill_zoom_lists(*cmbPercent, *cmbZoomMode);
  for (QWidget* w :
       std::initializer_list<QWidget*>{chkPhysicalPage, chkShowGuides, cmbPercent, cmbZoomMode})
    settings->addWidget(w);
  column->addWidget(Frame5);

  Frame8 = new QGroupBox;
  Frame8->setObjectName("Frame8");
  auto* output = new QVBoxLayout(Frame8);
  cmdPrint = new QPushButton("Print profile");
  cmdPrint->setObjectName("cmdPrint");
  cmdPrint->setToolTip("Start paper printing");
  Command21 = new QPushButton("Copy to clipboard");
  Command21->setObjectName("Command21");
  Command21->setToolTip("Click here to copy your plot in the clipboard");
  Record_WMF = new QPushButton;
  Record_WMF->setObjectName("Record_WMF");
  Record_WMF->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  Record_WMF->setToolTip("Save the displayed plot to Windows metafile");
  Command24 = new QPushButton;
  Command24->setObjectName("Command24");
  Command24->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
  Command24->setToolTip("Click here to launch the selected graphical program");
  auto* pictures = new QHBoxLayout;
  pictures->addWidget(Record_WMF);
  pictures->addWidget(Command24);
  output->addWidget(cmdPrint);
  output->addWidget(Command21);
  output->addLayout(pictures);
  column->addWidget(Frame8);
  column->addStretch(1);

  vp_ = new korvane::PrintPreview(&page);
  vp_->setObjectName("vp");
}

void ParametersWindow::build_parameters_tab(QWidget& page) {
  auto* layout = new QHBoxLayout(&page);

  auto* Frame4 = new QGroupBox;
  Frame4->setObjectName("Frame4");
  auto* f4 = new QGridLayout(Frame4);
  Text1 = field("Text1", " *.KV5");
  combo1 = new QComboBox;
  combo1->setObjectName("combo1");
  combo1->setEditable(true);
  combo1->setInsertPolicy(QComboBox::NoInsert);
  combo1->setToolTip("Select the plot type");
  Text16 = field("Text16");
  Text15 = field("Text15");
  Text2 = field("Text2", "1");
  Text3 = field("Text3", "24");
  int row = 0;
  f4->addWidget(label("Plot title"), row, 0);
  f4->addWidget(Text1, row++, 1, 1, 3);
  f4->addWidget(label("Print  type"), row, 0);
  f4->addWidget(combo1, row++, 1, 1, 3);
  f4->addWidget(label("Line length"), row, 0);
  f4->addWidget(Text16, row, 1);
  f4->addWidget(label("Receivers"), row, 2);
  f4->addWidget(Text15, row++, 3);
  f4->addWidget(label("From shot"), row, 0);
  f4->addWidget(Text2, row, 1);
  f4->addWidget(label("to"), row, 2);
  f4->addWidget(Text3, row++, 3);
  f4->setRowStretch(row, 1);

  auto* Frame3 = new QGroupBox;
  Frame3->setObjectName("Frame3");
  auto* f3 = new QGridLayout(Frame3);
  Text13 = field("Text13");
  Text14 = field("Text14");
  Text9 = field("Text9", "5");
  Text9->setToolTip("Type here the upper plot margin in mm");
  Text8 = field("Text8", "40");
  Text7 = field("Text7", "0");
  Label7 = label("Maxi. elevation");
  Label7->setObjectName("Label7");
  Text4 = field("Text4", "240");
  Text5 = field("Text5", "100");
  Text6 = field("Text6", "100");
  Text6->setEnabled(false);
  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  Image1->setPixmap(travel_time_sketch(QSize(180, 120)));
  row = 0;
  f3->addWidget(label("Left Plot orientation"), row, 0);
  f3->addWidget(Text13, row++, 1);
  f3->addWidget(label("Right plot orientation"), row, 0);
  f3->addWidget(Text14, row++, 1);
  f3->addWidget(label("Upper margin"), row, 0);
  f3->addWidget(Text9, row++, 1);
  f3->addWidget(label("Left margin (mm)"), row, 0);
  f3->addWidget(Text8, row++, 1);
  f3->addWidget(Label7, row, 0);
  f3->addWidget(Text7, row++, 1);
  f3->addWidget(label("Plot width (mm)"), row, 0);
  f3->addWidget(Text4, row++, 1);
  f3->addWidget(label("Plot height (mm)"), row, 0);
  f3->addWidget(Text5, row++, 1);
  f3->addWidget(label("Total time to draw (ms)"), row, 0);
  f3->addWidget(Text6, row++, 1);
  f3->addWidget(Image1, row++, 0, 1, 2, Qt::AlignCenter);
  f3->setRowStretch(row, 1);

  auto* Frame1 = new QGroupBox("Drawing options");
  Frame1->setObjectName("Frame1");
  auto* f1 = new QGridLayout(Frame1);
  PrintResult = new QCheckBox("Print results");
  PrintResult->setObjectName("PrintResult");
  vertical = new QCheckBox("Plot label horizontal");
  vertical->setObjectName("vertical");
  Check1 = new QCheckBox("Print velocities");
  Check1->setObjectName("Check1");
  Check1->setChecked(true);
  Check2 = new QCheckBox("Trace color (else velocity)");
  Check2->setObjectName("Check2");
  Check2->setChecked(true);
  Check2->setToolTip(
      "If checked, one travel time= one color, else, tavel time will be drawn with different "
      "colors (velocity function)");
  auto* Frame2 = new QGroupBox("X axis label");
  Frame2->setObjectName("Frame2");
  auto* f2 = new QVBoxLayout(Frame2);
  Option2 = new QRadioButton("Print distances");
  Option2->setObjectName("Option2");
  Option1 = new QRadioButton("Print receiver number");
  Option1->setObjectName("Option1");
  Option1->setChecked(true);
  f2->addWidget(Option2);
  f2->addWidget(Option1);
  Text10 = field("Text10", "1.00");
  Text12 = field("Text12", "1.00");
  Text17 = field("Text17", "20");
  Text18 = field("Text18", "1");
  Text19 = field("Text19", "1");
  Text19->setEnabled(false);
  row = 0;
  for (QCheckBox* box : {PrintResult, vertical, Check1, Check2}) f1->addWidget(box, row++, 0, 1, 2);
  f1->addWidget(Frame2, row++, 0, 1, 2);
  const std::pair<const char*, QLineEdit*> numbers[] = {{"Y plot factor", Text10},
                                                        {"X plot factor", Text12},
                                                        {"Circle angle   (+/-degrees)", Text17},
                                                        {"Copy number", Text18},
                                                        {"X/Y Ratio", Text19}};
  for (const auto& [caption, edit] : numbers) {
    f1->addWidget(label(caption), row, 0);
    f1->addWidget(edit, row++, 1);
  }
  f1->setRowStretch(row, 1);

  layout->addWidget(Frame4, 3);
  layout->addWidget(Frame3, 2);
  layout->addWidget(Frame1, 2);
}

void ParametersWindow::build_setup_tab(QWidget& page) {
  auto* layout = new QHBoxLayout(&page);
  auto* left = new QVBoxLayout;
  Command2 = new QPushButton("Save Grid");
  Command2->setObjectName("Command2");
  grid = new QTableWidget;
  grid->setObjectName("grid");
  korvane::grid_set_size(*grid, 1, 13);
  korvane::grid_set_fixed(*grid, 1, 1);
  left->addWidget(Command2, 0, Qt::AlignLeft);
  left->addWidget(grid, 1);
  layout->addLayout(left, 3);

  auto* right = new QVBoxLayout;
  auto* Frame7 = new QGroupBox("Printer parameters");
  Frame7->setObjectName("Frame7");
  auto* f7 = new QGridLayout(Frame7);
  Text62 = field("Text62", "Printer");
  Text11 = field("Text11");
  cmdPageSetup = new QPushButton("Page Setup");
  cmdPageSetup->setObjectName("cmdPageSetup");
  cmdPageSetup->setToolTip("Page parameters setup");
  cmdPrinterSetup = new QPushButton("Printer Setup");
  cmdPrinterSetup->setObjectName("cmdPrinterSetup");
  cmdPrinterSetup->setToolTip("Change the printer or paper orientation");
  ListePolices = new QComboBox;
  ListePolices->setObjectName("ListePolices");
  f7->addWidget(Text62, 0, 0, 1, 2);
  f7->addWidget(label("Paper size"), 1, 0);
  f7->addWidget(Text11, 1, 1);
  f7->addWidget(cmdPageSetup, 2, 0);
  f7->addWidget(cmdPrinterSetup, 2, 1);
  f7->addWidget(label("Font"), 3, 0);
  f7->addWidget(ListePolices, 3, 1);
  right->addWidget(Frame7);

  auto* Frame6 = new QGroupBox("Travel time color selection");
  Frame6->setObjectName("Frame6");
  auto* f6 = new QGridLayout(Frame6);
  Command1 = new QPushButton("Save your colors");
  Command1->setObjectName("Command1");
  Command31 = new QPushButton("Load default colors");
  Command31->setObjectName("Command31");
  f6->addWidget(Command1, 0, 0, 1, 4);
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  for (int k = 0; k < 16; ++k) {
    QLineEdit* box = field(("Text" + std::to_string(31 + k)).c_str(), QString::number(k + 1));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedSize(static_cast<int>(615 / tx + 0.5), static_cast<int>(375 / ty + 0.5));
    colour_boxes_[static_cast<std::size_t>(k)] = box;
    f6->addWidget(box, 1 + k / 4, k % 4);
  }
  f6->addWidget(Command31, 5, 0, 1, 4);
  Command2->setEnabled(false);  // until a project is read
  right->addWidget(Frame6);
  right->addStretch(1);
  layout->addLayout(right, 2);
}

// --- Start-up --------------------------------------------------------------

void ParametersWindow::Form_Load(const std::vector<std::string>& args) {
  korvane::set_program_title(kMessageTitle);
  starting_ = true;
  startup_notices_.clear();
  std::string command_line;
  for (const std::string& arg : args) {
    if (!command_line.empty()) command_line += ' ';
    command_line += arg;
  }
  state_.project.Project_File = command_line;

  korvane::Result<SettingsTexts> settings = read_settings_files(state_);
  SettingsTexts texts = settings ? *settings : SettingsTexts{};
  if (!settings) {
    // The defaults were taken: say which file could not be read.
    show_notice(Notice{.text = "The settings cannot be read: " + settings.error().detail,
                       .icon = NoticeIcon::kExclamation,
                       .titled = true});
    texts = SettingsTexts{};
  }
  vp_->set_left_margin(texts.Left_Margin);
  vp_->set_top_margin(texts.Upper_Margin);
  Text8->setText(qs(texts.Text8));
  Text9->setText(qs(texts.Text9));
  Text6->setText(qs(texts.Text6));
  Text4->setText(qs(texts.Text4));
  Text5->setText(qs(texts.Text5));
  Text7->setText(qs(texts.Text7));
  Text17->setText(qs(texts.Text17));
  vertical->setChecked(texts.vertical != 0);

  cmbPercent->setCurrentIndex(0);
  cmbPercent_Click();
  cmbZoomMode->setCurrentIndex(3);
  cmbZoomMode_Click();

  ListePolices->clear();
  for (const char* font :
       {"Arial", "Times New Roman", "Courier", "MS Sans Serif", "System", "Terminal", "MS Serif"})
    ListePolices->addItem(font);

  vp_->set_left_margin(1134);
  vp_->set_right_margin(567);
  vp_->set_top_margin(2551.5);
  vp_->set_bottom_margin(567);
  place_preview();
  Text8->setText(qs(korvane::plain_text(vp_->margins().left / korvane::kTwipsPerMillimetre)));
  Text9->setText(qs(korvane::plain_text(vp_->margins().top / korvane::kTwipsPerMillimetre)));
  Text62->setText(vp_->device_name());
  setWindowTitle(kWindowTitle);

  const std::string path = state_.project.Project_File;
  bool project_read = false;
  if (!path.empty()) {
    if (std::optional<ProjectFields> fields =
            open_project(state_, path, notifier(), ProjectSource::kCommandLine)) {
      project_read = state_.project.Nb_Shots > 0;
      show_project_fields(*fields);
      clear_preview();
      Text1->setText(section_title());
      Text61->setText(section_title());
    }
  }

  const double mm = korvane::kTwipsPerMillimetre;
  Text8->setText(qs(korvane::plain_text(korvane::nearest(vp_->margins().left / mm * 100) / 100)));
  Text9->setText(qs(korvane::plain_text(korvane::nearest(vp_->margins().top / mm * 100) / 100)));
  Text17->setText(qs(korvane::plain_text(state_.Circle_Angle)));
  Text11->setText(paper_size_text());
  // The orientation words start empty whatever the settings held.
  Text13->setText(QString());
  Text14->setText(QString());
  Text13_Change();
  Text14_Change();

  if (!path.empty()) {
    const std::string title = Nom_Projet(state_.project, path);
    if (!title.empty()) Text1->setText(qs(title));
  }
  Text61->setText(qs(upper(state_.project.Project_Name)));

  combo1->clear();
  for (const std::string& item : kPlotTypes) combo1->addItem(qs(item));
  combo1->setCurrentIndex(1);
  combo1_Click();
  state_.Color_By_Shot = Check2->isChecked();
  show_calcul_ratio();
  show_colour_boxes();
  SSTab1->setCurrentIndex(0);
  // The first tab is already the current one, so choosing it runs no tab
  // change: a project opened from the command line gets its page once the
  // window shows.
  layout_on_show_ = project_read;
  starting_ = false;
  startup_pending_ = true;
  if (isVisible()) finish_startup();
}

void ParametersWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // After the window has painted: its boxes then stand over it.
  if (startup_pending_) QTimer::singleShot(0, this, &ParametersWindow::finish_startup);
}

void ParametersWindow::finish_startup() {
  if (!startup_pending_) return;
  startup_pending_ = false;
  const std::vector<Notice> held = std::move(startup_notices_);
  startup_notices_.clear();
  for (const Notice& notice : held) show_notice(notice);
  const bool lay_out = layout_on_show_;
  layout_on_show_ = false;
  if (lay_out && SSTab1->currentIndex() == 0) SSTab1_Click(0);
}

void ParametersWindow::show_project_fields(const ProjectFields& fields) {
  Text1->setText(qs(fields.Text1));
  Text15->setText(qs(fields.Text15));
  Text16->setText(qs(fields.Text16));
  Text3->setText(qs(fields.Text3));
  if (fields.Text10) Text10->setText(qs(*fields.Text10));
  show_results_grid();
  Command2->setEnabled(true);
}

void ParametersWindow::show_results_grid() {
  const std::vector<korvane::CsvRow>& rows = state_.results;
  std::size_t columns = 0;
  for (const korvane::CsvRow& r : rows) columns = std::max(columns, r.size());
  korvane::grid_set_size(*grid, static_cast<int>(rows.size()), static_cast<int>(columns));
  if (rows.empty()) return;
  korvane::grid_set_fixed(*grid, 1, 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      korvane::grid_set_text(*grid, static_cast<int>(i), static_cast<int>(j), qs(rows[i][j]));
}

QString ParametersWindow::section_title() const {
  std::string label1;
  Texte_Label(state_, 1, label1);
  return qs(label1 + " " + upper(state_.project.Project_Name));
}

void ParametersWindow::clear_preview() {
  vp_->start_doc();
  vp_->abandon_doc();
}

QString ParametersWindow::paper_size_text() const {
  const double mm = korvane::kTwipsPerMillimetre;
  return qs(korvane::number_text(korvane::nearest(vp_->page_width() / mm)) + " x " +
            korvane::number_text(korvane::nearest(vp_->page_height() / mm)));
}

void ParametersWindow::show_notice(const Notice& notice) {
  if (starting_) {
    startup_notices_.push_back(notice);
    return;
  }
  korvane::Icon icon = korvane::Icon::kNone;
  switch (notice.icon) {
    case NoticeIcon::kNone:
      break;
    case NoticeIcon::kInformation:
      icon = korvane::Icon::kInformation;
      break;
    case NoticeIcon::kExclamation:
      icon = korvane::Icon::kExclamation;
      break;
    case NoticeIcon::kCritical:
      icon = korvane::Icon::kCritical;
      break;
  }
  korvane::message_box(qs(notice.text), korvane::Buttons::kOk, icon,
                       notice.titled ? QString(kMessageTitle) : QString());
}

NoticeFn ParametersWindow::notifier() {
  return [this](const Notice& notice) { show_notice(notice); };
}

// --- Window events ------------------------------------------------------------

void ParametersWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  QSize minimum(static_cast<int>(kMinimumWidthTwips / tx + 0.5),
                static_cast<int>(kMinimumHeightTwips / ty + 0.5));
  // On a screen smaller than that the window keeps to the screen.
  if (const QSize room = korvane::room_on_screen(*this); !room.isEmpty()) {
    minimum = minimum.boundedTo(room);
  }
  if (width() < minimum.width() || height() < minimum.height()) {
    resize(std::max(width(), minimum.width()), std::max(height(), minimum.height()));
    return;
  }
  SSTab1->setGeometry(0, 0, width() - static_cast<int>(200 / tx),
                      height() - static_cast<int>(1000 / ty));
  place_preview();
}

void ParametersWindow::place_preview() {
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  QWidget* page = SSTab1->widget(0);
  // 2000 twips from the tab's edge, or more where the buttons beside the
  // preview need it with the system's fonts.
  QWidget* side = page->findChild<QWidget*>("PreviewSide");
  const int left = std::max(static_cast<int>(kPreviewLeftTwips / tx + 0.5),
                            side != nullptr ? side->sizeHint().width() + 2 : 0);
  const int top = static_cast<int>(kPreviewTopTwips / ty + 0.5);
  if (side != nullptr) side->setGeometry(0, 0, left - 2, page->height());
  vp_->move(left, top);
  const QPoint top_left = vp_->mapTo(this, QPoint(0, 0));
  const int w = width() - top_left.x() - static_cast<int>(300 / tx);
  const int h = std::min(height() - top_left.y() - static_cast<int>(300 / ty),
                         page->height() - top - static_cast<int>(120 / ty));
  vp_->resize(std::max(w, 1), std::max(h, 1));
}

void ParametersWindow::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

void ParametersWindow::Form_Unload() {
  korvane::Status written = write_settings_file(state_, vp_->margins().left, vp_->margins().top);
  if (!written) {
    korvane::message_box(qs("The settings cannot be written: " + written.error().detail + " (" +
                            korvane::error_code_name(written.error().code) + ")"),
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, kMessageTitle);
  }
}

bool ParametersWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SSTab1->widget(0) && event->type() == QEvent::Resize) {
    place_preview();
  } else if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) {
    Text1_DblClick();
  } else if (watched == Text11 && event->type() == QEvent::KeyPress) {
    Text11_KeyPress();
  } else if (event->type() == QEvent::MouseButtonRelease) {
    for (std::size_t k = 0; k < colour_boxes_.size(); ++k)
      if (watched == colour_boxes_[k]) colour_box_Click(static_cast<int>(k) + 1);
  }
  return QWidget::eventFilter(watched, event);
}

void ParametersWindow::SSTab1_Click(int /*previous_tab*/) {
  if (SSTab1->tabText(SSTab1->currentIndex()) == "Print preview") {
    vp_->setVisible(true);
    display_preview();
  } else {
    vp_->setVisible(false);
  }
}

// --- Choosing a project -----------------------------------------------------------

ParametersWindow::Choice ParametersWindow::Choix_Projet() {
  setCursor(Qt::ArrowCursor);
  korvane::FileDialogOptions options;
  options.title = "KORVANE File selection";
  const QString folder = qs(state_.project.Project_Dir);
  options.initial_folder =
      !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
  options.file_name = "*.KV5";
  options.filter = "Korvane|*.KV5|All files|*.*|";
  options.filter_index = 1;
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  // A cancelled dialog changes nothing.
  if (!chosen || chosen->isEmpty()) return Choice::kCancelled;
  const std::string path = chosen->toStdString();
  if (has_project_extension(path)) {
    state_.project.Project_Dir = QFileInfo(*chosen).absolutePath().toStdString();
    if (!state_.project.Project_Dir.ends_with('/')) state_.project.Project_Dir += '/';
  }
  std::optional<ProjectFields> fields = open_project(state_, path, notifier());
  // The title fields name the project in memory: a file that could not be
  // read leaves them on the project still loaded.
  if (!fields) return Choice::kNotRead;
  Text61->setText(*chosen);
  show_project_fields(*fields);
  return Choice::kRead;
}

void ParametersWindow::Display_Click() {
  const std::string& current = state_.project.Project_File;
  const std::size_t slash = current.rfind('/');
  if (slash != std::string::npos) state_.project.Project_Dir = current.substr(0, slash + 1);
  const Choice choice = Choix_Projet();
  if (choice == Choice::kCancelled) return;
  clear_preview();
  if (choice == Choice::kRead) {
    Text1->setText(section_title());
    Text61->setText(section_title());
  }
  Text10->setText("1");
  SSTab1->setCurrentIndex(1);
}

void ParametersWindow::Text1_DblClick() {
  if (Choix_Projet() == Choice::kCancelled) return;
  clear_preview();
}

void ParametersWindow::Text11_KeyPress() {
  korvane::message_box("You must correct paper size in the main module", korvane::Buttons::kOk,
                       korvane::Icon::kInformation);
}

}  // namespace sheetout
