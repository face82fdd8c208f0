#include "kv16/traveltime/tool_progress_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kv16/project/window_title.h"

namespace kv16 {

ToolProgressWindow::ToolProgressWindow(const QString& what, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName("ToolProgressWindow");
  setWindowTitle(app_title());
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  Label_ = new QLabel(what, this);
  Elapsed_ = new QLabel(this);
  Cancel_ = new QPushButton("Cancel", this);
  Cancel_->setObjectName("Cancel");
  layout->addWidget(Label_);
  layout->addWidget(Elapsed_);
  layout->addWidget(Cancel_);
  connect(Cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

bool ToolProgressWindow::keep_going(std::chrono::milliseconds elapsed) {
  Elapsed_->setText(QString::number(elapsed.count() / 1000) + " s");
  return !cancelled_;
}

}  // namespace kv16
