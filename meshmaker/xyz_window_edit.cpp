// The XYZ window's editing buttons: removing a row, the elevation shift, the
// table and editor saves, interpolation, smoothing and the grid text file.
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include <string>

#include "meshmaker/point_editing.h"
#include "meshmaker/point_table_model.h"
#include "meshmaker/xyz_controls.h"
#include "meshmaker/xyz_window.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/text_encoding.h"

namespace meshmaker {
namespace {

using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

QString title() {
  return QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
}

bool ask(const QString& question) {
  return korvane::message_box(question, Buttons::kYesNo, Icon::kNone, title()) == Answer::kYes;
}

double value_of(const QLineEdit* box) {
  return korvane::leading_number(box->text().toStdString());
}

// Plain text with the CR LF line ends the suite's files have.
std::string with_crlf(const QString& text) {
  std::string out;
  const std::string utf8 = text.toStdString();
  out.reserve(utf8.size() + utf8.size() / 20);
  for (char c : utf8) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

bool XyzWindow::write_checked(const QString& path, std::string_view bytes) {
  const korvane::Status written =
      korvane::write_file_atomically(path.toStdString(), bytes, {.refuse_read_only = true});
  if (written) return true;
  message(path + " could not be recorded: " + QString::fromStdString(written.error().detail),
          Icon::kCritical);
  return false;
}

std::optional<QString> XyzWindow::choose_save_path() {
  korvane::FileDialogOptions options;
  options.title =
      QString::fromUtf8(kFileDialogTitle.data(), static_cast<qsizetype>(kFileDialogTitle.size()));
  options.filter = "File txt |*.TXT|All|*.*|";
  options.file_name = xyz_file_;
  return korvane::save_file_dialog(options);
}

void XyzWindow::Command2_Click() {
  const QModelIndex current = Grid->currentIndex();
  const int32_t row = current.isValid() ? current.row() : -1;
  if (row < 0 || row >= Nb_Lines()) {
    message("Select a line of the table first", Icon::kExclamation);
    return;
  }
  if (!ask("Remove line " + QString::fromStdString(korvane::number_text(row + 1)))) return;
  const double spacing = korvane::leading_number(Combo4->currentText().toStdString());
  const double percent = korvane::leading_number(Combo5->currentText().toStdString());
  model_->edit([&](PointTable& table) { (void)remove_row(table, row, spacing, percent); });
  warn_dropped_columns();
  if (!ask(" Would you save and display new file ?")) return;
  if (!write_checked(xyz_file_, removal_rewrite_text(table()))) return;
  Display_XYZ(xyz_file_);
}

void XyzWindow::Command14_Click() {
  const double shift = value_of(Text3);
  model_->edit([&](PointTable& table) { shift_elevations(table, shift); });
}

bool XyzWindow::Save_Active_Grid() {
  xyz_file_ = Text1->text();
  warn_dropped_columns();
  const std::optional<QString> path = choose_save_path();
  if (!path) return false;
  const StationXyzText saved = station_xyz_text(table());
  if (!write_checked(*path, saved.text)) return false;
  xyz_file_ = *path;
  Text1->setText(xyz_file_);
  if (saved.skipped > 0) {
    message(
        QString::number(saved.skipped) + " line(s) without X, Y or Z (a heading) were not saved",
        Icon::kInformation);
  }
  if (ask(Text1->text() + " has been recorded. Display new file ?")) Display_XYZ(xyz_file_);
  return true;
}

void XyzWindow::Command5_Click() {
  Save_Active_Grid();
}

void XyzWindow::Command7_Click() {
  fill_editor();
  const std::optional<QString> search =
      korvane::input_box("Enter text to be replaced", title(), ";");
  if (!search) return;
  const std::optional<QString> replacement = korvane::input_box("Enter new text ", title(), ",");
  if (!replacement) return;
  const std::string text = RichTextBox3->toPlainText().toStdString();
  RichTextBox3->setPlainText(
      QString::fromStdString(replace_all(text, search->toStdString(), replacement->toStdString())));
}

void XyzWindow::Command12_Click() {
  xyz_file_ = Text1->text();
  fill_editor();
  const std::optional<QString> path = choose_save_path();
  if (!path) return;
  if (!write_checked(*path, with_crlf(RichTextBox3->toPlainText()))) return;
  xyz_file_ = *path;
  Text1->setText(xyz_file_);
  if (ask(Text1->text() + " has been recorded. Display new file ?")) Display_XYZ(xyz_file_);
}

void XyzWindow::Command13_Click() {
  Tab->setCurrentIndex(5);
}

void XyzWindow::Command3_Click() {
  xyz_file_ = Text1->text();
  if (xyz_file_.isEmpty()) return;
  const korvane::Result<std::string> bytes =
      korvane::read_whole_file(xyz_file_.toStdString(), kPointFileLimit);
  if (!bytes) {
    message(xyz_file_ + " cannot be read: " + QString::fromStdString(bytes.error().detail),
            Icon::kCritical);
    return;
  }
  const korvane::Result<std::string> filled =
      interpolate_stations(korvane::decode_text(*bytes), chosen_roles());
  if (!filled && filled.error().code == korvane::ErrorCode::kInvalidArgument) {
    message("No column is chosen for " + QString::fromStdString(filled.error().detail) +
                ": choose the columns of the station, X, Y and Z before the interpolation",
            Icon::kExclamation);
    return;
  }
  if (!filled) {
    message("The stations " + QString::fromStdString(filled.error().detail) +
                " are too many to interpolate",
            Icon::kCritical);
    return;
  }
  const std::string path = cut_name(xyz_file_.toStdString(), "_z.txt", 4);
  if (path.empty()) return;
  const QString output = QString::fromStdString(path);
  if (!derived_.may_replace(output) || !write_checked(output, *filled)) return;
  derived_.allow_rewrite(output);
  xyz_file_ = output;
  Text1->setText(output);
  Display_XYZ(output);
}

void XyzWindow::Command4_Click() {
  model_->edit([](PointTable& table) { smooth_xy(table); });
  Save_Active_Grid();
  Display_XY_Map();
}

void XyzWindow::Command6_Click() {
  const std::string path = cut_name(Text1->text().toStdString(), "_grd.txt");
  if (path.empty()) return;
  const QString output = QString::fromStdString(path);
  if (!derived_.may_replace(output) || !write_checked(output, grid_text(table()))) return;
  derived_.allow_rewrite(output);
  message("Your grid has been recorded as " + output, Icon::kInformation);
}

}  // namespace meshmaker
