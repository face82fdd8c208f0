#include "recordtools/fieldconv/fieldconv_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "recordtools/fieldconv/header_display_window.h"
#include "shared/atomic_file.h"
#include "shared/folders.h"

namespace fieldconv {

namespace {

const QString kSeg2Filter = "SEG2 Files (*.dat)|*.dat|All Files (*.*)|*.*";
const QString kSuFilter = "SU Files (*.su)|*.su|All Files (*.*)|*.*";

std::filesystem::path to_path(const QString& text) {
  return std::filesystem::path(text.toStdString());
}
QString to_text(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}
QString to_text(const std::string& text) {
  return QString::fromStdString(text);
}

void error_box(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kCritical);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

TForm1::TForm1(TForm1Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName("Form1");
  setWindowTitle("SEG2 TO SU CONVERTER");
  build_controls();
  set_folder(QDir::currentPath());
}

TForm1::~TForm1() = default;

void TForm1::build_controls() {
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName("DriveComboBox1");
  for (const QFileInfo& drive : QDir::drives()) DriveComboBox1->addItem(drive.absolutePath());
  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FilterComboBox1 = new QComboBox(this);
  FilterComboBox1->setObjectName("FilterComboBox1");
  for (const auto& entry : korvane::parse_file_filter(kSeg2Filter)) {
    FilterComboBox1->addItem(entry.label, entry.patterns);
  }
  Seg2List = new QListWidget(this);
  Seg2List->setObjectName("Seg2List");
  Seg2List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SuFile = new QLineEdit(this);
  SuFile->setObjectName("SuFile");
  SuFile->setToolTip("Double Click to select file");
  SuFile->installEventFilter(this);
  KillBox = new QCheckBox("Kill SEG2 Files", this);
  KillBox->setObjectName("KillBox");
  Gauge = new QProgressBar(this);
  Gauge->setObjectName("Gauge");
  Gauge->setRange(0, 100);
  Gauge->hide();

  auto* add = button(this, "AddBtn", "&Add");
  auto* add_all = button(this, "AddABtn", "A&dd All");
  auto* remove = button(this, "RemoveBtn", "&Remove");
  auto* remove_all = button(this, "RemoveABtn", "R&emove All");
  auto* save_list = button(this, "Button2", "Save file list");
  ConvertBtn = button(this, "ConvertBtn", "&Convert");
  auto* show_header = button(this, "Button1", "&Show Header");
  auto* close_button = button(this, "CloseBtn", "&Close");

  auto* browser = new QVBoxLayout;
  browser->addWidget(DriveComboBox1);
  browser->addWidget(DirectoryListBox1, 1);
  browser->addWidget(FileListBox1, 1);
  browser->addWidget(FilterComboBox1);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* b : {add, add_all, remove, remove_all}) moves->addWidget(b);
  moves->addStretch();

  auto* target = new QVBoxLayout;
  auto* seg2_label = new QLabel("SEG2 Files", this);
  seg2_label->setObjectName("Label1");
  target->addWidget(seg2_label);
  target->addWidget(Seg2List, 1);
  auto* su_label = new QLabel("SU File", this);
  su_label->setObjectName("Label2");
  target->addWidget(su_label);
  target->addWidget(SuFile);
  target->addWidget(KillBox);
  target->addWidget(Gauge);

  auto* top = new QHBoxLayout;
  top->addLayout(browser, 3);
  top->addLayout(moves);
  top->addLayout(target, 3);

  auto* bottom = new QHBoxLayout;
  for (QPushButton* b : {save_list, ConvertBtn, show_header, close_button}) bottom->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  resize(640, 440);
  korvane::keep_on_screen(this);

  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::DriveComboBox1Change);
  connect(DirectoryListBox1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { set_folder(item->data(Qt::UserRole).toString()); });
  connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::FilterComboBox1Change);
  connect(add, &QPushButton::clicked, this, &TForm1::AddBtnClick);
  connect(add_all, &QPushButton::clicked, this, &TForm1::AddABtnClick);
  connect(remove, &QPushButton::clicked, this, &TForm1::RemoveBtnClick);
  connect(remove_all, &QPushButton::clicked, this, &TForm1::RemoveABtnClick);
  connect(save_list, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(ConvertBtn, &QPushButton::clicked, this, &TForm1::ConvertBtnClick);
  connect(show_header, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(close_button, &QPushButton::clicked, this, &TForm1::CloseBtnClick);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SuFile && event->type() == QEvent::MouseButtonDblClick) {
    SuFileDblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormShow() {
  if (options_.start_folder.isEmpty()) return;
  const QFileInfo start(options_.start_folder);
  if (!start.isDir()) return;
  const QString folder = start.absoluteFilePath();
  const int drive = DriveComboBox1->findText(folder.left(1));
  if (drive >= 0) {
    const QSignalBlocker blocker(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(drive);
  }
  set_folder(folder);
}

void TForm1::set_folder(const QString& path) {
  folder_ = QDir::cleanPath(QDir(path).absolutePath());
  DirectoryListBox1Change();
}

void TForm1::DriveComboBox1Change() {
  set_folder(DriveComboBox1->currentText());
}

void TForm1::DirectoryListBox1Change() {
  fill_folder_list();
  fill_file_list();
}

void TForm1::FilterComboBox1Change() {
  fill_file_list();
}

// The folder's ancestors, the folder itself (selected) and its subfolders,
// each indented one step further than its parent.
void TForm1::fill_folder_list() {
  DirectoryListBox1->clear();
  QStringList chain;
  QDir dir(folder_);
  chain.prepend(dir.absolutePath());
  while (dir.cdUp()) chain.prepend(dir.absolutePath());
  int depth = 0;
  for (const QString& path : chain) {
    const QString name = path == "/" ? path : QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, DirectoryListBox1);
    item->setData(Qt::UserRole, path);
    if (path == folder_) DirectoryListBox1->setCurrentItem(item);
    ++depth;
  }
  const QStringList subfolders =
      QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subfolders) {
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + name, DirectoryListBox1);
    item->setData(Qt::UserRole, QDir(folder_).filePath(name));
  }
}

void TForm1::fill_file_list() {
  FileListBox1->clear();
  const QStringList patterns = FilterComboBox1->currentData().toStringList();
  const QStringList names = QDir(folder_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) {
    if (patterns.isEmpty() || korvane::file_name_matches(name, patterns))
      FileListBox1->addItem(name);
  }
}

void TForm1::fill_seg2_list() {
  Seg2List->clear();
  for (const auto& entry : list_.entries()) {
    auto* item = new QListWidgetItem(to_text(entry.name), Seg2List);
    item->setToolTip(to_text(entry.path));
  }
}

void TForm1::AddBtnClick() {
  for (int row = 0; row < FileListBox1->count(); ++row) {
    QListWidgetItem* item = FileListBox1->item(row);
    if (item->isSelected()) list_.add(to_path(QDir(folder_).filePath(item->text())));
  }
  after_adding();
}

void TForm1::AddABtnClick() {
  for (int row = 0; row < FileListBox1->count(); ++row) {
    list_.add(to_path(QDir(folder_).filePath(FileListBox1->item(row)->text())));
  }
  after_adding();
}

void TForm1::after_adding() {
  fill_seg2_list();
  if (SuFile->text().isEmpty() && !list_.empty()) {
    SuFile->setText(to_text(default_su_file(folder_.toStdString(), list_.entries().front().name)));
  }
}

void TForm1::RemoveBtnClick() {
  std::vector<size_t> rows;
  for (int row = 0; row < Seg2List->count(); ++row) {
    if (Seg2List->item(row)->isSelected()) rows.push_back(static_cast<size_t>(row));
  }
  list_.remove(std::move(rows));
  fill_seg2_list();
}

void TForm1::RemoveABtnClick() {
  list_.clear();
  fill_seg2_list();
}

void TForm1::SuFileDblClick() {
  korvane::FileDialogOptions dialog;
  dialog.title = "Select SU File";
  dialog.filter = kSuFilter;
  dialog.initial_folder = folder_;
  if (auto chosen = korvane::open_file_dialog(dialog)) SuFile->setText(*chosen);
}

void TForm1::Button2Click() {
  korvane::FileDialogOptions dialog;
  dialog.initial_folder = folder_;
  const auto chosen = korvane::save_file_dialog(dialog);
  if (!chosen) return;
  if (auto saved = korvane::write_file_atomically(to_path(*chosen), file_list_text(list_));
      !saved) {
    error_box(to_text(saved.error().detail));
  }
}

void TForm1::show_notice(const FileNotice& notice) {
  const QString path = to_text(notice.path);
  switch (notice.problem) {
    case FileProblem::kOpenFailed:
      error_box(to_text(notice.detail));
      return;
    case FileProblem::kNotSeg2:
      error_box(path + " is not a valid SEG-2 File");
      return;
    case FileProblem::kNoTraces:
      error_box(path + " holds no trace");
      return;
    case FileProblem::kBadTrace:
      error_box("File Reading Error");
      return;
    case FileProblem::kOtherNs:
      error_box(to_text(notice.detail));
      return;
    case FileProblem::kSamplesCut:
      korvane::message_box(path + ": traces cut to " + to_text(notice.detail) + " samples" +
                               (KillBox->isChecked() ? "; the file is kept" : ""),
                           korvane::Buttons::kOk, korvane::Icon::kExclamation);
      return;
    case FileProblem::kDeleteFailed:
      error_box("Impossible to delete " + path);
      return;
  }
}

bool TForm1::show_progress(int done, int total) {
  Gauge->setValue(static_cast<int>(std::lround(100.0 * done / total)));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

void TForm1::ConvertBtnClick() {
  if (!converted_.may_replace(SuFile->text())) return;
  if (KillBox->isChecked()) {
    const auto answer =
        korvane::message_box("All SEG2 Files will be erased !", korvane::Buttons::kOkCancel,
                             korvane::Icon::kExclamation);
    if (answer != korvane::Answer::kOk) KillBox->setChecked(false);
  }
  const korvane::WaitCursor wait;
  Gauge->setValue(0);
  Gauge->show();
  ConvertBtn->setEnabled(false);
  struct Idle {
    QProgressBar* gauge;
    QPushButton* convert;
    ~Idle() {
      gauge->hide();
      convert->setEnabled(true);
    }
  } const idle{Gauge, ConvertBtn};

  const std::string su_file = SuFile->text().toStdString();
  auto side_folder = options_.side_file_folder
                         ? korvane::Result<std::filesystem::path>(*options_.side_file_folder)
                         : korvane::writable_folder_for_outputs();
  if (!side_folder) {
    error_box(to_text(side_folder.error().detail));
  } else if (auto written = write_side_files(*side_folder, su_file); !written) {
    error_box(to_text(written.error().detail));
  }

  const ConversionCallbacks callbacks{
      .notice = [this](const FileNotice& notice) { show_notice(notice); },
      .progress = [this](int done, int total) { return show_progress(done, total); }};
  const ConversionReport report =
      convert_seg2_files(list_.paths(), to_path(SuFile->text()),
                         ConversionOptions{.kill_seg2_files = KillBox->isChecked()}, callbacks);
  if (report.outcome == Outcome::kComplete) converted_.allow_rewrite(SuFile->text());
  switch (report.outcome) {
    case Outcome::kComplete:
      korvane::message_box("Convert Complete !", korvane::Buttons::kOk,
                           korvane::Icon::kInformation);
      return;
    case Outcome::kNoTrace:
      error_box("No trace converted: " + SuFile->text() + " is not written");
      return;
    case Outcome::kOutputFailed:
      error_box(to_text(report.error.detail));
      return;
    case Outcome::kIntervalRange:
      error_box("Range check error");
      return;
    case Outcome::kCancelled:
      return;
  }
}

void TForm1::Button1Click() {
  if (!header_window_) header_window_ = new TBtnRightDlg(*SuFile, this);
  header_window_->show();
  header_window_->raise();
}

void TForm1::CloseBtnClick() {
  if (header_window_) header_window_->hide();
  close();
}

}  // namespace fieldconv
