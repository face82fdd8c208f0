#pragma once
// The main window of fieldconv, "SEG2 TO SU CONVERTER": a folder browser, the
// list of SEG-2 files to convert, the SU output path and the conversion.

#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>

#include "platform/dialogs.h"
#include "recordtools/fieldconv/conversion.h"
#include "recordtools/fieldconv/file_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace fieldconv {

class TBtnRightDlg;

struct TForm1Options {
  // The folder given on the command line; empty or missing: the current folder.
  QString start_folder{};
  // Where the two side files go; no value: the program folder, or the work
  // folder when the program folder cannot be written.
  std::optional<std::filesystem::path> side_file_folder{};
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(TForm1Options options = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // The folder the folder list shows.
  const QString& folder() const { return folder_; }
  // Makes `path` the folder list's folder (as a double click on it does).
  void set_folder(const QString& path);
  const Seg2FileList& files() const { return list_; }
  // The header window, once Button1 has created it; nullptr before.
  TBtnRightDlg* header_window() const { return header_window_; }

 public slots:
  void FormShow();
  void DriveComboBox1Change();
  void DirectoryListBox1Change();
  void FilterComboBox1Change();
  void AddBtnClick();
  void AddABtnClick();
  void RemoveBtnClick();
  void RemoveABtnClick();
  void SuFileDblClick();
  void Button2Click();
  void ConvertBtnClick();
  void Button1Click();
  void CloseBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  void fill_folder_list();
  void fill_file_list();
  void fill_seg2_list();
  void after_adding();
  void show_notice(const FileNotice& notice);
  bool show_progress(int done, int total);

  TForm1Options options_;
  QString folder_;
  Seg2FileList list_;
  // The SU files this window converted into in this run: a later conversion
  // refreshes them unasked, while any other existing SU file (the proposed
  // name, one chosen or typed) is asked about first.
  korvane::ReplaceConsent converted_;

  QComboBox* DriveComboBox1 = nullptr;
  QListWidget* DirectoryListBox1 = nullptr;
  QListWidget* FileListBox1 = nullptr;
  QComboBox* FilterComboBox1 = nullptr;
  QListWidget* Seg2List = nullptr;
  QLineEdit* SuFile = nullptr;
  QCheckBox* KillBox = nullptr;
  QProgressBar* Gauge = nullptr;
  QPushButton* ConvertBtn = nullptr;
  TBtnRightDlg* header_window_ = nullptr;
};

}  // namespace fieldconv
