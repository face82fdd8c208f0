#pragma once
// The suite's one way to print: on the printer when the machine has one, or,
// without a printer, into a PDF file that the user names in a save dialog.

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <string>

#include "platform/canvas_target.h"
#include "shared/result.h"

class QPrinter;

namespace korvane {

// True when the system has a printer to print on.
bool printer_installed();

struct PrintJob {
  // The printer to print on when one is installed; nullptr: the system's
  // default printer. Not owned.
  QPrinter* printer = nullptr;
  // Without a printer: the save dialog's title and proposed file name, and
  // the PDF's paper and resolution.
  QString pdf_dialog_title = QStringLiteral("Print to PDF");
  QString pdf_file_name = {};
  QPageSize pdf_page_size = QPageSize(QPageSize::A4);
  QPageLayout::Orientation pdf_orientation = QPageLayout::Portrait;
  int pdf_dpi = 600;
  std::string document_title = {};  // PDF title; may be empty
};

// Draws the document through `draw` (which starts every page after the
// first with PageTarget::new_page) on the printer, or on the PDF file chosen
// in the save dialog. kCancelled when the user closes that dialog (nothing
// is drawn); kOpenFailed or kWriteFailed (detail: the path, empty for a
// printer) when the page cannot be written; otherwise what `draw` returned.
Status print_to_printer_or_pdf(const PrintJob& job,
                               const std::function<Status(PageTarget& page)>& draw);

}  // namespace korvane
