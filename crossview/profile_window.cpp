// The `Main` window: its tabs, boxes and handlers.
#include "crossview/profile_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "crossview/exports.h"
#include "crossview/profile_page.h"
#include "crossview/profile_table.h"
#include "crossview/reference_points.h"
#include "crossview/scales.h"
#include "crossview/settings.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/print_preview_fields.h"
#include "platform/process.h"
#include "platform/rich_text.h"
#include "platform/window_helpers.h"
#include "shared/associated_program.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/rtf_text.h"

namespace crossview {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

std::string ss(const QString& text) {
  return text.toStdString();
}

// Twips to pixels of `widget`'s screen.
int px(const QWidget& widget, double twips) {
  return static_cast<int>(std::lround(twips / korvane::twips_per_pixel_x(widget)));
}
int py(const QWidget& widget, double twips) {
  return static_cast<int>(std::lround(twips / korvane::twips_per_pixel_y(widget)));
}
double tx(const QWidget& widget, int pixels) {
  return pixels * korvane::twips_per_pixel_x(widget);
}
double ty(const QWidget& widget, int pixels) {
  return pixels * korvane::twips_per_pixel_y(widget);
}

QString css_colour(PageColour c) {
  return QString("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QChar('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QChar('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QChar('0'));
}

class WindowPrompts final : public LoadPrompts {
 public:
  std::optional<std::string> ask(const std::string& prompt, const std::string& proposed) override {
    const std::optional<QString> answer = korvane::input_box(qs(prompt), kMsgTitle, qs(proposed));
    if (!answer) return std::nullopt;
    return ss(*answer);
  }
  void critical(const std::string& text) override {
    korvane::message_box(qs(text), Buttons::kOk, Icon::kCritical, kMsgTitle);
  }
};

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* button(const char* name, const QString& caption, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

}  // namespace

void ClickBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked();
}

Main::Main(const std::string& command_line, QWidget* parent) : QWidget(parent) {
  setObjectName("Main");
  setWindowTitle(kCaption);
  korvane::set_program_title(kMsgTitle);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->addTab(build_load_tab(), "Load data");
  SSTab1->addTab(build_parameters_tab(), "Profile parameters");
  SSTab1->addTab(build_preview_tab(), "Profile preview");
  RichTextBox1 = new QTextEdit;
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  auto* manual_tab = new QWidget;
  RichTextBox1->setParent(manual_tab);
  SSTab1->addTab(manual_tab, "How to draw profiles");

  // Start-up.
  paper_label();
  if (!command_line.empty() && korvane::file_exists(command_line)) {
    state_.CSV_Path = command_line;
    state_.boxes.Text1 = command_line;
  }
  Lecture_INI(state_);
  VSPrint1->document().set_margins(state_.margins);
  affiche_Velocity();
  cmbPercent2->setCurrentIndex(3);
  cmbPercent2_Click();
  cmbZoomMode2->setCurrentIndex(0);
  cmbZoomMode2_Click();
  connect(cmbPercent2, &QComboBox::currentIndexChanged, this, &Main::cmbPercent2_Click);
  connect(cmbZoomMode2, &QComboBox::currentIndexChanged, this, &Main::cmbZoomMode2_Click);
  SSTab1->setCurrentIndex(0);
  VSPrint1->hide();
  const QStringList fonts = korvane::page_font_names();
  ListePolices2->addItems(fonts);
  ListePolices2->setCurrentText("Arial");
  Label7->setText(VSPrint1->device_name());
  show_boxes();
  connect(SSTab1, &QTabWidget::currentChanged, this, &Main::SSTab1_Click);

  const double tw = korvane::twips_per_pixel_x(*this);
  setMinimumSize(px(*this, 11000), py(*this, 8000));
  resize(static_cast<int>(std::lround(13000 / tw)), py(*this, 9500));
  korvane::keep_on_screen(this);
}

// ------------------------------------------------------------------ building

QLineEdit* Main::box(const char* name, std::string* value, QWidget* parent,
                     std::function<void()> changed, const char* keys) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (keys != nullptr) korvane::install_key_filter(edit, keys);
  bound_.emplace_back(edit, value);
  connect(edit, &QLineEdit::textChanged, this, [this, value, changed](const QString& text) {
    *value = ss(text);
    if (!showing_ && changed) changed();
  });
  return edit;
}

QCheckBox* Main::check(const char* name, const char* caption, bool* value, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  checks_.emplace_back(c, value);
  connect(c, &QCheckBox::toggled, this, [value](bool on) { *value = on; });
  return c;
}

QWidget* Main::build_load_tab() {
  auto* tab = new QWidget;
  auto* select = button("Command1", "Select a file", "Load a CSV File", tab);
  Text1 = box("Text1", &state_.boxes.Text1, tab);
  auto* excel = button("Command2", "Edit with EXCEL", "Load the data Grid in EXCEL", tab);
  auto* save =
      button("Command4", "Save Grid",
             "Take your modifications of the Data Grid into the profile (no file is written)", tab);
  auto* print = button("Command5", "Print Grid", "Display the grid in Preview Printer", tab);
  connect(excel, &QPushButton::clicked, this, &Main::Command2_Click);
  connect(save, &QPushButton::clicked, this, &Main::Command4_Click);
  connect(print, &QPushButton::clicked, this, &Main::Command5_Click);
  select->setGeometry(8, 8, 110, 26);
  Text1->setGeometry(124, 8, 330, 26);
  excel->setGeometry(462, 8, 110, 26);
  save->setGeometry(578, 8, 90, 26);
  print->setGeometry(674, 8, 90, 26);
  connect(select, &QPushButton::clicked, this, &Main::Command1_Click);

  DataGrid = new QTableWidget(tab);
  DataGrid->setObjectName("DataGrid");
  DataGrid->move(8, 40);
  DataGrid->setMouseTracking(true);
  DataGrid->viewport()->setMouseTracking(true);
  DataGrid->viewport()->installEventFilter(this);
  korvane::install_cell_key_filter(DataGrid, ".0123456789");
  return tab;
}

QWidget* Main::build_parameters_tab() {
  auto* tab = new QWidget;
  Boxes& b = state_.boxes;
  auto* outer = new QGridLayout(tab);

  auto* title_row = new QHBoxLayout;
  title_row->addWidget(label("Label13", "Plot title", tab));
  title_row->addWidget(box("Text10", &b.Text10, tab));
  outer->addLayout(title_row, 0, 0, 1, 3);

  auto recompute_scales = [this] { Calcul_Echelle(); };
  auto recompute_step = [this] {
    velocity_step(state_.boxes);
    show_boxes();
  };

  // Plot options.
  auto* options = new QGroupBox("Plot options", tab);
  options->setObjectName("Frame10");
  auto* og = new QGridLayout(options);
  int row = 0;
  og->addWidget(check("Check1", "&Color scale", &b.Check1, options), row, 0);
  og->addWidget(check("Check2", "Topo line", &b.Check2, options), row++, 1);
  og->addWidget(check("Check3", "Label", &b.Check3, options), row, 0);
  og->addWidget(check("Check4", "Elev. lines", &b.Check4, options), row++, 1);
  og->addWidget(check("Check5", "Profile correl.", &b.Check5, options), row, 0);
  og->addWidget(check("Check6", "&Scale", &b.Check6, options), row++, 1);
  og->addWidget(check("Check7", "Profile name", &b.Check7, options), row, 0);
  og->addWidget(check("Check9", "Border", &b.Check9, options), row++, 1);
  og->addWidget(check("Check10", "Velocity in Log", &b.Check10, options), row, 0);
  QCheckBox* base = check("Check11", "Log to base", &b.Check11, options);
  base->setToolTip("Click here to draw logs up to  line base");
  og->addWidget(base, row++, 1);
  og->addWidget(label("Label8", "Last layer thickness", options), row, 0);
  Text7 = box("Text7", &b.Text7, options);
  Text7->setToolTip("Enter here the thickness of the last layer");
  og->addWidget(Text7, row++, 1);
  connect(base, &QCheckBox::toggled, this, [this](bool on) { Text7->setEnabled(!on); });
  og->addWidget(label("Label11", "Min Velocity", options), row, 0);
  og->addWidget(box("Text11", &b.Text11, options, recompute_step, ".0123456789"), row++, 1);
  og->addWidget(label("Label12", "Max Velocity", options), row, 0);
  og->addWidget(box("Text12", &b.Text12, options, recompute_step, ".0123456789"), row++, 1);
  og->addWidget(label("Label10", "Velocity step", options), row, 0);
  og->addWidget(box("Text4", &b.Text4, options), row++, 1);
  og->addWidget(label("Label17", "Profile name plot angle", options), row, 0);
  QLineEdit* angle = box("Text17", &b.Text17, options, {}, "-.0123456789");
  angle->setToolTip("Text angle");
  og->addWidget(angle, row++, 1);
  outer->addWidget(options, 1, 0);

  // Draw parameters.
  auto* draw = new QGroupBox("Draw parameters", tab);
  draw->setObjectName("Frame7");
  auto* dg = new QGridLayout(draw);
  row = 0;
  dg->addWidget(label("Label5", "Profile length (mm)", draw), row, 0);
  QLineEdit* length = box("Text5", &b.Text5, draw);
  length->setToolTip("Change horizontal scale to modify this value");
  dg->addWidget(length, row++, 1);
  dg->addWidget(label("Label6", "Profil height (mm)", draw), row, 0);
  QLineEdit* height = box("Text6", &b.Text6, draw);
  height->setToolTip("Change vertical scale to modify this value");
  dg->addWidget(height, row++, 1);
  dg->addWidget(label("Label14", "Horizontal scale   1/", draw), row, 0);
  dg->addWidget(box("Text14", &b.Text14, draw, recompute_scales, "0123456789"), row++, 1);
  dg->addWidget(label("Label15", "Vertical scale   1/", draw), row, 0);
  dg->addWidget(box("Text13", &b.Text13, draw, recompute_scales, ".0123456789"), row++, 1);
  dg->addWidget(label("Label2", "Datum level", draw), row, 0);
  dg->addWidget(box("Text2", &b.Text2, draw, recompute_scales, "0123456789"), row++, 1);
  dg->addWidget(label("Label9", "Log width (mm) ", draw), row, 0);
  dg->addWidget(box("Text8", &b.Text8, draw, {}, ".0123456789"), row++, 1);
  dg->addWidget(label("Label16", "Topo line color", draw), row, 0);
  Text9 = new ClickBox(draw);
  Text9->setObjectName("Text9");
  Text9->setReadOnly(true);
  connect(Text9, &ClickBox::clicked, this, [this] { line_colour_click(false); });
  dg->addWidget(Text9, row++, 1);
  dg->addWidget(label("Label19", "Correlation line color", draw), row, 0);
  Text15 = new ClickBox(draw);
  Text15->setObjectName("Text15");
  Text15->setReadOnly(true);
  connect(Text15, &ClickBox::clicked, this, [this] { line_colour_click(true); });
  dg->addWidget(Text15, row++, 1);
  dg->addWidget(check("Check8", " Fill", &b.Check8, draw), row++, 0);
  auto* pr =
      button("Command7", "Display PR distance  if closer than", "Press to select a CSV file", draw);
  connect(pr, &QPushButton::clicked, this, &Main::Command7_Click);
  dg->addWidget(pr, row, 0);
  QLineEdit* pr_distance = box("Text16", &b.Text16, draw, {}, ".0123456789");
  pr_distance->setToolTip("If a PR is closer than this distance, it will be displayed");
  dg->addWidget(pr_distance, row++, 1);
  dg->addWidget(box("Text18", &b.Text18, draw), row++, 0, 1, 2);
  for (QLineEdit* edit : draw->findChildren<QLineEdit*>()) edit->setMinimumWidth(70);
  outer->addWidget(draw, 1, 1);

  // Velocity colour scale.
  auto* scale = new QGroupBox("Velocity color scale", tab);
  scale->setObjectName("Frame8");
  auto* sg = new QGridLayout(scale);
  for (int k = 0; k < kColourCount; ++k) {
    auto* c = new ClickBox(scale);
    c->setObjectName(QString("Text%1").arg(101 + k));
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignCenter);
    c->setMinimumWidth(48);
    connect(c, &ClickBox::clicked, this, [this, k] { colour_box_click(k); });
    colour_boxes[k] = c;
    sg->addWidget(c, k / 4, k % 4);
  }
  for (int a = 0; a < 3; ++a) {
    auto* anchor = new ClickBox(scale);
    anchor->setObjectName(QString("Text%1").arg(117 + a));
    anchor->setReadOnly(true);
    anchor->setMinimumHeight(36);
    anchor->setToolTip(a == 0 ? "click here  to select a color" : "Click here  to select a color");
    connect(anchor, &ClickBox::clicked, this, [this, a] { anchor_click(a); });
    anchor_boxes[a] = anchor;
    sg->addWidget(anchor, 4 + a, 0);
    for (int c = 0; c < 3; ++c) {
      auto* component = new QLineEdit(scale);
      component->setObjectName(QString("Text%1").arg(120 + 3 * a + c));
      connect(component, &QLineEdit::textChanged, this,
              [this, a, c](const QString& text) { state_.boxes.components[a][c] = ss(text); });
      component_boxes[a][c] = component;
      sg->addWidget(component, 4 + a, 1 + c);
    }
  }
  auto* save = button("Command10", "OK, Save", "click here to record colors", scale);
  connect(save, &QPushButton::clicked, this, &Main::Command10_Click);
  sg->addWidget(save, 7, 0, 1, 4);
  auto* hint = label(
      "Label102", "Click on the 3 large boxes to select colors, or select 16 colours individualy ",
      scale);
  hint->setWordWrap(true);
  sg->addWidget(hint, 8, 0, 1, 4);
  outer->addWidget(scale, 1, 2);
  outer->setRowStretch(2, 1);
  return tab;
}

QWidget* Main::build_preview_tab() {
  auto* tab = new QWidget;
  Frame12 = new QWidget(tab);
  Frame12->setObjectName("Frame12");
  auto* fl = new QVBoxLayout(Frame12);
  auto* refresh = button("Command3", "Refresh Plot", {}, Frame12);
  connect(refresh, &QPushButton::clicked, this, &Main::Command3_Click);
  fl->addWidget(refresh);
  auto* size_row = new QHBoxLayout;
  size_row->addWidget(label("Label4", "Font Size", Frame12));
  QLineEdit* size = box("Text3", &state_.boxes.Text3, Frame12, {}, "0123456789");
  size->setToolTip("Type the font size");
  size_row->addWidget(size);
  fl->addLayout(size_row);
  ListePolices2 = new QComboBox(Frame12);
  ListePolices2->setObjectName("ListePolices2");
  ListePolices2->setEditable(true);
  ListePolices2->setToolTip("Select font");
  connect(ListePolices2, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { state_.boxes.font_name = ss(text); });
  fl->addWidget(ListePolices2);
  Label7 = label("Label7", {}, Frame12);
  Label18 = label("Label18", {}, Frame12);
  Label18->setWordWrap(true);
  fl->addWidget(Label7);
  fl->addWidget(Label18);
  auto* page_setup = button("cmdPageSetup2", "P&rint Page Setup", "Page parameters setup", Frame12);
  auto* printer_setup = button("cmdPrinterSetup2", "P&rinter Setup",
                               "Change the printer or paper orientation", Frame12);
  cmbZoomMode2 = new QComboBox(Frame12);
  cmbZoomMode2->setObjectName("cmbZoomMode2");
  cmbZoomMode2->setToolTip("Secect presentation mode");
  cmbPercent2 = new QComboBox(Frame12);
  cmbPercent2->setObjectName("cmbPercent2");
  cmbPercent2->setToolTip("Zoom");
  korvane::fill_zoom_lists(*cmbPercent2, *cmbZoomMode2);
  auto* print = button("Command14", "&Print  ", "Start paper printing", Frame12);
  auto* copy = button("Command15", "Copy to &clipboard",
                      "Click here to copy your plot in the clipboard", Frame12);
  auto* picture = button("Command16", "Save as picture",
                         "Save the displayed plot to Windows metafile", Frame12);
  auto* program = button("Command17", "Graphical program",
                         "Click here to launch the selected graphical program", Frame12);
  connect(page_setup, &QPushButton::clicked, this, &Main::cmdPageSetup2_Click);
  connect(printer_setup, &QPushButton::clicked, this, &Main::cmdPrinterSetup2_Click);
  connect(print, &QPushButton::clicked, this, &Main::Command14_Click);
  connect(copy, &QPushButton::clicked, this, &Main::Command15_Click);
  connect(picture, &QPushButton::clicked, this, &Main::Command16_Click);
  connect(program, &QPushButton::clicked, this, &Main::Command17_Click);
  for (QWidget* w : std::initializer_list<QWidget*>{page_setup, printer_setup, cmbZoomMode2,
                                                    cmbPercent2, print, copy, picture, program}) {
    fl->addWidget(w);
  }
  fl->addStretch(1);
  VSPrint1 = new korvane::PrintPreview(tab);
  VSPrint1->setObjectName("VSPrint1");
  return tab;
}

// ------------------------------------------------------------------- showing

void Main::show_colour(QLineEdit* box, PageColour colour) {
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  const bool dark = r * 299 + g * 587 + b * 114 < 128000;
  box->setStyleSheet(QString("QLineEdit { background-color: %1; color: %2; }")
                         .arg(css_colour(colour), dark ? "white" : "black"));
  box->setProperty("colour", static_cast<uint>(colour));
}

void Main::show_boxes() {
  showing_ = true;
  for (auto& [edit, value] : bound_) {
    if (ss(edit->text()) != *value) edit->setText(qs(*value));
  }
  for (auto& [c, value] : checks_) c->setChecked(*value);
  Text7->setEnabled(!state_.boxes.Check11);
  const Boxes& b = state_.boxes;
  show_colour(Text9, b.Text9);
  show_colour(Text15, b.Text15);
  for (int k = 0; k < kColourCount; ++k) {
    show_colour(colour_boxes[k], b.colours[k]);
    colour_boxes[k]->setText(qs(b.labels[k]));
  }
  for (int a = 0; a < 3; ++a) {
    show_colour(anchor_boxes[a], b.anchors[a]);
    anchor_boxes[a]->setText(qs(b.anchor_texts[a]));
    for (int c = 0; c < 3; ++c) component_boxes[a][c]->setText(qs(b.components[a][c]));
  }
  showing_ = false;
}

void Main::show_grid() {
  std::size_t columns = 0;
  for (const korvane::CsvRow& row : state_.grid) columns = std::max(columns, row.size());
  korvane::grid_clear(*DataGrid);
  korvane::grid_set_size(*DataGrid, static_cast<int>(state_.grid.size()),
                         static_cast<int>(columns));
  for (std::size_t r = 0; r < state_.grid.size(); ++r) {
    for (std::size_t c = 0; c < state_.grid[r].size(); ++c) {
      korvane::grid_set_text(*DataGrid, static_cast<int>(r), static_cast<int>(c),
                             qs(state_.grid[r][c]));
    }
  }
  korvane::grid_set_fixed(*DataGrid, state_.grid.empty() ? 0 : 1, 0);
}

void Main::paper_label(bool nearest) {
  auto mm = [nearest](double twips) {
    const double millimetres = twips / korvane::kTwipsPerMillimetre;
    return korvane::number_text(nearest ? korvane::nearest(millimetres) : std::floor(millimetres));
  };
  Label18->setText(
      qs("Paper size= " + mm(VSPrint1->page_height()) + " / " + mm(VSPrint1->page_width())));
}

void Main::place_preview() {
  VSPrint1->setVisible(true);
  const QRect tab = SSTab1->geometry();
  VSPrint1->setGeometry(px(*this, 2300), 0, std::max(1, tab.width() - px(*this, 2500)),
                        std::max(1, tab.height() - py(*this, 800)));
}

void Main::load_manual() {
  const std::optional<fs::path> manual =
      korvane::find_file_nocase(korvane::program_folder() / "manual" / "crossview.rtf");
  if (!manual) return;
  korvane::Result<std::string> bytes = korvane::read_whole_file(*manual);
  if (!bytes) return;
  // Formatted as the RTF says; a file it cannot read leaves the box as it was.
  (void)korvane::show_document_text(*RichTextBox1, *bytes);
}

// ---------------------------------------------------------- procedures, rules

void Main::Lecture_CSV(const std::string& path) {
  WindowPrompts prompts;
  if (crossview::Lecture_CSV(state_, path, prompts) != LoadOutcome::kLoaded) return;
  loaded_path_ = path;
  show_grid();
  show_boxes();
}

void Main::Calcul_Echelle() {
  crossview::Calcul_Echelle(state_);
  show_boxes();
}

void Main::Trace_Profil() {
  VSPrint1->hide();
  korvane::PageDocument& doc = VSPrint1->document();
  doc.set_margins(state_.margins);
  ReferencePointLookup lookup(
      state_.boxes.Text16, state_.boxes.Text18, [](const std::string& text) {
        korvane::message_box(qs(text), Buttons::kOk, Icon::kCritical, "Korvane");
      });
  state_.PR_File = state_.boxes.Text18;
  if (!crossview::Trace_Profil(state_, doc, &lookup)) return;
  VSPrint1->refresh();
  VSPrint1->show();
  show_page_top();
  check_page_fit();
}

void Main::check_page_fit() {
  const korvane::PageDocument& doc = VSPrint1->document();
  const PageFit fit = page_fit(state_, doc.page_width(), doc.margins().left, doc.margins().right);
  if (fit.fits) return;
  // Asked once for a profile, scale and paper; a change of any asks again.
  const std::string key = korvane::plain_text(state_.Profile_Length) + "|" + state_.boxes.Text14 +
                          "|" + korvane::plain_text(doc.page_width());
  if (key == fit_asked_) return;
  fit_asked_ = key;
  const QString what =
      state_.boxes.Check1 ? "The profile and its legend need " : "The profile needs ";
  const QString sizes = what + QString::number(std::ceil(fit.needed)) + " mm but the page holds " +
                        QString::number(std::floor(fit.available)) +
                        " mm: only part of it is printed.";
  if (!fit.proposed_scale) {
    korvane::message_box(sizes + "\nChoose a smaller horizontal scale or a wider paper.",
                         Buttons::kOk, Icon::kExclamation, kMsgTitle);
    return;
  }
  const QString proposed = QString::number(*fit.proposed_scale);
  if (korvane::message_box(sizes + "\nUse the horizontal scale 1/ " + proposed + ", which fits ?",
                           Buttons::kYesNo, Icon::kQuestion, kMsgTitle) != Answer::kYes)
    return;
  state_.boxes.Text14 = proposed.toStdString();
  crossview::Calcul_Echelle(state_);
  show_boxes();
  Trace_Profil();
}

void Main::show_page_top() {
  // The title and the profile stand at the top of the page: show that part.
  for (QScrollBar* bar : VSPrint1->findChildren<QScrollBar*>()) bar->setValue(bar->minimum());
}

void Main::Calcul_RGB() {
  crossview::Calcul_RGB(state_.boxes);
  show_boxes();
}

void Main::affiche_Velocity() {
  crossview::affiche_Velocity(state_.boxes);
  show_boxes();
}

// ------------------------------------------------------------------- handlers

std::optional<QString> Main::choose_csv(const char* filter) const {
  korvane::FileDialogOptions options;
  options.title = "CSV File selection";
  options.initial_folder = qs(state_.Data_Folder);
  options.filter = filter;
  options.file_name = "*.CSV";
  return korvane::open_file_dialog(options);
}

void Main::Command1_Click() {
  if (state_.Data_Folder.empty()) state_.Data_Folder = default_data_folder();
  const std::optional<QString> chosen = choose_csv("Data Grid File CSV |*.CSV|File text|*.txt|");
  if (!chosen) return;
  const std::string path = ss(*chosen);
  const std::size_t slash = path.rfind('/');
  state_.Data_Folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  WindowPrompts prompts;
  // All or nothing: path, title and table change only when the load succeeds.
  if (crossview::Lecture_CSV(state_, path, prompts) != LoadOutcome::kLoaded) return;
  loaded_path_ = path;
  state_.CSV_Path = path;
  state_.CSV_File_Name = slash == std::string::npos ? path : path.substr(slash + 1);
  state_.boxes.Text1 = path;
  state_.boxes.Text10 =
      path + ": " + ss(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
  show_grid();
  crossview::Calcul_Echelle(state_);
  show_boxes();
}

void Main::Command3_Click() {
  place_preview();
  Trace_Profil();
}

void Main::Command7_Click() {
  const std::optional<QString> chosen = choose_csv("PR File CSV |*.CSV|File text|*.txt|");
  if (!chosen) return;
  state_.PR_File = ss(*chosen);
  state_.boxes.Text18 = state_.PR_File;
  show_boxes();
  korvane::Result<std::string> normalised = normalise_separators(state_.PR_File);
  if (!normalised && normalised.error().code == korvane::ErrorCode::kBadFormat) {
    korvane::message_box(qs(refused_file_text(state_.PR_File, normalised.error())), Buttons::kOk,
                         Icon::kCritical, kMsgTitle);
  }
}

void Main::Command10_Click() {
  if (korvane::Status saved = save_colours(state_.boxes); !saved) {
    korvane::message_box(qs("The colours could not be saved: " + saved.error().detail),
                         Buttons::kOk, Icon::kCritical, kMsgTitle);
  }
}

void Main::colour_box_click(int box) {
  const std::optional<uint32_t> colour =
      korvane::colour_dialog(state_.boxes.colours[box], "Profile color selection");
  if (!colour) return;  // Cancel keeps the colour
  state_.boxes.colours[box] = *colour & 0xFFFFFF;
  show_boxes();
}

void Main::anchor_click(int anchor) {
  const std::optional<uint32_t> colour =
      korvane::colour_dialog(state_.boxes.anchors[anchor], "Profile color selection");
  if (!colour) return;
  set_anchor(state_.boxes, anchor, *colour & 0xFFFFFF);
  Calcul_RGB();
}

void Main::line_colour_click(bool correlation) {
  PageColour& target = correlation ? state_.boxes.Text15 : state_.boxes.Text9;
  const std::optional<uint32_t> colour = korvane::colour_dialog(target);
  if (!colour) return;
  target = *colour & 0xFFFFFF;
  show_boxes();
}

void Main::SSTab1_Click(int tab) {
  const QString caption = SSTab1->tabText(tab);
  if (caption == "How to draw profiles") {
    VSPrint1->hide();
    load_manual();
  } else if (caption == "Profile preview") {
    place_preview();
    if (!Grid_Preview) Trace_Profil();
  } else {
    VSPrint1->hide();
  }
}

// ------------------------------------------------- preview, set-up, printing

void Main::cmbPercent2_Click() {
  korvane::percent_click(*VSPrint1, *cmbPercent2);
  show_page_top();
}

void Main::cmbZoomMode2_Click() {
  korvane::zoom_mode_click(*VSPrint1, *cmbPercent2, *cmbZoomMode2);
  show_page_top();
}

void Main::cmdPageSetup2_Click() {
  // Cancelling still refreshes the labels and redraws.
  (void)VSPrint1->setup_dialog(1);
  state_.margins = VSPrint1->document().margins();
  Label7->setText(VSPrint1->device_name());
  paper_label(false);
  Trace_Profil();
}

void Main::cmdPrinterSetup2_Click() {
  (void)VSPrint1->setup_dialog(0);
  Label7->setText(VSPrint1->device_name());
  paper_label(true);
  Trace_Profil();
}

void Main::Command14_Click() {
  const korvane::Status printed = VSPrint1->print_document();
  if (!printed && printed.error().code != korvane::ErrorCode::kCancelled) {
    korvane::message_box(
        korvane::preview_error_text(static_cast<int>(korvane::PreviewError::kPrinter)) + "\n" +
            qs(printed.error().detail),
        Buttons::kOk, Icon::kCritical, kMsgTitle);
  }
}

// ------------------------------------------------------------------ exports

void Main::error_box(int number, const std::string& reason) {
  korvane::message_box(korvane::error_nb_text(number, qs(reason)), Buttons::kOk, Icon::kCritical,
                       kMsgTitle);
}

void Main::Save_WMF(std::string& name) {
  const std::optional<std::string> proposed = picture_name(state_.CSV_File_Name);
  if (!proposed) {
    error_box(5, "No table was selected: the picture has no name");
    return;
  }
  name = *proposed;
  // Cancel, an emptied name or an existing file not to be replaced: nothing
  // is written.
  const std::optional<QString> typed = korvane::ask_picture_file(qs(name), kMsgTitle);
  if (!typed) return;
  name = ss(*typed);
  (void)VSPrint1->copy_picture(false);
  // The picture replaces the old file only once it is written whole.
  if (korvane::Status saved = VSPrint1->save_picture_svg(name, false); !saved) {
    error_box(75, saved.error().detail);
  }
}

void Main::Command15_Click() {
  (void)VSPrint1->copy_picture(false);
}

void Main::Command16_Click() {
  std::string name;
  Save_WMF(name);
}

void Main::Command17_Click() {
  std::string name;
  Save_WMF(name);
  const std::optional<korvane::DesktopProgram> program = korvane::associated_program("SVG");
  if (!program) {
    korvane::message_box("You must install a graphical program associated with WMF  ", Buttons::kOk,
                         Icon::kCritical, kMsgTitle);
    return;
  }
  if (!korvane::start_desktop_program(*program)) {
    korvane::message_box(qs("Unable to launch " + program->program));
  }
}

std::vector<korvane::CsvRow> Main::grid_rows() const {
  std::vector<korvane::CsvRow> rows(static_cast<std::size_t>(DataGrid->rowCount()));
  for (int r = 0; r < DataGrid->rowCount(); ++r) {
    for (int c = 0; c < DataGrid->columnCount(); ++c) {
      rows[r].push_back(ss(korvane::grid_text(*DataGrid, r, c)));
    }
  }
  return rows;
}

void Main::Command2_Click() {
  const std::string path = state_.boxes.Text1;
  if (!korvane::file_exists(path)) {
    korvane::message_box(qs(path + " not exists"), Buttons::kOk, Icon::kCritical, kMsgTitle);
    return;
  }
  if (korvane::message_box("Do you want to edit the grid ( keep CSV format only), then save the "
                           "CSV and re-load the Data grid to display corrections",
                           Buttons::kYesNo, Icon::kNone, kMsgTitle) != Answer::kYes) {
    return;
  }
  // The grid goes over the file only when it was loaded from that file: a
  // path given on the command line, with nothing loaded, keeps its rows.
  if (path == loaded_path_ && DataGrid->rowCount() > 0) {
    if (korvane::Status saved = korvane::grid_save_csv(*DataGrid, qs(path)); !saved) {
      korvane::message_box(qs("Cannot write " + saved.error().detail), Buttons::kOk,
                           Icon::kCritical, kMsgTitle);
      return;
    }
  }
  if (korvane::Status converted = convert_to_semicolons(path); !converted) {
    korvane::message_box(qs("Cannot write " + converted.error().detail), Buttons::kOk,
                         Icon::kCritical, kMsgTitle);
    return;
  }
  const std::optional<korvane::DesktopProgram> program = korvane::associated_program("CSV");
  if (!program) {
    korvane::message_box("You must install a EXCEL", Buttons::kOk, Icon::kCritical, kMsgTitle);
    return;
  }
  // The path travels as one argument: blanks and ";" in it are safe.
  if (!korvane::start_desktop_program(*program, {qs(path)})) {
    korvane::message_box(qs("Unable to launch " + program->program));
  }
}

void Main::Command4_Click() {
  Save_Grid(state_, grid_rows());
}

void Main::print_whole_grid() {
  korvane::PageDocument& document = VSPrint1->document();
  const QTableWidget& table = *DataGrid;
  const double twips_x = korvane::twips_per_pixel_x(table);
  const double twips_y = korvane::twips_per_pixel_y(table);
  std::vector<double> widths, heights;
  for (int c = 0; c < table.columnCount(); ++c)
    widths.push_back(table.isColumnHidden(c) ? 0 : table.columnWidth(c) * twips_x);
  for (int r = 0; r < table.rowCount(); ++r)
    heights.push_back(table.isRowHidden(r) ? 0 : table.rowHeight(r) * twips_y);
  const korvane::PageMargins& m = document.margins();
  const double left = m.left, top = m.top;
  const std::vector<GridPage> pages =
      grid_pages(widths, heights, document.page_width() - m.left - m.right,
                 document.page_height() - m.top - m.bottom);
  const double points = table.font().pointSizeF();
  // Texts sit a little inside their cells, as the window draws them.
  constexpr double kInset = 45;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) document.new_page();
    if (points > 0) document.set_font_size(points);
    document.set_text_angle(0);
    document.set_pen_width(0);
    std::vector<double> xs{left}, ys{top};
    for (int c : pages[p].columns) xs.push_back(xs.back() + widths[static_cast<std::size_t>(c)]);
    for (int r : pages[p].rows) ys.push_back(ys.back() + heights[static_cast<std::size_t>(r)]);
    for (std::size_t i = 0; i < pages[p].rows.size(); ++i) {
      const int row = pages[p].rows[i];
      korvane::table_cell_bold(document, row);
      for (std::size_t j = 0; j < pages[p].columns.size(); ++j) {
        const QString text = korvane::grid_text(table, row, pages[p].columns[j]);
        if (!text.isEmpty()) document.text_at(xs[j] + kInset, ys[i] + kInset, text.toStdString());
      }
    }
    for (double y : ys) document.line(xs.front(), y, xs.back(), y);
    for (double x : xs) document.line(x, ys.front(), x, ys.back());
  }
}

void Main::Command5_Click() {
  Grid_Preview = true;
  VSPrint1->start_doc();
  print_whole_grid();
  VSPrint1->end_doc();
  show_page_top();
  if (SSTab1->currentIndex() == 2) {
    place_preview();
  } else {
    SSTab1->setCurrentIndex(2);
  }
  Grid_Preview = false;
}

// ----------------------------------------------------------- window events

void Main::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double w = tx(*this, width()), h = ty(*this, height());
  SSTab1->setGeometry(0, 0, px(*this, w - 400), py(*this, h - 800));
  const double tab_w = w - 400, tab_h = h - 800;
  RichTextBox1->setGeometry(8, 8, px(*this, tab_w - 800), py(*this, tab_h - 1000));
  DataGrid->resize(px(*this, std::min(tab_w - 400, 11400.0)), py(*this, tab_h - 1400));
  Frame12->setGeometry(0, 0, px(*this, 2300), py(*this, tab_h - 500));
  VSPrint1->setGeometry(px(*this, 2400), 0, px(*this, std::max(15.0, tab_w - 2800)),
                        py(*this, std::max(15.0, tab_h - 1000)));
}

void Main::closeEvent(QCloseEvent* event) {
  state_.margins = VSPrint1->document().margins();
  // An unwritable settings file keeps the old settings; the program still ends.
  (void)Ecriture_INI(state_);
  event->accept();
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DataGrid->viewport() && event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    const int row = DataGrid->rowAt(static_cast<int>(move->position().y()));
    DataGrid->setToolTip(qs(grid_tool_tip(state_, row)));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace crossview
