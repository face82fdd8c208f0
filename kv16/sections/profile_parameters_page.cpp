#include "kv16/sections/profile_parameters_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/project/window_title.h"
#include "kv16/sections/export_names.h"
#include "kv16/sections/line_geometry.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::qs;

namespace {

QLineEdit* box(QWidget* parent, const char* name, const QString& label, QRect label_at,
               QRect box_at, const QString& text, const QString& tip = {}) {
  if (!label.isEmpty()) (new QLabel(label, parent))->setGeometry(label_at);
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setGeometry(box_at);
  if (!tip.isEmpty()) edit->setToolTip(tip);
  return edit;
}

template <typename Control>
Control* control(Control* widget, const char* name, QRect at, const QString& tip = {}) {
  widget->setObjectName(name);
  widget->setGeometry(at);
  if (!tip.isEmpty()) widget->setToolTip(tip);
  return widget;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption, QRect at,
                 const QString& tip, bool checked) {
  auto* box = control(new QCheckBox(caption, parent), name, at, tip);
  box->setChecked(checked);
  return box;
}

}  // namespace

ProfileParametersPage::ProfileParametersPage(QWidget* parent) : QWidget(parent) {
  // Frame "Profile parameters".
  parameters_frame_ = control(new QGroupBox("Profile parameters", this), "Frame_Profile_parameters",
                              {10, 8, 330, 200});
  QWidget* f = parameters_frame_;
  Text27_ =
      box(f, "Text27", "Maximum profile elevation", {8, 24, 190, 22}, {204, 24, 110, 22}, "0");
  Text32_ =
      box(f, "Text32", "Profil total height (meters)", {8, 52, 190, 22}, {204, 52, 110, 22}, "0");
  Text33_ =
      box(f, "Text33", "Minimal profile elevation", {8, 80, 190, 22}, {204, 80, 110, 22}, "0");
  (new QLabel("Type of computation to be used to draw the profile", f))
      ->setGeometry(8, 108, 314, 20);
  Combo4_ = control(new QComboBox(f), "Combo4", {8, 130, 306, 24});
  Command19_ = control(new QPushButton("Compute mini and maximum elevation", f), "Command19",
                       {8, 162, 306, 28});

  // Frame "Type of interpolation between shots".
  Frame2_ = control(new QFrame(this), "Frame2", {10, 216, 330, 150});
  Frame2_->setFrameShape(QFrame::Box);
  (new QLabel("Type of interpolation between shots", Frame2_))->setGeometry(8, 4, 300, 20);
  Option1_ = control(new QRadioButton("  Linear", Frame2_), "Option1", {8, 28, 150, 22},
                     "A straight line will joint depth points");
  Option2_ = control(new QRadioButton("  Bezier Curve", Frame2_), "Option2", {160, 28, 160, 22},
                     "A curve will joint depth points");
  Option2_->setChecked(true);
  topog_ = check(Frame2_, "topog", " Topo surface using receiver elevation", {8, 56, 310, 22}, {},
                 false);
  Text26_ = box(Frame2_, "Text26", "Smoothing factor", {8, 86, 150, 22}, {164, 86, 80, 22}, "0.5");

  // Frame "Graph option".
  graph_frame_ =
      control(new QGroupBox("Graph option", this), "Frame_Graph_option", {350, 8, 470, 358});
  QWidget* g = graph_frame_;
  Text14_ = box(g, "Text14", "Title", {8, 24, 60, 22}, {72, 24, 386, 22}, {},
                "Enter here a title for your plot");
  Combo5_ = control(new QComboBox(g), "Combo5", {8, 52, 220, 24},
                    "select here the display quality, hq take times...");
  Check12_ = check(g, "Check12", "Smoothing", {8, 52, 220, 24},
                   "Click here to smooth the bedrock (3 values average)", false);
  Text19_ = box(g, "Text19", {}, {}, {8, 82, 300, 22}, qs(Default_Colour_Scale_File()));
  Command14_ = control(new QPushButton("Color scale select.", g), "Command14", {314, 80, 144, 26});
  Check15_ = check(g, "Check15", "Color scale", {8, 112, 220, 22},
                   "Uncheck to remove velocity legend", true);
  slope_ = check(g, "slope", "Slope correction", {240, 112, 220, 22},
                 "If checked, the depth will be corrected using shot elevation (migration)", true);
  Text29_ = box(g, "Text29", "Bedrock color thickness", {8, 140, 170, 22}, {184, 140, 80, 22}, "20",
                "Enter here a value (m) to limit bedrock color thickness");
  Text15_ = box(g, "Text15", "X/Y ratio", {8, 168, 170, 22}, {184, 168, 80, 22}, "1",
                "Enter here the X/Y ratio");
  Check13_ = check(g, "Check13", "Display shot location", {8, 196, 220, 22},
                   "Shot number will be drawn on the plot", true);
  Check14_ = check(g, "Check14", "Display geophones", {240, 196, 220, 22},
                   "Geophones will be drawn on the plot", true);
  Text31_ = box(g, "Text31", "Label scale", {8, 224, 170, 22}, {184, 224, 80, 22}, "0.6",
                "Label font size will be scaled by your value");
  Text28_ = box(g, "Text28", "Maximum velocity", {8, 252, 170, 22}, {184, 252, 80, 22}, "5000",
                "Enter here the maximum velocity for color scale");
  Text25_ = box(g, "Text25", "Total time", {8, 280, 170, 22}, {184, 280, 120, 22}, {});

  // Outside the frames.
  remark_grid_ = control(new QTableWidget(this), "remark_grid", {10, 376, 560, 250});
  Combo3_ = control(new QComboBox(this), "Combo3", {580, 376, 200, 24});
  Text34_ =
      control(new QLineEdit("?", this), "Text34", {790, 376, 30, 24}, "click to display info");
  Text34_->setReadOnly(true);
  Text35_ = control(new QLineEdit(this), "Text35", {580, 406, 240, 24});
  Command13_ = control(new QPushButton("Display profile", this), "Command13", {580, 440, 240, 30},
                       "Compute a regular grid velocity versus depth using GRMC computation");
  Text34_->installEventFilter(this);
  connect(Command13_, &QPushButton::clicked, this, &ProfileParametersPage::display_profile_clicked);
  connect(Command14_, &QPushButton::clicked, this, &ProfileParametersPage::Command14_Click);

  for (auto [edit, keys] : {std::pair{Text27_, "-.0123456789"}, std::pair{Text32_, "-.0123456789"},
                            std::pair{Text33_, "-.0123456789"}, std::pair{Text29_, "0123456789"},
                            std::pair{Text15_, ".0123456789"}, std::pair{Text31_, ".0123456789"},
                            std::pair{Text28_, "0123456789"}, std::pair{Text26_, ".0123456789"}}) {
    korvane::install_key_filter(edit, keys);
  }

  connect(remark_grid_, &QTableWidget::cellChanged, this,
          &ProfileParametersPage::remark_grid_Change);
  connect(Combo3_, &QComboBox::currentIndexChanged, this, &ProfileParametersPage::Combo3_Click);
  connect(Combo4_, &QComboBox::currentIndexChanged, this, &ProfileParametersPage::Combo4_Click);
  connect(Combo5_, &QComboBox::currentIndexChanged, this, &ProfileParametersPage::Combo5_Click);
  connect(Command19_, &QPushButton::clicked, this, &ProfileParametersPage::Command19_Click);
  connect(Text27_, &QLineEdit::textChanged, this, &ProfileParametersPage::Text27_Change);
  connect(Text32_, &QLineEdit::textChanged, this, &ProfileParametersPage::Text32_Change);
  connect(Text26_, &QLineEdit::textChanged, this, &ProfileParametersPage::Text26_Change);
}

void ProfileParametersPage::fill_lists() {
  Combo5_->addItems({"Normal quality", "High quality", "Highest quality"});
  Combo5_->setCurrentIndex(0);
  display_quality_ = 1;
  Combo3_->addItems({"Save as WMF", "Print", "Save as JPG", "Copy into clipboard"});
  Combo3_->setCurrentIndex(2);
  Combo4_->addItems({"Grid using Shot point", "Grid using ABC data", "Grid using GRM data"});
  Combo4_->setCurrentIndex(0);
  Combo4_Click();
}

void ProfileParametersPage::set_plot_title(const QString& title) {
  Text14_->setText(title);
}

void ProfileParametersPage::clear_total_time() {
  Text25_->clear();
}

void ProfileParametersPage::show_project_values() {
  const ProjectModel& model = project_model();
  // The delay-time window keeps the total time in hundredths of a ms; a
  // value read from elsewhere is shown in hundredths too, not in 15 digits.
  const double total = korvane::nearest(100 * value_of(model.Total_Time)) / 100;
  Text25_->setText(qs(korvane::number_text(total)));
}

void ProfileParametersPage::Combo3_Click() {
  const std::string project = project_model().Project_File;
  if (project.empty()) return;
  if (Combo3_->currentIndex() == 0) {
    // "Save as WMF" writes an SVG picture.
    Text35_->setText(QString::fromStdString(export_file_name(project, ".svg")));
  } else if (Combo3_->currentIndex() == 2) {
    Text35_->setText(QString::fromStdString(export_file_name(project, ".jpg")));
  }
}

SectionControls ProfileParametersPage::section_controls() const {
  SectionControls c;
  c.elevation_max = korvane::box_value(Text27_);
  c.elevation_min = korvane::box_value(Text33_);
  c.source = Combo4_->currentIndex();
  c.source_text = Combo4_->currentText();
  c.linear = Option1_->isChecked();
  c.topography = topog_->isChecked();
  c.slope = slope_->isChecked();
  c.smoothing = korvane::box_value(Text26_);
  c.smooth_bedrock = Check12_->isChecked();
  c.display_quality = display_quality_;
  c.title = Text14_->text().toStdString();
  c.ratio = korvane::box_value(Text15_);
  c.maximum_velocity = korvane::box_value(Text28_);
  c.bedrock_thickness = korvane::box_value(Text29_);
  c.label_scale = korvane::box_value(Text31_);
  c.shots = Check13_->isChecked();
  c.geophones = Check14_->isChecked();
  c.legend = Check15_->isChecked();
  c.colour_scale_file = Text19_->text().toStdString();
  c.output = Combo3_->currentIndex();
  for (int row = 1; row <= 9; ++row) {
    std::array<std::string, 4> cells;
    for (int column = 0; column < 4; ++column) {
      cells[static_cast<std::size_t>(column)] =
          row < remark_grid_->rowCount()
              ? korvane::grid_text(*remark_grid_, row, column).toStdString()
              : std::string();
    }
    c.remarks.push_back(cells);
  }
  return c;
}

void ProfileParametersPage::set_smoothing_text(const QString& text) {
  const QSignalBlocker quiet(Text26_);
  Text26_->setText(text);
}

void ProfileParametersPage::set_colour_scale_text(const QString& text) {
  Text19_->setText(text);
}

void ProfileParametersPage::set_picture_name_visible(bool visible) {
  Text35_->setVisible(visible);
}

void ProfileParametersPage::Command14_Click() {
  korvane::FileDialogOptions options;
  options.title = "Select a LVL color scale";
  options.initial_folder = qs(project_model().Project_Dir);
  options.filter = "LVL File |*.LVL|Text file |*.TXT|";
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen) return;
  Text19_->setText(*chosen);
  settings().Color_Scale_File = chosen->toStdString();
}

void ProfileParametersPage::Text34_Click() {
  static const char* const kPieces[] = {
      "A regular grid is interpolated using layer depth and elevation",
      " in order to produce colored depth sections, elevation grid cell unit is 0.25 m",
      " Colored section requires to have at least 3 layers and depth computation must be achieved.",
      " This display is valid only for nearly horizontal layers. With a uneven topo always use ABC "
      "or GRM display",
      " Migration is necessary for dipping layers, you can check the slope correction check box ",
      " to apply slope correction to all shot depth. Layer depth is adjusted using ",
      " a depth factor computed using adjacent shot elevation, receiver elevation are not "
      "considered ",
      " shot and receiver position can be plotted.    ",
      " You can also put a label, like BOREHOLE N°  anywhere",
      " Just enter the distance and elevation and vertical shift with the text  ",
      " Use the same units as the plot, you can make different tests"};
  QString message;
  for (const char* piece : kPieces) message += QString::fromUtf8(piece);
  Text34_->setText(message);
}

bool ProfileParametersPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text34_ && event->type() == QEvent::MouseButtonPress) Text34_Click();
  return QWidget::eventFilter(watched, event);
}

void ProfileParametersPage::set_total_time_text(const QString& text) {
  Text25_->setText(text);
}

void ProfileParametersPage::set_elevation_texts(const QString& max, const QString& min,
                                                const QString& height) {
  for (auto [box, text] :
       {std::pair{Text27_, &max}, std::pair{Text33_, &min}, std::pair{Text32_, &height}}) {
    const QSignalBlocker quiet(box);
    box->setText(*text);
  }
}

void ProfileParametersPage::set_grid_source(const QString& text) {
  const int index = Combo4_->findText(text);
  if (index >= 0) Combo4_->setCurrentIndex(index);
}

void ProfileParametersPage::Combo4_Click() {
  const bool shot_points = Combo4_->currentIndex() == 0;
  Frame2_->setVisible(shot_points);
  Combo5_->setVisible(shot_points);
  Check12_->setVisible(!shot_points);
}

void ProfileParametersPage::Combo5_Click() {
  constexpr int kQualities[] = {1, 2, 4};
  const int index = Combo5_->currentIndex();
  if (index >= 0 && index < 3) display_quality_ = kQualities[index];
}

void ProfileParametersPage::Recherche_Alti_Mini_Maxi() {
  const ElevationRange range =
      kv16::Recherche_Alti_Mini_Maxi(project_model(), korvane::box_value(Text29_));
  const ElevationRangeTexts texts = Elevation_Range_Texts(range);
  // Text27's change sets the maximum, Text32's the typed minimum; then the
  // minimum becomes the lower limit itself.
  Text33_->setText(QString::fromStdString(korvane::plain_text(range.line_minimum)));
  Text27_->setText(QString::fromStdString(texts.Text27));
  Text32_->setText(QString::fromStdString(texts.Text32));
  Text33_->setText(QString::fromStdString(texts.Text33));
  display_state().Profile_Elevation_Min = korvane::box_value(Text33_);
}

void ProfileParametersPage::Command19_Click() {
  Recherche_Alti_Mini_Maxi();
}

void ProfileParametersPage::page_shown() {
  const ProjectModel& model = project_model();
  if (model.Project_File.empty()) return;
  Recherche_Alti_Mini_Maxi();
  Text28_->setText(QString::fromStdString(Maximum_Velocity_Text(model)));
}

void ProfileParametersPage::Text27_Change() {
  display_state().Profile_Elevation_Max = korvane::box_value(Text27_);
}

void ProfileParametersPage::Text32_Change() {
  DisplayState& display = display_state();
  display.Profile_Elevation_Max = korvane::box_value(Text27_);
  const TypedMinimum typed =
      Typed_Minimum(display.Profile_Elevation_Max, korvane::box_value(Text32_));
  Text33_->setText(QString::fromStdString(typed.text));
  display.Profile_Elevation_Min = korvane::box_value(Text33_);
}

void ProfileParametersPage::Text26_Change() {
  if (korvane::box_value(Text26_) > 1) {
    korvane::message_box("High value can produce artefacts !", korvane::Buttons::kOk,
                         korvane::Icon::kExclamation, app_title());
  }
}

void ProfileParametersPage::affiche_remark_grid() {
  const QSignalBlocker quiet(remark_grid_);
  korvane::grid_set_size(*remark_grid_, 10, 4);
  korvane::grid_set_fixed(*remark_grid_, 1, 0);
  const int widths[] = {1300, 1300, 1300, 3400};
  const char* headers[] = {"X loc", "Y loc", "Vertical shift", "Text to write on the profile"};
  for (int c = 0; c < 4; ++c) {
    korvane::grid_set_column_width(*remark_grid_, c, widths[c]);
    korvane::grid_set_text(*remark_grid_, 0, c, headers[c]);
  }
  const ProjectModel& model = project_model();
  for (int r = 0; r < kRemarkRows; ++r) {
    for (int c = 0; c < 4; ++c) {
      korvane::grid_set_text(
          *remark_grid_, kRemarkFirstGridRow + r, c,
          QString::fromStdString(
              model.Remarks[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]));
    }
  }
}

void ProfileParametersPage::remark_grid_Change(int row, int column) {
  // What the user types is part of the project from then on: a save writes
  // it, and leaving the project asks about it.
  const int r = row - kRemarkFirstGridRow;
  if (r < 0 || r >= kRemarkRows || column < 0 || column > 3) return;
  project_model().Remarks[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(column)] =
      korvane::grid_text(*remark_grid_, row, column).toStdString();
}

}  // namespace kv16
