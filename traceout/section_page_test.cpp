#include "traceout/section_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shared/numbers.h"
#include "shared/test_support.h"
#include "traceout/traceout_test_support.h"

namespace traceout {
namespace {

using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using testing::Drawn;
using testing::TestWords;
using Kind = Drawn::Kind;

constexpr double kTop = 2268;  // 40 mm: no margin message
constexpr double kLeft = 1440;

struct Section {
  TempFolder folder;
  korvane::PageDocument doc;
  TraceoutState state;
  DocumentInput input;
  std::vector<Notice> notices;
  DocumentHooks hooks;

  // `traces` of 100 samples at 1 ms.
  explicit Section(int traces = 12, const std::function<TestWords(int)>& words = {},
                   const std::function<float(int, int)>& sample = sine, int ns = 100, int dt = 1000,
                   const std::string& name = "line1.su") {
    const auto path = folder / name;
    testing::write_section(path, traces, ns, dt, words, sample);
    state.SU_File = path.string();
    state.SU_Folder = folder.path().string() + "/";
    doc.set_top_margin(kTop);
    doc.set_left_margin(kLeft);
    input.Text1 = "Line 1";
    input.Text2 = "1";
    input.Text3 = std::to_string(traces);
    input.Text4 = "150";
    input.Text5 = "100";
    input.Text6 = "100";
    input.Text7 = "20";
    input.Text8 = "25";
    input.Text9 = "40";
    input.Text10 = "5";
    input.Text12 = "1";
    input.Text13 = "West";
    input.Text14 = "East";
    input.combo1 = 0;
    hooks.notice = [this](const Notice& n) { notices.push_back(n); };
  }
  static float sine(int t, int s) { return static_cast<float>(std::sin(s * 0.3 + t)); }

  DocumentOutcome run() { return DoDocument(doc, state, input, hooks); }
  std::vector<Drawn> page() const { return testing::drawings(doc); }
  double centre(int k) const {
    return korvane::nearest((k - state.First_Trace) * state.Trace_Spacing +
                            (state.Trace_Spacing / 2 + kLeft));
  }
};

// The wiggle lines of the page (pen black, after the frame's polygon).
std::vector<Drawn> wiggles(const std::vector<Drawn>& page) {
  return testing::of_kind(page, Kind::kPolyline);
}

double largest_deflection(const Drawn& line, double x) {
  double largest = 0;
  for (const auto& p : line.points) largest = std::max(largest, std::fabs(p.x - x));
  return largest;
}

std::vector<Drawn> pick_marks(const std::vector<Drawn>& page) {
  std::vector<Drawn> out;
  for (const Drawn& d : testing::of_kind(page, Kind::kLine)) {
    if (d.pen == 255 && d.pen_width == 3) out.push_back(d);
  }
  return out;
}

TEST(SectionPage, LaysOutFrameLabelsTitleAndEveryTrace) {
  Section s;
  s.input.file_date = "03/15/2011 10:20:30";
  const auto outcome = s.run();
  EXPECT_TRUE(outcome.laid_out);
  EXPECT_TRUE(s.notices.empty());
  ASSERT_EQ(s.doc.page_count(), 1);
  EXPECT_EQ(s.doc.pages()[0].header().text,
            s.state.SU_File + "Ostrane Traceout 2.0" + "03/15/2011 10:20:30");
  const auto page = s.page();
  EXPECT_EQ(wiggles(page).size(), 12u);
  const auto text = testing::texts(page);
  EXPECT_NE(std::find(text.begin(), text.end(), "Line 1"), text.end());
  EXPECT_NE(std::find(text.begin(), text.end(), " Time x 2 (ms)"), text.end());
  EXPECT_NE(std::find(text.begin(), text.end(), " 100"), text.end());  // last time line
  // The frame, 150 mm by 100 mm at the margins, is drawn last, in black with
  // no fill, so that no trace or time line breaks its edges.
  const Drawn& frame = page.back();
  ASSERT_EQ(frame.kind, Kind::kPolygon);
  EXPECT_EQ(frame.points[0], (korvane::PagePointF{kLeft, kTop}));
  EXPECT_EQ(frame.points[2], (korvane::PagePointF{kLeft + 8505, kTop + 5670}));
  EXPECT_EQ(frame.pen, 0u);
  EXPECT_EQ(frame.brush_style, korvane::PageBrush::kTransparent);
  EXPECT_EQ(s.state.Large_plot, 8505);
  EXPECT_EQ(s.state.Samples_To_Draw, 100);
}

TEST(SectionPage, UpperMarginIsRaisedOnceForTheVelocityTables) {
  Section s;
  s.doc.set_top_margin(50 * 56.7);
  s.input.velocity = true;
  s.input.Text9 = "50";
  const auto first = s.run();
  ASSERT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.notices[0],
            (Notice{" The upper margin is enlarged to 60 mm", NoticeIcon::kInformation}));
  EXPECT_EQ(s.doc.margins().top, 3402);
  EXPECT_EQ(first.Text9, "60");
  s.input.Text9 = "60";
  const auto second = s.run();
  EXPECT_EQ(s.notices.size(), 1u);
  EXPECT_FALSE(second.Text9.has_value());
  EXPECT_TRUE(second.laid_out);
}

TEST(SectionPage, PagesThatCannotHoldTheSectionKeepThePreviousPage) {
  struct Row {
    const char* name;
    const char* height_mm;
    const char* width_mm;
    bool fold;
    const char* message;  // empty: laid out
  };
  // A4 is 297 mm high; 40 mm upper margin and 20 mm below.
  const Row rows[] = {
      {.name = "fits", .height_mm = "227", .width_mm = "150", .fold = false, .message = ""},
      {.name = "fold needs 20 mm more",
       .height_mm = "227",
       .width_mm = "150",
       .fold = true,
       .message = " Your plot height is too large, correct size page or profile height"},
      {.name = "fold fits", .height_mm = "216", .width_mm = "150", .fold = true, .message = ""},
      {.name = "too wide",
       .height_mm = "100",
       .width_mm = "170",
       .fold = false,
       .message = " Your plot width is too large, correct size page or profile width"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Section s;
    s.run();
    const auto before = s.doc.revision();
    s.notices.clear();
    s.input.Text5 = row.height_mm;
    s.input.Text4 = row.width_mm;
    s.input.fold = row.fold;
    s.input.Text15 = "1";
    const auto outcome = s.run();
    if (std::string(row.message).empty()) {
      EXPECT_TRUE(outcome.laid_out);
    } else {
      EXPECT_FALSE(outcome.laid_out);
      ASSERT_EQ(s.notices.size(), 1u);
      EXPECT_EQ(s.notices[0], (Notice{row.message, NoticeIcon::kCritical}));
      EXPECT_EQ(s.doc.revision(), before);
      EXPECT_EQ(s.doc.page_count(), 1);
    }
  }
}

TEST(SectionPage, TraceRangeStaysWithinTheFile) {
  Section s;
  s.input.Text2 = "0";
  s.input.Text3 = "99";
  const auto outcome = s.run();
  EXPECT_TRUE(outcome.laid_out);
  EXPECT_EQ(outcome.Text2, "1");
  EXPECT_EQ(outcome.Text3, "12");
  ASSERT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.notices[0].icon, NoticeIcon::kExclamation);
  EXPECT_EQ(s.state.Last_Trace, 12);
  EXPECT_EQ(wiggles(s.page()).size(), 12u);

  const auto before = s.doc.revision();
  s.notices.clear();
  s.input.Text2 = "8";
  s.input.Text3 = "5";
  EXPECT_FALSE(s.run().laid_out);
  ASSERT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.notices[0].icon, NoticeIcon::kCritical);
  EXPECT_EQ(s.doc.revision(), before);
}

TEST(SectionPage, InverseOrderDeadTracesAndMissingPicks) {
  // Trace t is picked at t ms (sample t at 1 ms); trace 3 is dead, trace 5
  // has no pick.
  Section s(6, [](int t) { return TestWords{.trid = t == 3 ? 2 : 1, .fbp = t == 5 ? 0 : t * 10}; });
  s.input.Check1 = true;
  s.input.Inverse_trace = true;
  s.input.Text2 = "2";
  s.input.Text3 = "6";
  ASSERT_TRUE(s.run().laid_out);
  const auto page = s.page();
  const auto marks = pick_marks(page);
  // Positions 2..6 draw traces 6, 5, 4, 3, 2: no mark for 5 (no pick) or 3 (dead).
  ASSERT_EQ(marks.size(), 3u);
  const double dy = 5670.0 / 100;
  const double expected_y[] = {6 * dy + kTop, 4 * dy + kTop, 2 * dy + kTop};
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_NEAR(marks[i].points[0].y, expected_y[i], 0.01);
  }
  EXPECT_LT(marks[0].points[0].x, marks[1].points[0].x);
  // The dead trace's column (position 5) stays empty.
  const auto lines = wiggles(page);
  ASSERT_EQ(lines.size(), 4u);
  const double dead_x = s.centre(5);
  for (const Drawn& line : lines) {
    EXPECT_GT(std::fabs(line.points[0].x - dead_x), s.state.Trace_Spacing / 2);
  }
}

TEST(SectionPage, ReferenceTraceIsTheFirstLiveOneWithoutEqualisation) {
  struct Row {
    const char* name;
    std::function<float(int, int)> sample;
    double second_trace_deflection;  // in largest deflections
  };
  const Row rows[] = {
      {.name = "dead first trace",
       .sample = [](int t, int s) { return static_cast<float>(t * std::sin(s * 0.5)); },
       .second_trace_deflection = 1.5},  // trace 3 against trace 2
      {.name = "all-negative reference",
       .sample =
           [](int t, int s) {
             return t == 2 ? -2.0f - s % 3 : static_cast<float>(4 * std::sin(s * 0.5));
           },
       .second_trace_deflection = 1},
      {.name = "all-zero reference",
       .sample = [](int t, int s) { return t == 2 ? 0.0f : static_cast<float>(std::sin(s * 0.5)); },
       .second_trace_deflection = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Section s(
        3, [](int t) { return TestWords{.trid = t == 1 ? 2 : 1}; }, row.sample);
    s.input.Egal = false;
    s.input.combo1 = 1;
    ASSERT_TRUE(s.run().laid_out);
    const auto lines = wiggles(s.page());
    ASSERT_EQ(lines.size(), 2u);
    const double clip = s.state.Clip_Width;
    EXPECT_LE(largest_deflection(lines[0], s.centre(2)), std::round(clip) + 0.5);
    EXPECT_NEAR(largest_deflection(lines[1], s.centre(3)), row.second_trace_deflection * clip, 2);
  }
}

TEST(SectionPage, TotalTimeDecidesTheSamplesDrawn) {
  {
    Section s;
    s.input.Text6 = "0";
    ASSERT_TRUE(s.run().laid_out);
    const auto page = s.page();
    EXPECT_TRUE(wiggles(page).empty());
    EXPECT_EQ(testing::of_kind(page, Kind::kPolygon).size(), 1u);  // the frame
    const auto text = testing::texts(page);
    EXPECT_EQ(text[0], "Trace");
    EXPECT_EQ(std::count(text.begin(), text.end(), " 20"), 0);  // no time line
  }
  {
    Section s;
    s.input.Text6 = "5000";
    s.input.combo1 = 1;
    ASSERT_TRUE(s.run().laid_out);
    EXPECT_EQ(s.state.Samples_To_Draw, 100);
    EXPECT_EQ(wiggles(s.page())[0].points.back().y, kTop + 5670);
  }
}

TEST(SectionPage, TopographyStartsEachTraceAtItsStatic) {
  // tstat 40 ms at 500 µs: sample 80; a negative static starts at sample 1.
  Section s(
      3, [](int t) { return TestWords{.tstat = t == 2 ? 40 : (t == 3 ? -30 : 0)}; },
      [](int, int) { return 1.0f; }, 200, 500);
  s.input.topo = true;
  ASSERT_TRUE(s.run().laid_out);
  const auto page = s.page();
  const double dy = 5670.0 / 200;
  bool found = false;
  for (const Drawn& line : testing::of_kind(page, Kind::kLine)) {
    if (line.points[0].x == s.centre(2) && line.points[0].y == kTop) {
      EXPECT_NEAR(line.points[1].y, 80 * dy + kTop, 0.01);
      found = true;
    }
  }
  EXPECT_TRUE(found);
  const auto lines = wiggles(page);
  ASSERT_EQ(lines.size(), 4u);  // the topography line and three traces
  EXPECT_EQ(lines[3].points.size(), 199u);
  EXPECT_EQ(lines[3].points[0].y, std::round(dy + kTop));
}

TEST(SectionPage, VelocityModelBesideTheFileOrAskedFor) {
  {
    Section s(
        4, [](int t) { return TestWords{.cdp = 10 + t}; }, Section::sine, 100, 1000, "LINE3.SU");
    write_file(s.folder / "LINE3.VEL", "12, 100, 250, 0\r\n");
    s.doc.set_top_margin(3402);
    s.input.velocity = true;
    int asked = 0;
    s.hooks.locate_velocity_file = [&](const std::string&) {
      ++asked;
      return std::optional<std::filesystem::path>{};
    };
    ASSERT_TRUE(s.run().laid_out);
    EXPECT_EQ(asked, 0);
    const auto text = testing::texts(s.page());
    EXPECT_NE(std::find(text.begin(), text.end(), "   250        0        0"), text.end());
  }
  {
    Section s(4, [](int t) { return TestWords{.cdp = 10 + t}; });
    write_file(s.folder / "elsewhere.vel", "13, 100");
    s.doc.set_top_margin(3402);
    s.input.velocity = true;
    std::string folder;
    s.hooks.locate_velocity_file = [&](const std::string& start) {
      folder = start;
      return std::optional<std::filesystem::path>{s.folder / "elsewhere.vel"};
    };
    ASSERT_TRUE(s.run().laid_out);
    EXPECT_EQ(folder, s.state.SU_Folder);
    const auto text = testing::texts(s.page());
    EXPECT_NE(std::find(text.begin(), text.end(), "  ms Vnmo  Vint "), text.end());
  }
}

TEST(SectionPage, AVelocityModelChosenOnceServesTheSessionForItsFile) {
  Section s(4, [](int t) { return TestWords{.cdp = 10 + t}; });
  write_file(s.folder / "elsewhere.vel", "13, 100");
  s.doc.set_top_margin(3402);
  s.input.velocity = true;
  std::vector<std::filesystem::path> answers = {s.folder / "missing.vel",
                                                s.folder / "elsewhere.vel"};
  int asked = 0;
  s.hooks.locate_velocity_file = [&](const std::string&) {
    return std::optional<std::filesystem::path>{answers[static_cast<std::size_t>(asked++)]};
  };
  const auto tables = [&] {
    const auto text = testing::texts(s.page());
    return std::count(text.begin(), text.end(), "  ms Vnmo  Vint ");
  };
  // A name that does not exist is not kept: the next layout asks again.
  ASSERT_TRUE(s.run().laid_out);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tables(), 0);
  EXPECT_TRUE(s.state.Chosen_Velocity_Files.empty());
  for (int layout = 0; layout < 3; ++layout) {
    SCOPED_TRACE(layout);
    ASSERT_TRUE(s.run().laid_out);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(tables(), 1);
  }
  // Another SU file without a model asks for its own.
  const std::filesystem::path other = s.folder / "line2.su";
  testing::write_section(other, 4, 100, 1000, {}, Section::sine);
  s.state.SU_File = other.string();
  answers.push_back(s.folder / "elsewhere.vel");
  ASSERT_TRUE(s.run().laid_out);
  EXPECT_EQ(asked, 3);
  // A model removed since it was chosen is asked for again.
  std::filesystem::remove(s.folder / "elsewhere.vel");
  answers.push_back(s.folder / "missing.vel");
  ASSERT_TRUE(s.run().laid_out);
  EXPECT_EQ(asked, 4);
}

TEST(SectionPage, StoppingTheProgressAbandonsThePage) {
  Section s;
  s.run();
  std::int64_t last_total = 0;
  s.hooks.progress = [&](std::int64_t done, std::int64_t total) {
    last_total = total;
    return done < 5;
  };
  const auto outcome = s.run();
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(outcome.laid_out);
  EXPECT_EQ(last_total, 12);
  EXPECT_EQ(s.doc.page_count(), 0);
}

TEST(SectionPage, UnreadableOrMissingFileDrawsNothing) {
  Section s;
  s.run();
  const auto before = s.doc.revision();
  write_file(s.state.SU_File, "short");
  EXPECT_FALSE(s.run().laid_out);
  ASSERT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.notices[0].text, s.state.SU_File + " is not a readable SU file");
  s.state.SU_File.clear();
  EXPECT_FALSE(s.run().laid_out);
  EXPECT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.doc.revision(), before);
}

TEST(SectionPage, NoSelectedDisplayDrawsTheFirstOne) {
  Section s;
  s.input.combo1 = -1;
  const auto outcome = s.run();
  EXPECT_EQ(outcome.combo1, 0);
  EXPECT_EQ(s.state.Display_Type, "normal");
  EXPECT_EQ(wiggles(s.page()).size(), 12u);
}

}  // namespace
}  // namespace traceout
