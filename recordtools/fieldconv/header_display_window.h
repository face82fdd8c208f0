#pragma once
// "Header Display": words 1 to 71 of the first trace header of the SU file
// that the main window's SuFile names, read again at each showing.

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace fieldconv {

class TBtnRightDlg : public QDialog {
  Q_OBJECT

 public:
  // `su_file` is the main window's SuFile box, read at each showing; it must
  // outlive this window (the main window owns both).
  explicit TBtnRightDlg(const QLineEdit& su_file, QWidget* parent = nullptr);

 public slots:
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const QLineEdit& su_file_;
  QTableWidget* grid_ = nullptr;
};

}  // namespace fieldconv
