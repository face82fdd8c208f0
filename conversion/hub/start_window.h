#pragma once
// The `Utility` window, the start window of conversion ("SU file utilities
// 1.2"): the tool buttons of " General modules", the converters of "Field
// record conversion" with their dispatcher Lance, and the manual on "Info".
// Every other window of the program is opened from here, through the window
// registry. Closing it ends the program.

#include <QString>
#include <QWidget>

#include <functional>
#include <map>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_entries.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace conversion {

class WindowRegistry;

struct UtilityOptions {
  // What closing the window does; empty: the program ends at once.
  std::function<void()> on_close = {};
};

class Utility : public QWidget {
  Q_OBJECT

 public:
  explicit Utility(WindowRegistry& windows, UtilityOptions options = {},
                   ConversionState& state = conversion::state());

  // The dispatcher: performs the action of the selected option.
  void Lance();

 public slots:
  void Form_Load();
  void SSTab1_Click(int tab);
  void Command3_Click();  // "Info"
  void Command2_Click();  // "Quit"
  // A click on an entry of the table (button or option).
  void Entry_Click(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* build_general_tab();
  QWidget* build_conversion_tab();
  QAbstractButton* make_entry(const HubEntry& entry, QWidget* parent);
  bool entry_usable(const HubEntry& entry) const;
  void act(const HubEntry& entry);
  void launch(Launch program);
  void hover(QAbstractButton* button);
  void set_bold(QWidget* widget, bool bold);
  void restore_buttons();
  void restore_frame_entries();

  WindowRegistry& windows_;
  UtilityOptions options_;
  ConversionState& state_;

  QTabWidget* SSTab1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command2 = nullptr;
  QTextEdit* RichTextBox1 = nullptr;
  std::map<QString, QAbstractButton*> entries_;
};

}  // namespace conversion
