#pragma once
// What the importer windows of conversion share: the record list and the
// output box, the multiple-file choice, the output-file dialog, the
// conversion run under the hourglass with its progress bar, and the error
// report. Each importer window derives from ImporterWindow and adds its own
// controls and handlers.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "conversion/importers/importer_common.h"
#include "platform/dialogs.h"

class QGridLayout;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace conversion {

class ImporterWindow : public QWidget {
  Q_OBJECT

 public:
  // The record files of the current choice, in conversion order.
  const std::vector<std::string>& files() const { return files_; }

 protected:
  explicit ImporterWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

  // The multiple-file dialog with the window's title, filter and proposed
  // name. A choice replaces the list (List1 and files()); Cancel changes
  // nothing and gives no value.
  // At most `max_files` of the chosen files are kept, in name order.
  std::optional<FileChoice> choose_files(const QString& title, const QString& filter,
                                         const QString& pattern, size_t max_files = SIZE_MAX);

  // Makes `choice` the list (List1 and files()); returns it.
  const FileChoice& set_files(const FileChoice& choice);

  // The output-file dialog ("SU File name selection"), a save dialog that
  // asks before an existing file is replaced, starting in `folder` (empty:
  // the dialog's choice); the name goes into Text2. Cancel changes nothing.
  void choose_output(const QString& folder, const QString& title = "SU File name selection");

  // Before run(): false after the report of a job that cannot run
  // (check_import_job); otherwise true when no file stands at the output,
  // when the output dialog's question was already answered Yes for it, when
  // this window converted into it before, or when the user answers Yes to
  // " <output> exists. Replace it ?" (a name the window proposed or the user
  // typed). False writes nothing.
  bool may_convert(const ImportJob& job);

  // Runs the conversion with ProgressBar1 following the traces and the window
  // kept responsive, and hides ProgressBar1 at the end; shows the report of a
  // failure (before the bar is hidden) and returns false then.
  bool run(const ImportJob& job, const RecordReader& reader);

  // How run() reports a failure: the report box unless a window says
  // otherwise.
  virtual void report_failure(const ImportFailure& failure) { show_report(failure); }

  // The folder of the choice's first file.
  static std::string folder_of(const FileChoice& choice);

  // The box "File conversion error N° ..." (OK, the program title).
  static void show_report(const ImportFailure& failure);

  // The ASCII importers' question before an existing output: true when no
  // file stands there or the user answers Yes.
  static bool may_replace_output(const std::string& output);
  // Their success box: "Conversion OK! " + output + " has been recorded".
  static void show_recorded(const std::string& output);
  // An information box (OK) titled as the program's checks.
  static void show_info(const QString& text);

  // The number a box's text begins with, as a 16- or 32-bit integer; on a
  // value that does not fit, the report (6) naming `what` and no value.
  static std::optional<int16_t> int16_of(const QLineEdit* box, const char* what);
  static std::optional<int32_t> int32_of(const QLineEdit* box, const char* what);

  // The first `count` files of the list, after the 99-record limit and its
  // box; no value (the report shown) when the count is below 1 or above the
  // list.
  std::optional<std::vector<std::filesystem::path>> records_to_convert(int count);

  // The boxes of a record conversion.
  struct RecordBoxes {
    const QLineEdit* channels;  // 16-bit
    const QLineEdit* ns;        // 32-bit
    const QLineEdit* interval;  // 16-bit, microseconds; nullptr: `interval_us`
    const QLineEdit* count;     // 16-bit, records to convert
    int16_t interval_us = 0;    // an interval worked out by the window
  };
  // Reads the boxes into Channels_Per_Record, Nb_Samples, Sample_Interval and
  // Output_Path (Text2) and makes the job of the first records of the list;
  // no value after the report (or the refusal) it showed.
  std::optional<ImportJob> record_job(const RecordBoxes& boxes, const ImporterStyle& style);

  // A button and a text box of the window, found by `name`.
  QPushButton* add_button(const char* name, const QString& caption);
  QLineEdit* add_text_box(const char* name, const QString& text, const QString& tip = {});

  // A box of the window's grid and the label on its left.
  struct LabelledBox {
    const char* label;
    QWidget* box;
  };
  // One row per box from `row` on, the label in column 0 and the box in
  // column 1; returns the row after the last.
  int add_labelled_boxes(QGridLayout* grid, int row, std::initializer_list<LabelledBox> boxes);
  // The head of a grid `columns` wide: `choose` across row 0, List1 across
  // row 1, and on row 2 Text2 across all but the last column and `output` in
  // the last.
  void add_head(QGridLayout* grid, int columns, QPushButton* choose, QPushButton* output);
  // The foot of a grid `columns` wide: ProgressBar1 across row `row`, and on
  // the row below `left` in the first column and `right` in the last.
  void add_foot(QGridLayout* grid, int row, int columns, QPushButton* left, QPushButton* right);

  // Empties the list when the window closes.
  void closeEvent(QCloseEvent* event) override;

  QListWidget* List1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  // The outputs the save dialogs were told to replace and those run() wrote.
  korvane::ReplaceConsent output_consent_;

 private:
  std::vector<std::string> files_;
};

// Asks `prompt` (titled as the program's checks) until the answer reads as a
// whole number other than 0 that fits 16 bits (`sixteen`) or 32 bits; no
// value on Cancel.
std::optional<int32_t> ask_nonzero(const QString& prompt, const QString& proposed, bool sixteen);

QString to_qstring(const std::string& text);
std::string to_std(const QString& text);
// A whole number in plain digits ("480").
QString digits(int64_t value);
// A number read from a file's header in plain text ("250", "0.5"); empty
// when the header gave none.
QString number_or_empty(const std::optional<double>& value);

}  // namespace conversion
