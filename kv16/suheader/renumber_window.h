#pragma once
// The renumbering window `Update_FLDR` ("Update FLDR and TRACF", class
// UpdateFldrWindow): rewrites the trace sequence number, the channel number and
// the field record number of every trace of one SU file in place, from a number
// of channels per record and the number of the first record. Modal; closes
// itself after a completed renumbering, and the renumbered file becomes the
// program's current SU file.

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace suheader {

class UpdateFldrWindow : public QDialog {
  Q_OBJECT

 public:
  explicit UpdateFldrWindow(QWidget* parent = nullptr);

  // Puts the boxes back to what each opening starts from ("24", "1", no path).
  void reset();

  void Command1_Click();  // "Input SU  file"
  void Command3_Click();  // "RENUMBER"
  void Command4_Click();  // "?"

  bool running() const { return running_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
  QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  bool running_ = false;
};

// The help text of "?", lines ended by CR LF but the last.
QString update_fldr_help_text();

}  // namespace suheader
