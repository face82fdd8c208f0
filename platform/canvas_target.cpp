#include "platform/canvas_target.h"

#include <QFileInfo>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>
#include <cstring>

namespace korvane {

namespace {

// QImage stores dots per metre.
int dots_per_metre(double dpi) {
  return static_cast<int>(std::lround(dpi / 0.0254));
}

QImage make_image(QSize size, Colour back, double dpi = ImageTarget::kDpi) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.setDotsPerMeterX(dots_per_metre(dpi));
  image.setDotsPerMeterY(dots_per_metre(dpi));
  image.fill(to_qcolor(back));
  return image;
}

QString to_qstring(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// ---------------------------------------------------------------- ImageTarget

ImageTarget::ImageTarget(QSize size, Colour back, double dpi)
    : dpi_(dpi > 0 && std::isfinite(dpi) ? dpi : kDpi), image_(make_image(size, back, dpi_)) {}

ImageTarget::~ImageTarget() {
  end_painting();
}

void ImageTarget::end_painting() {
  if (image_painter_.isActive()) image_painter_.end();
  if (display_painter_.isActive()) display_painter_.end();
  if (overlay_painter_.isActive()) overlay_painter_.end();
}

void ImageTarget::resize(QSize size, Colour back) {
  end_painting();
  QImage resized = make_image(size, back, dpi_);
  {
    QPainter copy(&resized);
    copy.drawImage(0, 0, image_);
  }
  image_ = std::move(resized);
  display_ = QImage();
  transient_active_ = false;
  if (overlay_used_) {
    QImage overlay = make_image(size, kBlack, dpi_);
    {
      QPainter copy(&overlay);
      copy.drawImage(0, 0, overlay_);
    }
    overlay_ = std::move(overlay);
  } else {
    overlay_ = QImage();
  }
  changed();
}

const QImage& ImageTarget::image() {
  end_painting();
  return image_;
}

QImage ImageTarget::composed() {
  end_painting();
  const QImage& base = transient_active_ ? display_ : image_;
  if (!overlay_used_) return base;
  QImage out = base.copy();
  const int width = out.width();
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* over = reinterpret_cast<const QRgb*>(overlay_.constScanLine(y));
    for (int x = 0; x < width; ++x) row[x] ^= over[x] & 0x00FFFFFFu;
  }
  return out;
}

QPainter& ImageTarget::begin(QPainter& painter, QImage& image) {
  if (!painter.isActive()) {
    painter.begin(&image);
    // Aliased drawing, as the old platform drew: pixel probes and
    // exclusive-or erasing stay exact.
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  return painter;
}

void ImageTarget::start_transient() {
  if (transient_active_) return;
  if (display_painter_.isActive()) display_painter_.end();
  if (display_.size() != image_.size() || display_.format() != image_.format()) {
    display_ = image_.copy();
  } else {
    // Same geometry: reuse the buffer of the previous transient picture.
    std::memcpy(display_.bits(), image_.constBits(),
                static_cast<std::size_t>(image_.sizeInBytes()));
  }
  transient_active_ = true;
}

std::span<QPainter* const> ImageTarget::painters(CanvasLayer layer) {
  switch (layer) {
    case CanvasLayer::kPersistent:
      active_[0] = &begin(image_painter_, image_);
      if (transient_active_) {
        // The visible transient picture must show the new persistent drawing too.
        active_[1] = &begin(display_painter_, display_);
        return {active_.data(), 2};
      }
      return {active_.data(), 1};
    case CanvasLayer::kTransient:
      start_transient();
      active_[0] = &begin(display_painter_, display_);
      return {active_.data(), 1};
    case CanvasLayer::kOverlay:
      if (overlay_.size() != image_.size()) {
        if (overlay_painter_.isActive()) overlay_painter_.end();
        overlay_ = make_image(image_.size(), kBlack, dpi_);
      }
      overlay_used_ = true;
      active_[0] = &begin(overlay_painter_, overlay_);
      return {active_.data(), 1};
  }
  return {};
}

void ImageTarget::clear(ClearScope scope, Colour back) {
  switch (scope) {
    case ClearScope::kAll:
      end_painting();
      image_.fill(to_qcolor(back));
      transient_active_ = false;
      if (overlay_used_) overlay_.fill(Qt::black);
      overlay_used_ = false;
      break;
    case ClearScope::kTransient:
      if (display_painter_.isActive()) display_painter_.end();
      transient_active_ = false;
      break;
    case ClearScope::kOverlay:
      if (overlay_painter_.isActive()) overlay_painter_.end();
      if (overlay_used_) overlay_.fill(Qt::black);
      overlay_used_ = false;
      break;
  }
  changed();
}

std::optional<Colour> ImageTarget::pixel(QPoint device) {
  if (!image_.rect().contains(device)) return std::nullopt;
  const QImage& base = transient_active_ ? display_ : image_;
  QRgb value = base.pixel(device);
  if (overlay_used_) value ^= overlay_.pixel(device) & 0x00FFFFFFu;
  return from_qrgb(value);
}

void ImageTarget::changed() {
  if (on_changed_) on_changed_();
}

// ----------------------------------------------------------------- PageTarget

PageTarget::PageTarget(QPagedPaintDevice& device) : device_(&device) {
  // Page coordinates start at the paper's corner, not at the printable area.
  if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
    printer->setFullPage(true);
  } else {
    QPageLayout layout = device.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
  }
}

PageTarget::PageTarget(std::unique_ptr<QPdfWriter> owned, std::string path) : PageTarget(*owned) {
  owned_ = std::move(owned);
  path_ = std::move(path);
}

PageTarget::~PageTarget() {
  if (painter_.isActive()) painter_.end();
}

Result<std::unique_ptr<PageTarget>> PageTarget::open_pdf(const std::string& path,
                                                         const PdfOptions& options) {
  auto writer = std::make_unique<QPdfWriter>(to_qstring(path));
  writer->setResolution(options.dpi);
  writer->setPageSize(options.page_size);
  writer->setPageOrientation(options.orientation);
  if (!options.title.empty()) writer->setTitle(to_qstring(options.title));
  std::unique_ptr<PageTarget> target(new PageTarget(std::move(writer), path));
  if (!target->ensure_begun()) return fail(ErrorCode::kOpenFailed, path);
  return target;
}

bool PageTarget::ensure_begun() {
  if (painter_.isActive()) return true;
  if (begin_failed_ || finished_) return false;
  if (!painter_.begin(device_)) {
    begin_failed_ = true;
    return false;
  }
  return true;
}

Status PageTarget::new_page() {
  if (!ensure_begun()) return fail(ErrorCode::kOpenFailed, path_);
  if (!device_->newPage()) return fail(ErrorCode::kWriteFailed, path_);
  return {};
}

Status PageTarget::finish() {
  if (finished_) return {};
  finished_ = true;
  if (begin_failed_) return fail(ErrorCode::kOpenFailed, path_);
  if (painter_.isActive() && !painter_.end()) return fail(ErrorCode::kWriteFailed, path_);
  return {};
}

double PageTarget::page_width_twips() const {
  return size_pixels().width() * 1440.0 / dpi_x();
}
double PageTarget::page_height_twips() const {
  return size_pixels().height() * 1440.0 / dpi_y();
}

QSize PageTarget::size_pixels() const {
  return {device_->width(), device_->height()};
}
double PageTarget::dpi_x() const {
  return device_->logicalDpiX();
}
double PageTarget::dpi_y() const {
  return device_->logicalDpiY();
}

std::span<QPainter* const> PageTarget::painters(CanvasLayer) {
  if (!ensure_begun()) return {};
  active_[0] = &painter_;
  return {active_.data(), 1};
}

void PageTarget::clear(ClearScope scope, Colour back) {
  if (scope != ClearScope::kAll || !ensure_begun()) return;
  painter_.fillRect(QRect(QPoint(0, 0), size_pixels()), to_qcolor(back));
}

QPaintDevice* PageTarget::metrics_device() {
  return device_;
}

// ------------------------------------------------------------------ SvgTarget

SvgTarget::SvgTarget(std::unique_ptr<QSvgGenerator> generator, std::string path, QSize size,
                     int dpi)
    : generator_(std::move(generator)), path_(std::move(path)), size_(size), dpi_(dpi) {}

SvgTarget::~SvgTarget() {
  if (painter_.isActive()) painter_.end();
}

Result<std::unique_ptr<SvgTarget>> SvgTarget::open(const std::string& path,
                                                   const Options& options) {
  if (options.size_pixels.isEmpty() || options.dpi <= 0) {
    return fail(ErrorCode::kInvalidArgument, path);
  }
  auto generator = std::make_unique<QSvgGenerator>();
  generator->setFileName(to_qstring(path));
  generator->setSize(options.size_pixels);
  generator->setViewBox(QRect(QPoint(0, 0), options.size_pixels));
  generator->setResolution(options.dpi);
  if (!options.title.empty()) generator->setTitle(to_qstring(options.title));
  std::unique_ptr<SvgTarget> target(
      new SvgTarget(std::move(generator), path, options.size_pixels, options.dpi));
  if (!target->painter_.begin(target->generator_.get())) {
    return fail(ErrorCode::kOpenFailed, path);
  }
  return target;
}

Result<std::unique_ptr<SvgTarget>> SvgTarget::open(QIODevice& device, const Options& options) {
  if (options.size_pixels.isEmpty() || options.dpi <= 0) return fail(ErrorCode::kInvalidArgument);
  auto generator = std::make_unique<QSvgGenerator>();
  generator->setOutputDevice(&device);
  generator->setSize(options.size_pixels);
  generator->setViewBox(QRect(QPoint(0, 0), options.size_pixels));
  generator->setResolution(options.dpi);
  if (!options.title.empty()) generator->setTitle(to_qstring(options.title));
  std::unique_ptr<SvgTarget> target(
      new SvgTarget(std::move(generator), {}, options.size_pixels, options.dpi));
  target->device_ = &device;
  if (!target->painter_.begin(target->generator_.get())) return fail(ErrorCode::kOpenFailed);
  return target;
}

Status SvgTarget::finish() {
  if (finished_) return {};
  finished_ = true;
  if (painter_.isActive()) painter_.end();
  if (device_ != nullptr) {
    if (device_->size() <= 0) return fail(ErrorCode::kWriteFailed);
    return {};
  }
  if (QFileInfo(to_qstring(path_)).size() <= 0) return fail(ErrorCode::kWriteFailed, path_);
  return {};
}

std::span<QPainter* const> SvgTarget::painters(CanvasLayer) {
  if (!painter_.isActive()) return {};
  active_[0] = &painter_;
  return {active_.data(), 1};
}

void SvgTarget::clear(ClearScope scope, Colour back) {
  if (scope != ClearScope::kAll || !painter_.isActive()) return;
  painter_.fillRect(QRect(QPoint(0, 0), size_), to_qcolor(back));
}

QPaintDevice* SvgTarget::metrics_device() {
  return generator_.get();
}

// ----------------------------------------------------------------- save_image

Status save_image(const QImage& image, const std::string& path, ImageFormat format,
                  int quality) {
  const char* name = nullptr;
  switch (format) {
    case ImageFormat::kBmp:
      name = "BMP";
      break;
    case ImageFormat::kJpeg:
      name = "JPEG";
      break;
    case ImageFormat::kPng:
      name = "PNG";
      break;
    case ImageFormat::kFromExtension: {
      const QString suffix = QFileInfo(to_qstring(path)).suffix().toLower();
      if (suffix == "bmp") {
        name = "BMP";
      } else if (suffix == "jpg" || suffix == "jpeg") {
        name = "JPEG";
      } else if (suffix == "png") {
        name = "PNG";
      } else {
        return fail(ErrorCode::kInvalidArgument, path);
      }
      break;
    }
  }
  if (image.isNull()) return fail(ErrorCode::kInvalidArgument, path);
  QSaveFile file(to_qstring(path));
  if (!file.open(QIODevice::WriteOnly)) return fail(ErrorCode::kOpenFailed, path);
  if (!image.save(&file, name, quality)) {
    file.cancelWriting();
    return fail(ErrorCode::kWriteFailed, path);
  }
  if (!file.commit()) return fail(ErrorCode::kWriteFailed, path);
  return {};
}

}  // namespace korvane
