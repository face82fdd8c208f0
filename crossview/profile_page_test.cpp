#include "crossview/profile_page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crossview/scales.h"
#include "crossview/settings.h"
#include "shared/page_recording.h"
#include "shared/test_support.h"

namespace crossview {
namespace {

namespace ts = korvane::test_support;
using korvane::PageColour;
using korvane::PagePointF;

struct Rect {
  float x0, y0, x1, y1;
  PageColour fill;
};
struct Text {
  float x, y;
  std::string text;
  double angle;
};
struct Line {
  float x0, y0, x1, y1;
  PageColour pen;
};

// The page read back: its rectangles, texts, lines and polylines, and the
// pen styles it sent.
struct DrawnPage {
  std::vector<Rect> rects;
  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<std::vector<PagePointF>> polylines;
  std::vector<int> styles;
  std::vector<std::string> texts_with(std::string_view suffix) const {
    std::vector<std::string> out;
    for (const Text& t : texts) {
      if (t.text.ends_with(suffix)) out.push_back(t.text);
    }
    return out;
  }
};

DrawnPage read_back(const korvane::PageList& page) {
  using Kind = ts::Drawing::Kind;
  ts::PageRecording recording;
  page.replay(recording);
  DrawnPage out;
  for (const ts::Drawing& d : recording.drawings) {
    const std::vector<PagePointF>& p = d.points;
    switch (d.kind) {
      case Kind::kText:
        out.texts.push_back({p[0].x, p[0].y, d.text, d.angle});
        break;
      case Kind::kLine:
        out.lines.push_back({p[0].x, p[0].y, p[1].x, p[1].y, d.pen});
        break;
      case Kind::kPolyline:
        out.polylines.push_back(p);
        break;
      case Kind::kRectangle:
        out.rects.push_back({p[0].x, p[0].y, p[1].x, p[1].y, d.brush});
        break;
      case Kind::kPolygon:
        break;
    }
  }
  for (korvane::PagePenStyle style : recording.pen_styles_sent)
    out.styles.push_back(static_cast<int>(style));
  return out;
}

// Three stations 10 m apart, four layers each, every option off.
CrossviewState three_stations() {
  CrossviewState state;
  Boxes& b = state.boxes;
  b.Check1 = b.Check2 = b.Check3 = b.Check4 = b.Check5 = b.Check6 = b.Check7 = false;
  b.Text2 = "130";
  b.Text8 = "3";
  b.Text7 = "5";
  b.Text11 = "300";
  b.Text12 = "3500";
  for (int i = 0; i < 16; ++i) b.colours[i] = 1000 + i;
  affiche_Velocity(b);
  state.First_Station = 5;
  for (int i = 0; i < 3; ++i) {
    state.Profile_Data.push_back({.station = 5 + i,
                                  .x = 10.0 * i,
                                  .z = 120,
                                  .v1 = 300,
                                  .e1 = 2,
                                  .v2 = 800,
                                  .e2 = 3,
                                  .v3 = 1500,
                                  .e3 = 4,
                                  .v4 = 2500,
                                  .distance = 10.0 * i});
  }
  state.Profile_Length = 20;
  Calcul_Echelle(state);
  return state;
}

DrawnPage draw(const CrossviewState& state, ReferencePointLookup* lookup = nullptr) {
  korvane::PageDocument doc;
  doc.set_margins(state.margins);
  EXPECT_TRUE(Trace_Profil(state, doc, lookup));
  return read_back(doc.pages().at(0));
}

TEST(ProfilePage, LogBoxesSitWhereTheStationsAre) {
  const CrossviewState state = three_stations();
  const DrawnPage page = draw(state);
  ASSERT_EQ(page.rects.size(), 12u);  // four boxes a station
  const double left = 1134, top = 1134, ex = state.Echelle_X, ez = state.Echelle_Z;
  // Second station: x0 = Int(left + 10 Echelle_X), x1 = Int(x0 + 56.7 W) + 11.
  const double x0 = std::floor(left + 10 * ex);
  const Rect& first_box = page.rects[4];
  EXPECT_FLOAT_EQ(first_box.x0, x0);
  EXPECT_FLOAT_EQ(first_box.x1, std::floor(x0 + 56.7 * 3) + 11);
  EXPECT_FLOAT_EQ(first_box.y0, top + 10 * ez);       // surface 10 m below the datum
  EXPECT_FLOAT_EQ(first_box.y1, top + 12 * ez + 21);  // b1, plus 21 twips
  // The fourth box runs LT (5 m) below b3 = 19 m.
  EXPECT_FLOAT_EQ(page.rects[7].y0, top + 19 * ez);
  EXPECT_FLOAT_EQ(page.rects[7].y1, top + 24 * ez + 21);
  // Classes: 300 -> 1, 2500 -> 12 (colours 1000 + class - 1).
  EXPECT_EQ(page.rects[4].fill, 1000u);
  EXPECT_EQ(page.rects[7].fill, 1011u);
  // The first station sits 0.001 m right of the origin.
  EXPECT_FLOAT_EQ(page.rects[0].x0, std::floor(left + 0.001 * ex));
}

TEST(ProfilePage, ShortLogsLogToBaseFillAndBorder) {
  CrossviewState state = three_stations();
  state.Profile_Data[0].v2 = 0;
  state.Profile_Data[1].z = 100;  // its surface 30 m below the datum
  state.boxes.Check11 = true;
  state.boxes.Check8 = false;
  state.boxes.Check9 = false;
  const DrawnPage page = draw(state);
  ASSERT_EQ(page.rects.size(), 9u);  // one box for the first station
  const double top = 1134, ez = state.Echelle_Z;
  EXPECT_FLOAT_EQ(page.rects[0].y0, top + 10 * ez);
  EXPECT_FLOAT_EQ(page.rects[0].y1, top + 25 * ez + 21);  // 25 m below the datum
  EXPECT_FLOAT_EQ(page.rects[4].y1, top + 25 * ez + 21);  // last box of station 2
  EXPECT_LT(page.rects[4].y1, page.rects[4].y0);          // its top lies deeper: as given
  for (const Rect& r : page.rects) EXPECT_EQ(r.fill, 0xFFFFFFu);
  EXPECT_EQ(page.styles, std::vector<int>{5});  // no outline, and kept
}

TEST(ProfilePage, VelocityLabels) {
  EXPECT_EQ(velocity_label(5), "    5");
  EXPECT_EQ(velocity_label(345), "  345");
  EXPECT_EQ(velocity_label(1999.9), " 1999");
  EXPECT_EQ(velocity_label(12000), "12000");
  CrossviewState state = three_stations();
  state.boxes.Check3 = true;
  const DrawnPage page = draw(state);
  EXPECT_EQ(page.texts_with("  300").size(), 3u);
  EXPECT_EQ(page.texts_with(" 2500").size(), 3u);
}

TEST(ProfilePage, LegendElevationLinesAndScaleText) {
  CrossviewState state = three_stations();
  state.boxes.Check1 = state.boxes.Check4 = state.boxes.Check6 = true;
  state.boxes.Text2 = "10";
  state.Profile_Data = {{.station = 1, .z = 8, .v1 = 500, .e1 = 40}};
  state.Profile_Length = 0;
  Calcul_Echelle(state);
  ASSERT_EQ(state.Profile_Bottom, -32);
  const DrawnPage page = draw(state);
  // Legend: 16 touching boxes from 200 to 3400 twips below the top margin.
  ASSERT_EQ(page.rects.size(), 17u);
  EXPECT_FLOAT_EQ(page.rects[1].y0, 1134 + 200);
  EXPECT_FLOAT_EQ(page.rects[16].y1, 1134 + 3400);
  EXPECT_EQ(page.rects[16].fill, 1015u);
  // Elevation lines at 0, -10, ... -40 m; the datum gets none.
  EXPECT_EQ(page.texts_with(" m"),
            (std::vector<std::string>{" 0 m", "-10 m", "-20 m", "-30 m", "-40 m"}));
  ASSERT_EQ(page.lines.size(), 5u);
  EXPECT_EQ(page.lines[0].pen, 0x808080u);
  EXPECT_FLOAT_EQ(page.lines[0].y0, 1134 + 10 * state.Echelle_Z);
  EXPECT_EQ(page.texts_with("Z_scale = 1/ 1000").size(), 1u);
  EXPECT_EQ(page.texts_with("m/s").size(), 16u);
}

TEST(ProfilePage, TopographyAndCorrelationLines) {
  CrossviewState state = three_stations();
  state.boxes.Check2 = state.boxes.Check5 = true;
  state.Profile_Data[1].e2 = 0;  // the second boundary skips station 2
  const DrawnPage page = draw(state);
  EXPECT_EQ(page.lines.size(), 4u);  // two steps of two lines
  ASSERT_EQ(page.polylines.size(), 3u);
  EXPECT_EQ(page.polylines[0].size(), 4u);
  EXPECT_EQ(page.polylines[1].size(), 2u);
  // The first boundary starts at the right edge of the first log.
  EXPECT_FLOAT_EQ(page.polylines[0][0].x, std::floor(std::floor(1134.0) + 56.7 * 3));
}

TEST(ProfilePage, NothingIsDrawnWithoutATable) {
  CrossviewState state;
  korvane::PageDocument doc;
  EXPECT_FALSE(Trace_Profil(state, doc, nullptr));
  EXPECT_EQ(doc.page_count(), 0);
}

TEST(ReferencePoints, StrictlyCloserLaterWinsAndHalfADistanceReadsNothing) {
  ts::TempFolder folder;
  const auto path = folder / "pr.csv";
  ts::write_file(path, "2,10,0,5\r\n3,0,5,5\r\n4,0,40,0\r\n0,0,0,0\r\n9,0,0,0\r\n");
  std::vector<std::string> said;
  auto note = [&](const std::string& text) { said.push_back(text); };
  ReferencePointLookup lookup("10", path.string(), note);
  EXPECT_EQ(lookup.Recherche_PR(0, 0), "  PR 3");  // 2 is exactly 10 m away
  EXPECT_EQ(lookup.Recherche_PR(0, 35), "  PR 4");
  EXPECT_EQ(lookup.Recherche_PR(100, 100), "");
  EXPECT_EQ(lookup.reads(), 1);

  ReferencePointLookup half("0.5", path.string(), note);
  EXPECT_EQ(half.Recherche_PR(0, 0), "");
  EXPECT_EQ(half.reads(), 0);

  ReferencePointLookup missing("10", (folder / "none.csv").string(), note);
  EXPECT_EQ(missing.Recherche_PR(0, 0), "");
  EXPECT_EQ(missing.Recherche_PR(1, 0), "");
  EXPECT_EQ(said, std::vector<std::string>{(folder / "none.csv").string() + " does not exists"});
  ReferencePointLookup unnamed("10", "", note);
  EXPECT_EQ(unnamed.Recherche_PR(0, 0), "");
  EXPECT_EQ(said.size(), 1u);
  EXPECT_TRUE(parse_reference_points("N,X,Y,Z\r\n1,0,0,0\r\n").empty());
}

TEST(ReferencePoints, StationLabelCarriesTheSuffix) {
  ts::TempFolder folder;
  const auto path = folder / "pr.csv";
  ts::write_file(path, "3,10,0,0\r\n");
  CrossviewState state = three_stations();
  state.boxes.Check7 = true;
  state.Profile_Data[1].station = 12;
  ReferencePointLookup lookup("40", path.string(), {});
  const DrawnPage page = draw(state, &lookup);
  std::vector<std::string> labels;
  for (const Text& t : page.texts) {
    if (t.angle == 900) labels.push_back(t.text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{" 5  PR 3", " 12  PR 3", " 7  PR 3"}));
}

}  // namespace
}  // namespace crossview
