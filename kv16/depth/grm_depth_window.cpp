#include "kv16/depth/grm_depth_window.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/traveltime/curve_colours.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

// Twips of the design: columns, the heading row, the window's limits.
constexpr int kColumnTwips = 800;
constexpr int kHeadingRowTwips = 300;
constexpr int kMinWidthTwips = 5000;
constexpr int kMaxWidthTwips = 10300;
constexpr int kMinHeightTwips = 5000;

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tip = {}) {
  auto* push = new QPushButton(caption, parent);
  push->setObjectName(name);
  push->setToolTip(tip);
  push->setAutoDefault(false);
  return push;
}

}  // namespace

GrmDepthWindow::GrmDepthWindow(GrmDepthHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("GRM_depth");
  setWindowTitle("GRM  Depth computation");
  setModal(true);
  // The design's twips on this screen.
  const auto across = [this](int twips) {
    return static_cast<int>(twips / korvane::twips_per_pixel_x(*this));
  };
  const auto down = [this](int twips) {
    return static_cast<int>(twips / korvane::twips_per_pixel_y(*this));
  };
  setMinimumSize(across(kMinWidthTwips), down(kMinHeightTwips));
  setMaximumWidth(across(kMaxWidthTwips));
  resize(across(kMaxWidthTwips), down(7000));
  korvane::keep_on_screen(this);

  auto* layout = new QVBoxLayout(this);
  GRM_Grid_ = new QTableWidget(this);
  GRM_Grid_->setObjectName("GRM_Grid");
  GRM_Grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  GRM_Grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
  // Digits and the point; backspace and delete edit as usual.
  korvane::install_cell_key_filter(GRM_Grid_, "0123456789.");
  layout->addWidget(GRM_Grid_, 1);

  auto* fields = new QGridLayout;
  auto* total_label = new QLabel(" Total time (ms)", this);
  total_label->setObjectName("Label4");
  Text3_ = new QLineEdit(this);
  Text3_->setObjectName("Text3");
  Text3_->setToolTip("You can change here the Total time");
  auto* xy_label = new QLabel("X Y Distance (units = receivers)", this);
  xy_label->setObjectName("Label1");
  Text2_ = new QLineEdit("2", this);
  Text2_->setObjectName("Text2");
  Text2_->setToolTip("Here is the most important factor");
  fields->addWidget(total_label, 0, 0);
  fields->addWidget(Text3_, 0, 1);
  fields->addWidget(xy_label, 1, 0);
  fields->addWidget(Text2_, 1, 1);
  layout->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  Command2_ = button(this, "Command2", "&CALCUL", "Start depth computation");
  Command1_ = button(this, "Command1", "&SAVE", "Save GRM depth");
  Command5_ = button(this, "Command5", "&LoadGRM", "Load an existing GRM file");
  Command3_ = button(this, "Command3", "&INFO");
  Command4_ = button(this, "Command4", "&Quit");
  for (QPushButton* push : {Command2_, Command1_, Command5_, Command3_, Command4_})
    buttons->addWidget(push);
  layout->addLayout(buttons);

  connect(Command2_, &QPushButton::clicked, this, &GrmDepthWindow::Command2_Click);
  connect(Command1_, &QPushButton::clicked, this, &GrmDepthWindow::Command1_Click);
  connect(Command5_, &QPushButton::clicked, this, &GrmDepthWindow::Command5_Click);
  connect(Command3_, &QPushButton::clicked, this, &GrmDepthWindow::Command3_Click);
  connect(Command4_, &QPushButton::clicked, this, &QDialog::reject);
  connect(GRM_Grid_, &QTableWidget::cellClicked, this, &GrmDepthWindow::GRM_Grid_Click);
  connect(Text2_, &QLineEdit::textChanged, this, &GrmDepthWindow::Text2_Change);
}

void GrmDepthWindow::Form_Load() {
  ProjectModel& model = project_model();
  Text3_->setText(qs(GRM_Total_Time_Text(model.Total_Time)));
  const int n = std::max<int>(model.Nb_Geophones, 0);
  QTableWidget& grid = *GRM_Grid_;
  korvane::grid_set_size(grid, n + 2, grm_column::kCount);
  korvane::grid_set_fixed(grid, 2, 1);
  for (int c = 0; c < grm_column::kCount; ++c) {
    korvane::grid_set_column_width(grid, c, kColumnTwips);
    korvane::grid_set_text(grid, 0, c, qs(kGrmHeadings[static_cast<std::size_t>(c)]));
    korvane::grid_set_text(grid, 1, c, qs(kGrmSubHeadings[static_cast<std::size_t>(c)]));
  }
  korvane::grid_set_row_height(grid, 0, kHeadingRowTwips);
  const int row_twips =
      static_cast<int>(korvane::nearest(grid.height() * korvane::twips_per_pixel_y(grid) / 15.0));
  for (int r = 1; r < n + 2; ++r) korvane::grid_set_row_height(grid, r, row_twips);
  GrmSheet sheet = Empty_GRM_Sheet(n);
  Show_GRM_Table(model, sheet, grm_column::kTbx);
  Place_Shot_Values(model, sheet);
  display_state().Current_Shot = static_cast<int16_t>(Shots_Inside_Line(model).last + 1);
  show_sheet(sheet);
  Command1_->setEnabled(false);
}

GrmSheet GrmDepthWindow::sheet() const {
  const int n = std::max(GRM_Grid_->rowCount() - 2, 0);
  GrmSheet sheet = Empty_GRM_Sheet(n);
  for (int r = 1; r <= n; ++r)
    for (int c = 0; c < grm_column::kCount; ++c)
      sheet.at(r, c) = korvane::grid_text(*GRM_Grid_, r + 1, c).toStdString();
  sheet.xy_label = korvane::grid_text(*GRM_Grid_, 1, grm_column::kTg).toStdString();
  return sheet;
}

void GrmDepthWindow::show_sheet(const GrmSheet& sheet) {
  for (int r = 1; r <= sheet.receivers(); ++r)
    for (int c = 0; c < grm_column::kCount; ++c)
      korvane::grid_set_text(*GRM_Grid_, r + 1, c, qs(sheet.at(r, c)));
  korvane::grid_set_text(*GRM_Grid_, 1, grm_column::kTg, qs(sheet.xy_label));
  // Every column, from the design's width, as wide as its widest text (the
  // headings, " Rec. 24", the offset times), so that nothing is cut off.
  constexpr int kCellPadding = 12;
  const QFontMetrics metrics(GRM_Grid_->font());
  for (int c = 0; c < GRM_Grid_->columnCount(); ++c) {
    int widest = 0;
    for (int r = 0; r < GRM_Grid_->rowCount(); ++r)
      widest = std::max(widest, metrics.horizontalAdvance(korvane::grid_text(*GRM_Grid_, r, c)));
    if (widest + kCellPadding > GRM_Grid_->columnWidth(c))
      GRM_Grid_->setColumnWidth(c, widest + kCellPadding);
  }
  // The window widens to show every column where the screen has the room
  // (keep_on_screen fits it on the screen as it is shown).
  int needed = 2 * GRM_Grid_->frameWidth() + GRM_Grid_->verticalScrollBar()->sizeHint().width();
  if (GRM_Grid_->verticalHeader()->isVisible()) needed += GRM_Grid_->verticalHeader()->width();
  for (int c = 0; c < GRM_Grid_->columnCount(); ++c) needed += GRM_Grid_->columnWidth(c);
  const QMargins margins = layout()->contentsMargins();
  needed += margins.left() + margins.right();
  if (needed > width()) {
    setMaximumWidth(std::max(maximumWidth(), needed));
    resize(needed, height());
  }
}

void GrmDepthWindow::Text2_Change() {
  project_model().GRM_XY = korvane::to_int16_or(korvane::nearest(korvane::box_value(Text2_)), 0);
}

void GrmDepthWindow::GRM_Grid_Click(int /*row*/, int column) {
  if (column == grm_column::kTg || column == grm_column::kV3 || column == grm_column::kZ2)
    korvane::message_box(qs(kComputedColumnWarning));
  GRM_Grid_->setFocus();
}

void GrmDepthWindow::Command2_Click() {
  if (hooks_.set_main_cursor) hooks_.set_main_cursor(Qt::WaitCursor);
  ProjectModel& model = project_model();
  GrmSheet grid = sheet();
  const GrmComputation run =
      Run_GRM_Computation(model, grid,
                          {.xy_text = Text2_->text().toStdString(),
                           .total_time_text = Text3_->text().toStdString(),
                           .previous_xy = xy_,
                           .shot_depth = hooks_.explosion_depth ? hooks_.explosion_depth() : 0.0});
  for (const GrmMessage& message : run.messages) {
    korvane::message_box(qs(message.text), Buttons::kOk,
                         message.critical ? Icon::kCritical : Icon::kInformation, app_title());
  }
  if (run.refused) {
    if (hooks_.set_main_cursor) hooks_.set_main_cursor(Qt::ArrowCursor);
    return;
  }
  xy_ = run.xy;
  Text2_->setText(qs(run.xy_text));
  if (run.last_velocity) interpretation_state().Velocity_Result = *run.last_velocity;
  show_sheet(grid);
  if (!run.depths_done) {
    if (hooks_.set_main_cursor) hooks_.set_main_cursor(Qt::CrossCursor);
    return;
  }
  display_state().Mode_Affichage = "Profil4";
  if (hooks_.draw_profile) hooks_.draw_profile();
  Command1_->setEnabled(true);
  if (hooks_.set_main_cursor) hooks_.set_main_cursor(Qt::ArrowCursor);
}

void GrmDepthWindow::Command1_Click() {
  ProjectModel& model = project_model();
  Store_GRM_Grid(sheet(), model);
  model.GRM_XY = korvane::to_int16_or(korvane::nearest(korvane::box_value(Text2_)), 0);
  if (model.Project_File.empty()) {
    korvane::message_box("GRM record error...  no project is open", Buttons::kOk, Icon::kCritical,
                         app_title());
    return;
  }
  const std::filesystem::path path = GRM_File_Name(model.Project_File);
  const korvane::Status written = Write_GRM_File(model, path);
  if (written) {
    korvane::message_box(qs(grm_recorded_message(path)), Buttons::kOk, Icon::kInformation,
                         app_title());
  } else {
    korvane::message_box(qs(grm_record_error_message(written.error())), Buttons::kOk,
                         Icon::kCritical, app_title());
  }
}

void GrmDepthWindow::Command5_Click() {
  ProjectModel& model = project_model();
  const auto read = Read_GRM_File(model, GRM_File_Name(model.Project_File));
  if (!read) {
    korvane::message_box(qs(GRM_File_Name(model.Project_File).string()) +
                             " is not a GRM file of this project (" + qs(read.error().detail) + ")",
                         Buttons::kOk, Icon::kExclamation, app_title());
  }
  GrmSheet shown = sheet();
  Show_GRM_Table(model, shown, grm_column::kZ2);
  show_sheet(shown);
}

void GrmDepthWindow::Command3_Click() {
  korvane::message_box(qs(GRM_Info_Text()), Buttons::kOk, Icon::kInformation, app_title());
}

}  // namespace kv16
