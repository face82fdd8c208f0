// Three overlapping lines as kv16 writes their results, a station file, and
// the final table drawn by crossview's own reader and page.
#include <gtest/gtest.h>

#include <set>

#include "crossview/profile_page.h"
#include "crossview/profile_table.h"
#include "crossview/scales.h"
#include "crossview/test_tables.h"
#include "shared/atomic_file.h"
#include "shared/page_recording.h"
#include "shared/test_support.h"
#include "tablejoin/file_names.h"
#include "tablejoin/join.h"
#include "tablejoin/stations.h"

namespace tablejoin {
namespace {

namespace ts = korvane::test_support;

// kv16's results file of a line whose stations are first .. first + 2.
std::string kv16_results(int first, int v1) {
  std::string text = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";
  for (int s = first; s < first + 3; ++s) {
    text += std::to_string(s) + ",,,," + std::to_string(v1) + ",2.5,1200,6,2500,,0,, 0\r\n";
  }
  return text;
}

TEST(EndToEnd, ThreeLinesBecomeOneProfileWithOneLogPerStation) {
  ts::TempFolder dir;
  ts::write_file(dir / "LINE1.CSV", kv16_results(10, 400));
  ts::write_file(dir / "LINE2.CSV", kv16_results(12, 500));
  ts::write_file(dir / "LINE3.CSV", kv16_results(14, 600));
  std::string xyz;
  for (int s = 10; s <= 16; ++s) {
    xyz += std::to_string(s) + "," + std::to_string(1000 + 5 * (s - 10)) + ",2000," +
           std::to_string(100 - s) + "\r\n";
  }
  ts::write_file(dir / "stations.xyz", xyz);

  TablejoinState state;
  choose_first_file(state, (dir / "LINE1.CSV").string());
  const std::string joined_path = choose_last_file(state, (dir / "LINE3.CSV").string());
  korvane::Result<JoinOutcome> joined = join_tables(state, joined_path);
  ASSERT_TRUE(joined);
  korvane::Result<Table> table = read_table_file(joined_path);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 9u);  // no heading rows
  korvane::Result<Table> stations = read_station_file(dir / "stations.xyz");
  ASSERT_TRUE(stations);
  EXPECT_EQ(match_coordinates(*table, *stations), 9u);
  EXPECT_TRUE(average_stations(*table).empty());
  EXPECT_EQ((*table)[2][4], "450");  // station 12 of lines 1 and 2
  ASSERT_TRUE(korvane::write_file_atomically(joined_path, table_text(*table)));
  const std::string fin = final_path(joined_path);
  ASSERT_TRUE(korvane::write_file_atomically(fin, final_table_text(*table)));

  crossview::CrossviewState view;
  view.boxes.Check1 = false;  // no colour scale: the boxes are the logs'
  crossview::testing_tables::ScriptedPrompts prompts({"", "16"});
  ASSERT_EQ(crossview::Lecture_CSV(view, fin, prompts), crossview::LoadOutcome::kLoaded);
  EXPECT_TRUE(prompts.messages.empty());
  ASSERT_EQ(view.Profile_Data.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(view.Profile_Data[i].station, 10 + i);
  EXPECT_DOUBLE_EQ(view.Profile_Data[6].x, 1030);
  EXPECT_EQ(view.Profile_Data[2].v1, 450);
  EXPECT_DOUBLE_EQ(view.Profile_Length, 30);
  crossview::Calcul_Echelle(view);
  korvane::PageDocument doc;
  doc.set_margins(view.margins);
  ASSERT_TRUE(crossview::Trace_Profil(view, doc, nullptr));
  std::set<float> lefts;  // left edges of the layer boxes: one per log
  for (const ts::Drawing& box : ts::of_kind(ts::drawings_of(doc), ts::Drawing::Kind::kRectangle))
    lefts.insert(box.points[0].x);
  EXPECT_EQ(lefts.size(), 7u);
}

}  // namespace
}  // namespace tablejoin
