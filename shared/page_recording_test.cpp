#include "shared/page_recording.h"

#include <gtest/gtest.h>

namespace korvane::test_support {
namespace {

using Kind = Drawing::Kind;

// Two pages: the state each drawing carries is the one in force when it
// was drawn, a rectangle stays a rectangle, and pages follow each other.
TEST(PageRecording, KeepsEveryDrawingWithItsStateInOrder) {
  PageDocument doc;
  doc.start_doc();
  doc.set_pen_colour(0x0000FF);
  doc.set_pen_width(15);
  doc.set_font_name("Courier New");
  doc.set_font_size(12);
  doc.set_font_bold(true);
  doc.set_text_colour(0x00FF00);
  doc.set_text_angle(900);
  doc.text_at(100, 200, "up");
  doc.set_pen_style(PagePenStyle::kNone);
  doc.set_brush_colour(0x123456);
  doc.set_brush_style(PageBrush::kTransparent);
  doc.rectangle(10, 40, 30, 20);
  doc.line(1, 2, 3, 4);
  doc.new_page();
  doc.text_at(5, 6, "second");
  doc.end_doc();

  const std::vector<Drawing> first = drawings_of(doc);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].kind, Kind::kText);
  EXPECT_EQ(first[0].text, "up");
  EXPECT_EQ(first[0].points, (std::vector<PagePointF>{{100, 200}}));
  EXPECT_EQ(first[0].font_name, "Courier New");
  EXPECT_EQ(first[0].font_size, 12);
  EXPECT_TRUE(first[0].bold);
  EXPECT_EQ(first[0].text_colour, 0x00FF00u);
  EXPECT_EQ(first[0].angle, 900);
  EXPECT_EQ(first[1].kind, Kind::kRectangle);
  EXPECT_EQ(first[1].points, (std::vector<PagePointF>{{10, 40}, {30, 20}}));  // as given
  EXPECT_EQ(first[1].pen_style, PagePenStyle::kNone);
  EXPECT_EQ(first[1].brush, 0x123456u);
  EXPECT_EQ(first[1].brush_style, PageBrush::kTransparent);
  EXPECT_EQ(first[2].kind, Kind::kLine);
  EXPECT_EQ(first[2].pen, 0x0000FFu);
  EXPECT_EQ(first[2].pen_width, 15);
  EXPECT_EQ(of_kind(first, Kind::kLine).size(), 1u);

  EXPECT_EQ(texts_of(doc, 1), std::vector<std::string>{"second"});
  EXPECT_TRUE(drawings_of(doc, 2).empty());
  EXPECT_EQ(texts_of_every_page(doc), (std::vector<std::string>{"up", "second"}));

  PageRecording recording;
  doc.pages()[0].replay(recording);
  EXPECT_EQ(recording.pen_styles_sent, std::vector<PagePenStyle>{PagePenStyle::kNone});
}

}  // namespace
}  // namespace korvane::test_support
