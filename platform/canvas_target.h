#pragma once
// Devices that a Canvas draws on: a persistent picture in memory (shown by
// CanvasWidget, saved as BMP, JPEG or PNG), a print page (QPrinter, the PDF
// writer) and an SVG picture, which stands for the old Windows metafile.
//
// Only the picture in memory has layers: transient drawing on a copy of the
// persistent picture, and an exclusive-or overlay composited on top. On pages
// and SVG pictures every drawing goes to the one page, and the exclusive-or,
// invert and mask modes draw as plain copies (those devices have no raster
// operations; rubber bands are never printed).

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/canvas_types.h"
#include "shared/result.h"

class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;
class QSvgGenerator;

namespace korvane {

enum class ClearScope {
  kAll,        // persistent and transient drawing and the overlay
  kTransient,  // transient drawing only; the persistent picture shows again
  kOverlay,    // the exclusive-or overlay only
};

class CanvasTarget {
 public:
  virtual ~CanvasTarget() = default;

  // Size of the drawing area in device pixels.
  virtual QSize size_pixels() const = 0;
  // Device pixels an inch, horizontally and vertically.
  virtual double dpi_x() const = 0;
  virtual double dpi_y() const = 0;
  // True when the painters support raster operations (exclusive-or, and).
  virtual bool has_raster_ops() const = 0;

  // Active painters that a drawing on `layer` goes to: one, or two while a
  // persistent drawing must also show on the visible transient picture.
  // Owned by the target; valid until the next call of any target function.
  // Empty when the device cannot be painted on (a file that failed to open).
  virtual std::span<QPainter* const> painters(CanvasLayer layer) = 0;

  // Fills the scope with `back` (or empties the overlay).
  virtual void clear(ClearScope scope, Colour back) = 0;

  // Device for font metrics, so that text sizes match what is drawn.
  virtual QPaintDevice* metrics_device() = 0;

  // Visible colour of a device pixel; empty outside the picture or on
  // devices that cannot be read back.
  virtual std::optional<Colour> pixel([[maybe_unused]] QPoint device) { return std::nullopt; }

  // Called by the canvas after each drawing (the widget schedules a repaint).
  virtual void changed() {}
};

// Persistent picture in memory, Format_RGB32, at 96 dots an inch (15 twips a
// pixel, as the screen of the old platform) unless given another resolution
// (page pictures of the print preview).
class ImageTarget final : public CanvasTarget {
 public:
  explicit ImageTarget(QSize size, Colour back = kWhite, double dpi = kDpi);
  ~ImageTarget() override;
  ImageTarget(const ImageTarget&) = delete;
  ImageTarget& operator=(const ImageTarget&) = delete;

  // New picture size. The drawing and the overlay are kept at the top left;
  // new area is filled with `back`; transient drawing is dropped.
  void resize(QSize size, Colour back);

  // The persistent picture: what survives covering and clearing of transient
  // drawing; neither transient drawing nor the overlay is in it.
  const QImage& image();
  // What the screen shows: the transient picture when there is one, else the
  // persistent picture, with the overlay applied by exclusive-or.
  QImage composed();
  // True while the overlay holds any drawing.
  bool has_overlay() const { return overlay_used_; }

  // Called after every drawing and clearing; the widget sets it to update().
  void set_on_changed(std::function<void()> on_changed) { on_changed_ = std::move(on_changed); }

  // Ends the painters, e.g. before the picture is copied or shown.
  void end_painting();

  QSize size_pixels() const override { return image_.size(); }
  double dpi_x() const override { return dpi_; }
  double dpi_y() const override { return dpi_; }
  bool has_raster_ops() const override { return true; }
  std::span<QPainter* const> painters(CanvasLayer layer) override;
  void clear(ClearScope scope, Colour back) override;
  QPaintDevice* metrics_device() override { return &image_; }
  std::optional<Colour> pixel(QPoint device) override;
  void changed() override;

  static constexpr double kDpi = 96;

 private:
  QPainter& begin(QPainter& painter, QImage& image);
  void start_transient();

  double dpi_;
  QImage image_;    // persistent picture
  QImage display_;  // persistent picture plus transient drawing, while transient_active_
  QImage overlay_;  // exclusive-or layer, black = nothing
  bool transient_active_ = false;
  bool overlay_used_ = false;
  QPainter image_painter_;
  QPainter display_painter_;
  QPainter overlay_painter_;
  std::array<QPainter*, 2> active_{};
  std::function<void()> on_changed_;
};

// A page of a printer, print preview or PDF writer, drawn from the paper's
// top-left corner (the device is put into full-page mode). Not owned unless
// made by open_pdf.
class PageTarget final : public CanvasTarget {
 public:
  explicit PageTarget(QPagedPaintDevice& device);
  ~PageTarget() override;
  PageTarget(const PageTarget&) = delete;
  PageTarget& operator=(const PageTarget&) = delete;

  struct PdfOptions {
    QPageSize page_size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int dpi = 1200;
    std::string title = {};  // document title; may be empty
  };
  // A PDF file at `path`; fails when the file cannot be created.
  static Result<std::unique_ptr<PageTarget>> open_pdf(const std::string& path,
                                                      const PdfOptions& options);

  // Starts the next page; the canvas state is kept.
  Status new_page();
  // Ends the document (the file is complete afterwards). Idempotent.
  Status finish();

  // Paper size in twips.
  double page_width_twips() const;
  double page_height_twips() const;

  QSize size_pixels() const override;
  double dpi_x() const override;
  double dpi_y() const override;
  bool has_raster_ops() const override { return false; }
  std::span<QPainter* const> painters(CanvasLayer layer) override;
  void clear(ClearScope scope, Colour back) override;
  QPaintDevice* metrics_device() override;

 private:
  PageTarget(std::unique_ptr<QPdfWriter> owned, std::string path);
  bool ensure_begun();

  std::unique_ptr<QPdfWriter> owned_;
  QPagedPaintDevice* device_;
  std::string path_;  // for messages; empty for a printer
  QPainter painter_;
  std::array<QPainter*, 1> active_{};
  bool begin_failed_ = false;
  bool finished_ = false;
};

// An SVG picture file: the stand-in for a Windows metafile.
class SvgTarget final : public CanvasTarget {
 public:
  ~SvgTarget() override;
  SvgTarget(const SvgTarget&) = delete;
  SvgTarget& operator=(const SvgTarget&) = delete;

  struct Options {
    QSize size_pixels{800, 600};
    int dpi = 96;  // 1440 makes one pixel one twip
    std::string title = {};
  };
  // The picture at `path`; fails when the file cannot be created.
  static Result<std::unique_ptr<SvgTarget>> open(const std::string& path, const Options& options);
  // The picture written to `device` (not owned; open for writing, e.g. a
  // QBuffer for the clipboard), which must outlive the target.
  static Result<std::unique_ptr<SvgTarget>> open(QIODevice& device, const Options& options);

  // Ends the picture and checks that the file was written. Idempotent.
  Status finish();

  QSize size_pixels() const override { return size_; }
  double dpi_x() const override { return dpi_; }
  double dpi_y() const override { return dpi_; }
  bool has_raster_ops() const override { return false; }
  std::span<QPainter* const> painters(CanvasLayer layer) override;
  void clear(ClearScope scope, Colour back) override;
  QPaintDevice* metrics_device() override;

 private:
  SvgTarget(std::unique_ptr<QSvgGenerator> generator, std::string path, QSize size, int dpi);

  std::unique_ptr<QSvgGenerator> generator_;
  std::string path_;  // empty when writing to a device
  QIODevice* device_ = nullptr;
  QSize size_;
  int dpi_;
  QPainter painter_;
  std::array<QPainter*, 1> active_{};
  bool finished_ = false;
};

// Picture file formats written through QImage.
enum class ImageFormat { kFromExtension, kBmp, kJpeg, kPng };

// Writes `image` to `path` (safely: a temporary file renamed over the old one).
// kFromExtension takes ".bmp", ".jpg"/".jpeg" or ".png" (any letter case).
// `quality` 0 to 100 for JPEG (-1: the library's default).
Status save_image(const QImage& image, const std::string& path,
                  ImageFormat format = ImageFormat::kFromExtension, int quality = -1);

}  // namespace korvane
