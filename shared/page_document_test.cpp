#include "shared/page_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

// Writes what a replay hands on as one line per call.
class LogSink final : public PageSink {
 public:
  std::vector<std::string> log;
  void pen(PageColour colour, double width) override {
    log.push_back("pen " + std::to_string(colour) + " " + std::to_string(width));
  }
  void brush(PageColour colour, PageBrush style) override {
    log.push_back("brush " + std::to_string(colour) + " " +
                  std::to_string(static_cast<int>(style)));
  }
  void font(const PageFont& font, PageColour colour) override {
    log.push_back("font " + font.name + " " + std::to_string(font.size_points) +
                  (font.bold ? " bold " : " ") + std::to_string(colour));
  }
  void text_angle(double tenths) override { log.push_back("angle " + std::to_string(tenths)); }
  void text(PagePointF at, std::string_view text) override {
    log.push_back("text " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                  std::string(text));
  }
  void line(PagePointF a, PagePointF b) override {
    log.push_back("line " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                  std::to_string(b.x) + " " + std::to_string(b.y));
  }
  void polyline(std::span<const PagePointF> points) override {
    log.push_back("polyline " + std::to_string(points.size()));
  }
  void polygon(std::span<const PagePointF> points) override {
    log.push_back("polygon " + std::to_string(points.size()));
  }
  size_t count(std::string_view prefix) const {
    size_t n = 0;
    for (const std::string& entry : log) n += entry.starts_with(prefix);
    return n;
  }
};

std::vector<std::string> replay(const PageDocument& doc, size_t page = 0) {
  LogSink sink;
  doc.pages().at(page).replay(sink);
  return sink.log;
}

TEST(PageDocument, StartEndAndAbandonGiveTheirPageCounts) {
  PageDocument doc;
  EXPECT_EQ(doc.page_count(), 0);
  doc.line(0, 0, 100, 100);  // no document: nothing to draw on
  doc.start_doc();
  EXPECT_TRUE(doc.is_open());
  doc.line(0, 0, 100, 100);
  doc.end_doc();
  EXPECT_EQ(doc.page_count(), 1);
  EXPECT_FALSE(doc.is_open());
  EXPECT_EQ(doc.pages()[0].primitive_count(), 1u);
  doc.line(0, 0, 5, 5);  // after the end: ignored
  EXPECT_EQ(doc.pages()[0].primitive_count(), 1u);

  doc.start_doc();  // a new document discards the old page
  EXPECT_EQ(doc.page_count(), 1);
  EXPECT_EQ(doc.pages()[0].primitive_count(), 0u);
  doc.new_page();
  doc.end_doc();
  EXPECT_EQ(doc.page_count(), 2);
  doc.abandon_doc();
  EXPECT_EQ(doc.page_count(), 0);
  EXPECT_FALSE(doc.is_open());
}

TEST(PageDocument, StateIsRecordedOnlyWhereItChanges) {
  PageDocument doc;
  doc.start_doc();
  doc.set_pen_colour(255);
  doc.set_pen_width(15);
  for (int i = 0; i < 1000; ++i) {
    doc.set_pen_colour(255);  // the same value again records nothing
    doc.line(i, 0, i, 100);
  }
  doc.set_pen_colour(0);
  doc.line(0, 0, 1, 1);
  doc.polyline(std::vector<PagePoint>{{0, 0}, {1, 1}, {2, 0}});  // same pen: no pen entry
  doc.end_doc();
  LogSink sink;
  doc.pages()[0].replay(sink);
  EXPECT_EQ(sink.count("pen "), 2u);
  EXPECT_EQ(sink.log.front(), "pen 255 15.000000");
  EXPECT_EQ(sink.count("line "), 1001u);
  EXPECT_EQ(sink.count("brush "), 0u);  // only polygons use the brush
  EXPECT_EQ(doc.pages()[0].primitive_count(), 1002u);
  // The list stays compact: well under 40 bytes a line.
  EXPECT_LT(doc.pages()[0].bytes(), 1002u * 40);
}

TEST(PageDocument, TextTakesTheCurrentPointFontAndAngle) {
  PageDocument doc;
  doc.set_margins({.left = 1000, .top = 2000, .right = 1000, .bottom = 1000});
  doc.start_doc();
  EXPECT_EQ(doc.current_x(), 1000);  // a document starts at the margins
  EXPECT_EQ(doc.current_y(), 2000);
  doc.set_font_name("Courier New");
  doc.set_font_size(16);
  doc.set_font_bold(true);
  doc.text("first");
  doc.text_at(1134, 2551.5, "second");  // same font: recorded once
  doc.set_text_angle(900);
  doc.set_font_bold(false);
  doc.text("third");
  doc.end_doc();
  EXPECT_EQ(replay(doc), (std::vector<std::string>{
                             "font Courier New 16.000000 bold 0",
                             "angle 0.000000",
                             "text 1000.000000 2000.000000 first",
                             "text 1134.000000 2551.500000 second",
                             "font Courier New 16.000000 0",
                             "angle 900.000000",
                             "text 1134.000000 2551.500000 third",
                         }));
}

TEST(PageDocument, PolygonTakesTheBrushAndTheHeaderIsKeptWithItsPage) {
  PageDocument doc;
  doc.start_doc();
  doc.set_brush_style(PageBrush::kTransparent);
  doc.set_brush_colour(0xFF);
  ASSERT_TRUE(doc.polygon(" 0 0 100 0 100 100"));
  doc.set_header_text("Line 1|Travel times|Page 1");
  doc.set_header_size(14);
  doc.set_header_colour(0xFF0000);
  doc.end_doc();
  EXPECT_EQ(replay(doc), (std::vector<std::string>{"pen 0 0.000000", "brush 255 1", "polygon 3"}));
  const PageHeader& header = doc.pages()[0].header();
  EXPECT_EQ(header.text, "Line 1|Travel times|Page 1");
  EXPECT_EQ(header.size_points, 14);
  EXPECT_EQ(header.colour, 0xFF0000u);
  EXPECT_EQ(header.font_name, "Arial");
}

// A sink that also takes pen styles and rectangles.
class StyleSink final : public PageSink {
 public:
  std::vector<std::string> log;
  void pen(PageColour, double) override { log.push_back("pen"); }
  void brush(PageColour colour, PageBrush) override {
    log.push_back("brush " + std::to_string(colour));
  }
  void font(const PageFont&, PageColour) override {}
  void text_angle(double) override {}
  void text(PagePointF, std::string_view) override {}
  void line(PagePointF, PagePointF) override { log.push_back("line"); }
  void polyline(std::span<const PagePointF>) override {}
  void polygon(std::span<const PagePointF>) override { log.push_back("polygon"); }
  void pen_style(PagePenStyle style) override {
    log.push_back("style " + std::to_string(static_cast<int>(style)));
  }
  void rectangle(PagePointF a, PagePointF b) override {
    log.push_back("rect " + std::to_string(static_cast<int>(a.x)) + " " +
                  std::to_string(static_cast<int>(a.y)) + " " +
                  std::to_string(static_cast<int>(b.x)) + " " +
                  std::to_string(static_cast<int>(b.y)));
  }
};

TEST(PageDocument, RectanglesKeepTheirCornersAndThePenStyleHoldsUntilSetAgain) {
  PageDocument doc;
  doc.start_doc();
  doc.set_brush_colour(0xFF);
  doc.rectangle(100, 500, 300, 200);  // bottom above the top: kept as given
  doc.set_pen_style(PagePenStyle::kNone);
  doc.rectangle(0, 0, 10, 10);
  doc.line(0, 0, 5, 5);  // still without a pen
  doc.set_pen_style(PagePenStyle::kSolid);
  doc.line(0, 0, 5, 5);
  doc.end_doc();
  StyleSink sink;
  doc.pages()[0].replay(sink);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"pen", "brush 255", "rect 100 500 300 200",
                                                "style 5", "rect 0 0 10 10", "line", "style 0",
                                                "line"}));
  EXPECT_EQ(doc.pages()[0].primitive_count(), 4u);

  // A sink that knows neither gets the rectangle as its four corners and no
  // style at all: pages that never leave the solid pen replay as before.
  EXPECT_EQ(replay(doc), (std::vector<std::string>{"pen 0 0.000000", "brush 255 0", "polygon 4",
                                                   "polygon 4", "line 0.000000 0.000000 "
                                                   "5.000000 5.000000",
                                                   "line 0.000000 0.000000 5.000000 5.000000"}));
}

TEST(PointString, BlanksBeforeOrAfterEachNumberReadTheSame) {
  struct Row {
    const char* name;
    const char* text;
    std::vector<PagePoint> points;
  };
  const std::vector<PagePoint> line = {{1134, 2551.5}, {13134, 2551.5}};
  const Row rows[] = {
      {.name = "signed form, blank before", .text = " 1134 2551.5 13134 2551.5", .points = line},
      {.name = "blank after", .text = "1134 2551.5 13134 2551.5 ", .points = line},
      {.name = "negative glued to the number before",
       .text = " 10-20 .5-.25",
       .points = {{10, -20}, {0.5, -0.25}}},
      {.name = "exponent", .text = " 1E+03 2.5E-01", .points = {{1000, 0.25}}},
      {.name = "tabs and line ends", .text = "1\t2\r\n3 4", .points = {{1, 2}, {3, 4}}},
      {.name = "empty", .text = "", .points = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto parsed = parse_point_string(row.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, row.points);
  }
}

TEST(PointString, RefusesWhatIsNoPointList) {
  struct Row {
    const char* name;
    const char* text;
    const char* detail;
  };
  const Row rows[] = {
      {.name = "a word", .text = " 10 20 x 30", .detail = "x 30"},
      {.name = "comma separator", .text = "10,20", .detail = ",20"},
      {.name = "odd count", .text = " 10 20 30", .detail = " 10 20 30"},
      {.name = "lone sign", .text = " 10 -", .detail = "-"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto parsed = parse_point_string(row.text);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().code, ErrorCode::kBadFormat);
    EXPECT_EQ(parsed.error().detail, row.detail);
  }
  // A refused string draws nothing.
  PageDocument doc;
  doc.start_doc();
  EXPECT_FALSE(doc.polyline(" 1 2 3"));
  doc.end_doc();
  EXPECT_EQ(doc.pages()[0].primitive_count(), 0u);
}

TEST(PointString, BuilderWritesTheSignedFormAndReadsBack) {
  const std::vector<PagePoint> points = {{1000, 5000}, {2300, -5.5}, {0.5, 0}};
  const std::string text = point_string(points);
  EXPECT_EQ(text, " 1000 5000 2300-5.5 .5 0");
  EXPECT_EQ(*parse_point_string(text), points);
  PointStringBuilder builder;
  builder.add(1000, 5000).add(2300, -5.5).add(0.5, 0);
  EXPECT_EQ(builder.str(), text);
}

}  // namespace
}  // namespace korvane
