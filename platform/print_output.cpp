#include "platform/print_output.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/dialogs.h"

namespace korvane {

bool printer_installed() {
  return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinters().isEmpty();
}

namespace {

Status draw_and_finish(PageTarget& page, const std::function<Status(PageTarget&)>& draw) {
  Status drawn = draw(page);
  Status finished = page.finish();
  if (!drawn) return drawn;
  return finished;
}

}  // namespace

Status print_to_printer_or_pdf(const PrintJob& job,
                               const std::function<Status(PageTarget& page)>& draw) {
  if (printer_installed()) {
    if (job.printer != nullptr) {
      PageTarget page(*job.printer);
      return draw_and_finish(page, draw);
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    PageTarget page(printer);
    return draw_and_finish(page, draw);
  }
  // No printer on this machine: the document goes to a PDF file instead.
  const std::optional<QString> path = save_file_dialog({.title = job.pdf_dialog_title,
                                                        .file_name = job.pdf_file_name,
                                                        .filter = "PDF|*.pdf|",
                                                        .overwrite_prompt = true});
  if (!path) return fail(ErrorCode::kCancelled);
  auto page = PageTarget::open_pdf(path->toStdString(), {.page_size = job.pdf_page_size,
                                                         .orientation = job.pdf_orientation,
                                                         .dpi = job.pdf_dpi,
                                                         .title = job.document_title});
  if (!page) return Failure{page.error()};
  return draw_and_finish(**page, draw);
}

}  // namespace korvane
