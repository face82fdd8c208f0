#include "kv16/depth/abc_depth_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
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

constexpr int kColumns = 11;
// Receiver grid columns the user may not change.
constexpr int kFirstDepthColumn = 8;
constexpr int kFirstLockedKeyColumn = 9;
constexpr int kDelayColumn = 3;
// Cells whose delay time was repaired for the computation.
constexpr uint32_t kRepairedColour = 0x80FFFF;
// The "Profile parameters" tab.
constexpr int kProfileParametersTab = 3;

const char kCaptionPrefix[] = "Delay:  ";

void shape(QTableWidget& grid, int rows) {
  korvane::grid_set_size(grid, rows, kColumns);
  korvane::grid_set_fixed(grid, 1, 1);
  QFont font("Arial", 8);
  font.setBold(false);
  grid.setFont(font);
  korvane::grid_set_column_width(grid, 0, 1000);
  for (int c = 1; c < kColumns; ++c) korvane::grid_set_column_width(grid, c, 550);
  korvane::grid_set_row_height(grid, 0, 300);
  for (int r = 1; r < rows; ++r) korvane::grid_set_row_height(grid, r, 200);
}

// The texts into the grid; a column is widened, from its design width, to
// its widest text so that no value is cut off (" 9.992297").
void fill(QTableWidget& grid, const GridTexts& texts) {
  std::vector<int> widest(static_cast<std::size_t>(grid.columnCount()), 0);
  const QFontMetrics metrics(grid.font());
  for (std::size_t r = 0; r < texts.size(); ++r) {
    for (std::size_t c = 0; c < texts[r].size(); ++c) {
      const QString text = qs(texts[r][c]);
      korvane::grid_set_text(grid, static_cast<int>(r), static_cast<int>(c), text);
      if (c < widest.size()) widest[c] = std::max(widest[c], metrics.horizontalAdvance(text));
    }
  }
  constexpr int kCellPadding = 8;
  for (std::size_t c = 0; c < widest.size(); ++c) {
    const int column = static_cast<int>(c);
    if (widest[c] == 0) continue;
    grid.setColumnWidth(column, std::max(grid.columnWidth(column), widest[c] + kCellPadding));
  }
}

}  // namespace

AbcGridWindow::AbcGridWindow(AbcFrameHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("ABCGridF");
  setWindowTitle("ABC Grid");
  setWindowModality(Qt::ApplicationModal);
  resize(900, 640);

  ABCGrid_ = new QTableWidget(this);
  ABCGrid_->setObjectName("ABCGrid");
  ABCGrid2_ = new QTableWidget(this);
  ABCGrid2_->setObjectName("ABCGrid2");
  ABCGrid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* label3 = new QLabel("Receivers data", this);
  label3->setObjectName("Label3");
  auto* label2 = new QLabel("Shots data", this);
  label2->setObjectName("Label2");

  auto* left = new QVBoxLayout;
  left->addWidget(label3);
  left->addWidget(ABCGrid_, 3);
  left->addWidget(label2);
  left->addWidget(ABCGrid2_, 2);

  auto* right = new QVBoxLayout;
  auto* label4 = new QLabel("Korvane", this);
  label4->setObjectName("Label4");
  label4->setStyleSheet("color: blue; font-family: 'Times New Roman'; font-size: 16pt;");
  right->addWidget(label4);
  auto* label1 = new QLabel("Number of layers", this);
  label1->setObjectName("Label1");
  right->addWidget(label1);
  Text2_ = new QLineEdit(this);
  Text2_->setObjectName("Text2");
  korvane::install_key_filter(Text2_, "0123456789");
  right->addWidget(Text2_);
  auto* options = new QGroupBox("Options", this);
  options->setObjectName("Frame1");
  auto* option_layout = new QVBoxLayout(options);
  Option2_ = new QRadioButton("Interpolation", options);
  Option2_->setObjectName("Option2");
  Option2_->setToolTip("Compute depth using intercept interpolation");
  Option2_->setChecked(true);
  Option1_ = new QRadioButton("Grid Values", options);
  Option1_->setObjectName("Option1");
  Option1_->setToolTip("Compute depth using intercept visible on upper grid");
  option_layout->addWidget(Option2_);
  option_layout->addWidget(Option1_);
  right->addWidget(options);
  const auto button = [&](const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    if (*tip != '\0') b->setToolTip(tip);
    right->addWidget(b);
    return b;
  };
  CalculBt_ =
      button("CalculBt", "&Computation", "Interpole intercepts and compute depthbelow receivers");
  SaveBt_ = button("SaveBt", "&Save", "Save ABC depth in KV2 file");
  Command1_ = button("Command1", "&Info", "");
  right->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  connect(CalculBt_, &QPushButton::clicked, this, &AbcGridWindow::CalculBt_Click);
  connect(SaveBt_, &QPushButton::clicked, this, &AbcGridWindow::SaveBt_Click);
  connect(Command1_, &QPushButton::clicked, this, &AbcGridWindow::Command1_Click);
  connect(Option1_, &QRadioButton::clicked, this, &AbcGridWindow::Option1_Click);
  connect(Option2_, &QRadioButton::clicked, this, &AbcGridWindow::Option2_Click);
  connect(Text2_, &QLineEdit::textChanged, this, [this] { CalculBt_->setEnabled(true); });
  connect(ABCGrid_, &QTableWidget::cellClicked, this, &AbcGridWindow::ABCGrid_Click);
  connect(ABCGrid2_, &QTableWidget::cellClicked, this, &AbcGridWindow::ABCGrid2_Click);
  ABCGrid_->installEventFilter(this);
}

void AbcGridWindow::Form_Load() {
  const ProjectModel& model = project_model();
  if (hooks_.multi_screen && hooks_.multi_screen() && hooks_.main_geometry) {
    korvane::place_window_at(this, korvane::Main_Window_Middle(hooks_.main_geometry(),
                                                               korvane::opening_frame_size(*this)));
  }
  const std::string& path = model.Project_File;
  setWindowTitle(qs(kCaptionPrefix + (path.size() > 35 ? path.substr(path.size() - 35) : path)));
  display_state().Mode_Affichage = "ABC";
  abc_option_ = kAbcInterpolation;
  Option2_->setChecked(true);
  SaveBt_->setEnabled(false);
  const int layers = Proposed_Layer_Count(model);
  interpretation_state().Nb_Layers = static_cast<int16_t>(layers);
  Text2_->setText(qs(korvane::plain_text(layers)));
  Fill_ABC_Grids();
}

void AbcGridWindow::Fill_ABC_Grids() {
  const ProjectModel& model = project_model();
  delays_ = Repair_Delay_Times(model);
  const GridTexts receivers = Receiver_Grid_Texts(model, delays_);
  shape(*ABCGrid_, static_cast<int>(receivers.size()));
  fill(*ABCGrid_, receivers);
  for (std::size_t r = 1; r < delays_.repaired.size(); ++r) {
    if (!delays_.repaired[r]) continue;
    const int row = static_cast<int>(r);
    korvane::grid_set_cell_colour(*ABCGrid_, row, kDelayColumn, kRepairedColour);
    if (QTableWidgetItem* item = ABCGrid_->item(row, kDelayColumn)) {
      item->setToolTip(
          "No delay time here: repaired from the neighbours for the computation; "
          "Save stores it");
    }
  }
  const GridTexts shots = Shot_Grid_Texts(model);
  shape(*ABCGrid2_, static_cast<int>(shots.size()));
  fill(*ABCGrid2_, shots);
}

GridTexts AbcGridWindow::receiver_grid_texts() const {
  GridTexts texts(static_cast<std::size_t>(ABCGrid_->rowCount()),
                  std::vector<std::string>(kColumns));
  for (int r = 0; r < ABCGrid_->rowCount(); ++r) {
    for (int c = 0; c < kColumns; ++c) {
      texts[r][c] = korvane::grid_text(*ABCGrid_, r, c).toStdString();
    }
  }
  return texts;
}

void AbcGridWindow::CalculBt_Click() {
  ProjectModel& model = project_model();
  display_state().Mode_Affichage = "ABC";
  SaveBt_->setEnabled(true);
  const LayerCountInput count = Read_Layer_Count(Text2_->text().toStdString());
  if (count.refusal) {
    korvane::message_box(qs(*count.refusal), Buttons::kOk, Icon::kCritical, app_title());
    setCursor(Qt::ArrowCursor);
    return;
  }
  interpretation_state().Nb_Layers = static_cast<int16_t>(count.layers);
  ABCGrid_->setUpdatesEnabled(false);
  RepairedDelays delays = delays_;
  if (abc_option_ > 0) {
    const InterpolationResult out = Interpolate_Shot_Values(model, count.layers);
    if (out.message) {
      korvane::message_box(qs(*out.message), Buttons::kOk, Icon::kCritical, app_title());
    }
  } else {
    // The grid as edited; its delay column serves the computation, and
    // reaches the project only through Save.
    const std::vector<float> stored = [&] {
      std::vector<float> values;
      for (int r = 0; r <= model.Nb_Geophones; ++r) {
        values.push_back(model.Receiver_Table(receiver_row::kDelayTime, r));
      }
      return values;
    }();
    Read_Receiver_Grid(model, receiver_grid_texts());
    for (int r = 1; r <= model.Nb_Geophones && r < static_cast<int>(delays.delay.size()); ++r) {
      delays.delay[r] = model.Receiver_Table(receiver_row::kDelayTime, r);
      model.Receiver_Table(receiver_row::kDelayTime, r) = stored[r];
    }
  }
  const double explosion = hooks_.explosion_depth ? hooks_.explosion_depth() : 0;
  const AbcDepths depths = Compute_Receiver_Depths(model, delays, count.layers, explosion);
  Fill_ABC_Grids();
  ABCGrid_->setUpdatesEnabled(true);
  if (depths.message) {
    korvane::message_box(qs(depths.message->text), Buttons::kOk, Icon::kExclamation, app_title());
  }
  display_state().Mode_Affichage = "Profil2";
  if (hooks_.set_grid_source) hooks_.set_grid_source("Grid using ABC data");
  if (hooks_.show_tab) hooks_.show_tab(kProfileParametersTab);
  setCursor(Qt::ArrowCursor);
}

void AbcGridWindow::SaveBt_Click() {
  Read_Receiver_Grid(project_model(), receiver_grid_texts());
  if (hooks_.write_project) hooks_.write_project();
  Fill_ABC_Grids();
}

void AbcGridWindow::Command1_Click() {
  const QString p = QString(QChar(10)) + QChar(13);
  const QString text =
      "Depths under receivers determination: Delay time Method" + p +
      "If intercepts times at each receivers, velocities and delay times are already "
      "determined, the depth, up to "
      "4 layers under each receiver can be computed" +
      p + p +
      "Intercept times and velocities are interpolated from shot data (INTERPOLATION OPTION) "
      "but you can corrected data on the grid easily (GRID VALUES OPTION) before computation" +
      p + p + "!!! Shots data cannot be corrected in this level !!!" + p +
      "For formula, refer to TESSALY 1973";
  korvane::message_box(text, Buttons::kOk, Icon::kInformation, app_title());
}

void AbcGridWindow::Option1_Click() {
  abc_option_ = kAbcGridValues;
}
void AbcGridWindow::Option2_Click() {
  abc_option_ = kAbcInterpolation;
}

void AbcGridWindow::ABCGrid_Click() {
  if (ABCGrid_->currentColumn() >= kFirstDepthColumn) {
    korvane::message_box("No change possible here", Buttons::kOk, Icon::kCritical, app_title());
  }
}

void AbcGridWindow::ABCGrid_KeyPress() {
  if (ABCGrid_->currentColumn() >= kFirstLockedKeyColumn) {
    korvane::message_box("No change", Buttons::kOk, Icon::kCritical, app_title());
  }
}

void AbcGridWindow::ABCGrid2_Click() {
  korvane::message_box("For shot corrections, use CALCUL module", Buttons::kOk, Icon::kCritical,
                       app_title());
}

bool AbcGridWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ABCGrid_ && event->type() == QEvent::KeyPress) {
    if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) ABCGrid_KeyPress();
  }
  return QDialog::eventFilter(watched, event);
}

void AbcGridWindow::closeEvent(QCloseEvent* event) {
  if (hooks_.set_chart_cursor) hooks_.set_chart_cursor(Qt::CrossCursor);
  QDialog::closeEvent(event);
}

}  // namespace kv16
