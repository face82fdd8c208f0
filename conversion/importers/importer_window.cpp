#include "conversion/importers/importer_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "platform/dialogs.h"
#include "platform/elided_text.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace conversion {

QString to_qstring(const std::string& text) {
  return QString::fromStdString(text);
}

QString number_or_empty(const std::optional<double>& value) {
  return value ? to_qstring(korvane::plain_text(*value)) : QString();
}

std::string to_std(const QString& text) {
  return text.toStdString();
}

QString digits(int64_t value) {
  return to_qstring(korvane::plain_text(static_cast<double>(value)));
}

ImporterWindow::ImporterWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  korvane::elide_paths_in_middle(List1);
  Text2 = new QLineEdit(" ", this);
  Text2->setObjectName("Text2");
  Text2->setToolTip("This will be the SU file");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
}

std::optional<FileChoice> ImporterWindow::choose_files(const QString& title, const QString& filter,
                                                       const QString& pattern, size_t max_files) {
  korvane::FileDialogOptions options = file_dialog(title, filter, pattern);
  options.allow_multiple = true;
  options.must_exist = true;
  const auto paths = korvane::open_files_dialog(options);
  if (!paths || paths->isEmpty()) return std::nullopt;
  std::vector<std::string> chosen;
  for (const QString& path : *paths) chosen.push_back(to_std(path));
  FileChoice choice = conversion::choose_files(std::move(chosen));
  if (choice.files.empty()) return std::nullopt;
  if (choice.files.size() > max_files) choice.files.resize(max_files);
  set_files(choice);
  return choice;
}

const FileChoice& ImporterWindow::set_files(const FileChoice& choice) {
  files_ = choice.files;
  List1->clear();
  for (const std::string& file : files_) korvane::add_path_item(List1, to_qstring(file));
  return choice;
}

void ImporterWindow::choose_output(const QString& folder, const QString& title) {
  korvane::FileDialogOptions options;
  options.title = title;
  options.filter = "Seismic File |*.SU|All files|*.*|";
  options.file_name = "*.SU";
  options.initial_folder = folder;
  if (const auto path = korvane::save_file_dialog(options)) {
    output_consent_.chosen_in_dialog(*path);
    Text2->setText(*path);
  }
}

bool ImporterWindow::may_convert(const ImportJob& job) {
  if (auto fault = check_import_job(job)) {
    report_failure(*fault);
    return false;
  }
  return output_consent_.may_replace(to_qstring(job.output.string()));
}

bool ImporterWindow::run(const ImportJob& job, const RecordReader& reader) {
  korvane::WaitCursor wait;
  ProgressBar1->setRange(0,
                         static_cast<int>(std::min<int64_t>(import_trace_count(job), INT32_MAX)));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  const ImportOutcome outcome = run_import(job, reader, [this](int64_t done, int64_t) {
    ProgressBar1->setValue(static_cast<int>(std::min<int64_t>(done, INT32_MAX)));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  });
  if (!outcome.ok()) {
    report_failure(*outcome.failure);
    ProgressBar1->hide();
    return false;
  }
  // A second conversion with other values refreshes this output unasked.
  output_consent_.allow_rewrite(to_qstring(job.output.string()));
  ProgressBar1->hide();
  return true;
}

std::string ImporterWindow::folder_of(const FileChoice& choice) {
  if (choice.files.empty()) return {};
  return std::filesystem::path(choice.files.front()).parent_path().string();
}

void ImporterWindow::show_report(const ImportFailure& failure) {
  korvane::message_box(to_qstring(import_error_report(failure)), korvane::Buttons::kOk,
                       korvane::Icon::kCritical);
}

bool ImporterWindow::may_replace_output(const std::string& output) {
  return korvane::FileExists(output) == 0 ||
         korvane::message_box("Outfile name already exists, kill this file ?",
                              korvane::Buttons::kYesNo, korvane::Icon::kQuestion,
                              check_title()) == korvane::Answer::kYes;
}

void ImporterWindow::show_recorded(const std::string& output) {
  show_info(to_qstring("Conversion OK! " + output + " has been recorded"));
}

void ImporterWindow::show_info(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kInformation, check_title());
}

std::optional<int16_t> ImporterWindow::int16_of(const QLineEdit* box, const char* what) {
  const auto value = korvane::to_int16(korvane::leading_number(to_std(box->text())));
  if (!value)
    show_report({ImportError::kOverflow, {}, std::string(what) + " is not a 16-bit value"});
  return value;
}

std::optional<int32_t> ImporterWindow::int32_of(const QLineEdit* box, const char* what) {
  const auto value = korvane::to_int32(korvane::leading_number(to_std(box->text())));
  if (!value)
    show_report({ImportError::kOverflow, {}, std::string(what) + " is not a 32-bit value"});
  return value;
}

std::optional<int32_t> ask_nonzero(const QString& prompt, const QString& proposed, bool sixteen) {
  for (;;) {
    const auto answer = korvane::input_box(prompt, check_title(), proposed);
    if (!answer) return std::nullopt;
    const double number = korvane::leading_number(to_std(*answer));
    std::optional<int32_t> value = korvane::to_int32(number);
    if (sixteen && !korvane::to_int16(number)) value.reset();
    if (value && *value != 0) return value;
  }
}

std::optional<std::vector<std::filesystem::path>> ImporterWindow::records_to_convert(int count) {
  const RecordCount limited = limit_records(count);
  if (limited.limited) korvane::message_box("Maximum 99 records");
  if (auto failure = check_record_count(files_.size(), limited.count)) {
    show_report(*failure);
    return std::nullopt;
  }
  return std::vector<std::filesystem::path>(files_.begin(), files_.begin() + limited.count);
}

std::optional<ImportJob> ImporterWindow::record_job(const RecordBoxes& boxes,
                                                    const ImporterStyle& style) {
  const auto channels = int16_of(boxes.channels, "the number of channels");
  if (!channels) return std::nullopt;
  const auto ns = int32_of(boxes.ns, "the number of samples");
  if (!ns) return std::nullopt;
  const auto interval = boxes.interval ? int16_of(boxes.interval, "the sample rate")
                                       : std::optional(boxes.interval_us);
  if (!interval) return std::nullopt;
  const auto count = int16_of(boxes.count, "the number of files");
  if (!count) return std::nullopt;
  ConversionState& st = state();
  st.Channels_Per_Record = *channels;
  st.Nb_Samples = *ns;
  st.Sample_Interval = *interval;
  st.Output_Path = to_std(Text2->text());
  auto records = records_to_convert(*count);
  if (!records) return std::nullopt;
  return ImportJob{.records = std::move(*records),
                   .channels = *channels,
                   .ns = *ns,
                   .dt = *interval,
                   .output = st.Output_Path,
                   .style = style};
}

QPushButton* ImporterWindow::add_button(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  return button;
}

QLineEdit* ImporterWindow::add_text_box(const char* name, const QString& text, const QString& tip) {
  auto* box = new QLineEdit(text, this);
  box->setObjectName(name);
  if (!tip.isEmpty()) box->setToolTip(tip);
  return box;
}

int ImporterWindow::add_labelled_boxes(QGridLayout* grid, int row,
                                       std::initializer_list<LabelledBox> boxes) {
  for (const LabelledBox& labelled : boxes) {
    grid->addWidget(new QLabel(labelled.label, this), row, 0);
    grid->addWidget(labelled.box, row++, 1);
  }
  return row;
}

void ImporterWindow::add_head(QGridLayout* grid, int columns, QPushButton* choose,
                              QPushButton* output) {
  grid->addWidget(choose, 0, 0, 1, columns);
  grid->addWidget(List1, 1, 0, 1, columns);
  grid->addWidget(Text2, 2, 0, 1, columns - 1);
  grid->addWidget(output, 2, columns - 1);
}

void ImporterWindow::add_foot(QGridLayout* grid, int row, int columns, QPushButton* left,
                              QPushButton* right) {
  grid->addWidget(ProgressBar1, row, 0, 1, columns);
  grid->addWidget(left, row + 1, 0);
  grid->addWidget(right, row + 1, columns - 1);
}

void ImporterWindow::closeEvent(QCloseEvent* event) {
  files_.clear();
  List1->clear();
  QWidget::closeEvent(event);
}

}  // namespace conversion
