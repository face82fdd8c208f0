#include "traceout/section_overlays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/test_support.h"
#include "traceout/traceout_test_support.h"

namespace traceout {
namespace {

using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using testing::Drawn;
using Kind = Drawn::Kind;

constexpr double kLeft = 1000;
constexpr double kTop = 3000;

struct Page {
  korvane::PageDocument doc;
  TraceoutState state;
  std::vector<SectionTrace> positions;

  // Traces first to last, mirrored when `inverse`, with cdp 100 + trace.
  Page(int first, int last, bool inverse = false) {
    doc.set_left_margin(kLeft);
    doc.set_top_margin(kTop);
    state.First_Trace = first;
    state.Last_Trace = last;
    state.Trace_Spacing = 100;
    state.Large_plot = 100.0 * (last - first + 1);
    state.Haut_plot = 5670;
    state.Samples_To_Draw = 1000;
    state.Sample_Interval = 500;
    state.Left_Margin = kLeft;
    for (int k = first; k <= last; ++k) {
      SectionTrace trace;
      trace.number = inverse ? first + last - k : k;
      trace.words.cdp = 100 + trace.number;
      positions.push_back(trace);
    }
    doc.start_doc();
  }
  std::vector<Drawn> finish() {
    doc.end_doc();
    return testing::drawings(doc);
  }
};

TEST(TraceLabels, EachTickCarriesTheTraceDrawnThere) {
  struct Row {
    const char* name;
    const char* spacing;
    bool inverse;
    bool cdp;
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {.name = "every tenth trace",
       .spacing = "10",
       .inverse = false,
       .cdp = false,
       .texts = {"Trace", " 1", " 11", " 21", " 31", " 41"}},
      {.name = "mirrored",
       .spacing = "10",
       .inverse = true,
       .cdp = false,
       .texts = {"Trace", " 48", " 38", " 28", " 18", " 8"}},
      {.name = "cdp words",
       .spacing = "10",
       .inverse = false,
       .cdp = true,
       .texts = {"CDP", " 101", " 111", " 121", " 131", " 141"}},
      {.name = "no spacing labels every ten",
       .spacing = "0",
       .inverse = false,
       .cdp = false,
       .texts = {"Trace", " 1", " 11", " 21", " 31", " 41"}},
      {.name = "negative spacing",
       .spacing = "-5",
       .inverse = false,
       .cdp = false,
       .texts = {"Trace"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Page page(1, 48, row.inverse);
    Affichage_Label(page.doc, page.state, row.spacing, row.cdp, page.positions);
    const auto drawn = page.finish();
    EXPECT_EQ(testing::texts(drawn), row.texts);
    if (row.texts.size() > 2) {
      // The second label and its tick stand over trace position 11.
      const auto text = testing::of_kind(drawn, Kind::kText)[2];
      EXPECT_EQ(text.points[0], (korvane::PagePointF{1000 + 50 + 1000 - 100, kTop - 300}));
      const auto tick = testing::of_kind(drawn, Kind::kLine)[1];
      EXPECT_EQ(tick.points[0], (korvane::PagePointF{2050, kTop}));
      EXPECT_EQ(tick.points[1], (korvane::PagePointF{2050, kTop - 70}));
    }
  }
}

TEST(TopographyLine, TstatLiesOnTheTimeAxisOfTheSection) {
  Page page(1, 3);
  page.positions[1].words.tstat = 20;
  Affichage_topo(page.doc, page.state, page.positions);
  page.state.Samples_To_Draw = 500;  // 250 ms drawn on the same height
  Affichage_topo(page.doc, page.state, page.positions);
  const auto lines = testing::of_kind(page.finish(), Kind::kPolyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen, 32768u);
  EXPECT_EQ(lines[0].pen_width, 20);
  const std::vector<korvane::PagePointF> first = {
      {kLeft, kTop}, {1050, kTop}, {1150, kTop + 227}, {1250, kTop}, {kLeft + 300, kTop}};
  EXPECT_EQ(lines[0].points, first);
  EXPECT_EQ(lines[1].points[2].y, kTop + 454);
}

TEST(TopographyLine, OneTraceGivesThreePointsAndNoSamplesNoLine) {
  Page page(7, 7);
  page.positions[0].words.tstat = 10;
  Affichage_topo(page.doc, page.state, page.positions);
  page.state.Samples_To_Draw = 0;
  Affichage_topo(page.doc, page.state, page.positions);
  const auto lines = testing::of_kind(page.finish(), Kind::kPolyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points.size(), 3u);
}

TEST(FoldPanel, UnstackedDataSaysItsMaximumIsOne) {
  Page page(1, 2);
  page.positions[0].words.nhs = 0;
  page.positions[1].words.nhs = 1;
  std::vector<Notice> notices;
  Affichage_Fold(page.doc, page.state, "0", page.positions,
                 [&](const Notice& n) { notices.push_back(n); });
  const auto drawn = page.finish();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (Notice{"Fold max=1 !", NoticeIcon::kCritical}));
  const auto curve = testing::of_kind(drawn, Kind::kPolyline)[0].points;
  const float bottom = kTop + 5670;
  EXPECT_EQ(curve[1].y, bottom + 1100);  // fold 0 on the base line
  EXPECT_EQ(curve[2].y, bottom + 320);   // fold 1 at the panel's top
  EXPECT_EQ(testing::texts(drawn), (std::vector<std::string>{"Fold 1", "Fold  1"}));
}

TEST(FoldPanel, AGivenMaximumLetsHigherFoldsRiseAbove) {
  Page page(1, 2);
  page.positions[0].words.nhs = 24;
  page.positions[1].words.nhs = 6;
  std::vector<Notice> notices;
  Affichage_Fold(page.doc, page.state, "12", page.positions,
                 [&](const Notice& n) { notices.push_back(n); });
  const auto drawn = page.finish();
  EXPECT_TRUE(notices.empty());
  const auto curve = testing::of_kind(drawn, Kind::kPolyline)[0].points;
  const float base = kTop + 5670 + 1100;
  EXPECT_EQ(curve[1].y, base - 1560);
  EXPECT_EQ(curve[2].y, base - 390);
  EXPECT_EQ(testing::texts(drawn).back(), "Fold  12");
  // The grey area under the curve closes along the base line.
  const auto area = testing::of_kind(drawn, Kind::kPolygon)[0];
  EXPECT_EQ(area.brush, 0xE0E0E0u);
  EXPECT_EQ(area.points.back(), (korvane::PagePointF{kLeft, base}));
}

TEST(TimeLines, EveryRoundedStepGetsALineAndItsTime) {
  struct Row {
    const char* name;
    double spacing_ms;
    std::vector<std::string> texts;
  };
  const Row rows[] = {
      {.name = "100 ms", .spacing_ms = 100, .texts = {" 100", " 200", " 300", " 400", " 500"}},
      {.name = "not whole samples",
       .spacing_ms = 100.1,
       .texts = {" 100", " 200", " 300", " 400", " 500"}},
      {.name = "none", .spacing_ms = 0, .texts = {}},
      {.name = "below one sample", .spacing_ms = 0.1, .texts = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Page page(1, 10);
    page.state.Sample_Interval = 250;
    page.state.Samples_To_Draw = 2000;
    page.state.Time_Line = row.spacing_ms;
    Affichage_line_Temps(page.doc, page.state);
    const auto drawn = page.finish();
    EXPECT_EQ(testing::texts(drawn), row.texts);
    const auto lines = testing::of_kind(drawn, Kind::kLine);
    EXPECT_EQ(lines.size(), row.texts.size());
    if (!lines.empty()) {
      EXPECT_EQ(lines.back().points[0].y, kTop + 5670);
    }
  }
}

// A model file of whole functions of 31 numbers.
std::string model_text(const std::vector<std::vector<double>>& functions) {
  std::string text;
  for (const auto& f : functions) {
    for (std::size_t j = 0; j < 31; ++j) {
      text += std::to_string(static_cast<int>(j < f.size() ? f[j] : 0));
      text += (j % 10 == 9) ? "\r\n" : ", ";
    }
    text += "\r\n";
  }
  return text;
}

// CDP, ten times, ten Vnmo, ten Vint.
std::vector<double> function(double cdp, std::vector<double> times, std::vector<double> vnmo,
                             std::vector<double> vint) {
  std::vector<double> f(31, 0);
  f[0] = cdp;
  for (std::size_t i = 0; i < times.size(); ++i) f[1 + i] = times[i];
  for (std::size_t i = 0; i < vnmo.size(); ++i) f[11 + i] = vnmo[i];
  for (std::size_t i = 0; i < vint.size(); ++i) f[21 + i] = vint[i];
  return f;
}

TEST(VelocityModel, TheModelBesideTheFileIsFoundWhateverItsCase) {
  TempFolder folder;
  write_file(folder / "LINE3.VEL", "1");
  const auto found = velocity_model_file((folder / "LINE3.SU").string());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->filename(), "LINE3.VEL");
  EXPECT_FALSE(velocity_model_file((folder / "LINE4.SU").string()).has_value());
}

TEST(VelocityModel, OnlyTheFunctionsReadTakePart) {
  TempFolder folder;
  write_file(folder / "m.vel",
             model_text({function(103, {100, 250}, {1500, 2500}, {1500, 3200}),
                         function(105, {50, 120, 0, 300}, {800, 1000, 0, 9}, {800, 1200, 0, 9})}));
  const auto model = read_velocity_model(folder / "m.vel");
  ASSERT_TRUE(model.has_value());
  ASSERT_EQ(model->size(), 2u);
  EXPECT_EQ(velocity_rows((*model)[0]), 2);
  EXPECT_EQ(velocity_rows((*model)[1]), 2);
  EXPECT_FALSE(read_velocity_model(folder / "missing.vel").has_value());
}

TEST(VelocityModel, TablesStandOverTheirCdpsAndEndAtTheFirstZero) {
  TempFolder folder;
  write_file(folder / "m.vel",
             model_text({function(103, {100, 250}, {1500, 2500}, {800, 3200}),
                         function(105, {50, 120, 0, 300}, {800, 1000, 0, 9}, {800, 1200, 0, 9})}));
  const auto model = read_velocity_model(folder / "m.vel");
  ASSERT_TRUE(model.has_value());
  Page page(1, 6);
  page.positions[5].words.cdp = 0;  // fieldconv's cdp: no function of its own
  page.doc.set_font_name("Courier");
  Affichage_model_vitesse(page.doc, page.state, *model, page.positions);
  EXPECT_EQ(page.doc.font().name, "Courier");
  const auto drawn = page.finish();
  EXPECT_EQ(testing::texts(drawn),
            (std::vector<std::string>{"  ms Vnmo  Vint ", "   100  1500    800",
                                      "   250  2500  3200", "  ms Vnmo  Vint ",
                                      "     50    800    800", "   120  1000  1200"}));
  const auto boxes = testing::of_kind(drawn, Kind::kPolygon);
  ASSERT_EQ(boxes.size(), 2u);
  // Over trace 3 (centre 1250): 1300 wide, two rows high (560).
  const std::vector<korvane::PagePointF> box = {
      {1250, kTop - 1700}, {2550, kTop - 1700}, {2550, kTop - 1140}, {1250, kTop - 1140}};
  EXPECT_EQ(boxes[0].points, box);
  const auto text = testing::of_kind(drawn, Kind::kText);
  EXPECT_EQ(text[0].font_name, "Arial");
  EXPECT_TRUE(text[0].bold);
  EXPECT_FALSE(text[1].bold);
  EXPECT_EQ(text[2].points[0], (korvane::PagePointF{1350, kTop - 1700 + 100 + 2 * 150}));
}

TEST(TableFrame, PolygonThroughItsCornersAndTheHeaderLine) {
  EXPECT_EQ(cadre_point_string(1000, 5000, 1300, 560), " 1000 5000 2300 5000 2300 5560 1000 5560");
  korvane::PageDocument doc;
  doc.start_doc();
  Trace_Cadre(doc, 1000, 5000, 1300, 560);
  doc.end_doc();
  const auto drawn = testing::drawings(doc);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, Kind::kPolygon);
  EXPECT_EQ(drawn[0].points.size(), 4u);
  EXPECT_EQ(drawn[1].points[0], (korvane::PagePointF{1000, 5200}));
  EXPECT_EQ(drawn[1].points[1], (korvane::PagePointF{2300, 5200}));
}

}  // namespace
}  // namespace traceout
