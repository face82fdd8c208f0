#pragma once
// The print-preview control of sheetout, traceout and crossview: it holds the
// page document that their layouts draw (shared/page_document.h), shows it on
// screen, prints it, and makes pictures of a page (SVG, bitmap, clipboard).
//
// Every length is twips from the paper's top-left corner. The page is drawn
// through platform/canvas, so the screen, the printer, a PDF, an SVG picture
// and a bitmap all show the same page.

#include <QImage>
#include <QPrintPreviewWidget>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas_target.h"
#include "shared/page_document.h"
#include "shared/result.h"

class QPrinter;
class QTableWidget;

namespace korvane {

struct RenderOptions {
  // The part of the page drawn, twips; the target's top-left corner shows
  // the crop's top-left corner. Empty: the whole page from the paper's corner.
  std::optional<QRectF> crop = std::nullopt;
  // Called every kRenderIdleInterval drawings, so that a long render lets
  // the program breathe. May be empty.
  std::function<void()> idle = {};
};

inline constexpr std::size_t kRenderIdleInterval = 20000;

// Top of the header line, twips below the paper's top edge.
inline constexpr double kHeaderTop = 360;

// Draws page `index` of `document` onto `target`, scaled by the target's
// resolution (one twip is dpi / 1440 device pixels), the header included.
// kOutOfRange when there is no such page; kWriteFailed when the target
// cannot be painted on.
Status render_page(const PageDocument& document, std::size_t index, CanvasTarget& target,
                   const RenderOptions& options = {});

// Size in twips of a page picture: the crop's, else the paper's.
QSizeF picture_size_twips(const PageDocument& document, const std::optional<QRectF>& crop);

// Page picture as a bitmap at `dpi`; a null image when there is no such page.
QImage page_image(const PageDocument& document, std::size_t index, double dpi,
                  const std::optional<QRectF>& crop = std::nullopt);
// Page picture as SVG, one pixel a twip, sized to the crop or the page.
Result<QByteArray> page_svg(const PageDocument& document, std::size_t index,
                            const std::optional<QRectF>& crop = std::nullopt);
// The same written to `path` (safely: a temporary file renamed into place).
Status save_page_svg(const PageDocument& document, std::size_t index, const std::string& path,
                     const std::optional<QRectF>& crop = std::nullopt);

// Draws `table` as its window shows it into the open page of `document`:
// the rows and columns in view (scrolled, hidden ones left out), their
// texts, column widths and row heights, from the document's top-left margin
// corner, as text and grid lines, leaving out the columns and rows that
// would cross the right or bottom margin. Row 0 (the headings) is bold, the
// others regular (table_cell_bold). Nothing outside a document.
void render_table_window(PageDocument& document, const QTableWidget& table);

// Width in twips of `text` (UTF-8, one line) in `font`, measured as the
// page's renders measure their texts (at 1440 dpi: one pixel a twip).
double page_text_width(const PageFont& font, std::string_view text);

// The extent, in twips on the paper, of drawings `first` to `end` - 1 (in
// drawing order, counting texts, lines, polylines, polygons and rectangles)
// of page `index`: shapes with half their pen width, texts measured in their
// font and turned by their angle. None when the range holds no drawing.
std::optional<QRectF> page_drawing_bounds(const PageDocument& document, std::size_t index,
                                          std::size_t first, std::size_t end);

// Font names that pages can use (the printer's fonts on the old platform):
// the families the system has, sorted.
QStringList page_font_names();

// Where the print preview sends a document to be printed; tests put their own.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  // Prints every page of `document` once. kCancelled when the user gave up
  // (no PDF file chosen), which is no error.
  virtual Status print(const PageDocument& document) = 0;
};

// Zoom modes of the preview.
enum class PreviewZoom {
  kPercentage = 0,  // zoom_percent() of the page's real size
  kThumbnail = 1,   // every page fits in view
  kTwoPages = 2,    // facing pages fit in view
  kWholePage = 3,   // one page fits in view
  kPageWidth = 4,   // the page's width fits the view
  kStretch = 5,     // one page fills the view (drawn as kWholePage, keeping the proportions)
};

// Error codes of the error() signal.
enum class PreviewError { kPrinter = 1, kPainting = 2, kPictureFile = 3 };

class PrintPreview : public QPrintPreviewWidget {
  Q_OBJECT

 public:
  // Shows the pages on program_printer() (platform/dialogs.h), whose paper
  // the document takes.
  explicit PrintPreview(QWidget* parent = nullptr);
  ~PrintPreview() override;

  // The document the layouts draw on; start_doc(), end_doc() and
  // abandon_doc() below also show the result.
  PageDocument& document() { return document_; }
  const PageDocument& document() const { return document_; }
  void start_doc();
  void end_doc();
  void abandon_doc();
  int page_count() const { return document_.page_count(); }
  // Draws the document on screen again.
  void refresh();

  // --- View (screen only) --------------------------------------------------
  double zoom_percent() const { return zoom_percent_; }
  // Zooms to `percent` of the real size; this also ends the other modes.
  void set_zoom_percent(double percent);
  PreviewZoom zoom_mode() const { return zoom_mode_; }
  // Modes 1 to 5; kPercentage shows zoom_percent() again.
  void set_zoom_mode(PreviewZoom mode);
  // Shades the border that the printer cannot print on.
  bool physical_page() const { return physical_page_; }
  void set_physical_page(bool on);
  // Dashed lines along the margins.
  bool guides() const { return guides_; }
  void set_guides(bool on);

  // --- Printer and paper ---------------------------------------------------
  // The printer's name, "PDF" when the system has no printer.
  QString device_name() const;
  // Paper in its current orientation, whole twips.
  double page_width() const { return document_.page_width(); }
  double page_height() const { return document_.page_height(); }
  // Reads the paper back from the printer (after a change made elsewhere).
  void sync_paper();
  const PageMargins& margins() const { return document_.margins(); }
  void set_left_margin(double twips) { document_.set_left_margin(twips); }
  void set_top_margin(double twips) { document_.set_top_margin(twips); }
  void set_right_margin(double twips) { document_.set_right_margin(twips); }
  void set_bottom_margin(double twips) { document_.set_bottom_margin(twips); }
  // Type 0: the printer dialog; type 1: the page set-up dialog, which takes
  // the margins in and out. True when the user confirmed; other types do
  // nothing and give false.
  bool setup_dialog(int type);

  // Mouse pointer over the preview: 0 default, 1 arrow, 11 hourglass.
  void set_mouse_pointer(int pointer);
  int mouse_pointer() const { return mouse_pointer_; }

  // --- Output ---------------------------------------------------------------
  // Sends the document to the print sink once when it has a page; a failure
  // fires error(1) and is given back.
  Status print_document();
  // nullptr puts back the sink that prints on the printer, or into a PDF
  // chosen in a save dialog when the system has no printer. Not owned.
  void set_print_sink(PrintSink* sink);
  // The name proposed for that PDF.
  void set_pdf_file_name(const QString& name) { pdf_file_name_ = name; }

  // The crop that the line end points set: (X1, Y1)-(X2, Y2), normalised.
  QRectF line_crop() const;
  // Pictures of the first page, cropped to line_crop() when `crop`. A
  // failure fires error(3).
  QImage picture(bool crop, double dpi = kPictureDpi);
  Status save_picture_svg(const std::string& path, bool crop);
  // Puts the page picture on the clipboard as image/svg+xml and image/png.
  Status copy_picture(bool crop);

  static constexpr double kPictureDpi = 150;

 signals:
  // PreviewError values: 1 printer, 2 painting, 3 picture file.
  void error(int code);
  // During long renders, every kRenderIdleInterval drawings.
  void idle();

 private slots:
  void paint_pages(QPrinter* printer);

 private:
  void apply_view();
  void draw_screen_marks(PageTarget& page, const QPrinter& printer);
  std::optional<QRectF> crop_or_none(bool crop) const;

  PageDocument document_;
  double zoom_percent_ = 100;
  PreviewZoom zoom_mode_ = PreviewZoom::kPercentage;
  bool physical_page_ = true;
  bool guides_ = false;
  int mouse_pointer_ = 0;
  PrintSink* sink_ = nullptr;
  QString pdf_file_name_;
};

}  // namespace korvane
