#include "kv16/depth/results_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

#include "kv16/depth/results_grid.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "shared/file_read.h"
#include "shared/results_table.h"
#include "shared/station_xyz.h"

namespace kv16 {

namespace {

using korvane::Buttons;
using korvane::Icon;
using korvane::qs;

// The grid's room inside the window, twips.
constexpr int kWidthMargin = 600;
constexpr int kHeightMargin = 1500;

// A grid whose dragged selection is tab-separated text, which spreadsheet
// programs take.
class ResultsTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  QMimeData* mimeData(const QList<QTableWidgetItem*>& /*items*/) const override {
    auto* data = new QMimeData;
    data->setText(Selection_Clip_Text(*this));
    return data;
  }
};

}  // namespace

QString Selection_Clip_Text(const QTableWidget& grid) {
  const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
  int top = grid.currentRow(), bottom = grid.currentRow();
  int left = grid.currentColumn(), right = grid.currentColumn();
  if (!ranges.isEmpty()) {
    top = ranges.front().topRow();
    bottom = ranges.front().bottomRow();
    left = ranges.front().leftColumn();
    right = ranges.front().rightColumn();
  }
  QStringList rows;
  for (int r = top; r <= bottom && r >= 0; ++r) {
    QStringList cells;
    for (int c = left; c <= right && c >= 0; ++c) cells << korvane::grid_text(grid, r, c);
    rows << cells.join('\t');
  }
  return rows.join('\r');
}

void Paste_Clip_Text(QTableWidget& grid, const QString& text) {
  const int top = std::max(grid.currentRow(), 0);
  const int left = std::max(grid.currentColumn(), 0);
  QString normalised = text;
  normalised.replace("\r\n", "\r").replace('\n', '\r');
  if (normalised.endsWith('\r')) normalised.chop(1);
  const QStringList rows = normalised.split('\r');
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells = rows[r].split('\t');
    for (int c = 0; c < cells.size(); ++c) {
      korvane::grid_set_text(grid, top + r, left + c, cells[c]);
    }
  }
}

ResultsWindow::ResultsWindow(std::function<std::string()> date_text, QWidget* parent)
    : QDialog(parent), date_text_(std::move(date_text)) {
  setObjectName("resu");
  setWindowTitle("IT Results");
  setWindowModality(Qt::ApplicationModal);
  resize(860, 420);
  korvane::keep_on_screen(this);
  resultat_grid_ = new ResultsTable(this);
  resultat_grid_->setObjectName("resultat_grid");
  resultat_grid_->setDragEnabled(true);
  resultat_grid_->setDragDropMode(QAbstractItemView::DragOnly);
  resultat_grid_->installEventFilter(this);
  Command1_ = new QPushButton("Save grid", this);
  Command1_->setObjectName("Command1");
  Command2_ = new QPushButton("Enter XYZ data", this);
  Command2_->setObjectName("Command2");
  Label1_ = new QLabel("Use DRAG and DROP to export to EXCEL", this);
  Label1_->setObjectName("Label1");
  connect(Command1_, &QPushButton::clicked, this, &ResultsWindow::Command1_Click);
  connect(Command2_, &QPushButton::clicked, this, &ResultsWindow::Command2_Click);
}

void ResultsWindow::Form_Load() {
  ProjectModel& model = project_model();
  if (!model.Project_File.empty()) Split_Project_Path(model, model.Project_File);
  setWindowTitle(qs(Results_Caption(model.Project_Name, date_text_ ? date_text_() : "")));
  const ResultRows rows = Results_Rows(model, interpretation_state());
  korvane::grid_set_size(*resultat_grid_, static_cast<int>(rows.size()),
                         static_cast<int>(korvane::results_table::kFieldCount));
  korvane::grid_set_fixed(*resultat_grid_, 1, 1);
  korvane::grid_clear(*resultat_grid_);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      korvane::grid_set_text(*resultat_grid_, static_cast<int>(r), static_cast<int>(c),
                             qs(rows[r][c]));
    }
  }
  Label1_->setText("Use DRAG and DROP to export to EXCEL");
}

void ResultsWindow::Command1_Click() {
  const std::filesystem::path path = Results_Csv_Name(project_model().Project_File);
  if (path.empty()) {
    korvane::message_box("No project: the results have no file to go to.", Buttons::kOk,
                         Icon::kCritical, app_title());
    return;
  }
  if (!saved_.may_replace(qs(path.string()))) return;
  const korvane::Status saved = korvane::grid_save_csv(*resultat_grid_, qs(path.string()));
  if (!saved.has_value()) {
    korvane::message_box(korvane::file_error_text(path.string(), saved.error()), Buttons::kOk,
                         Icon::kCritical, app_title());
    return;
  }
  saved_.allow_rewrite(qs(path.string()));
  Label1_->setText(qs(path.string()) + " saved");
}

void ResultsWindow::Command2_Click() {
  korvane::FileDialogOptions options;
  options.title = "CSV File selection";
  options.filter = "File CSV |*.CSV|";
  options.file_name = "*.CSV";
  options.initial_folder = qs(project_model().Project_Dir);
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen) return;
  const std::string path = chosen->toStdString();
  const korvane::Result<std::string> text = korvane::read_whole_file(path);
  if (!text.has_value()) {
    korvane::message_box(korvane::file_error_text(path, text.error()), Buttons::kOk,
                         Icon::kCritical, app_title());
    return;
  }
  // The file is read in memory: it stays as it is on disk.
  const auto points =
      korvane::read_station_xyz(text.value(), {.accept_semicolon = true, .skip_heading = true});
  if (!points.has_value()) {
    korvane::message_box(qs(path + ": not a station XYZ file (" + points.error().detail + ")"),
                         Buttons::kOk, Icon::kCritical, app_title());
    return;
  }
  ResultRows rows(static_cast<std::size_t>(resultat_grid_->rowCount()));
  for (int r = 0; r < resultat_grid_->rowCount(); ++r) {
    for (int c = 0; c < resultat_grid_->columnCount(); ++c) {
      rows[r].push_back(korvane::grid_text(*resultat_grid_, r, c).toStdString());
    }
  }
  Apply_Station_Xyz(rows, korvane::station_xyz_by_station(points.value()));
  for (int r = 1; r < resultat_grid_->rowCount(); ++r) {
    for (int c = 1; c <= 3 && c < static_cast<int>(rows[r].size()); ++c) {
      korvane::grid_set_text(*resultat_grid_, r, c, qs(rows[r][c]));
    }
  }
}

bool ResultsWindow::resultat_grid_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers != Qt::ControlModifier) return false;
  QClipboard* clipboard = QApplication::clipboard();
  if (key == Qt::Key_C || key == Qt::Key_X) {
    clipboard->clear();
    clipboard->setText(Selection_Clip_Text(*resultat_grid_));
    return true;
  }
  if (key == Qt::Key_V) {
    Paste_Clip_Text(*resultat_grid_, clipboard->text());
    return true;
  }
  return false;
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == resultat_grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (resultat_grid_KeyDown(key->key(), key->modifiers())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ResultsWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  const int w = width() - static_cast<int>(kWidthMargin / tx);
  const int h = height() - static_cast<int>(kHeightMargin / ty);
  if (w <= 0 || h <= 0) return;  // too small: the grid stays as it was
  const int margin = static_cast<int>(kWidthMargin / tx / 2);
  resultat_grid_->setGeometry(margin, margin, w, h);
  const int buttons = margin + h + 8;
  Command1_->setGeometry(margin, buttons, 120, 26);
  Command2_->setGeometry(margin + 130, buttons, 140, 26);
  Label1_->setGeometry(margin + 280, buttons, std::max(w - 280, 100), 26);
}

}  // namespace kv16
