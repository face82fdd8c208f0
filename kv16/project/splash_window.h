#pragma once
// The start window of kv16 (`frmSplash`): title, version and platform, and
// six choices. It only says which button was pressed: each button but the
// end button closes the window first, and the main window then does the
// work, since no window calls another's procedures.

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace kv16 {

// What the user chose; kClosed when the window was closed by its close box.
enum class SplashChoice {
  kClosed,
  kNewProfile,   // Command1
  kOpenProject,  // Command2
  kStart,        // Command3
  kManual,       // Command4
  kDisplayLast,  // Command5
  kEnd,          // Command6, answered Yes: end the program at once
};

class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  // `project_file`: the last project, offered by the display button.
  explicit SplashWindow(const QString& project_file, QWidget* parent = nullptr);

  SplashChoice choice() const { return choice_; }

 public slots:
  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Label2_Click();
  void lblCompanyProduct_MouseDown();

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(SplashChoice choice);
  void set_emphasis(QPushButton* button, bool bold);

  QString project_file_;
  SplashChoice choice_ = SplashChoice::kClosed;
  QFrame* Frame1_ = nullptr;
  QPushButton* buttons_[6] = {};
  QLabel* lblProductName_ = nullptr;
  QLabel* lblProductName2_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* lblCompanyProduct_ = nullptr;
};

// Open_Manual: opens the program folder's manual/kv16.pdf in the desktop's
// PDF viewer, or says why it cannot ("You must intstall ACROBAT READER from
// the CD-ROM" without a viewer, "You must install kv16.pdf" without the
// manual, "Unable to shell " and the viewer when it does not start).
void Open_Manual();

}  // namespace kv16
