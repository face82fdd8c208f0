#pragma once
// A small window shown while a tool script runs: what is being done, the
// time since the start, and Cancel, which stops the script.

#include <QWidget>
#include <chrono>

class QLabel;
class QPushButton;

namespace kv16 {

class ToolProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ToolProgressWindow(const QString& what, QWidget* parent = nullptr);

  // Shows the time since the start; false once Cancel was pressed.
  bool keep_going(std::chrono::milliseconds elapsed);
  bool cancelled() const { return cancelled_; }
  QPushButton* cancel_button() { return Cancel_; }

 private:
  QLabel* Label_ = nullptr;
  QLabel* Elapsed_ = nullptr;
  QPushButton* Cancel_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace kv16
