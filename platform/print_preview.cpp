#include "platform/print_preview.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/print_output.h"
#include "platform/print_preview_fields.h"

namespace korvane {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

QString from_utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Replays a page onto a canvas whose user unit is the twip.
class CanvasSink final : public PageSink {
 public:
  CanvasSink(Canvas& canvas, const RenderOptions& options) : canvas_(canvas), options_(options) {}

  void pen(PageColour colour, double width_twips) override {
    pen_colour_ = colour;
    canvas_.set_draw_width_in(width_twips, ScaleMode::kTwips);
  }
  void brush(PageColour colour, PageBrush style) override {
    canvas_.set_fill_colour(colour);
    canvas_.set_fill_style(style == PageBrush::kSolid ? FillStyle::kSolid
                                                      : FillStyle::kTransparent);
  }
  void font(const PageFont& font, PageColour text_colour) override {
    canvas_.set_font(
        CanvasFont{.name = font.name, .size_points = font.size_points, .bold = font.bold});
    text_colour_ = text_colour;
  }
  void text_angle(double tenths) override {
    angle_ = tenths / 10;
    canvas_.set_text_angle(angle_);
  }
  void text(PagePointF at, std::string_view text) override {
    if (options_.crop && !options_.crop->intersects(text_bounds(at, text))) return;
    canvas_.set_fore_colour(text_colour_);
    canvas_.set_current(at.x, at.y);
    canvas_.print(text, PrintEnd::kKeepPosition);
    tick();
  }
  void line(PagePointF from, PagePointF to) override {
    const PagePointF ends[] = {from, to};
    if (!inside_crop(ends)) return;
    canvas_.line(from.x, from.y, to.x, to.y, pen_colour_);
    tick();
  }
  void polyline(std::span<const PagePointF> points) override {
    if (!inside_crop(points)) return;
    canvas_.set_fore_colour(pen_colour_);
    canvas_.polyline(to_qpoints(points));
    tick();
  }
  void polygon(std::span<const PagePointF> points) override {
    if (!inside_crop(points)) return;
    canvas_.set_fore_colour(pen_colour_);
    canvas_.polygon(to_qpoints(points));
    tick();
  }
  void pen_style(PagePenStyle style) override {
    canvas_.set_draw_style(style == PagePenStyle::kNone ? DrawStyle::kInvisible
                                                        : DrawStyle::kSolid);
  }
  void rectangle(PagePointF corner1, PagePointF corner2) override {
    const PagePointF corners[] = {corner1, corner2};
    if (!inside_crop(corners)) return;
    canvas_.set_fore_colour(pen_colour_);
    const QPointF box[] = {{corner1.x, corner1.y},
                           {corner2.x, corner1.y},
                           {corner2.x, corner2.y},
                           {corner1.x, corner2.y}};
    canvas_.polygon(box);
    tick();
  }

 private:
  // With a crop, drawings wholly outside it are left out, so that a cropped
  // picture holds only what it shows. Pen widths count.
  bool inside_crop(std::span<const PagePointF> points) const {
    if (!options_.crop || points.empty()) return true;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const PagePointF& p : points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    const double pad = canvas_.scale_x(canvas_.draw_width(), ScaleMode::kPixels, ScaleMode::kTwips);
    const QRectF bounds =
        QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-pad, -pad, pad, pad);
    return options_.crop->intersects(bounds);
  }
  // The text's box turned by the text angle about its top-left corner.
  QRectF text_bounds(PagePointF at, std::string_view text) {
    const double width = canvas_.text_width(text);
    const double height = canvas_.text_height(text);
    const double radians = angle_ * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    double left = at.x, right = at.x, top = at.y, bottom = at.y;
    for (const QPointF corner : {QPointF(width, 0), QPointF(0, height), QPointF(width, height)}) {
      // Counter-clockwise on the page, whose y grows downwards.
      const double x = at.x + corner.x() * c + corner.y() * s;
      const double y = at.y - corner.x() * s + corner.y() * c;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
  }
  std::span<const QPointF> to_qpoints(std::span<const PagePointF> points) {
    buffer_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) buffer_[i] = QPointF(points[i].x, points[i].y);
    return buffer_;
  }
  void tick() {
    if (++drawn_ % kRenderIdleInterval == 0 && options_.idle) options_.idle();
  }

  Canvas& canvas_;
  const RenderOptions& options_;
  PageColour pen_colour_ = 0;
  PageColour text_colour_ = 0;
  double angle_ = 0;  // degrees
  std::vector<QPointF> buffer_;
  std::size_t drawn_ = 0;
};

// The three parts of "left|centre|right" at the top of the page.
void draw_header(const PageDocument& document, const PageHeader& header, Canvas& canvas) {
  if (header.text.empty()) return;
  canvas.set_font(CanvasFont{.name = header.font_name, .size_points = header.size_points});
  canvas.set_fore_colour(header.colour);
  canvas.set_text_angle(0);
  std::vector<std::string> parts(3);
  std::size_t part = 0;
  for (char c : header.text) {
    if (c == '|' && part < 2) {
      ++part;
    } else {
      parts[part] += c;
    }
  }
  const PageMargins& m = document.margins();
  const double page_width = document.page_width();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    const double width = canvas.text_width(parts[i]);
    double x = m.left;
    if (i == 1) x = m.left + (page_width - m.left - m.right - width) / 2;
    if (i == 2) x = page_width - m.right - width;
    canvas.set_current(x, kHeaderTop);
    canvas.print(parts[i], PrintEnd::kKeepPosition);
  }
}

QSize picture_pixels(QSizeF twips, double dpi) {
  return QSize(
      std::max(1, static_cast<int>(std::ceil(twips.width() * dpi / kTwipsPerInch - 1e-9))),
      std::max(1, static_cast<int>(std::ceil(twips.height() * dpi / kTwipsPerInch - 1e-9))));
}

// Twips of a page layout length in `unit`.
double twips_of_points(double points) {
  return points * kTwipsPerPoint;
}

class PrinterOrPdfSink final : public PrintSink {
 public:
  explicit PrinterOrPdfSink(const QString& pdf_file_name) : pdf_file_name_(pdf_file_name) {}
  Status print(const PageDocument& document) override {
    QPrinter& printer = program_printer();
    const QPageLayout layout = printer.pageLayout();
    const PrintJob job{.printer = &printer,
                       .pdf_file_name = pdf_file_name_,
                       .pdf_page_size = layout.pageSize(),
                       .pdf_orientation = layout.orientation()};
    return print_to_printer_or_pdf(job, [&](PageTarget& page) -> Status {
      for (std::size_t i = 0; i < document.pages().size(); ++i) {
        if (i > 0) {
          if (Status next = page.new_page(); !next) return next;
        }
        if (Status drawn = render_page(document, i, page); !drawn) return drawn;
      }
      return {};
    });
  }

 private:
  QString pdf_file_name_;
};

}  // namespace

// ---------------------------------------------------------------- rendering

Status render_page(const PageDocument& document, std::size_t index, CanvasTarget& target,
                   const RenderOptions& options) {
  if (index >= document.pages().size()) return fail(ErrorCode::kOutOfRange);
  if (target.painters(CanvasLayer::kPersistent).empty()) return fail(ErrorCode::kWriteFailed);
  Canvas canvas(target, {.scale_mode = ScaleMode::kTwips, .recording = false});
  const QSize pixels = target.size_pixels();
  const QPointF origin = options.crop ? options.crop->topLeft() : QPointF(0, 0);
  canvas.scale(origin.x(), origin.y(), pixels.width() * kTwipsPerInch / target.dpi_x(),
               pixels.height() * kTwipsPerInch / target.dpi_y());
  const PageList& page = document.pages()[index];
  CanvasSink sink(canvas, options);
  page.replay(sink);
  draw_header(document, page.header(), canvas);
  return {};
}

void render_table_window(PageDocument& document, const QTableWidget& table) {
  if (!document.is_open() || table.rowCount() == 0 || table.columnCount() == 0) return;
  const double twips_x = twips_per_pixel_x(table);
  const double twips_y = twips_per_pixel_y(table);
  const QWidget& view = *table.viewport();
  auto in_view = [](int first, int last, int count) {
    if (first < 0) return std::pair{0, -1};
    return std::pair{first, last < 0 ? count - 1 : last};
  };
  const auto [first_row, last_row] =
      in_view(table.rowAt(0), table.rowAt(view.height() - 1), table.rowCount());
  const auto [first_column, last_column] =
      in_view(table.columnAt(0), table.columnAt(view.width() - 1), table.columnCount());
  const PageMargins& m = document.margins();
  const double right = document.page_width() - m.right;
  const double bottom = document.page_height() - m.bottom;
  std::vector<int> columns, rows;
  std::vector<double> xs{m.left}, ys{m.top};
  for (int c = first_column; c <= last_column; ++c) {
    if (table.isColumnHidden(c)) continue;
    const double width = table.columnWidth(c) * twips_x;
    if (xs.back() + width > right) break;
    xs.push_back(xs.back() + width);
    columns.push_back(c);
  }
  for (int r = first_row; r <= last_row; ++r) {
    if (table.isRowHidden(r)) continue;
    const double height = table.rowHeight(r) * twips_y;
    if (ys.back() + height > bottom) break;
    ys.push_back(ys.back() + height);
    rows.push_back(r);
  }
  if (rows.empty() || columns.empty()) return;
  const double points = table.font().pointSizeF();
  if (points > 0) document.set_font_size(points);
  document.set_text_angle(0);
  document.set_pen_width(0);
  // Texts sit a little inside their cells, as the window draws them.
  constexpr double kInset = 45;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    table_cell_bold(document, rows[i]);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const QString text = grid_text(table, rows[i], columns[j]);
      if (!text.isEmpty()) document.text_at(xs[j] + kInset, ys[i] + kInset, text.toStdString());
    }
  }
  for (double y : ys) document.line(xs.front(), y, xs.back(), y);
  for (double x : xs) document.line(x, ys.front(), x, ys.back());
}

namespace {

// Font metrics at 1440 dpi, one pixel a twip.
QFontMetricsF twip_metrics(const PageFont& font) {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dots_per_metre = static_cast<int>(std::lround(kTwipsPerInch / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
  }();
  QFont qfont = font.name.empty() ? QFont() : QFont(from_utf8(font.name));
  qfont.setPointSizeF(font.size_points > 0 ? font.size_points : 8.25);
  qfont.setBold(font.bold);
  return QFontMetricsF(qfont, &device);
}

// Collects the extent of a range of drawings.
class BoundsSink final : public PageSink {
 public:
  BoundsSink(std::size_t first, std::size_t end) : first_(first), end_(end) {}

  void pen(PageColour, double width_twips) override { pen_width_ = width_twips; }
  void brush(PageColour, PageBrush) override {}
  void font(const PageFont& font, PageColour) override { font_ = font; }
  void text_angle(double tenths) override { angle_ = tenths / 10; }
  void text(PagePointF at, std::string_view text) override {
    if (!counted()) return;
    const QFontMetricsF metrics = twip_metrics(font_);
    const double width = metrics.horizontalAdvance(from_utf8(std::string(text)));
    const double height = metrics.lineSpacing();
    const double radians = angle_ * std::numbers::pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    add(QPointF(at.x, at.y));
    for (const QPointF corner : {QPointF(width, 0), QPointF(0, height), QPointF(width, height)}) {
      // Counter-clockwise on the page, whose y grows downwards.
      add(QPointF(at.x + corner.x() * c + corner.y() * s, at.y - corner.x() * s + corner.y() * c));
    }
  }
  void line(PagePointF from, PagePointF to) override {
    const PagePointF ends[] = {from, to};
    shape(ends);
  }
  void polyline(std::span<const PagePointF> points) override { shape(points); }
  void polygon(std::span<const PagePointF> points) override { shape(points); }
  void rectangle(PagePointF corner1, PagePointF corner2) override {
    const PagePointF corners[] = {corner1, corner2};
    shape(corners);
  }

  std::optional<QRectF> bounds() const { return bounds_; }

 private:
  // Whether the drawing now replayed lies in the range.
  bool counted() {
    const std::size_t drawing = index_++;
    return drawing >= first_ && drawing < end_;
  }
  void shape(std::span<const PagePointF> points) {
    if (!counted()) return;
    const double pad = pen_width_ / 2;
    for (const PagePointF& p : points) {
      add(QPointF(p.x - pad, p.y - pad));
      add(QPointF(p.x + pad, p.y + pad));
    }
  }
  void add(QPointF p) {
    if (!bounds_) {
      bounds_ = QRectF(p, p);
      return;
    }
    bounds_->setLeft(std::min(bounds_->left(), p.x()));
    bounds_->setRight(std::max(bounds_->right(), p.x()));
    bounds_->setTop(std::min(bounds_->top(), p.y()));
    bounds_->setBottom(std::max(bounds_->bottom(), p.y()));
  }

  std::size_t first_, end_;
  std::size_t index_ = 0;
  double pen_width_ = 0;
  PageFont font_;
  double angle_ = 0;  // degrees
  std::optional<QRectF> bounds_;
};

}  // namespace

double page_text_width(const PageFont& font, std::string_view text) {
  return twip_metrics(font).horizontalAdvance(from_utf8(std::string(text)));
}

std::optional<QRectF> page_drawing_bounds(const PageDocument& document, std::size_t index,
                                          std::size_t first, std::size_t end) {
  if (index >= document.pages().size() || first >= end) return std::nullopt;
  BoundsSink sink(first, end);
  document.pages()[index].replay(sink);
  return sink.bounds();
}

QStringList page_font_names() {
  QStringList names = QFontDatabase::families();
  names.sort(Qt::CaseInsensitive);
  return names;
}

QSizeF picture_size_twips(const PageDocument& document, const std::optional<QRectF>& crop) {
  if (crop) return crop->size();
  return {document.page_width(), document.page_height()};
}

QImage page_image(const PageDocument& document, std::size_t index, double dpi,
                  const std::optional<QRectF>& crop) {
  if (index >= document.pages().size() || !(dpi > 0)) return {};
  ImageTarget target(picture_pixels(picture_size_twips(document, crop), dpi), kWhite, dpi);
  if (!render_page(document, index, target, {.crop = crop})) return {};
  return target.image();
}

Result<QByteArray> page_svg(const PageDocument& document, std::size_t index,
                            const std::optional<QRectF>& crop) {
  if (index >= document.pages().size()) return fail(ErrorCode::kOutOfRange);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // One pixel a twip.
    auto target = SvgTarget::open(
        buffer, {.size_pixels = picture_pixels(picture_size_twips(document, crop), kTwipsPerInch),
                 .dpi = static_cast<int>(kTwipsPerInch)});
    if (!target) return Failure{target.error()};
    if (Status drawn = render_page(document, index, **target, {.crop = crop}); !drawn)
      return Failure{drawn.error()};
    if (Status done = (*target)->finish(); !done) return Failure{done.error()};
  }
  return bytes;
}

Status save_page_svg(const PageDocument& document, std::size_t index, const std::string& path,
                     const std::optional<QRectF>& crop) {
  Result<QByteArray> svg = page_svg(document, index, crop);
  if (!svg) return Failure{Error{svg.error().code, path}};
  QSaveFile file(from_utf8(path));
  if (!file.open(QIODevice::WriteOnly)) return fail(ErrorCode::kOpenFailed, path);
  if (file.write(*svg) != svg->size()) {
    file.cancelWriting();
    return fail(ErrorCode::kWriteFailed, path);
  }
  if (!file.commit()) return fail(ErrorCode::kWriteFailed, path);
  return {};
}

// ------------------------------------------------------------- PrintPreview

PrintPreview::PrintPreview(QWidget* parent) : QPrintPreviewWidget(&program_printer(), parent) {
  setObjectName("vp");
  connect(this, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paint_pages);
  sync_paper();
  apply_view();
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::start_doc() {
  document_.start_doc();
}

void PrintPreview::end_doc() {
  document_.end_doc();
  refresh();
}

void PrintPreview::abandon_doc() {
  document_.abandon_doc();
  refresh();
}

void PrintPreview::refresh() {
  updatePreview();
  apply_view();
}

void PrintPreview::paint_pages(QPrinter* printer) {
  if (printer == nullptr) return;
  PageTarget page(*printer);
  if (document_.page_count() == 0) {
    // The preview keeps its last pages unless painted again: one blank sheet.
    (void)page.painters(CanvasLayer::kPersistent);
    (void)page.finish();
    return;
  }
  const RenderOptions options{.idle = [this] { emit idle(); }};
  bool failed = false;
  for (std::size_t i = 0; i < document_.pages().size(); ++i) {
    if (i > 0 && !page.new_page()) {
      failed = true;
      break;
    }
    if (!render_page(document_, i, page, options)) {
      failed = true;
      break;
    }
    draw_screen_marks(page, *printer);
  }
  if (!page.finish()) failed = true;
  if (failed) emit error(static_cast<int>(PreviewError::kPainting));
}

void PrintPreview::draw_screen_marks(PageTarget& page, const QPrinter& printer) {
  if (!physical_page_ && !guides_) return;
  std::span<QPainter* const> painters = page.painters(CanvasLayer::kPersistent);
  if (painters.empty()) return;
  QPainter& painter = *painters.front();
  painter.save();
  const double px = page.dpi_x() / kTwipsPerInch;
  const double py = page.dpi_y() / kTwipsPerInch;
  const QRectF paper(0, 0, document_.page_width() * px, document_.page_height() * py);
  if (physical_page_) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const QRectF printable =
        paper.adjusted(twips_of_points(least.left()) * px, twips_of_points(least.top()) * py,
                       -twips_of_points(least.right()) * px, -twips_of_points(least.bottom()) * py);
    QPainterPath border;
    border.addRect(paper);
    border.addRect(printable);
    painter.fillPath(border, QColor(208, 208, 208));
  }
  if (guides_) {
    const PageMargins& m = document_.margins();
    QPen pen(QColor(128, 128, 128), 0, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(m.left * px, m.top * py),
                            QPointF((document_.page_width() - m.right) * px,
                                    (document_.page_height() - m.bottom) * py)));
  }
  painter.restore();
}

void PrintPreview::set_zoom_percent(double percent) {
  if (!(percent > 0) || !std::isfinite(percent)) return;
  zoom_percent_ = percent;
  zoom_mode_ = PreviewZoom::kPercentage;
  apply_view();
}

void PrintPreview::set_zoom_mode(PreviewZoom mode) {
  zoom_mode_ = mode;
  apply_view();
}

void PrintPreview::apply_view() {
  switch (zoom_mode_) {
    case PreviewZoom::kPercentage:
      setViewMode(SinglePageView);
      setZoomMode(CustomZoom);
      setZoomFactor(zoom_percent_ / 100);
      break;
    case PreviewZoom::kThumbnail:
      setViewMode(AllPagesView);
      fitInView();
      break;
    case PreviewZoom::kTwoPages:
      setViewMode(FacingPagesView);
      fitInView();
      break;
    case PreviewZoom::kWholePage:
    case PreviewZoom::kStretch:
      setViewMode(SinglePageView);
      fitInView();
      break;
    case PreviewZoom::kPageWidth:
      setViewMode(SinglePageView);
      fitToWidth();
      break;
  }
}

void PrintPreview::set_physical_page(bool on) {
  if (physical_page_ == on) return;
  physical_page_ = on;
  refresh();
}

void PrintPreview::set_guides(bool on) {
  if (guides_ == on) return;
  guides_ = on;
  refresh();
}

QString PrintPreview::device_name() const {
  if (!printer_installed()) return QStringLiteral("PDF");
  const QString name = program_printer().printerName();
  return name.isEmpty() ? QPrinterInfo::defaultPrinter().printerName() : name;
}

void PrintPreview::sync_paper() {
  const QRectF mm = program_printer().pageLayout().fullRect(QPageLayout::Millimeter);
  document_.set_paper_size(std::round(mm.width() * kTwipsPerInch / 25.4),
                           std::round(mm.height() * kTwipsPerInch / 25.4));
}

bool PrintPreview::setup_dialog(int type) {
  bool confirmed = false;
  if (type == 0) {
    confirmed = printer_dialog();
  } else if (type == 1) {
    if (std::optional<PageMargins> margins = page_setup_dialog(document_.margins())) {
      document_.set_margins(*margins);
      confirmed = true;
    }
  } else {
    return false;
  }
  sync_paper();
  return confirmed;
}

void PrintPreview::set_mouse_pointer(int pointer) {
  mouse_pointer_ = pointer;
  switch (pointer) {
    case 1:
      setCursor(Qt::ArrowCursor);
      break;
    case 11:
      setCursor(Qt::WaitCursor);
      break;
    default:
      unsetCursor();
      break;
  }
}

Status PrintPreview::print_document() {
  if (document_.page_count() < 1) return {};
  PrinterOrPdfSink fallback(pdf_file_name_);
  PrintSink& sink = sink_ != nullptr ? *sink_ : fallback;
  Status printed = sink.print(document_);
  if (!printed && printed.error().code != ErrorCode::kCancelled)
    emit error(static_cast<int>(PreviewError::kPrinter));
  return printed;
}

void PrintPreview::set_print_sink(PrintSink* sink) {
  sink_ = sink;
}

QRectF PrintPreview::line_crop() const {
  return QRectF(QPointF(document_.x1(), document_.y1()), QPointF(document_.x2(), document_.y2()))
      .normalized();
}

std::optional<QRectF> PrintPreview::crop_or_none(bool crop) const {
  if (!crop) return std::nullopt;
  return line_crop();
}

QImage PrintPreview::picture(bool crop, double dpi) {
  const std::size_t index = static_cast<std::size_t>(std::max(1, currentPage()) - 1);
  QImage image = page_image(document_, index, dpi, crop_or_none(crop));
  if (image.isNull()) emit error(static_cast<int>(PreviewError::kPictureFile));
  return image;
}

Status PrintPreview::save_picture_svg(const std::string& path, bool crop) {
  const std::size_t index = static_cast<std::size_t>(std::max(1, currentPage()) - 1);
  Status saved = save_page_svg(document_, index, path, crop_or_none(crop));
  if (!saved) emit error(static_cast<int>(PreviewError::kPictureFile));
  return saved;
}

Status PrintPreview::copy_picture(bool crop) {
  const std::size_t index = static_cast<std::size_t>(std::max(1, currentPage()) - 1);
  Result<QByteArray> svg = page_svg(document_, index, crop_or_none(crop));
  const QImage image = page_image(document_, index, kPictureDpi, crop_or_none(crop));
  if (!svg || image.isNull()) {
    emit error(static_cast<int>(PreviewError::kPictureFile));
    return svg ? fail(ErrorCode::kWriteFailed) : Status(Failure{svg.error()});
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), *svg);
  data->setData(QStringLiteral("image/png"), png);
  QGuiApplication::clipboard()->setMimeData(data);
  return {};
}

}  // namespace korvane
