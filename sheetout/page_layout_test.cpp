#include "sheetout/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/numbers.h"
#include "sheetout/labels.h"
#include "sheetout/page_recording_for_tests.h"

namespace sheetout {
namespace {

using testing_page::record_of;

constexpr double kMm = korvane::kTwipsPerMillimetre;
// A4 landscape, whole twips.
constexpr double kPaperWidth = 16838;
constexpr double kPaperHeight = 11906;

struct Fixture {
  SheetoutState state;
  korvane::PageDocument page;
  LayoutInput input;
  std::vector<Notice> notices;
  NoticeFn notify = [this](const Notice& n) { notices.push_back(n); };

  Fixture() {
    kv16::ProjectModel& p = state.project;
    p.Nb_Shots = 5;
    p.Nb_Geophones = 24;
    p.Line_Length = 115;
    kv16::Size_Project_Arrays(p);
    p.Project_File = "/data/LINE1.KV5";
    state.language.Lang_English = true;
    page.set_paper_size(kPaperWidth, kPaperHeight);
    // The bottom margin the window starts with, 10 mm.
    page.set_bottom_margin(567);
    input = LayoutInput{.Text1 = "PROFIL LINE1",
                        .Text4 = "240",
                        .Text5 = "100",
                        .Text6 = " 100ms",
                        .Text7 = "100",
                        .Text8 = "20",
                        .Text9 = "45",
                        .Text10 = "1",
                        .Text13 = "",
                        .Text14 = "",
                        .Text15 = "24",
                        .Text16 = "115",
                        .Text17 = "20",
                        .plot_index = 1,
                        .project_date = "12/26/26 10:00 AM",
                        .grid = {},
                        .text_width = {}};
  }

  LayoutOutput lay_out(const PlotDrawers& drawers = {}) {
    return display_preview(state, page, input, drawers, notify);
  }
};

std::string label5(const SheetoutState& state) {
  std::string text;
  Texte_Label(state, 5, text);
  return text;
}

korvane::CsvRow station(std::vector<std::string> cells) {
  cells.insert(cells.begin(), "st");
  return cells;
}

TEST(PageLayout, FrameAndHeaderByPlotType) {
  struct Row {
    const char* name;
    int index;
    bool frame;
    std::string header_left;  // before the label 5 word and the path
    bool with_label5;
  };
  const std::vector<Row> rows = {
      {.name = "no type selected",
       .index = -1,
       .frame = true,
       .header_left = "",
       .with_label5 = false},
      {.name = "travel time B&W",
       .index = 0,
       .frame = true,
       .header_left = "",
       .with_label5 = false},
      {.name = "travel time color with delay",
       .index = 3,
       .frame = true,
       .header_left = "",
       .with_label5 = false},
      {.name = "IT", .index = 4, .frame = false, .header_left = "IT ", .with_label5 = true},
      {.name = "ABC", .index = 5, .frame = false, .header_left = "ABC ", .with_label5 = true},
      {.name = "GRM", .index = 6, .frame = false, .header_left = "GRM ", .with_label5 = true},
      {.name = "ABC + GRM",
       .index = 7,
       .frame = false,
       .header_left = "ABC + GRM ",
       .with_label5 = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    f.input.plot_index = row.index;
    const LayoutOutput out = f.lay_out();
    ASSERT_TRUE(out.laid_out);
    EXPECT_TRUE(f.notices.empty());
    const std::string left = row.header_left + (row.with_label5 ? label5(f.state) : "");
    ASSERT_EQ(f.page.pages().size(), 1u);
    const korvane::PageHeader& header = f.page.pages().front().header();
    EXPECT_EQ(header.text, left + "  /data/LINE1.KV5|KORVANE 11| 12/26/26 10:00 AM");
    EXPECT_EQ(header.size_points, 8);
    EXPECT_EQ(header.colour, 0x808080u);
    EXPECT_EQ(f.state.Method_Title, left);
    EXPECT_EQ(f.state.Plot_Type, row.index);
    EXPECT_TRUE(f.state.Label_Text.empty());

    const testing_page::PageRecord page = record_of(f.page);
    ASSERT_EQ(page.shapes.size(), row.frame ? 1u : 0u);
    if (row.frame) {
      const testing_page::PageShape& frame = page.shapes.front();
      EXPECT_TRUE(frame.closed);
      EXPECT_EQ(frame.brush_style, korvane::PageBrush::kTransparent);
      EXPECT_EQ(frame.pen, 0u);
      const std::vector<korvane::PagePoint> corners = {
          {1134, 2551.5}, {14742, 2551.5}, {14742, 8221.5}, {1134, 8221.5}};
      EXPECT_EQ(frame.points, corners);
    }
  }
}

TEST(PageLayout, FramePointStringHasASignPlaceBeforeEachNumber) {
  EXPECT_EQ(frame_point_string(1134, 2551.5, 13608, 5670),
            " 1134 2551.5 14742 2551.5 14742 8221.5 1134 8221.5");
}

TEST(PageLayout, TitleAndOrientationWords) {
  struct Row {
    const char* name;
    std::string left, right;
    int words;
  };
  const std::vector<Row> rows = {
      {.name = "both empty", .left = "", .right = "", .words = 0},
      {.name = "left only", .left = "West", .right = "", .words = 1},
      {.name = "right only", .left = "", .right = "East", .words = 1},
      {.name = "both", .left = "West", .right = "East", .words = 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    f.input.Text13 = row.left;
    f.input.Text14 = row.right;
    ASSERT_TRUE(f.lay_out().laid_out);
    const testing_page::PageRecord page = record_of(f.page);
    ASSERT_EQ(page.texts.size(), 1u + static_cast<std::size_t>(row.words));
    const testing_page::PageText& title = page.texts.front();
    EXPECT_EQ(title.text, "PROFIL LINE1");
    EXPECT_FLOAT_EQ(title.x, 1134);
    EXPECT_FLOAT_EQ(title.y, 2551.5 / 3);
    EXPECT_EQ(title.size, 16);
    if (const auto* west = page.find_text("West")) {
      EXPECT_FLOAT_EQ(west->x, 1134);
      EXPECT_FLOAT_EQ(west->y, 2551.5 / 3 + 350);
    }
    if (const auto* east = page.find_text("East")) {
      EXPECT_FLOAT_EQ(east->x, 1134 + 13608 - 300);
      EXPECT_FLOAT_EQ(east->y, 2551.5 / 3 + 350);
    }
    EXPECT_EQ(f.state.Orient_Left, row.left);
    EXPECT_EQ(f.state.Orient_Right, row.right);
  }
}

TEST(PageLayout, UpperMarginBelow25mmIsRaisedTo45) {
  Fixture f;
  f.input.Text9 = "24";
  const LayoutOutput out = f.lay_out();
  ASSERT_EQ(f.notices.size(), 1u);
  EXPECT_EQ(f.notices[0], (Notice{.text = " The upper margin is enlarged to 45 mm",
                                  .icon = NoticeIcon::kInformation,
                                  .titled = true}));
  EXPECT_EQ(out.Text9, "45");
  EXPECT_TRUE(out.laid_out);
  EXPECT_DOUBLE_EQ(f.page.margins().top, 45 * kMm);

  Fixture g;
  g.input.Text9 = "25";
  const LayoutOutput kept = g.lay_out();
  EXPECT_TRUE(g.notices.empty());
  EXPECT_FALSE(kept.Text9);
  EXPECT_DOUBLE_EQ(g.page.margins().top, 25 * kMm);
}

TEST(PageLayout, PlotMustFitThePaper) {
  const double page_width_mm = kPaperWidth / kMm;
  const double page_height_mm = kPaperHeight / kMm;
  const std::string too_high =
      " Your plot height is too large, correct size page or profile height";
  const std::string too_wide = " Your plot width is too large, correct size page or profile width";
  struct Row {
    const char* name;
    std::string width, height, upper;
    std::string refusal;  // empty: accepted
  };
  const std::vector<Row> rows = {
      {.name = "height exactly fits",
       .width = "240",
       .height = korvane::plain_text(page_height_mm - 25 - 45),
       .upper = "45",
       .refusal = ""},
      {.name = "one mm higher",
       .width = "240",
       .height = korvane::plain_text(page_height_mm - 25 - 45 + 1),
       .upper = "45",
       .refusal = too_high},
      {.name = "raised margin counts",
       .width = "240",
       .height = korvane::plain_text(page_height_mm - 25 - 30),
       .upper = "5",
       .refusal = too_high},
      {.name = "width exactly fits",
       .width = korvane::plain_text(page_width_mm - 10 - 20),
       .height = "100",
       .upper = "45",
       .refusal = ""},
      {.name = "one mm wider",
       .width = korvane::plain_text(page_width_mm - 10 - 20 + 1),
       .height = "100",
       .upper = "45",
       .refusal = too_wide},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    f.input.Text1 = "previous";
    ASSERT_TRUE(f.lay_out().laid_out);
    const std::uint64_t revision = f.page.revision();
    f.notices.clear();
    f.input.Text1 = "next";
    f.input.Text4 = row.width;
    f.input.Text5 = row.height;
    f.input.Text9 = row.upper;
    const LayoutOutput out = f.lay_out();
    EXPECT_EQ(out.laid_out, row.refusal.empty());
    const testing_page::PageRecord page = record_of(f.page);
    ASSERT_FALSE(page.texts.empty());
    if (row.refusal.empty()) {
      EXPECT_EQ(page.texts.front().text, "next");
    } else {
      ASSERT_FALSE(f.notices.empty());
      EXPECT_EQ(f.notices.back(),
                (Notice{.text = row.refusal, .icon = NoticeIcon::kCritical, .titled = true}));
      EXPECT_EQ(f.page.revision(), revision);
      EXPECT_EQ(page.texts.front().text, "previous");
    }
  }
}

TEST(PageLayout, BoxesReadIntoTheProgramValues) {
  Fixture f;
  f.input.Text10 = "0";
  f.input.Text15 = "30";  // more receivers than the project has
  f.input.Text4 = "240.6";
  f.input.Text6 = " 120ms";
  ASSERT_TRUE(f.lay_out().laid_out);
  EXPECT_EQ(f.state.Y_Factor, 1);
  EXPECT_EQ(f.state.project.Nb_Geophones, 24);
  EXPECT_EQ(f.state.Plot_Width_Twips, 13642);
  EXPECT_EQ(f.state.Time_To_Draw, 120);

  Fixture g;
  g.input.Text15 = "30";
  EXPECT_EQ(g.lay_out().Text15, "24");
  g.input.Text15 = "12";
  EXPECT_FALSE(g.lay_out().Text15);
  EXPECT_EQ(g.state.project.Nb_Geophones, 12);
}

TEST(PageLayout, PlotSidesBeyond577mmKeepTheirSize) {
  Fixture f;
  f.page.set_paper_size(1200 * kMm, 900 * kMm);
  f.input.Text4 = "600";
  f.input.Text5 = "700";
  ASSERT_TRUE(f.lay_out().laid_out);
  EXPECT_EQ(f.state.Plot_Width_Twips, 34020);
  EXPECT_EQ(f.state.Plot_Height_Twips, 39690);
}

TEST(PageLayout, NoProjectLaysNothingOut) {
  Fixture f;
  f.state.project.Project_File.clear();
  f.input.Text9 = "10";
  const LayoutOutput out = f.lay_out();
  EXPECT_FALSE(out.laid_out);
  EXPECT_TRUE(f.notices.empty());
  EXPECT_EQ(f.page.page_count(), 0);
}

TEST(PageLayout, PlotDrawersByType) {
  for (int index = -1; index <= 7; ++index) {
    SCOPED_TRACE(index);
    Fixture f;
    f.input.plot_index = index;
    std::vector<std::string> calls;
    PlotDrawers drawers{.Print_Dromo =
                            [&](SheetoutState& state, korvane::PageDocument& page, int16_t& type,
                                const LayoutInput&, LayoutOutput&, const NoticeFn&) {
                              EXPECT_TRUE(page.is_open());
                              EXPECT_EQ(page.font().size_points, 16);
                              EXPECT_EQ(page.brush_style(), korvane::PageBrush::kSolid);
                              EXPECT_EQ(page.brush_colour(), 0u);
                              calls.push_back("dromo " + std::to_string(type) +
                                              (state.Black_White ? " bw" : " colour"));
                            },
                        .Print_Profile =
                            [&](SheetoutState&, korvane::PageDocument&, int16_t& type,
                                const LayoutInput&, LayoutOutput&, const NoticeFn&) {
                              calls.push_back("profile " + std::to_string(type));
                            }};
    ASSERT_TRUE(f.lay_out(drawers).laid_out);
    std::vector<std::string> expected;
    if (index >= 0 && index <= 3)
      expected = {"dromo " + std::to_string(index) +
                  (index == 0 || index == 2 ? " bw" : " colour")};
    if (index >= 4) expected = {"profile " + std::to_string(index)};
    EXPECT_EQ(calls, expected);
  }
}

TEST(PageLayout, TheFrameIsDrawnAfterThePlot) {
  for (int index : {1, 4}) {
    SCOPED_TRACE(index);
    Fixture f;
    f.input.plot_index = index;
    f.input.print_result = true;
    f.input.grid = {{"", "X", "Y", "Z", "V1"}, station({"0", "0", "0", "400"})};
    // A plot of one grid line across the frame and one label beside it; its
    // marks leave their point list in Label_Text, as Trace_Carre does.
    const PlotDrawer plot = [](SheetoutState& state, korvane::PageDocument& page, int16_t&,
                               const LayoutInput&, LayoutOutput&, const NoticeFn&) {
      state.Label_Text = " 1 1 2 2";
      page.set_pen_colour(14737632);
      page.set_pen_width(5);
      page.line(1134, 5000, 14742, 5000);
      page.text_at(14782, 4900, " 50 ms");
    };
    const LayoutOutput out = f.lay_out(PlotDrawers{.Print_Dromo = plot, .Print_Profile = plot});
    ASSERT_TRUE(out.laid_out);
    const testing_page::PageRecord page = record_of(f.page);
    // Travel times: the grid line, then the frame over it; sections: no frame.
    ASSERT_EQ(page.shapes.size(), index < 4 ? 2u : 1u);
    EXPECT_EQ(page.shapes.front().pen, 14737632u);
    if (index < 4) {
      EXPECT_TRUE(page.shapes.back().closed);
      const std::vector<korvane::PagePoint> corners = {
          {1134, 2551.5}, {14742, 2551.5}, {14742, 8221.5}, {1134, 8221.5}};
      EXPECT_EQ(page.shapes.back().points, corners);
      EXPECT_EQ(page.shapes.back().pen, 0u);
      EXPECT_EQ(page.shapes.back().brush_style, korvane::PageBrush::kTransparent);
    }
    // The plot's drawings: after the title, before the results table.
    EXPECT_EQ(out.plot_first, 1u);
    EXPECT_EQ(out.plot_end, index < 4 ? 4u : 3u);
    EXPECT_EQ(f.page.pages().front().primitive_count(), out.plot_end + 2);
  }
}

TEST(PageLayout, TheHeadersPathIsCutInTheMiddle) {
  // 100 twips a character: the centre "KORVANE 11" starts at 1134 + (16838 -
  // 1134 - 1440 - 1000) / 2 = 7766, so the left part may hold 63 characters.
  const auto width = [](const korvane::PageFont& font, std::string_view text) {
    EXPECT_EQ(font.size_points, 8);
    double characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    return 100 * characters;
  };
  struct Row {
    const char* name;
    std::string path;
    bool measured;
    std::string shown;
  };
  const std::string long_path = "/home/surveyor/projects/2024/north-field/lines/LINE12.KV5";
  const std::string ellipsis = "\xE2\x80\xA6";
  const auto e_acute = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\xC3\xA9";
    return text;
  };
  // The path may hold 63 - 23 = 40 characters: 20 of its start, the
  // ellipsis and 19 of its end.
  const std::vector<Row> rows = {
      {.name = "a short path stands whole",
       .path = "/data/LINE1.KV5",
       .measured = true,
       .shown = "/data/LINE1.KV5"},
      {.name = "a long path loses its middle",
       .path = long_path,
       .measured = true,
       .shown = "/home/surveyor/proje" + ellipsis + "ld/lines/LINE12.KV5"},
      {.name = "whole characters on both sides",
       .path = "/d/" + e_acute(40) + "/L.KV5",
       .measured = true,
       .shown = "/d/" + e_acute(17) + ellipsis + e_acute(13) + "/L.KV5"},
      {.name = "no metrics, no cut", .path = long_path, .measured = false, .shown = long_path},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    f.input.plot_index = 7;  // "ABC + GRM Computation  " stands before the path
    f.state.project.Project_File = row.path;
    if (row.measured) f.input.text_width = width;
    ASSERT_TRUE(f.lay_out().laid_out);
    const std::string header = f.page.pages().front().header().text;
    const std::string method = "ABC + GRM " + label5(f.state) + "  ";
    EXPECT_EQ(header, method + row.shown + "|KORVANE 11| 12/26/26 10:00 AM");
    if (row.measured) {
      EXPECT_LE(width({.name = "Arial", .size_points = 8, .bold = false}, method + row.shown),
                7766 - 300 - 1134);
    }
  }
}

TEST(PageLayout, DepthSectionKeepsTheLastBlackAndWhite) {
  Fixture f;
  f.input.plot_index = 0;  // "Travel time B&W"
  ASSERT_TRUE(f.lay_out().laid_out);
  f.input.plot_index = 4;  // "Seismic profil IT "
  ASSERT_TRUE(f.lay_out().laid_out);
  EXPECT_TRUE(f.state.Black_White);
  f.input.plot_index = 1;
  ASSERT_TRUE(f.lay_out().laid_out);
  f.input.plot_index = 4;
  ASSERT_TRUE(f.lay_out().laid_out);
  EXPECT_FALSE(f.state.Black_White);
}

TEST(PageLayout, ResultsTable) {
  Fixture f;
  f.input.print_result = true;
  f.input.Text5 = "80";
  f.input.grid = {
      {"", "X", "Y", "Z", "V1", "E1", "V2", "E2", "V3", "E3", "V4", "E4", "V5"},
      station({"0", "1", "100", "400", "2.5", "1200", "4.1", "2000", "6", "4500"}),
      station({"5", "1", "101", "410", "2.6", "1300", "0", "2100", "", "0"}),
      station({"10", "1", "102", "420", "2.7", "1250", "", "0", "", ""}),
      station({"15", "1", "103", "430", "", "0", "", "", "", ""}),
      station({"20", "1", "104", "4", "3", "1300", "", "", "", ""}),
      station({"25", "1", "105", "450", "3", "1300", "", "", "", ""}),
  };
  ASSERT_TRUE(f.lay_out().laid_out);
  EXPECT_TRUE(f.notices.empty());
  const testing_page::PageRecord page = record_of(f.page);
  const double bottom = 2551.5 + 4536;
  const std::vector<std::string> lines = {
      "Calculs d'\xC3\xA9paisseur",
      "Tir  1   X=0   Y=1   Z=100   V1=400   E1=2.5   V2=1200   E2=4.1   V3=2000   E3=6   V44500",
      "Tir  2   X=5   Y=1   Z=101   V1=410   E1=2.6   V2=1300   E2=0   V3=2100",
      "Tir  3   X=10   Y=1   Z=102   V1=420   E1=2.7   V2=1250",
      "Tir  4   X=15   Y=1   Z=103   V1=430",
  };
  ASSERT_EQ(page.texts.size(), 1u + lines.size());  // the title first
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const testing_page::PageText& t = page.texts[i + 1];
    EXPECT_EQ(t.text, lines[i]);
    EXPECT_FLOAT_EQ(t.x, 1134 - 500);
    EXPECT_FLOAT_EQ(t.y, i == 0 ? bottom + 1000 : bottom + 500 * (static_cast<double>(i) + 2));
    EXPECT_EQ(t.size, 10);
    EXPECT_EQ(t.angle, 1);
  }
}

TEST(PageLayout, ResultsTableEnds) {
  struct Row {
    const char* name;
    std::string v1_first;
    int stations;
    std::size_t printed;
    std::string count_line;  // the table's last line when rows are left out
  };
  // Paper 11906 twips high less the 567 of the bottom margin; plot bottom at
  // 8221.5: row 3's line (at 10721.5, 240 high) is the last that fits.
  const std::vector<Row> rows = {
      {.name = "V1 below 5 in row 1: the heading alone",
       .v1_first = "4.9",
       .stations = 3,
       .printed = 0,
       .count_line = ""},
      {.name = "empty V1 in row 1", .v1_first = "", .stations = 3, .printed = 0, .count_line = ""},
      {.name = "every row", .v1_first = "400", .stations = 3, .printed = 3, .count_line = ""},
      {.name = "one row too many: its place says so",
       .v1_first = "400",
       .stations = 4,
       .printed = 2,
       .count_line = "Rows 3 to 4 of 4 not printed: no room left on the page"},
      {.name = "rows below the paper are counted",
       .v1_first = "400",
       .stations = 40,
       .printed = 2,
       .count_line = "Rows 3 to 40 of 40 not printed: no room left on the page"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    f.input.print_result = true;
    f.input.grid = {{"", "X", "Y", "Z", "V1"}};
    for (int i = 0; i < row.stations; ++i)
      f.input.grid.push_back(station({"0", "0", "0", i == 0 ? row.v1_first : "400"}));
    const LayoutOutput out = f.lay_out();
    ASSERT_TRUE(out.laid_out);
    const testing_page::PageRecord page = record_of(f.page);
    const std::size_t count_lines = row.count_line.empty() ? 0 : 1;
    ASSERT_EQ(page.texts.size(), 2u + row.printed + count_lines);
    for (const testing_page::PageText& t : page.texts) EXPECT_LE(t.y + 240, kPaperHeight - 567);
    if (row.count_line.empty()) {
      EXPECT_TRUE(f.notices.empty());
      EXPECT_EQ(out.results_left_out, 0);
      continue;
    }
    EXPECT_EQ(page.texts.back().text, row.count_line);
    EXPECT_FLOAT_EQ(page.texts.back().y, 8221.5 + 500 * (row.printed + 3));
    EXPECT_EQ(out.results_left_out, row.stations - static_cast<int>(row.printed));
    ASSERT_EQ(f.notices.size(), 1u);
    EXPECT_EQ(f.notices[0].text, "The results table does not fit the page: rows 3 to " +
                                     std::to_string(row.stations) + " of " +
                                     std::to_string(row.stations) + " not printed");
    EXPECT_EQ(f.notices[0].icon, NoticeIcon::kExclamation);
    EXPECT_TRUE(f.notices[0].titled);
  }

  Fixture unchecked;
  unchecked.input.grid = {{"", "X", "Y", "Z", "V1"}, station({"0", "0", "0", "400"})};
  ASSERT_TRUE(unchecked.lay_out().laid_out);
  EXPECT_EQ(record_of(unchecked.page).texts.size(), 1u);
}

}  // namespace
}  // namespace sheetout
