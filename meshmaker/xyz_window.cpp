#include "meshmaker/xyz_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include <filesystem>
#include <string>

#include "meshmaker/background_map_window.h"
#include "meshmaker/chart_data.h"
#include "meshmaker/numeric_key_filter.h"
#include "meshmaker/point_table_model.h"
#include "meshmaker/xyz_controls.h"
#include "platform/chart.h"
#include "platform/key_filter.h"
#include "platform/rich_text.h"
#include "platform/window_helpers.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/rtf_text.h"
#include "shared/separator_rewrite.h"
#include "shared/text_encoding.h"

namespace meshmaker {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

// Twips of the window's design to pixels at 96 dots per inch.
constexpr int px(int twips) {
  return twips / 15;
}
constexpr int twips(int pixels) {
  return pixels * 15;
}

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Places `widget` on its page at a design position and size in twips.
template <typename W>
W* place(W* widget, int left, int top, int width, int height) {
  widget->setGeometry(px(left), px(top), px(width), px(height));
  return widget;
}

template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QPushButton* button(QWidget* page, const char* name, const char* caption) {
  auto* b = named(new QPushButton(qs(caption), page), name);
  return b;
}

QLabel* label(QWidget* page, const char* name, const char* caption) {
  return named(new QLabel(qs(caption), page), name);
}

QComboBox* combo(QWidget* page, const char* name, const ComboList& list) {
  auto* box = named(new QComboBox(page), name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view item : list.items) box->addItem(qs(item));
  box->setCurrentIndex(list.selected);
  return box;
}

QLineEdit* text_box(QWidget* page, const char* name, const char* text) {
  return named(new QLineEdit(qs(text), page), name);
}

double value_of(const QComboBox* box) {
  return korvane::leading_number(box->currentText().toStdString());
}

int32_t role_of(const QComboBox* box) {
  const double role = value_of(box);
  return role >= 1 && role <= 10 && role == static_cast<int32_t>(role) ? static_cast<int32_t>(role)
                                                                       : 0;
}

QString reason_of(const korvane::Error& error) {
  return QString::fromStdString(error.detail.empty() ? korvane::error_code_name(error.code)
                                                     : error.detail);
}

}  // namespace

XyzWindow::XyzWindow(QString command_line, QWidget* parent)
    : QWidget(parent), command_line_(std::move(command_line)) {
  setObjectName("XYZ");
  setWindowTitle("XYZ File control");
  resize(px(11565), px(6915));
  korvane::keep_on_screen(this);
  model_ = new PointTableModel(this);

  Tab = place(named(new QTabWidget(this), "Tab"), 90, 120, 11355, 6705);
  Tab->addTab(build_data_tab(), "Data");
  Tab->addTab(build_map_tab(), "XY Map");
  Tab->addTab(build_elevation_tab(), "Elevation Map");
  Tab->addTab(build_3d_tab(), "3D view");
  Tab->addTab(build_editor_tab(), "Editor");
  Tab->addTab(build_info_tab(), "Info");
  connect(Tab, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 3 && three_d_stale_) Display_3D();
    if (index == 4) fill_editor();
  });
}

void XyzWindow::fill_editor() {
  if (editor_filled_) return;
  editor_filled_ = true;
  RichTextBox3->setPlainText(QString::fromStdString(editor_text_));
  std::string().swap(editor_text_);
}

ColumnRoles XyzWindow::chosen_roles() const {
  if (static_cast<int32_t>(value_of(Combo10)) == 4) return ColumnRoles{};
  return {
      .station = role_of(Combo6), .x = role_of(Combo7), .y = role_of(Combo8), .z = role_of(Combo9)};
}

void XyzWindow::warn_dropped_columns() {
  if (value_of(Combo10) > 4) {
    message("Only the station, X, Y and Z of each line are kept when the file is saved",
            Icon::kExclamation);
  }
}

XyzWindow::~XyzWindow() = default;

void XyzWindow::filter_keys(QWidget* box, std::string_view allowed) {
  Filter_Key_Warn(box, allowed);
}

QWidget* XyzWindow::build_data_tab() {
  auto* page = new QWidget;
  Command1 = place(button(page, "Command1", " XYZ file"), 90, 120, 1335, 375);
  Command1->setToolTip("Select another XYZ file");
  connect(Command1, &QPushButton::clicked, this, &XyzWindow::Command1_Click);
  Text1 = place(text_box(page, "Text1", ""), 1530, 120, 8755, 375);
  Text1->setReadOnly(true);
  Text2 = place(text_box(page, "Text2", " "), 9400, 1140, 1800, 375);
  Text2->setReadOnly(true);
  Label19 = place(label(page, "Label19", ""), 9100, 660, 2100, 300);
  Label19->setToolTip(
      "Rows without X, Y and Z (a heading) and 0,0,0 rows are left out of the charts, "
      "the 3D view and the mean spacing");

  // The column row.
  place(label(page, "Label12", "Number of columns"), 90, 660, 1750, 300);
  Combo10 = place(combo(page, "Combo10", columns_list()), 1850, 600, 800, 375);
  connect(Combo10, &QComboBox::activated, this, &XyzWindow::Combo10_Click);
  Label16 = place(label(page, "Label16", "Col Station"), 2800, 660, 1000, 300);
  Combo6 = place(named(new QComboBox(page), "Combo6"), 3800, 600, 700, 375);
  Label13 = place(label(page, "Label13", "Col X"), 4700, 660, 600, 300);
  Combo7 = place(named(new QComboBox(page), "Combo7"), 5300, 600, 700, 375);
  Label14 = place(label(page, "Label14", "Col Y"), 6200, 660, 600, 300);
  Combo8 = place(named(new QComboBox(page), "Combo8"), 6800, 600, 700, 375);
  Label15 = place(label(page, "Label15", "Col Z"), 7700, 660, 600, 300);
  Combo9 = place(named(new QComboBox(page), "Combo9"), 8300, 600, 700, 375);
  for (QComboBox* role : {Combo6, Combo7, Combo8, Combo9}) {
    role->setEditable(true);
    role->setInsertPolicy(QComboBox::NoInsert);
    connect(role, &QComboBox::activated, this, &XyzWindow::Role_Click);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label13, Label14, Label15, Label16, Combo6,
                                                    Combo7, Combo8, Combo9})
    w->hide();

  // The parameter row.
  place(label(page, "Label5", "XY Scaling factor"), 90, 1200, 1750, 300);
  Combo2 = place(combo(page, "Combo2", factor_list()), 1850, 1140, 900, 375);
  place(label(page, "Label6", "Z Scaling factor"), 2900, 1200, 1650, 300);
  Combo3 = place(combo(page, "Combo3", factor_list()), 4550, 1140, 900, 375);
  place(label(page, "Label2", "Spacing"), 5600, 1200, 800, 300);
  Combo4 = place(combo(page, "Combo4", spacing_list()), 6400, 1140, 900, 375);
  Combo4->setToolTip("Data spacing");
  Combo5 = place(combo(page, "Combo5", percent_list()), 7400, 1140, 1000, 375);
  Combo5->setToolTip("Percent of accepted distance variation");
  connect(Combo2, &QComboBox::activated, this, &XyzWindow::Combo2_Click);
  connect(Combo3, &QComboBox::activated, this, &XyzWindow::Combo3_Click);
  connect(Combo4, &QComboBox::activated, this, &XyzWindow::Combo4_Click);
  connect(Combo5, &QComboBox::activated, this, &XyzWindow::Combo5_Click);
  filter_keys(Combo2->lineEdit(), kFactorKeys);
  filter_keys(Combo3->lineEdit(), kFactorKeys);
  filter_keys(Combo4->lineEdit(), kSpacingKeys);

  Grid = place(named(new QTableView(page), "Grid"), 1530, 1665, 9655, 4560);
  Grid->setModel(model_);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(px(255));
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->horizontalHeader()->setDefaultSectionSize(px(1290));
  Grid->setColumnWidth(0, px(600));
  Filter_Key_Warn_Cells(Grid, kGridKeys);

  // The editing buttons.
  int top = 1665;
  const auto left_button = [&](const char* name, const char* caption, void (XyzWindow::*click)()) {
    QPushButton* b = place(button(page, name, caption), 90, top, 1335, 375);
    top += 450;
    connect(b, &QPushButton::clicked, this, click);
    return b;
  };
  left_button("Command5", "Save XYZ  file", &XyzWindow::Command5_Click);
  left_button("Command2", "Del. Line", &XyzWindow::Command2_Click);
  left_button("Command3", "Interpolation", &XyzWindow::Command3_Click);
  left_button("Command4", "XY Smoothing", &XyzWindow::Command4_Click);
  left_button("Command6", "Save Grid", &XyzWindow::Command6_Click);
  left_button("Command14", "Elevation Shift", &XyzWindow::Command14_Click)
      ->setToolTip("You can add or substract a value to all elevations");
  Text3 = place(text_box(page, "Text3", "0"), 90, top, 1335, 375);
  Text3->setToolTip("Type here the value to add+ or substract -");
  filter_keys(Text3, kShiftKeys);
  top += 450;
  left_button("Command13", "Info", &XyzWindow::Command13_Click);
  return page;
}

QWidget* XyzWindow::build_map_tab() {
  auto* page = new QWidget;
  Chart2D1 = place(named(new korvane::XyChartWidget(page), "Chart2D1"), 120, 600, 10755, 5705);
  connect(Chart2D1, &korvane::ChartWidget::print_requested, this, [this] { print_now(Chart2D1); });
  connect(place(button(page, "Command16", "Refresh"), 120, 120, 1000, 375), &QPushButton::clicked,
          this, &XyzWindow::Display_XY_Map);
  place(label(page, "Label11", "Line size"), 1300, 180, 800, 300);
  Text4 = place(text_box(page, "Text4", "5"), 2100, 120, 500, 375);
  filter_keys(Text4, kLineSizeKeys);
  connect(place(button(page, "Command15", "BMP background"), 2800, 120, 1500, 375),
          &QPushButton::clicked, this, &XyzWindow::Command15_Click);
  connect(place(button(page, "Command9", "Print"), 4400, 120, 1000, 375), &QPushButton::clicked,
          this, [this] { print_chart(Chart2D1, " Do you want to print the map ?"); });
  connect(place(button(page, "Command10", "Save as WMF"), 5500, 120, 1300, 375),
          &QPushButton::clicked, this, [this] { save_chart(Chart2D1, "_map.svg"); });
  place(label(page, "Label4", "Press Mouse Right Button for menu"), 7000, 180, 3500, 300);
  return page;
}

QWidget* XyzWindow::build_elevation_tab() {
  auto* page = new QWidget;
  Chart2D2 = place(named(new korvane::XyChartWidget(page), "Chart2D2"), 120, 600, 10755, 5705);
  connect(Chart2D2, &korvane::ChartWidget::print_requested, this, [this] { print_now(Chart2D2); });
  connect(place(button(page, "Command8", "Print"), 120, 120, 1000, 375), &QPushButton::clicked,
          this, [this] { print_chart(Chart2D2, " Do you want to print the elevation profile ?"); });
  connect(place(button(page, "Command11", "Save as WMF"), 1200, 120, 1300, 375),
          &QPushButton::clicked, this, [this] { save_chart(Chart2D2, "_elevation.svg"); });
  place(label(page, "Label3", "Press MouseRight Button for menu"), 2700, 180, 3500, 300);
  return page;
}

QWidget* XyzWindow::build_3d_tab() {
  auto* page = new QWidget;
  Chart3D1 = place(named(new korvane::Chart3dWidget(page), "Chart3D1"), 2120, 600, 8755, 5705);
  // The view as the window opens: tilted and turned, so that all three axes show.
  Chart3D1->set_angles({.x = 60, .y = 0, .z = -30});
  auto* frame = place(named(new QFrame(page), "Frame1"), 120, 600, 1900, 2200);
  frame->setFrameShape(QFrame::Box);
  place(label(frame, "Frame1Caption", "Rotation"), 60, 30, 1200, 300);
  place(label(frame, "Label7", "Degree step"), 60, 400, 1150, 300);
  Text13 = place(text_box(frame, "Text13", "5"), 1230, 360, 570, 375);
  filter_keys(Text13, kDegreeStepKeys);
  connect(Text13, &QLineEdit::textChanged, this,
          &XyzWindow::Display_3D);  // Top to bottom the Z, Y and X rows.
  const struct {
    const char* label_name;
    const char* axis;
    const char* back;
    const char* forth;
    Axis which;
  } rows[] = {{"Label10", "Z", "Command25", "Command26", Axis::kZ},
              {"Label8", "Y", "Command21", "Command22", Axis::kY},
              {"Label9", "X", "Command23", "Command24", Axis::kX}};
  int top = 900;
  for (const auto& row : rows) {
    const Axis which = row.which;
    connect(place(button(frame, row.back, "<<"), 60, top, 600, 375), &QPushButton::clicked, this,
            [this, which] { rotate(which, false); });
    place(label(frame, row.label_name, row.axis), 800, top + 60, 300, 300);
    connect(place(button(frame, row.forth, ">>"), 1200, top, 600, 375), &QPushButton::clicked, this,
            [this, which] { rotate(which, true); });
    top += 420;
  }
  connect(place(button(page, "Command17", "Refresh"), 120, 2950, 1900, 375), &QPushButton::clicked,
          this, &XyzWindow::Display_3D);
  place(label(page, "Label17", "XY Ratio"), 120, 3450, 900, 300);
  Text5 = place(text_box(page, "Text5", "1"), 1100, 3400, 900, 375);
  filter_keys(Text5, kRatioKeys);
  connect(place(button(page, "Command27", "Save plot as WMF"), 120, 3900, 1900, 375),
          &QPushButton::clicked, this, [this] { save_chart(Chart3D1, "_3D.svg"); });
  connect(place(button(page, "Command28", "Print diagram"), 120, 4350, 1900, 375),
          &QPushButton::clicked, this,
          [this] { print_chart(Chart3D1, " Do you want to print the 3D profile ?"); });
  auto* hint = place(label(page, "Label18",
                           "Press the 2 buttons of the mouse to rotate the plot or use the "
                           "ROTATION buttons"),
                     120, 4800, 1900, 1200);
  hint->setWordWrap(true);
  return page;
}

QWidget* XyzWindow::build_editor_tab() {
  auto* page = new QWidget;
  RichTextBox3 = place(named(new QPlainTextEdit(page), "RichTextBox3"), 120, 600, 10755, 5705);
  RichTextBox3->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Text put into the editor (typed, replaced) is what it holds from then on.
  connect(RichTextBox3, &QPlainTextEdit::textChanged, this, [this] {
    editor_filled_ = true;
    std::string().swap(editor_text_);
  });
  connect(place(button(page, "Command7", "Replace "), 120, 120, 1200, 375), &QPushButton::clicked,
          this, &XyzWindow::Command7_Click);
  connect(place(button(page, "Command12", "Save File"), 120 + 1280, 120, 1200, 375),
          &QPushButton::clicked, this, &XyzWindow::Command12_Click);
  return page;
}

QWidget* XyzWindow::build_info_tab() {
  auto* page = new QWidget;
  RichTextBox2 = place(named(new QTextEdit(page), "RichTextBox2"), 120, 120, 10755, 6185);
  RichTextBox2->setReadOnly(true);
  return page;
}

void XyzWindow::message(const QString& text, Icon icon) {
  korvane::message_box(text, Buttons::kOk, icon, qs(kProgramTitle));
}

std::optional<QString> XyzWindow::choose_file(std::string_view filter) {
  korvane::FileDialogOptions options;
  options.title = qs(kFileDialogTitle);
  options.initial_folder = QString::fromStdString(korvane::program_folder().string());
  options.file_name = "*.TXT";
  options.filter = qs(filter);
  options.must_exist = true;
  return korvane::open_file_dialog(options);
}

void XyzWindow::load_manual() {
  const std::optional<fs::path> manual =
      korvane::find_file_nocase(korvane::program_folder() / "manual" / "XYZ_edit.rtf");
  if (!manual) return;
  const korvane::Result<std::string> bytes = korvane::read_whole_file(*manual);
  if (!bytes) return;
  // Formatted as the RTF says; a file it cannot read leaves the box as it was.
  (void)korvane::show_document_text(*RichTextBox2, *bytes);
}

void XyzWindow::Form_Load() {
  xyz_file_ = command_line_;
  korvane::set_program_title(qs(kProgramTitle));
  setWindowTitle(qs(kProgramTitle));
  angle_x_ = 24;
  bool read = false;
  if (!xyz_file_.isEmpty()) {
    read = korvane::message_box("Read " + xyz_file_, Buttons::kYesNo, Icon::kNone,
                                qs(kProgramTitle)) == Answer::kYes;
  }
  if (!read) {
    if (std::optional<QString> chosen = choose_file(kStartupFilter)) {
      xyz_file_ = *chosen;
      read = true;
    }
  }
  load_manual();
  Text1->setText(xyz_file_);
  if (read) Display_XYZ(xyz_file_);
}

void XyzWindow::Command1_Click() {
  const std::optional<QString> chosen = choose_file(kSelectFilter);
  if (!chosen) return;
  xyz_file_ = *chosen;
  Text1->setText(xyz_file_);
  Display_XYZ(xyz_file_);
}

void XyzWindow::Combo10_Click() {
  change_Nb_Col();
}
void XyzWindow::Combo2_Click() {
  Display_XYZ(Text1->text());
}
void XyzWindow::Combo3_Click() {
  Display_XYZ(Text1->text());
}
void XyzWindow::Combo4_Click() {
  Display_XYZ(Text1->text());
}
void XyzWindow::Combo5_Click() {
  Display_XYZ(Text1->text());
}
void XyzWindow::Role_Click() {
  Display_XYZ(Text1->text());
}

void XyzWindow::change_Nb_Col() {
  const double count = value_of(Combo10);
  roles_count_ = count;
  const RoleBoxes boxes = meshmaker::change_Nb_Col(count);
  for (QWidget* w : std::initializer_list<QWidget*>{Label13, Label14, Label15, Label16, Combo6,
                                                    Combo7, Combo8, Combo9})
    w->setVisible(boxes.shown);
  if (!boxes.refill_count) return;
  int selected = 0;
  for (QComboBox* role : {Combo6, Combo7, Combo8, Combo9}) {
    const QSignalBlocker quiet(role);
    role->clear();
    for (int32_t i = 1; i <= *boxes.refill_count; ++i) role->addItem(QString::number(i));
    role->setCurrentIndex(selected++);
  }
}

int16_t XyzWindow::checked_factor(QComboBox* box, int16_t current, const char* label) {
  const std::optional<int16_t> factor = korvane::to_int16(value_of(box));
  if (factor && is_scaling_factor(*factor)) return *factor;
  message(QString("%1 must be 1, 10, 100, 1000 or 10000").arg(label), Icon::kExclamation);
  const QSignalBlocker quiet(box);
  box->setEditText(QString::number(current));
  return current;
}

void XyzWindow::rewrite_separators(const QString& path, bool semicolon) {
  const korvane::Status done = korvane::rewrite_separators_to_commas(
      path.toStdString(),
      semicolon ? korvane::SeparatorKind::kSemicolon : korvane::SeparatorKind::kBlank);
  if (done) {
    message(path + " has been recorded with COMMA separators", Icon::kInformation);
  } else {
    message(path + " could not be recorded with COMMA separators: " + reason_of(done.error()),
            Icon::kCritical);
  }
}

void XyzWindow::Display_XYZ(const QString& path) {
  const double spacing = value_of(Combo4);
  const double percent = value_of(Combo5);
  if (path.isEmpty()) return;
  korvane::WaitCursor wait;
  const fs::path file = path.toStdString();
  korvane::Result<std::string> bytes = korvane::read_whole_file(file, kPointFileLimit);
  if (!bytes) {
    model_->set_table({});
    RichTextBox3->clear();
    message(path + " cannot be read: " + reason_of(bytes.error()), Icon::kCritical);
    return;
  }
  xy_factor_ = checked_factor(Combo2, xy_factor_, "XY Scaling factor");
  z_factor_ = checked_factor(Combo3, z_factor_, "Z Scaling factor");

  const SeparatorFinding finding = judge_separators(last_data_line(*bytes));
  if (finding.semicolon_rewrite) rewrite_separators(path, true);
  if (finding.blank_rewrite) rewrite_separators(path, false);
  if (finding.message) Text2->setText(qs(*finding.message));
  if (finding.semicolon_rewrite || finding.blank_rewrite) {
    korvane::Result<std::string> again = korvane::read_whole_file(file, kPointFileLimit);
    if (again) bytes = std::move(again);
  }
  std::string text = korvane::decode_text(*bytes);
  std::string().swap(*bytes);  // the decoded copy is all that is needed from here

  const int32_t columns = column_count(first_line(text));
  {
    const QSignalBlocker quiet(Combo10);
    Combo10->setEditText(QString::number(columns));
  }
  if (roles_count_ != static_cast<double>(columns)) change_Nb_Col();

  ReadSettings settings;
  settings.columns = static_cast<int32_t>(value_of(Combo10));
  settings.roles = chosen_roles();
  settings.spacing = spacing;
  settings.percent = percent;
  PointTable table = read_points(text, settings, xy_factor_, z_factor_);
  if (table.mean_spacing) {
    const QSignalBlocker quiet(Combo4);
    Combo4->setEditText(QString::number(*table.mean_spacing));
  }
  range_x_ = table.range_x;
  range_y_ = table.range_y;
  if (table.xy_ratio) Text5->setText(QString::number(*table.xy_ratio));
  const int32_t left_out = left_out_rows(table);
  Label19->setText(left_out == 0 ? QString() : QString::number(left_out) + " row(s) left out");
  model_->set_table(std::move(table));

  Display_XY_Map();
  Display_Elevation_Map();
  // The 3D view and its "3D.dat" (whose text takes longer than the read of
  // the file) are built when their tab is shown.
  three_d_stale_ = true;
  if (Tab->currentIndex() == 3) Display_3D();
  {
    const QSignalBlocker quiet(RichTextBox3);
    RichTextBox3->clear();
  }
  editor_text_ = std::move(text);
  editor_filled_ = false;
  if (Tab->currentIndex() == 4) fill_editor();
}

const PointTable& XyzWindow::table() const {
  return model_->table();
}

int32_t XyzWindow::Nb_Lines() const {
  return model_->table().line_count();
}

ScanMapWindow& XyzWindow::scan_map() {
  if (!scan_map_) scan_map_ = new ScanMapWindow(this);
  return *scan_map_;
}

void XyzWindow::Command15_Click() {
  ScanMapWindow& window = scan_map();
  window.show();
  window.raise();
  Display_XY_Map();
}

namespace {

std::vector<QPointF> chart_points(const std::vector<SeriesPoint>& series) {
  std::vector<QPointF> points;
  points.reserve(series.size());
  for (const auto& [across, up] : series) points.emplace_back(across, up);
  return points;
}

}  // namespace

void XyzWindow::Display_XY_Map() {
  const ScanMapWindow& background = scan_map();
  const MapCorners corners = background.corners();
  korvane::XyChartModel model;
  model.header = "XY Control ";
  model.header_points = 12;
  model.x_axis = {.title = " X Coordinate", .label_points = 9};
  model.y_axis = {.title = " Y Coordinate", .label_points = 9};
  if (!background.picture().isNull() && places_picture(corners)) {
    model.x_axis.min = corners.x_min;
    model.x_axis.max = corners.x_max;
    model.y_axis.min = corners.y_min;
    model.y_axis.max = corners.y_max;
    model.picture = background.picture();
  }
  const double size = korvane::nearest(korvane::leading_number(Text4->text().toStdString()));
  model.series = {.points = chart_points(map_series(table())),
                  .line_colour = korvane::kRed,
                  .line_width = 1,
                  .marker = korvane::MarkerShape::kSquare,
                  .marker_colour = korvane::kRed,
                  .marker_size = std::clamp(size, 0.0, 100.0)};
  Chart2D1->set_model(std::move(model));
}

void XyzWindow::Display_Elevation_Map() {
  korvane::XyChartModel model;
  model.header = "XYZ Control Elevation ";
  model.header_points = 12;
  model.x_axis = {.title = "Distance", .label_points = 9};
  model.y_axis = {.title = "Elevation", .label_points = 9};
  model.series = {.points = chart_points(elevation_series(table())),
                  .line_colour = korvane::kGreen,
                  .line_width = 1,
                  .marker = korvane::MarkerShape::kSquare,
                  .marker_colour = korvane::kGreen,
                  .marker_size = 3};
  Chart2D2->set_model(std::move(model));
}

void XyzWindow::Display_3D() {
  ++display_3d_runs_;
  three_d_stale_ = false;
  // The point file the view is loaded from, where the program may write.
  const korvane::Result<fs::path> folder = korvane::writable_folder_for_outputs();
  if (!folder) return;
  const fs::path file = *folder / std::string(kThreeDFileName);
  if (!korvane::write_file_atomically(file, three_d_file_text(table()))) return;
  // The points the file holds, taken from the table rather than read back.
  korvane::Chart3dModel model = Chart3D1->model();
  model.points.clear();
  model.points.reserve(table().rows.size());
  for (const PointRow& row : table().rows) {
    if (!charted(row)) continue;
    // Single precision, as the file holds them.
    model.points.push_back({static_cast<float>(*row.x.number), static_cast<float>(*row.y.number),
                            static_cast<float>(*row.z.number)});
  }
  model.hole = kHoleValue;
  plot_box_ = plot_box_scales(korvane::leading_number(Text5->text().toStdString()));
  // The second scale follows the X extent over the Y extent: X is the long side.
  model.box_x = plot_box_.second;
  model.box_y = plot_box_.first;
  model.box_z = 100;
  model.header = "XYZ Control 3D ";
  model.footer = "3D View";
  Chart3D1->set_model(std::move(model));
}

void XyzWindow::rotate(Axis axis, bool forward) {
  const double step = korvane::leading_number(Text13->text().toStdString());
  korvane::ViewAngles angles = Chart3D1->model().angles;
  switch (axis) {
    case Axis::kX:
      angle_x_ = turned_angle(angle_x_, step, forward);
      angles.x = angle_x_;
      break;
    case Axis::kY:
      angle_y_ = turned_angle(angle_y_, step, forward);
      angles.y = angle_y_;
      break;
    case Axis::kZ:
      angle_z_ = turned_angle(angle_z_, step, forward);
      angles.z = angle_z_;
      break;
  }
  Chart3D1->set_angles(angles);
  Display_3D();
}

void XyzWindow::save_chart(korvane::ChartWidget* chart, std::string_view suffix) {
  korvane::FileDialogOptions options;
  options.title = "Select a Windows Meta File name";
  options.filter = " *.SVG";
  options.file_name = QString::fromStdString(cut_name(xyz_file_.toStdString(), suffix));
  const std::optional<QString> path = korvane::save_file_dialog(options);
  if (!path) return;
  const korvane::Status saved = chart->save_svg(*path);
  if (saved) {
    message(*path + " has been recorded", Icon::kInformation);
  } else {
    message(*path + " could not be recorded: " + reason_of(saved.error()), Icon::kCritical);
  }
}

void XyzWindow::print_chart(korvane::ChartWidget* chart, const char* prompt) {
  if (korvane::message_box(prompt, Buttons::kYesNo, Icon::kNone, qs(kProgramTitle)) != Answer::kYes)
    return;
  print_now(chart);
}

void XyzWindow::print_now(korvane::ChartWidget* chart) {
  const korvane::Status printed = chart->print(qs(kProgramTitle));
  if (!printed && printed.error().code != korvane::ErrorCode::kCancelled)
    message("The chart could not be printed: " + reason_of(printed.error()), Icon::kCritical);
}

void XyzWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (twips(height()) < 1000) {
    resize(width(), px(4000));
    return;
  }
  const int tab_width = twips(width()) - 300;
  const int tab_height = twips(height()) - 700;
  Tab->resize(px(tab_width), px(tab_height));
  Grid->resize(px(9655), px(tab_height - 2000));
  Text1->resize(px(tab_width - 2600), Text1->height());
  for (QWidget* chart : {Chart2D1, Chart2D2})
    chart->resize(px(tab_width - 600), px(tab_height - 1000));
  Chart3D1->resize(px(tab_width - 2600), px(tab_height - 1000));
  RichTextBox2->resize(px(tab_width - 600), px(tab_height - 1000));
  RichTextBox3->resize(px(tab_width - 600), px(tab_height - 1000));
}

void XyzWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

}  // namespace meshmaker
