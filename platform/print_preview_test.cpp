#include "platform/print_preview.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <cstdlib>
#include <string>

#include "platform/dialog_double.h"
#include "platform/print_output.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

constexpr double kDpi = 600;

// Twips to pixels of a 600-dpi picture.
double px(double twips) {
  return twips * kDpi / 1440;
}

// Bounding box of the pixels that are not white; empty when there are none.
QRect ink(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

class PrintPreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The C locale's default paper may be Letter.
    apply_printer_change({.paper = QPageSize::A4, .orientation = QPageLayout::Portrait});
    preview_.sync_paper();
  }
  PageDocument one_page(const std::function<void(PageDocument&)>& draw) {
    PageDocument doc;
    doc.start_doc();
    draw(doc);
    doc.end_doc();
    return doc;
  }

  PrintPreview preview_;
};

TEST_F(PrintPreviewTest, LinesLandAtTheirMillimetresFromThePaperCorner) {
  const PageDocument doc = one_page([](PageDocument& d) {
    d.set_margins({.left = 2000, .top = 3000, .right = 500, .bottom = 500});  // move nothing
    d.set_pen_width(15);
    d.line(1134, 2551.5, 7000, 2551.5);  // 20 mm from the left edge, 45 mm down
  });
  const QImage image = page_image(doc, 0, kDpi);
  ASSERT_EQ(image.size(), QSize(qCeil(px(11906)), qCeil(px(16838))));
  const QRect box = ink(image);
  EXPECT_NEAR(box.left(), px(1134), 4);
  EXPECT_NEAR(box.center().y(), px(2551.5), 2);
  EXPECT_NEAR(box.right(), px(7000), 4);
  EXPECT_LE(box.height(), 9);  // 15 twips are 6.25 pixels

  // The PDF page has the same paper, to the whole point (20 twips) that the
  // PDF writer rounds it to, and the same twip scale from its corner.
  test_support::TempFolder folder;
  const std::string path = (folder / "page.pdf").string();
  auto pdf = PageTarget::open_pdf(path, {.dpi = static_cast<int>(kDpi)});
  ASSERT_TRUE(pdf);
  EXPECT_NEAR((*pdf)->page_width_twips(), 11906, 10);
  EXPECT_NEAR((*pdf)->page_height_twips(), 16838, 10);
  EXPECT_DOUBLE_EQ((*pdf)->dpi_x(), kDpi);
  ASSERT_TRUE(render_page(doc, 0, **pdf));
  ASSERT_TRUE((*pdf)->finish());
  const std::string bytes = test_support::read_file(path);
  EXPECT_TRUE(bytes.starts_with("%PDF"));
  const std::size_t media = bytes.find("/MediaBox");
  ASSERT_NE(media, std::string::npos);
  // A4 in whole points, as the PDF writer gives its paper.
  EXPECT_TRUE(bytes.substr(media).starts_with("/MediaBox [0 0 595.000000 842.000000]"));
}

TEST_F(PrintPreviewTest, TextHasItsTopLeftAtThePointAndTurnsUpwardAt900) {
  const double x = 2268, y = 4536;
  const PageDocument flat = one_page([&](PageDocument& d) {
    d.set_font_size(16);
    d.text_at(x, y, "HHHH");
  });
  const QRect box = ink(page_image(flat, 0, kDpi));
  ASSERT_FALSE(box.isEmpty());
  // Top-left at (x, y), give or take the side bearing and the font's leading.
  EXPECT_GE(box.left(), px(x) - 2);
  EXPECT_LE(box.left(), px(x + 100));
  EXPECT_GE(box.top(), px(y) - 2);
  EXPECT_LE(box.top(), px(y + 160));
  // 16 points are 320 twips: a capital is most of that.
  EXPECT_GT(box.height(), px(320 * 0.55));
  EXPECT_LT(box.height(), px(320));
  EXPECT_GT(box.width(), box.height());

  const PageDocument upward = one_page([&](PageDocument& d) {
    d.set_font_size(16);
    d.set_text_angle(900);
    d.text_at(x, y, "HHHH");
  });
  const QRect turned = ink(page_image(upward, 0, kDpi));
  ASSERT_FALSE(turned.isEmpty());
  EXPECT_GT(turned.height(), turned.width());  // reads upward
  EXPECT_LE(turned.bottom(), px(y) + 2);       // rises from the point
  EXPECT_GE(turned.left(), px(x) - 2);         // its top faces left, at the point
  EXPECT_LE(turned.left(), px(x + 160));
}

TEST_F(PrintPreviewTest, DrawingBoundsHoldWhatARangeOfDrawingsInks) {
  const PageDocument doc = one_page([](PageDocument& d) {
    d.set_pen_width(40);
    d.line(500, 500, 1500, 500);  // drawing 0, left out below
    d.set_font_size(10);
    d.set_text_angle(900);
    d.text_at(3000, 6000, " Time (ms) ");  // 1, reads upward from (3000, 6000)
    d.set_text_angle(0);
    d.text_at(8000, 4000, " 180 ms");  // 2
    d.set_pen_width(20);
    const PagePoint square[] = {{4000, 3000}, {6000, 3000}, {6000, 5000}, {4000, 5000}};
    d.polygon(square);  // 3
  });
  EXPECT_EQ(page_drawing_bounds(doc, 0, 1, 1), std::nullopt);
  EXPECT_EQ(page_drawing_bounds(doc, 1, 0, 4), std::nullopt);
  const std::optional<QRectF> bounds = page_drawing_bounds(doc, 0, 1, 4);
  ASSERT_TRUE(bounds);
  // The square's outline with half its pen, the upward title and the label.
  EXPECT_GT(bounds->left(), 1500);  // drawing 0 is not in the range
  EXPECT_NEAR(bounds->left(), 3000, 1);
  EXPECT_NEAR(bounds->bottom(), 6000, 1);
  EXPECT_NEAR(bounds->right(),
              8000 + page_text_width({.name = "Arial", .size_points = 10}, " 180 ms"), 1);
  EXPECT_LT(bounds->top(), 3000 - 9);
  // Every pixel of those three drawings lies inside, at 600 dpi.
  PageDocument without_line = one_page([&](PageDocument& d) {
    d.set_font_size(10);
    d.set_text_angle(900);
    d.text_at(3000, 6000, " Time (ms) ");
    d.set_text_angle(0);
    d.text_at(8000, 4000, " 180 ms");
    d.set_pen_width(20);
    const PagePoint square[] = {{4000, 3000}, {6000, 3000}, {6000, 5000}, {4000, 5000}};
    d.polygon(square);
  });
  const QRect inked = ink(page_image(without_line, 0, kDpi));
  EXPECT_GE(inked.left(), px(bounds->left()) - 2);
  EXPECT_GE(inked.top(), px(bounds->top()) - 2);
  EXPECT_LE(inked.right(), px(bounds->right()) + 2);
  EXPECT_LE(inked.bottom(), px(bounds->bottom()) + 2);
  // And the bounds are no loose guess: within a line's height of the ink.
  EXPECT_LT(px(bounds->right()) - inked.right(), px(100));
  EXPECT_LT(inked.top() - px(bounds->top()), px(240));
}

TEST_F(PrintPreviewTest, SolidBrushFillsAPolygonTransparentDoesNot) {
  struct Row {
    const char* name;
    PageBrush brush;
    QRgb centre;
  };
  const Row rows[] = {
      {.name = "solid", .brush = PageBrush::kSolid, .centre = 0xFF0000},
      {.name = "transparent", .brush = PageBrush::kTransparent, .centre = 0xFFFFFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PageDocument doc = one_page([&](PageDocument& d) {
      d.set_brush_colour(0x0000FF);  // red
      d.set_brush_style(row.brush);
      ASSERT_TRUE(d.polygon(" 1000 1000 3000 1000 3000 3000 1000 3000"));
    });
    const QImage image = page_image(doc, 0, 96);
    EXPECT_EQ(image.pixel(2000 / 15, 2000 / 15) & 0xFFFFFF, row.centre);
    EXPECT_EQ(ink(image), QRect(QPoint(66, 66), QPoint(200, 200)));  // the outline's bounds
  }
}

TEST_F(PrintPreviewTest, HeaderSitsInTheTopMarginBetweenTheSideMargins) {
  const PageDocument doc = one_page([](PageDocument& d) {
    d.set_margins({.left = 1440, .top = 1440, .right = 2880, .bottom = 1440});
    d.set_header_text("L||R");
    d.set_header_size(12);
  });
  const QImage image = page_image(doc, 0, kDpi);
  const QRect box = ink(image);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GE(box.top(), px(kHeaderTop) - 2);
  EXPECT_LT(box.bottom(), px(1440));
  EXPECT_NEAR(box.left(), px(1440), px(60));
  EXPECT_NEAR(box.right(), px(11906 - 2880), px(60));
}

TEST_F(PrintPreviewTest, CroppedSvgHoldsOnlyWhatLiesInside) {
  const PageDocument doc = one_page([](PageDocument& d) {
    d.set_font_size(10);
    d.text_at(3000, 3000, "INSIDE");
    d.text_at(9000, 12000, "OUTSIDE");
    d.line(3000, 4000, 5000, 4000);
    d.line(9000, 9000, 11000, 9000);
  });
  const QRectF crop(QPointF(2268, 2268), QPointF(7938, 5103));
  auto svg = page_svg(doc, 0, crop);
  ASSERT_TRUE(svg);
  const std::string text = svg->toStdString();
  EXPECT_NE(text.find("viewBox=\"0 0 5670 2835\""), std::string::npos);
  EXPECT_NE(text.find("INSIDE"), std::string::npos);
  EXPECT_EQ(text.find("OUTSIDE"), std::string::npos);
  QSvgRenderer renderer(*svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 5670, 2835));

  // The whole page picture holds both texts; the bitmap crop has the crop's size.
  EXPECT_NE(page_svg(doc, 0)->toStdString().find("OUTSIDE"), std::string::npos);
  EXPECT_EQ(page_image(doc, 0, 144, crop).size(), QSize(567, 284));

  test_support::TempFolder folder;
  ASSERT_TRUE(save_page_svg(doc, 0, (folder / "plot.svg").string(), crop));
  EXPECT_EQ(test_support::read_file(folder / "plot.svg"), text);
  EXPECT_EQ(save_page_svg(doc, 1, (folder / "none.svg").string()).error().code,
            ErrorCode::kOutOfRange);
}

TEST_F(PrintPreviewTest, StartEndShowsOnePageAndAbandonLeavesItEmpty) {
  preview_.start_doc();
  preview_.document().line(0, 0, 1000, 1000);
  preview_.end_doc();
  EXPECT_EQ(preview_.page_count(), 1);
  EXPECT_EQ(preview_.pageCount(), 1);  // what the screen shows
  preview_.start_doc();
  preview_.abandon_doc();
  EXPECT_EQ(preview_.page_count(), 0);
  EXPECT_EQ(preview_.pageCount(), 1);  // one blank sheet
}

TEST_F(PrintPreviewTest, ZoomModesDriveTheView) {
  preview_.set_zoom_mode(PreviewZoom::kTwoPages);
  EXPECT_EQ(preview_.viewMode(), QPrintPreviewWidget::FacingPagesView);
  EXPECT_EQ(preview_.zoomMode(), QPrintPreviewWidget::FitInView);
  preview_.set_zoom_mode(PreviewZoom::kPageWidth);
  EXPECT_EQ(preview_.viewMode(), QPrintPreviewWidget::SinglePageView);
  EXPECT_EQ(preview_.zoomMode(), QPrintPreviewWidget::FitToWidth);
  preview_.set_zoom_mode(PreviewZoom::kThumbnail);
  EXPECT_EQ(preview_.viewMode(), QPrintPreviewWidget::AllPagesView);
  preview_.set_zoom_percent(150);  // ends the other modes
  EXPECT_EQ(preview_.zoom_mode(), PreviewZoom::kPercentage);
  EXPECT_EQ(preview_.viewMode(), QPrintPreviewWidget::SinglePageView);
  EXPECT_EQ(preview_.zoomMode(), QPrintPreviewWidget::CustomZoom);
  EXPECT_DOUBLE_EQ(preview_.zoomFactor(), 1.5);
}

TEST_F(PrintPreviewTest, PageSetupTakesTheMarginsInAndOut) {
  EXPECT_EQ(preview_.margins(), PageMargins{});  // one inch until set
  ScriptedDialogs dialogs;
  dialogs.expect_page_setup(PrinterChange{.margins = MarginsMm{30, 30, 30, 30}});
  EXPECT_TRUE(preview_.setup_dialog(1));
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_NEAR(dialogs.shown()[0].initial_margins.left, 1440 / 56.7, 1e-9);
  EXPECT_EQ(preview_.margins(),
            (PageMargins{.left = 1701, .top = 1701, .right = 1701, .bottom = 1701}));

  dialogs.expect_page_setup(std::nullopt);  // Cancel changes nothing
  EXPECT_FALSE(preview_.setup_dialog(1));
  EXPECT_EQ(preview_.margins().left, 1701);
}

TEST_F(PrintPreviewTest, PrinterSetupChangesThePaper) {
  EXPECT_EQ(preview_.page_width(), 11906);
  EXPECT_EQ(preview_.page_height(), 16838);
  ScriptedDialogs dialogs;
  dialogs.expect_printer(false);  // Cancel changes nothing
  EXPECT_FALSE(preview_.setup_dialog(0));
  EXPECT_EQ(preview_.page_width(), 11906);
  dialogs.expect_printer(PrinterChange{.orientation = QPageLayout::Landscape});
  EXPECT_TRUE(preview_.setup_dialog(0));
  EXPECT_EQ(preview_.page_width(), 16838);
  EXPECT_EQ(preview_.page_height(), 11906);
  dialogs.expect_page_setup(PrinterChange{.paper = QPageSize::A3});
  EXPECT_TRUE(preview_.setup_dialog(1));
  EXPECT_EQ(preview_.page_width(), 23811);  // A3 landscape, 420 mm
  EXPECT_EQ(preview_.margins(), PageMargins{});
  if (!printer_installed()) {
    EXPECT_EQ(preview_.device_name(), "PDF");
  }
}

// Counts what it is asked to print.
class CountingSink final : public PrintSink {
 public:
  int calls = 0;
  int pages = 0;
  Status result = {};
  Status print(const PageDocument& document) override {
    ++calls;
    pages += document.page_count();
    return result;
  }
};

TEST_F(PrintPreviewTest, PrintingSendsTheDocumentOncePerCall) {
  CountingSink sink;
  preview_.set_print_sink(&sink);
  QSignalSpy errors(&preview_, &PrintPreview::error);
  EXPECT_TRUE(preview_.print_document());  // no page: nothing sent
  EXPECT_EQ(sink.calls, 0);
  preview_.start_doc();
  preview_.document().line(0, 0, 100, 100);
  preview_.end_doc();
  EXPECT_TRUE(preview_.print_document());
  EXPECT_TRUE(preview_.print_document());
  EXPECT_EQ(sink.calls, 2);
  EXPECT_EQ(sink.pages, 2);
  EXPECT_EQ(errors.count(), 0);

  sink.result = fail(ErrorCode::kCancelled);  // the user gave up: no error
  EXPECT_FALSE(preview_.print_document());
  EXPECT_EQ(errors.count(), 0);
  sink.result = fail(ErrorCode::kWriteFailed);
  EXPECT_FALSE(preview_.print_document());
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toInt(), 1);

  preview_.abandon_doc();
  EXPECT_TRUE(preview_.print_document());  // no page: nothing sent
  EXPECT_EQ(sink.calls, 4);
  preview_.set_print_sink(nullptr);
}

TEST_F(PrintPreviewTest, WithoutPrinterTheDocumentGoesToTheChosenPdf) {
  if (printer_installed()) GTEST_SKIP() << "this machine has a printer";
  test_support::TempFolder folder;
  const QString path = QString::fromStdString((folder / "out.pdf").string());
  preview_.set_pdf_file_name("LINE1.pdf");
  preview_.start_doc();
  preview_.document().text_at(1440, 1440, "Travel times");
  preview_.end_doc();
  ScriptedDialogs dialogs;
  dialogs.expect_save_file(path, "Print to PDF");
  EXPECT_TRUE(preview_.print_document());
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].file.file_name, "LINE1.pdf");
  EXPECT_TRUE(test_support::read_file(path.toStdString()).starts_with("%PDF"));

  dialogs.expect_save_file(std::nullopt, "Print to PDF");  // Cancel: nothing, no error
  QSignalSpy errors(&preview_, &PrintPreview::error);
  EXPECT_EQ(preview_.print_document().error().code, ErrorCode::kCancelled);
  EXPECT_EQ(errors.count(), 0);
}

TEST_F(PrintPreviewTest, PicturesFailLoudlyAndReachTheClipboard) {
  QSignalSpy errors(&preview_, &PrintPreview::error);
  EXPECT_FALSE(preview_.copy_picture(false));  // no page yet
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toInt(), 3);

  preview_.start_doc();
  PageDocument& d = preview_.document();
  d.line(2000, 2000, 4000, 4000);
  d.set_x1(1440);
  d.set_y1(1440);
  d.set_x2(1440 + 5670);
  d.set_y2(1440 + 2835);
  preview_.end_doc();
  ASSERT_TRUE(preview_.copy_picture(true));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->data("image/svg+xml").contains("viewBox=\"0 0 5670 2835\""));
  QImage png;
  ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
  EXPECT_EQ(png.size(), QSize(591, 296));  // 150 dpi

  test_support::TempFolder folder;
  EXPECT_TRUE(preview_.save_picture_svg((folder / "a.svg").string(), true));
  EXPECT_FALSE(preview_.save_picture_svg((folder / "missing" / "a.svg").string(), true));
  EXPECT_EQ(errors.count(), 2);
}

TEST_F(PrintPreviewTest, PagesOfferTheSystemFontsWithAnArialFace) {
  const QStringList names = page_font_names();
  EXPECT_FALSE(names.isEmpty());
  // fonts-liberation2 gives Arial's metrics under the name Liberation Sans.
  EXPECT_TRUE(names.contains("Liberation Sans")) << names.join(", ").toStdString();
}

TEST_F(PrintPreviewTest, Screenshot) {
  preview_.resize(700, 900);
  preview_.set_guides(true);
  preview_.start_doc();
  PageDocument& d = preview_.document();
  d.set_header_text("LINE1|Travel times|KORVANE");
  d.set_header_size(12);
  d.set_font_size(14);
  d.set_font_bold(true);
  d.text_at(1440, 1600, "Test page");
  d.set_pen_width(15);
  d.line(1440, 2551.5, 10466, 2551.5);
  d.set_brush_colour(0xC0E0FF);
  (void)d.polygon(" 1440 3000 6000 3000 6000 6000 1440 6000");
  d.set_pen_colour(0x0000FF);
  (void)d.polyline(" 1440 9000 3000 7000 4500 8500 6000 6500 10466 7600");
  d.set_font_bold(false);
  d.set_font_size(10);
  d.set_text_angle(900);
  d.text_at(1100, 9000, "Time (ms)");
  preview_.end_doc();
  preview_.set_zoom_mode(PreviewZoom::kWholePage);
  preview_.show();
  QCoreApplication::processEvents();
  const QImage shot = preview_.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  if (const auto picture = test_support::screenshot_path("print_preview.png"))
    shot.save(QString::fromStdString(picture->string()));
}

}  // namespace
}  // namespace korvane
