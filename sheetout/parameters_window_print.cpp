// The print-preview tab's settings, the page and printer set-ups, printing
// with copies, and the layout of the page from the window's fields.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "platform/dialogs.h"
#include "platform/file_date.h"
#include "platform/grid.h"
#include "platform/print_preview.h"
#include "platform/print_preview_fields.h"
#include "shared/numbers.h"
#include "sheetout/parameters_window.h"

namespace sheetout {

void ParametersWindow::chkPhysicalPage_Click() {
  korvane::physical_page_click(*vp_);
}

void ParametersWindow::chkShowGuides_Click() {
  korvane::show_guides_click(*vp_, *chkShowGuides);
}

void ParametersWindow::cmbPercent_Click() {
  korvane::percent_click(*vp_, *cmbPercent);
}

void ParametersWindow::cmbZoomMode_Click() {
  korvane::zoom_mode_click(*vp_, *cmbPercent, *cmbZoomMode);
}

void ParametersWindow::cmdPageSetup_Click() {
  (void)vp_->setup_dialog(1);
  const double mm = korvane::kTwipsPerMillimetre;
  Text8->setText(QString::fromStdString(korvane::plain_text(vp_->margins().left / mm)));
  Text9->setText(QString::fromStdString(korvane::plain_text(vp_->margins().top / mm)));
  clear_preview();
  Text11->setText(paper_size_text());
  display_preview();
}

void ParametersWindow::cmdPrinterSetup_Click() {
  const double width = vp_->page_width();
  const double height = vp_->page_height();
  (void)vp_->setup_dialog(0);
  if (vp_->page_width() != width || vp_->page_height() != height) {
    clear_preview();
    Text11->setText(paper_size_text());
  }
  Text62->setText(vp_->device_name());
  display_preview();
}

void ParametersWindow::cmdPrint_Click() {
  // The copy count must be a number as it stands: "3x" prints nothing.
  const std::optional<double> typed = korvane::whole_text_number(Text18->text().toStdString());
  if (!typed) return;
  const std::optional<int16_t> rounded = korvane::to_int16(*typed);
  if (!rounded) return;
  int copies = *rounded;
  if (copies > 1) {
    const korvane::Answer answer =
        korvane::message_box(QString::fromStdString("Do you want really print " +
                                                    korvane::number_text(copies) + " copies"),
                             korvane::Buttons::kYesNo, korvane::Icon::kQuestion, kMessageTitle);
    if (answer != korvane::Answer::kYes) copies = 1;
  }
  for (int copy = 0; copy < copies; ++copy) {
    if (vp_->page_count() < 1) continue;
    // A failure has been shown through the error event; the other copies
    // would fail the same way.
    if (!vp_->print_document()) break;
  }
}

void ParametersWindow::vp_Error(int code) {
  korvane::message_box(korvane::preview_error_text(code));
}

void ParametersWindow::vp_Idle() {
  korvane::preview_idle();
}

LayoutInput ParametersWindow::layout_input() const {
  auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
  LayoutInput input;
  input.Text1 = text(Text1);
  input.Text4 = text(Text4);
  input.Text5 = text(Text5);
  input.Text6 = text(Text6);
  input.Text7 = text(Text7);
  input.Text8 = text(Text8);
  input.Text9 = text(Text9);
  input.Text10 = text(Text10);
  input.Text13 = text(Text13);
  input.Text14 = text(Text14);
  input.Text15 = text(Text15);
  input.Text16 = text(Text16);
  input.Text17 = text(Text17);
  input.plot_index = combo1->currentIndex();
  input.print_result = PrintResult->isChecked();
  input.label_horizontal = vertical->isChecked();
  input.print_velocities = Check1->isChecked();
  input.receiver_numbers = Option1->isChecked();
  input.font_name = ListePolices->currentText().toStdString();
  input.project_date =
      korvane::file_short_date_time_text(QString::fromStdString(state_.project.Project_File))
          .toStdString();
  input.text_width = [](const korvane::PageFont& font, std::string_view text) {
    return korvane::page_text_width(font, text);
  };
  for (int row = 0; row < grid->rowCount(); ++row) {
    korvane::CsvRow cells;
    for (int column = 0; column < grid->columnCount(); ++column)
      cells.push_back(korvane::grid_text(*grid, row, column).toStdString());
    input.grid.push_back(std::move(cells));
  }
  return input;
}

void ParametersWindow::display_preview() {
  // Selecting the first tab at the end would lay the page out a second time.
  if (laying_out_) return;
  laying_out_ = true;
  vp_->set_mouse_pointer(11);
  const LayoutOutput output =
      sheetout::display_preview(state_, vp_->document(), layout_input(), drawers_, notifier());
  if (output.Text9) Text9->setText(QString::fromStdString(*output.Text9));
  if (output.Text10) Text10->setText(QString::fromStdString(*output.Text10));
  if (output.Text15) Text15->setText(QString::fromStdString(*output.Text15));
  if (output.Text19) Text19->setText(QString::fromStdString(*output.Text19));
  if (output.laid_out) {
    plot_first_ = output.plot_first;
    plot_end_ = output.plot_end;
    vp_->refresh();
    SSTab1->setCurrentIndex(0);
    vp_->setVisible(true);
  }
  vp_->set_mouse_pointer(1);
  laying_out_ = false;
}

}  // namespace sheetout
