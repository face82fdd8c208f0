#include "kv16/sections/profile_parameters_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "platform/box_text.h"
#include "platform/grid.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::qs;

ProfileParametersPage::ProfileParametersPage(QWidget* parent) : QWidget(parent) {
  auto* label14 = new QLabel("Plot title", this);
  label14->setGeometry(20, 20, 120, 22);
  Text14_ = new QLineEdit(this);
  Text14_->setObjectName("Text14");
  Text14_->setGeometry(150, 20, 500, 22);
  auto* label23 = new QLabel("Explosion depth", this);
  label23->setGeometry(20, 50, 120, 22);
  Text23_ = new QLineEdit("0", this);
  Text23_->setObjectName("Text23");
  Text23_->setGeometry(150, 50, 100, 22);
  connect(Text23_, &QLineEdit::textChanged, this, &ProfileParametersPage::Text23_Change);
  auto* label25 = new QLabel("Total time", this);
  label25->setGeometry(20, 80, 120, 22);
  Text25_ = new QLineEdit(this);
  Text25_->setObjectName("Text25");
  Text25_->setGeometry(150, 80, 120, 22);
  // The end shot and the line length are shown as the project holds them.
  auto* label16 = new QLabel("End shot 1", this);
  label16->setGeometry(280, 50, 90, 22);
  Text16_ = new QLineEdit(this);
  Text16_->setObjectName("Text16");
  Text16_->setReadOnly(true);
  Text16_->setGeometry(380, 50, 100, 22);
  auto* label8 = new QLabel("Line length (From end shot 1 to last end shot)", this);
  label8->setGeometry(280, 80, 330, 22);
  Text6_ = new QLineEdit(this);
  Text6_->setObjectName("Text6");
  Text6_->setReadOnly(true);
  Text6_->setToolTip("Spread length (between end shots, not offsets)");
  Text6_->setGeometry(620, 80, 100, 22);
  Combo4_ = new QComboBox(this);
  Combo4_->setObjectName("Combo4");
  Combo4_->setGeometry(20, 120, 230, 24);
  Frame2_ = new QFrame(this);
  Frame2_->setObjectName("Frame2");
  Frame2_->setFrameShape(QFrame::Box);
  Frame2_->setGeometry(20, 150, 230, 60);
  auto* frame2_label = new QLabel("Type of interpolation between shots", Frame2_);
  frame2_label->setGeometry(6, 6, 220, 20);
  Combo5_ = new QComboBox(this);
  Combo5_->setObjectName("Combo5");
  Combo5_->setGeometry(20, 216, 230, 24);
  Check12_ = new QCheckBox("Smoothing", this);
  Check12_->setObjectName("Check12");
  Check12_->setGeometry(20, 150, 230, 24);
  Combo3_ = new QComboBox(this);
  Combo3_->setObjectName("Combo3");
  Combo3_->setGeometry(280, 120, 200, 24);
  Text35_ = new QLineEdit(this);
  Text35_->setObjectName("Text35");
  Text35_->setGeometry(490, 120, 400, 24);
  remark_grid_ = new QTableWidget(this);
  remark_grid_->setObjectName("remark_grid");
  remark_grid_->setGeometry(20, 260, 520, 240);
  connect(remark_grid_, &QTableWidget::cellChanged, this, &ProfileParametersPage::remark_grid_Change);
  connect(Combo3_, &QComboBox::currentIndexChanged, this, &ProfileParametersPage::Combo3_Click);
  connect(Combo4_, &QComboBox::currentIndexChanged, this, &ProfileParametersPage::Combo4_Click);
  connect(Combo5_, &QComboBox::currentIndexChanged, this, &ProfileParametersPage::Combo5_Click);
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

void ProfileParametersPage::set_explosion_depth_text(const QString& text) {
  Text23_->setText(text);
}

void ProfileParametersPage::clear_total_time() {
  Text25_->clear();
}

void ProfileParametersPage::show_project_values() {
  const ProjectModel& model = project_model();
  Text25_->setText(qs(korvane::number_text(value_of(model.Total_Time))));
  Text16_->setText(model.End_Shot_1 ? qs(korvane::number_text(*model.End_Shot_1)) : QString());
  Text6_->setText(model.Line_Length ? qs(korvane::number_text(*model.Line_Length)) : QString());
}

void ProfileParametersPage::Combo3_Click() {
  const std::string project = project_model().Project_File;
  if (project.empty()) return;
  if (Combo3_->currentIndex() == 0) {
    Text35_->setText(QString::fromStdString(korvane::side_file_name(project, ".wmf").string()));
  } else if (Combo3_->currentIndex() == 2) {
    Text35_->setText(QString::fromStdString(korvane::side_file_name(project, ".jpg").string()));
  }
}

void ProfileParametersPage::set_total_time_text(const QString& text) {
  Text25_->setText(text);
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

void ProfileParametersPage::Text23_Change() {
  explosion_depth_ = korvane::leading_number(Text23_->text().toStdString());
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
