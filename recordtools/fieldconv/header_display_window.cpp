#include "recordtools/fieldconv/header_display_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "recordtools/fieldconv/file_list.h"

namespace fieldconv {

namespace {
constexpr int kGridRows = 120;
}  // namespace

TBtnRightDlg::TBtnRightDlg(const QLineEdit& su_file, QWidget* parent)
    : QDialog(parent), su_file_(su_file) {
  setObjectName("TBtnRightDlg");
  setWindowTitle("Header Display");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("SU Header Values", this);
  label->setObjectName("Label1");
  layout->addWidget(label);
  grid_ = new QTableWidget(this);
  grid_->setObjectName("StringGrid1");
  korvane::grid_set_size(*grid_, kGridRows, 2);
  korvane::grid_set_fixed(*grid_, 1, 1);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(grid_);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKBtn");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok);
  resize(260, 420);
  korvane::keep_on_screen(this);
}

void TBtnRightDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TBtnRightDlg::FormShow() {
  korvane::grid_clear(*grid_);
  for (int row = 1; row < kGridRows; ++row) korvane::grid_set_text(*grid_, row, 0, QString::number(row));
  const auto words = first_header_words(su_file_.text().toStdString());
  if (!words) {
    korvane::message_box(QString::fromStdString(words.error().detail), korvane::Buttons::kOk,
                         korvane::Icon::kCritical);
    return;
  }
  for (int row = 1; row <= kShownWords; ++row) {
    korvane::grid_set_text(*grid_, row, 1, QString::number((*words)[static_cast<size_t>(row - 1)]));
  }
}

}  // namespace fieldconv
