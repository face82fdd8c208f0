#include "sheetout/project_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/test_support.h"

namespace sheetout {
namespace {

namespace fs = std::filesystem;

// A project file of `shots` x `receivers` with distinct values in every
// section, followed by the sections sheetout does not read.
std::string project_text(int shots, int receivers, int largest_pick = 5400) {
  std::string t = " " + std::to_string(shots) + "  115  " + std::to_string(receivers) + "\r\n";
  for (int i = 1; i <= shots; ++i) {
    for (int j = 1; j <= receivers; ++j) {
      int pick = 1000 * i + 100 * j;
      if (i == 1 && j == 1) pick = 1234;
      if (i == shots && j == receivers) pick = largest_pick;
      t += " " + std::to_string(pick);
    }
    t += "\r\n";
  }
  for (int r = 1; r <= 12; ++r) {
    for (int j = 1; j <= receivers; ++j) t += " " + std::to_string(r * 1000 + j);
    t += "\r\n";
  }
  for (int i = 1; i <= shots; ++i)
    t += " " + std::to_string(10000 + i) + " " + std::to_string(i * 100) + " 50\r\n";
  for (int i = 1; i <= shots; ++i)
    for (int k = 1; k <= 5; ++k)
      t += " " + std::to_string(100 * k + i) + " " + std::to_string(200 * k + i) + "\r\n";
  for (int i = 1; i <= shots; ++i)
    for (int k = 1; k <= 4; ++k) t += " 125  130  140  150  250\r\n";
  t += "/data/line1.su\r\n";
  for (int r = 0; r < 8; ++r) t += " 1  2  3 label\r\n";
  t += " 41\r\n 1\r\n";
  return t;
}

struct Recorder {
  std::vector<Notice> notices;
  NoticeFn fn() {
    return [this](const Notice& n) { notices.push_back(n); };
  }
};

TEST(ProjectReading, ReadsTheFirstSixSectionsAndNothingAfter) {
  korvane::test_support::TempFolder folder;
  const std::string path = (folder / "LINE1.KV5").string();
  korvane::test_support::write_file(path, project_text(3, 24));
  SheetoutState state;
  Recorder recorder;
  const std::optional<ProjectFields> fields = open_project(state, path, recorder.fn());
  ASSERT_TRUE(fields);
  EXPECT_TRUE(recorder.notices.empty());
  const kv16::ProjectModel& p = state.project;
  ASSERT_EQ(p.Nb_Shots, 3);
  ASSERT_EQ(p.Nb_Geophones, 24);
  EXPECT_FLOAT_EQ(p.Picks(1, 1), 12.34f);  // hundredths of a millisecond
  EXPECT_FLOAT_EQ(p.Picks(2, 5), 25.0f);
  EXPECT_FLOAT_EQ(p.Picks(3, 24), 54.0f);  // the 72nd pick
  EXPECT_FLOAT_EQ(p.Receiver_Table(1, 1), 10.01f);
  EXPECT_FLOAT_EQ(p.Receiver_Table(12, 24), 120.24f);             // the last of 12 x 24
  EXPECT_EQ(p.Receiver_Table(kHorizontalDistanceRow, 24), 0.0f);  // not read
  EXPECT_DOUBLE_EQ(kv16::value_of(p.Shot_Elevation[3]), 100.03);
  EXPECT_DOUBLE_EQ(kv16::value_of(p.Shot_Position[3]), 3);
  EXPECT_DOUBLE_EQ(kv16::value_of(p.Shot_Depth[3]), 0.5);
  EXPECT_EQ(p.Velocity_A(3, 5), 503);
  EXPECT_EQ(p.Velocity_B(3, 5), 1003);
  EXPECT_DOUBLE_EQ(kv16::value_of(p.Intercept_A(3, 4)), 12.5);  // tenths
  EXPECT_DOUBLE_EQ(kv16::value_of(p.Critical_Distance_B(3, 4)), 15);
  EXPECT_DOUBLE_EQ(kv16::value_of(p.Shot_Thickness(3, 4)), 2.5);  // hundredths
  EXPECT_EQ(p.SU_File, "");  // what follows section 6 is not read
  EXPECT_DOUBLE_EQ(state.Max_Pick_Time, 54);
  EXPECT_EQ(fields->Text15, "24");
  EXPECT_EQ(fields->Text16, "115");
  EXPECT_EQ(fields->Text3, "3");
  EXPECT_FALSE(fields->Text10);
}

TEST(ProjectReading, NamesFolderTitleAndResultsFileFollowThePath) {
  korvane::test_support::TempFolder folder;
  const std::string path = (folder / "LINE1.KV5").string();
  korvane::test_support::write_file(path, project_text(1, 2));
  korvane::test_support::write_file(folder / "line1.CSV", ",a,b\r\n 1, 2, 3\r\n");
  SheetoutState state;
  const std::optional<ProjectFields> fields = open_project(state, path, {});
  ASSERT_TRUE(fields);
  EXPECT_EQ(state.project.Project_Name, "LINE1");
  EXPECT_EQ(state.project.Project_Dir, folder.path().string() + "/");
  EXPECT_EQ(state.project.Project_File, path);
  EXPECT_EQ(fields->Text1, "PROFIL LINE1");
  EXPECT_EQ(results_csv_name(path), folder / "LINE1.csv");
  EXPECT_EQ(find_results_csv(path), folder / "line1.CSV");  // found without regard to case
  // Other headings become X ... V5 in columns 1 to 12; column 0 keeps its own.
  ASSERT_EQ(state.results.size(), 2u);
  korvane::CsvRow headings = {""};
  headings.insert(headings.end(), kResultHeadings.begin(), kResultHeadings.end());
  EXPECT_EQ(state.results[0], headings);
  EXPECT_EQ(state.results[1], (korvane::CsvRow{" 1", " 2", " 3"}));

  // A project without a CSV has an empty table, not the last one's.
  const std::string other = (folder / "LINE2.KV5").string();
  korvane::test_support::write_file(other, project_text(1, 2));
  ASSERT_TRUE(open_project(state, other, {}));
  EXPECT_TRUE(state.results.empty());
}

TEST(ProjectReading, RefusedChoicesSayWhyAndReadNothing) {
  korvane::test_support::TempFolder folder;
  korvane::test_support::write_file(folder / "x.txt", project_text(1, 2));
  korvane::test_support::write_file(folder / "EMPTY.KV5", "");
  const std::string missing = (folder / "GONE.KV5").string();
  struct Row {
    const char* name;
    std::string path;
    std::string message;
  };
  const Row rows[] = {
      {.name = "extension",
       .path = (folder / "x.txt").string(),
       .message = "Extension must be KV5"},
      {.name = "missing",
       .path = missing,
       .message = " Input file " + missing + " does not exist !"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SheetoutState state;
    Recorder recorder;
    EXPECT_FALSE(open_project(state, row.path, recorder.fn()));
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, row.message);
    EXPECT_FALSE(recorder.notices[0].titled);
    EXPECT_EQ(state.project.Nb_Shots, 0);
  }
  SheetoutState state;
  Recorder recorder;
  EXPECT_FALSE(open_project(state, "*.KV5", recorder.fn()));  // a cancelled dialog
  EXPECT_TRUE(recorder.notices.empty());

  // An empty file: its one message, and an empty project named after it.
  const std::string empty = (folder / "EMPTY.KV5").string();
  korvane::test_support::write_file(folder / "LINE1.KV5", project_text(2, 3));
  ASSERT_TRUE(open_project(state, (folder / "LINE1.KV5").string(), {}));
  const std::optional<ProjectFields> fields = open_project(state, empty, recorder.fn());
  ASSERT_EQ(recorder.notices.size(), 1u);
  EXPECT_EQ(recorder.notices[0].text, "Input file " + empty + " is empty !");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->Text1, "PROFIL EMPTY");
  EXPECT_EQ(state.project.Nb_Shots, 0);
  EXPECT_EQ(state.project.Project_Name, "EMPTY");
}

TEST(ProjectReading, TheCommandLineNeedsNoExtension) {
  korvane::test_support::TempFolder folder;
  const std::string path = (folder / "line1.txt").string();
  korvane::test_support::write_file(path, project_text(2, 3));
  SheetoutState state;
  Recorder recorder;
  EXPECT_FALSE(open_project(state, path, recorder.fn()));
  ASSERT_EQ(recorder.notices.size(), 1u);
  const std::optional<ProjectFields> fields =
      open_project(state, path, recorder.fn(), ProjectSource::kCommandLine);
  ASSERT_TRUE(fields);
  EXPECT_EQ(recorder.notices.size(), 1u);
  EXPECT_EQ(state.project.Nb_Shots, 2);
}

TEST(ProjectReading, AnUnreadableProjectKeepsTheModel) {
  korvane::test_support::TempFolder folder;
  const std::string good = (folder / "LINE1.KV5").string();
  korvane::test_support::write_file(good, project_text(3, 24));
  SheetoutState state;
  ASSERT_TRUE(open_project(state, good, {}));
  const kv16::ProjectModel before = state.project;

  const std::string text = project_text(3, 24);
  const std::string cut = (folder / "CUT.KV5").string();
  korvane::test_support::write_file(cut, text.substr(0, text.size() / 3));  // inside section 3
  Recorder recorder;
  EXPECT_FALSE(open_project(state, cut, recorder.fn()));
  ASSERT_EQ(recorder.notices.size(), 1u);
  EXPECT_TRUE(recorder.notices[0].text.starts_with("Input file " + cut + " cannot be read: "))
      << recorder.notices[0].text;
  EXPECT_EQ(recorder.notices[0].icon, NoticeIcon::kCritical);
  EXPECT_TRUE(recorder.notices[0].titled);
  EXPECT_EQ(state.project, before);
}

TEST(ProjectReading, ALargestPickBeyondTheDepthPlotAdjustsTheYFactor) {
  korvane::test_support::TempFolder folder;
  const std::string path = (folder / "LINE1.KV5").string();
  korvane::test_support::write_file(path, project_text(3, 24, 15000));  // 150 ms
  struct Row {
    const char* name;
    int16_t plot_type;
    bool notice;
  };
  const Row rows[] = {{.name = "depth section", .plot_type = 5, .notice = true},
                      {.name = "travel times", .plot_type = 4, .notice = false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SheetoutState state;
    state.Plot_Type = row.plot_type;
    state.Plot_Height_mm = 100;
    Recorder recorder;
    const std::optional<ProjectFields> fields = open_project(state, path, recorder.fn());
    ASSERT_TRUE(fields);
    if (row.notice) {
      ASSERT_EQ(recorder.notices.size(), 1u);
      EXPECT_EQ(recorder.notices[0],
                (Notice{.text = "Maximum FB time is  150. The Y time factor has been adjusted",
                        .icon = NoticeIcon::kExclamation,
                        .titled = true}));
      EXPECT_EQ(fields->Text10, "0.5");
    } else {
      EXPECT_TRUE(recorder.notices.empty());
      EXPECT_FALSE(fields->Text10);
    }
  }
}

}  // namespace
}  // namespace sheetout
