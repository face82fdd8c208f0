#include "kv16/project/project_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::crlf_lines;
using korvane::test_support::folder_entries;
using korvane::test_support::read_file;
using korvane::test_support::write_file;

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// A whole number as the writer prints it.
std::string whole_item(int value) {
  return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

class ProjectFileTest : public testing::Test {
 protected:
  korvane::test_support::TempFolder temp_{"kv16-project"};
  const fs::path folder_ = temp_.path();
};

ProjectModel sized_model(int16_t shots, int16_t receivers) {
  ProjectModel model;
  model.Nb_Shots = shots;
  model.Nb_Geophones = receivers;
  Size_Project_Arrays(model);
  return model;
}

// The two-shot, three-receiver project of the format's worked example, with
// the edge values of each section.
ProjectModel example_model() {
  ProjectModel m = sized_model(2, 3);
  m.Line_Length = 115;
  m.Picks(1, 1) = 12.3f;
  m.Picks(1, 2) = 15.05f;
  m.Picks(2, 1) = 2.9f;
  m.Picks(2, 2) = 0.7f;
  m.Picks(2, 3) = -1.0f;
  m.Receiver_Table(receiver_row::kElevation, 1) = 12.3456f;
  m.Receiver_Table(receiver_row::kElevation, 2) = 100.0f;
  m.Receiver_Table(receiver_row::kDistance, 3) = 10.0f;
  m.Receiver_Table(receiver_row::kE3, 1) = 12.5f;
  m.Shot_Elevation[1] = 100.5;
  m.Shot_Position[1] = -2.5;
  m.Shot_Depth[1] = 0.0;
  m.Shot_Position[2] = 117.5;
  m.Shot_Depth[2] = 1.25;
  m.Velocity_A(1, 1) = 500;
  m.Velocity_B(1, 1) = 600;
  m.Velocity_B(2, 5) = -1;
  m.Intercept_A(1, 1) = 12.25;
  m.Intercept_B(1, 1) = 12.35;
  m.Critical_Distance_A(1, 1) = 3276.8;
  m.Shot_Thickness(1, 1) = 2.5;
  m.SU_File = "/data/LINE1.su";
  m.Remarks[0].cells = {"12.5", "40", "0", "Hello"};
  m.Total_Time = 88.5;
  m.End_Shot_1 = 1.0;
  return m;
}

std::string example_text() {
  const std::string crlf = "\r\n";
  const std::string empty_label =
      " 0 " + blanks(11) + " 0 " + blanks(11) + " 0 " + blanks(11) + crlf;
  std::string text;
  text += " 2 " + blanks(11) + " 115 " + blanks(9) + " 3 " + crlf;
  text += " 1230  1505  0 " + crlf;
  text += " 290  70 -100 " + crlf;
  for (int row = 1; row <= 12; ++row) {
    if (row == receiver_row::kElevation) {
      text += " 1235  10000  0 " + crlf;
    } else if (row == receiver_row::kDistance) {
      text += " 0  0  1000 " + crlf;
    } else {
      text += " 0  0  0 " + crlf;
    }
  }
  text += " 10050 -250  0 " + crlf;
  text += " 0  11750  125 " + crlf;
  text += " 500  600 " + crlf;
  for (int line = 2; line <= 9; ++line) text += " 0  0 " + crlf;
  text += " 0 -1 " + crlf;
  text += " 122  124  32768  0  250 " + crlf;
  for (int line = 2; line <= 8; ++line) text += " 0  0  0  0  0 " + crlf;
  text += "/data/LINE1.su" + crlf;
  text += " 12.5 " + blanks(8) + " 40 " + blanks(10) + " 0 " + blanks(11) + "Hello" + crlf;
  for (int label = 2; label <= 8; ++label) text += empty_label;
  text += " 89.5 " + crlf;
  text += " 1 " + crlf;
  return text;
}

TEST(ProjectFileText, WritesTheWorkedExampleByteForByte) {
  EXPECT_EQ(project_file_text(example_model()), example_text());
}

TEST(ProjectFileText, ReadsTheWorkedExampleBack) {
  ProjectModel m;
  auto report = read_project_text(example_text(), m);
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_TRUE(report->complete);
  EXPECT_EQ(report->unreadable_items, 0);

  EXPECT_EQ(m.Nb_Shots, 2);
  EXPECT_EQ(m.Nb_Geophones, 3);
  EXPECT_EQ(m.Line_Length, 115.0);
  EXPECT_FLOAT_EQ(m.Picks(1, 1), 12.3f);
  EXPECT_FLOAT_EQ(m.Picks(1, 2), 15.05f);
  EXPECT_EQ(m.Picks(1, 3), 0.0f);
  EXPECT_FLOAT_EQ(m.Picks(2, 1), 2.9f);
  EXPECT_FLOAT_EQ(m.Picks(2, 2), 0.7f);
  EXPECT_EQ(m.Picks(2, 3), -1.0f);
  EXPECT_FLOAT_EQ(m.Receiver_Table(receiver_row::kElevation, 1), 12.35f);
  EXPECT_EQ(m.Receiver_Table(receiver_row::kE3, 1), 0.0f) << "row 13 is not in the file";
  EXPECT_EQ(m.Shot_Elevation[1], 100.5);
  EXPECT_EQ(m.Shot_Position[1], -2.5);
  EXPECT_EQ(m.Shot_Elevation[2], 0.0) << "values read from the file are always numbers";
  EXPECT_EQ(m.Shot_Depth[2], 1.25);
  EXPECT_EQ(m.Velocity_A(1, 1), 500);
  EXPECT_EQ(m.Velocity_B(2, 5), -1);
  EXPECT_EQ(m.Intercept_A(1, 1), 12.2);
  EXPECT_EQ(m.Intercept_B(1, 1), 12.4);
  EXPECT_EQ(m.Critical_Distance_A(1, 1), 3276.8);
  EXPECT_EQ(m.Critical_Distance_B(1, 1), 0.0);
  EXPECT_EQ(m.Shot_Thickness(1, 1), 2.5);
  EXPECT_EQ(m.SU_File, "/data/LINE1.su");
  EXPECT_EQ(m.Remarks[0].cells, (std::array<std::string, 4>{"12.5", "40", "0", "Hello"}));
  EXPECT_EQ(m.Remarks[7].cells, (std::array<std::string, 4>{"0", "0", "0", ""}));
  EXPECT_EQ(m.Total_Time, 88.5);
  EXPECT_EQ(m.End_Shot_1, 1.0);
}

// One value through the file: the model is one shot by one receiver, `line`
// counts the file's lines from 0.
struct RoundTripRow {
  const char* name;
  std::function<void(ProjectModel&)> set;
  int line;
  const char* written;
  std::function<double(const ProjectModel&)> get;
  double read_back;
};

TEST(ProjectFileText, RoundTripsTheEdgeValuesOfEachSection) {
  constexpr int kPicks = 1;
  constexpr int kReceiverRow1 = 2;
  constexpr int kShots = 14;
  constexpr int kSection6 = 20;
  constexpr int kTotal = 33;
  const RoundTripRow rows[] = {
      {.name = "pick 2.9 ms",
       .set = [](ProjectModel& m) { m.Picks(1, 1) = 2.9f; },
       .line = kPicks,
       .written = " 290 ",
       .get = [](const ProjectModel& m) { return double{m.Picks(1, 1)}; },
       .read_back = double{2.9f}},
      {.name = "pick held just below 0.7 ms is the pick of 0.7 ms",
       .set = [](ProjectModel& m) { m.Picks(1, 1) = 0.7f; },
       .line = kPicks,
       .written = " 70 ",
       .get = [](const ProjectModel& m) { return std::round(m.Picks(1, 1) * 1e6) / 1e6; },
       .read_back = 0.7},
      {.name = "pick between two hundredths is rounded down",
       .set = [](ProjectModel& m) { m.Picks(1, 1) = 44.736f; },
       .line = kPicks,
       .written = " 4473 ",
       .get = [](const ProjectModel& m) { return std::round(m.Picks(1, 1) * 1e4) / 1e4; },
       .read_back = 44.73},
      {.name = "receiver elevation in whole hundredths",
       .set = [](ProjectModel& m) { m.Receiver_Table(receiver_row::kElevation, 1) = 12.3456f; },
       .line = kReceiverRow1 + receiver_row::kElevation - 1,
       .written = " 1235 ",
       .get = [](const ProjectModel& m) { return double{m.Receiver_Table(7, 1)}; },
       .read_back = double{12.35f}},
      {.name = "intercept half goes down to even",
       .set = [](ProjectModel& m) { m.Intercept_A(1, 1) = 12.25; },
       .line = kSection6,
       .written = " 122  0  0  0  0 ",
       .get = [](const ProjectModel& m) { return value_of(m.Intercept_A(1, 1)); },
       .read_back = 12.2},
      {.name = "intercept half goes up to even",
       .set = [](ProjectModel& m) { m.Intercept_A(1, 1) = 12.35; },
       .line = kSection6,
       .written = " 124  0  0  0  0 ",
       .get = [](const ProjectModel& m) { return value_of(m.Intercept_A(1, 1)); },
       .read_back = 12.4},
      {.name = "receiver row 13 is not saved",
       .set = [](ProjectModel& m) { m.Receiver_Table(receiver_row::kE3, 1) = 12.5f; },
       .line = kReceiverRow1 + 11,
       .written = " 0 ",
       .get = [](const ProjectModel& m) { return double{m.Receiver_Table(13, 1)}; },
       .read_back = 0.0},
      {.name = "total time is saved plus one",
       .set = [](ProjectModel& m) { m.Total_Time = 88.5; },
       .line = kTotal,
       .written = " 89.5 ",
       .get = [](const ProjectModel& m) { return value_of(m.Total_Time); },
       .read_back = 88.5},
      {.name = "shot position in whole hundredths",
       .set = [](ProjectModel& m) { m.Shot_Position[1] = 190.140845070423; },
       .line = kShots,
       .written = " 0  19014  0 ",
       .get = [](const ProjectModel& m) { return value_of(m.Shot_Position[1]); },
       .read_back = 190.14},
      {.name = "shot half hundredth goes to even",
       .set = [](ProjectModel& m) { m.Shot_Depth[1] = 0.125; },
       .line = kShots,
       .written = " 0  0  12 ",
       .get = [](const ProjectModel& m) { return value_of(m.Shot_Depth[1]); },
       .read_back = 0.12},
      {.name = "negative shot position",
       .set = [](ProjectModel& m) { m.Shot_Position[1] = -2.5; },
       .line = kShots,
       .written = " 0 -250  0 ",
       .get = [](const ProjectModel& m) { return value_of(m.Shot_Position[1]); },
       .read_back = -2.5},
      {.name = "thickness beyond 16 bits keeps its line whole",
       .set = [](ProjectModel& m) { m.Shot_Thickness(1, 1) = 400.0; },
       .line = kSection6,
       .written = " 0  0  0  0  40000 ",
       .get = [](const ProjectModel& m) { return value_of(m.Shot_Thickness(1, 1)); },
       .read_back = 400.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = sized_model(1, 1);
    row.set(model);
    const std::string text = project_file_text(model);
    const auto lines = crlf_lines(text);
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[static_cast<std::size_t>(row.line)], row.written);

    ProjectModel read;
    ASSERT_TRUE(read_project_text(text, read));
    EXPECT_EQ(row.get(read), row.read_back);
    // Opening and saving again changes nothing more.
    const std::string saved_again = project_file_text(read);
    ProjectModel read_again;
    ASSERT_TRUE(read_project_text(saved_again, read_again));
    EXPECT_TRUE(read_again == read);
    EXPECT_EQ(project_file_text(read_again), saved_again);
  }
}

TEST(ProjectFileText, OpeningAndSavingNeverLowersAPick) {
  // Every hundredth of a millisecond from -10 ms to 2090 ms, in a file whose
  // section 2 is written here; the nearest single value of about half of them
  // lies below the decimal value and would be rounded down on the next save.
  constexpr int16_t kShots = 7;
  constexpr int16_t kReceivers = 30000;
  constexpr int kFirst = -1000;
  const std::string zeros = project_file_text(sized_model(kShots, kReceivers));
  std::vector<std::string> lines = crlf_lines(zeros);
  int hundredths = kFirst;
  for (int shot = 1; shot <= kShots; ++shot) {
    std::string line;
    for (int receiver = 1; receiver <= kReceivers; ++receiver) {
      line += whole_item(hundredths++);
    }
    lines[static_cast<std::size_t>(shot)] = line;
  }
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";

  ProjectModel model;
  ASSERT_TRUE(read_project_text(file, model));
  EXPECT_EQ(project_file_text(model), file);
  EXPECT_FLOAT_EQ(model.Picks(1, 1 - kFirst + 69), 0.69f);
}

// A project of the largest size with random values everywhere, some optional
// numbers left without a value. Picks are any single value; the other values
// are held to what the file keeps of them (hundredths, or tenths in section
// 6), as the values of a project that was read from a file are.
ProjectModel random_model(uint32_t seed) {
  std::mt19937 random(seed);
  const auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto whole = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto maybe = [&](int low, int high, double divisor) -> OptionalNumber {
    if (whole(0, 9) == 0) return std::nullopt;
    return whole(low, high) / divisor;
  };
  ProjectModel m = sized_model(72, 96);
  m.Line_Length = whole(10000, 100000) / 100.0;
  for (int i = 1; i <= m.Nb_Shots; ++i) {
    for (int j = 1; j <= m.Nb_Geophones; ++j) {
      m.Picks(i, j) = static_cast<float>(uniform(-1, 500));
    }
  }
  for (int r = 1; r <= kReceiverRows; ++r) {
    for (int j = 1; j <= m.Nb_Geophones; ++j) {
      m.Receiver_Table(r, j) = static_cast<float>(whole(-99999, 99999) / 100.0);
    }
  }
  for (int i = 1; i <= m.Nb_Shots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    m.Shot_Elevation[index] = maybe(-50000, 300000, 100.0);
    m.Shot_Position[index] = maybe(-5000, 110000, 100.0);
    m.Shot_Depth[index] = maybe(0, 1000, 100.0);
    for (int k = 1; k <= kLayers; ++k) {
      m.Velocity_A(i, k) = static_cast<int16_t>(whole(-32768, 32767));
      m.Velocity_B(i, k) = static_cast<int16_t>(whole(0, 6000));
    }
    for (int k = 1; k <= kRefractors; ++k) {
      m.Intercept_A(i, k) = maybe(0, 2000, 10.0);
      m.Intercept_B(i, k) = maybe(-100, 50000, 10.0);
      m.Critical_Distance_A(i, k) = maybe(0, 4000, 10.0);
      m.Critical_Distance_B(i, k) = maybe(0, 40000, 10.0);
      m.Shot_Thickness(i, k) = maybe(0, 60000, 100.0);
    }
  }
  m.SU_File = "/data/site, north/LINE1.su";
  for (RemarkRow& row : m.Remarks) {
    row.cells = {std::to_string(whole(0, 1000)), std::to_string(whole(-50, 50)) + ".5", "2",
                 "label, \"quoted\" " + std::to_string(whole(0, 9))};
  }
  m.Total_Time = uniform(0, 300);
  m.End_Shot_1 = 1;
  return m;
}

template <typename T>
void expect_same_values(const Array2D<T>& read, const Array2D<T>& original, int first_row,
                        int last_row, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(read.upper1(), original.upper1());
  ASSERT_EQ(read.upper2(), original.upper2());
  for (int i = first_row; i <= last_row; ++i) {
    for (int j = 1; j <= read.upper2(); ++j) {
      if constexpr (std::is_same_v<T, OptionalNumber>) {
        ASSERT_EQ(read(i, j), value_of(original(i, j))) << i << "," << j;
      } else {
        ASSERT_EQ(read(i, j), original(i, j)) << i << "," << j;
      }
    }
  }
}

void expect_same_values(const std::vector<OptionalNumber>& read,
                        const std::vector<OptionalNumber>& original, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(read.size(), original.size());
  for (std::size_t i = 1; i < read.size(); ++i) ASSERT_EQ(read[i], value_of(original[i])) << i;
}

TEST_F(ProjectFileTest, LargestProjectRoundTripsExactly) {
  const ProjectModel original = random_model(20240603);
  const fs::path first = folder_ / "FIRST.KV5";
  const fs::path second = folder_ / "SECOND.KV5";
  ASSERT_TRUE(Write_Project_File(original, first));
  ProjectModel read_once;
  ASSERT_TRUE(Read_Project_File(read_once, first));
  ASSERT_TRUE(Write_Project_File(read_once, second));
  ProjectModel read_twice;
  ASSERT_TRUE(Read_Project_File(read_twice, second));

  EXPECT_EQ(read_file(first), read_file(second));
  read_twice.Project_File = read_once.Project_File;
  read_twice.Project_Name = read_once.Project_Name;
  EXPECT_TRUE(read_once == read_twice);

  // What the file kept of the original: picks to a whole hundredth, the one
  // below or (for a pick held just below it) the one it stands for, every
  // other value whole (an empty optional number comes back as 0).
  for (int i = 1; i <= 72; ++i) {
    for (int j = 1; j <= 96; ++j) {
      const double pick = original.Picks(i, j);
      const double hundredths = std::round(double{read_once.Picks(i, j)} * 100.0);
      ASSERT_NEAR(read_once.Picks(i, j), hundredths / 100.0, 1e-4) << i << "," << j;
      ASSERT_TRUE(hundredths == std::floor(pick * 100.0) ||
                  (hundredths == std::ceil(pick * 100.0) && hundredths - pick * 100.0 < 0.01))
          << i << "," << j << ": " << pick;
    }
  }
  expect_same_values(read_once.Receiver_Table, original.Receiver_Table, 1, 12, "receivers");
  for (int j = 1; j <= 96; ++j) ASSERT_EQ(read_once.Receiver_Table(13, j), 0.0f);
  expect_same_values(read_once.Shot_Elevation, original.Shot_Elevation, "elevation");
  expect_same_values(read_once.Shot_Position, original.Shot_Position, "position");
  expect_same_values(read_once.Shot_Depth, original.Shot_Depth, "depth");
  expect_same_values(read_once.Velocity_A, original.Velocity_A, 1, 72, "velocity A");
  expect_same_values(read_once.Velocity_B, original.Velocity_B, 1, 72, "velocity B");
  expect_same_values(read_once.Intercept_A, original.Intercept_A, 1, 72, "intercept A");
  expect_same_values(read_once.Intercept_B, original.Intercept_B, 1, 72, "intercept B");
  expect_same_values(read_once.Critical_Distance_A, original.Critical_Distance_A, 1, 72,
                     "distance A");
  expect_same_values(read_once.Critical_Distance_B, original.Critical_Distance_B, 1, 72,
                     "distance B");
  expect_same_values(read_once.Shot_Thickness, original.Shot_Thickness, 1, 72, "thickness");
  EXPECT_EQ(read_once.Line_Length, original.Line_Length);
  EXPECT_EQ(read_once.SU_File, original.SU_File);
  EXPECT_EQ(read_once.Remarks, original.Remarks);
  EXPECT_NEAR(value_of(read_once.Total_Time), value_of(original.Total_Time), 1e-12);
}

// Saved, reopened and saved again, a project gives the same bytes: nothing
// drifts from one save to the next (the total time's +1 / -1 included).
TEST(ProjectFileText, SavingAReopenedProjectWritesTheSameBytes) {
  const ProjectModel model = random_model(7);
  const std::string first = project_file_text(model);
  ProjectModel reopened;
  ASSERT_TRUE(read_project_text(first, reopened).has_value());
  EXPECT_EQ(project_file_text(reopened), first);
}

// A project opened and saved without a change writes back the values it
// read, in the whole hundredths the reader takes them in: a file kv16 writes
// comes back byte for byte, and the fractional hundredths older saves wrote
// come back as the whole numbers that were read from them.
TEST(ProjectFileText, OpeningAndSavingWritesBackTheValuesRead) {
  const struct {
    const char* name;
    std::size_t line;
    const char* found;
    const char* saved;
  } rows[] = {
      {"picks", 1, " 4473  1505  0 ", " 4473  1505  0 "},
      {"receiver row of an older save", 9, " 1234.56  10000  0 ", " 1235  10000  0 "},
      {"receiver row half hundredths to even", 9, " 1234.5  1235.5 -0.5 ", " 1234  1236  0 "},
      {"shot of an older save", 15, " 10050 -250  19014.0845070423 ", " 10050 -250  19014 "},
      {"shot as kv16 writes it", 15, " 10050 -250  0 ", " 10050 -250  0 "},
  };
  const std::string example = example_text();
  {
    ProjectModel read;
    ASSERT_TRUE(read_project_text(example, read).has_value());
    EXPECT_EQ(project_file_text(read), example);
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> lines = crlf_lines(example);
    lines[row.line] = row.found;
    std::string file;
    for (const std::string& line : lines) file += line + "\r\n";
    ProjectModel read;
    ASSERT_TRUE(read_project_text(file, read).has_value());
    const std::string saved = project_file_text(read);
    EXPECT_EQ(crlf_lines(saved)[row.line], row.saved);
    ProjectModel reopened;
    ASSERT_TRUE(read_project_text(saved, reopened).has_value());
    EXPECT_TRUE(reopened == read);
    EXPECT_EQ(project_file_text(reopened), saved);
    // The first save after opening takes the picks back from the pick grid,
    // where they are shown with two decimals: still the same bytes.
    ProjectModel through_grid = read;
    for (int i = 1; i <= through_grid.Nb_Shots; ++i) {
      for (int j = 1; j <= through_grid.Nb_Geophones; ++j) {
        const std::string shown = korvane::format_pattern_single(read.Picks(i, j), "###0.00");
        through_grid.Picks(i, j) = static_cast<float>(korvane::leading_number(shown));
      }
    }
    EXPECT_EQ(project_file_text(through_grid), saved);
  }
}

// The pick grid shows picks with two decimals and its cells go back into the
// model as single values: a save then writes the hundredth that was shown.
TEST(ProjectFileText, APickTakenBackFromItsGridTextIsSavedAsShown) {
  const struct {
    const char* cell;
    const char* written;
  } rows[] = {{"44.73", " 4473 "}, {"0.7", " 70 "}, {"2.9", " 290 "},        {"-1", "-100 "},
              {"0.01", " 1 "},     {"0", " 0 "},    {"1234.56", " 123456 "}, {"0.69", " 69 "}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cell);
    ProjectModel model = sized_model(1, 1);
    model.Picks(1, 1) = static_cast<float>(korvane::leading_number(row.cell));
    EXPECT_EQ(crlf_lines(project_file_text(model))[1], row.written);
  }
}

TEST(ProjectFileText, TextsWithCommasAndQuotesReadBackWhole) {
  const struct {
    const char* name;
    const char* text;
    const char* written;
  } rows[] = {
      {.name = "plain path", .text = "/data/LINE1.su", .written = "/data/LINE1.su"},
      {.name = "comma in a folder",
       .text = "/data/a,b/LINE1.su",
       .written = "\"/data/a,b/LINE1.su\""},
      {.name = "quote at the start", .text = "\"x\" y", .written = "\"\"\"x\"\" y\""},
      {.name = "quote inside stays unquoted", .text = "a \"b\" c", .written = "a \"b\" c"},
      {.name = "comma and quotes", .text = "a, \"b\"", .written = "\"a, \"\"b\"\"\""},
      {.name = "leading blanks", .text = "  x", .written = "\"  x\""},
      {.name = "trailing blanks", .text = "x  ", .written = "x  "},
      {.name = "empty", .text = "", .written = ""},
      {.name = "not ASCII", .text = "Profil N°1", .written = "Profil N°1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = sized_model(1, 2);
    model.SU_File = row.text;
    model.Remarks[2].cells[3] = row.text;
    model.Remarks[3].cells = {"1", "2", "3", "after"};
    const std::string text = project_file_text(model);
    const auto lines = crlf_lines(text);
    EXPECT_EQ(lines[24], row.written);
    EXPECT_EQ(lines[27].substr(std::min<std::size_t>(42, lines[27].size())), row.written);

    ProjectModel read;
    ASSERT_TRUE(read_project_text(text, read));
    EXPECT_EQ(read.SU_File, row.text);
    EXPECT_EQ(read.Remarks[2].cells[3], row.text);
    EXPECT_EQ(read.Remarks[3].cells, (std::array<std::string, 4>{"1", "2", "3", "after"}));
    EXPECT_EQ(read.Total_Time, 0.0);
  }
}

TEST(ProjectFileText, LabelNumbersAreTheNumbersTheCellsBeginWith) {
  ProjectModel model = sized_model(1, 1);
  model.Remarks[0].cells = {"12.50 m", "abc", "-0.5", "text"};
  const auto lines = crlf_lines(project_file_text(model));
  EXPECT_EQ(lines[25], " 12.5 " + blanks(8) + " 0 " + blanks(11) + "-.5 " + blanks(10) + "text");
}

TEST(ProjectFileText, Section6ValuesBeyond16BitsNeverShiftLaterValues) {
  ProjectModel model = sized_model(2, 1);
  model.Intercept_A(1, 1) = 5000.0;        // 50000 tenths
  model.Intercept_B(1, 1) = -4000.0;       // -40000 tenths
  model.Critical_Distance_A(1, 2) = 1e12;  // beyond 32 bits as well
  model.Critical_Distance_B(1, 2) = std::nan("");
  model.Shot_Thickness(1, 3) = 327.68;  // 32768 hundredths
  model.Intercept_A(2, 4) = 1.5;
  const std::string text = project_file_text(model);
  const auto lines = crlf_lines(text);
  // Section 6 begins on line 27 for two shots.
  EXPECT_EQ(lines[27], " 50000 -40000  0  0  0 ");
  EXPECT_EQ(lines[28], " 0  0  2147483647  0  0 ");
  EXPECT_EQ(lines[29], " 0  0  0  0  32768 ");
  EXPECT_EQ(lines[34], " 15  0  0  0  0 ");

  ProjectModel read;
  auto report = read_project_text(text, read);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->unreadable_items, 0);
  EXPECT_EQ(read.Intercept_A(1, 1), 5000.0);
  EXPECT_EQ(read.Intercept_B(1, 1), -4000.0);
  EXPECT_EQ(read.Shot_Thickness(1, 3), 327.68);
  EXPECT_EQ(read.Intercept_A(2, 4), 1.5);
}

TEST(ProjectFileText, LineLengthWithoutValueIsWrittenAsZero) {
  ProjectModel model = sized_model(2, 3);
  model.Line_Length.reset();
  const std::string text = project_file_text(model);
  EXPECT_EQ(crlf_lines(text)[0], " 2 " + blanks(11) + " 0 " + blanks(11) + " 3 ");
  ProjectModel read;
  ASSERT_TRUE(read_project_text(text, read));
  EXPECT_EQ(read.Nb_Geophones, 3);
  EXPECT_EQ(read.Line_Length, 0.0);
}

TEST(ReadProjectText, TakesItemsWhateverTheirDelimitersAndLines) {
  // One shot, two receivers: every item of the ten sections, spread over the
  // lines in other ways than the writer's, with commas and LF line ends.
  std::string text = "1,100.5\n2\n";
  text += "1234.5, 1235.5\n";  // picks: fractions to even
  text += "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24\n";
  text += "10050,-250,0\n";
  text += "1 2 3 4 5 6 7 8 9 10\n";
  for (int k = 1; k <= 4; ++k) text += "10 20 30 40 50\n";
  text += "  /data/x.su\n";
  text += "1,2,3,first\n";
  text += " 4   5   6  \"second, with comma\"\n";
  for (int label = 3; label <= 8; ++label) text += " 0  0  0\n";
  text += " 11\n 3";

  ProjectModel m;
  auto report = read_project_text(text, m);
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_TRUE(report->complete);
  EXPECT_EQ(m.Line_Length, 100.5);
  EXPECT_FLOAT_EQ(m.Picks(1, 1), 12.34f);
  EXPECT_FLOAT_EQ(m.Picks(1, 2), 12.36f);
  EXPECT_FLOAT_EQ(m.Receiver_Table(1, 1), 0.01f);
  EXPECT_FLOAT_EQ(m.Receiver_Table(12, 2), 0.24f);
  EXPECT_EQ(m.Shot_Elevation[1], 100.5);
  EXPECT_EQ(m.Velocity_A(1, 5), 9);
  EXPECT_EQ(m.Velocity_B(1, 5), 10);
  EXPECT_EQ(m.Shot_Thickness(1, 4), 0.5);
  EXPECT_EQ(m.SU_File, "/data/x.su");
  EXPECT_EQ(m.Remarks[0].cells, (std::array<std::string, 4>{"1", "2", "3", "first"}));
  EXPECT_EQ(m.Remarks[1].cells[3], "second, with comma");
  EXPECT_EQ(m.Remarks[2].cells, (std::array<std::string, 4>{"0", "0", "0", ""}));
  EXPECT_EQ(m.Total_Time, 10.0);
  EXPECT_EQ(m.End_Shot_1, 3.0);
}

TEST(ReadProjectText, RefusesCountsAndTruncationWithoutTouchingTheModel) {
  const std::string full = example_text();
  const struct {
    const char* name;
    std::string text;
    korvane::ErrorCode code;
  } rows[] = {
      {.name = "empty file", .text = "", .code = korvane::ErrorCode::kTruncated},
      {.name = "negative shot count",
       .text = "-1 10 3\r\n",
       .code = korvane::ErrorCode::kBadFormat},
      {.name = "receiver count beyond 16 bits",
       .text = "1 10 40000\r\n",
       .code = korvane::ErrorCode::kBadFormat},
      {.name = "counts far beyond the file's size",
       .text = " 72  10  30000 \r\n 1  2  3 \r\n",
       .code = korvane::ErrorCode::kTruncated},
      {.name = "more picks than 72 shots of 32767 receivers",
       .text = " 73  10  32767 \r\n" + std::string(4096, '0'),
       .code = korvane::ErrorCode::kOutOfRange},
      {.name = "the largest counts",
       .text = " 32767  10  32767 \r\n 1  2  3 \r\n",
       .code = korvane::ErrorCode::kOutOfRange},
      {.name = "many shots of many receivers",
       .text = " 2000  10  2000 \r\n 1  2  3 \r\n",
       .code = korvane::ErrorCode::kOutOfRange},
      {.name = "ends inside the picks",
       .text = full.substr(0, full.find(" 290 ")),
       .code = korvane::ErrorCode::kTruncated},
      {.name = "ends before the SU path",
       .text = full.substr(0, full.find("/data/LINE1.su")),
       .code = korvane::ErrorCode::kTruncated},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model = example_model();
    const ProjectModel before = model;
    auto report = read_project_text(row.text, model);
    ASSERT_FALSE(report);
    EXPECT_EQ(report.error().code, row.code);
    EXPECT_TRUE(model == before);
  }
}

TEST(ReadProjectText, AFileEndingInTheLabelsKeepsTheLaterValues) {
  const std::string full = example_text();
  const std::string text = full.substr(0, full.find(" 89.5 "));
  ProjectModel model;
  model.Total_Time = 42.0;
  model.End_Shot_1 = 7.0;
  auto report = read_project_text(text, model);
  ASSERT_TRUE(report);
  EXPECT_FALSE(report->complete);
  EXPECT_EQ(model.Total_Time, 42.0);
  EXPECT_EQ(model.End_Shot_1, 7.0);
  EXPECT_EQ(model.Remarks[0].cells[3], "Hello");
}

TEST(ReadProjectText, AnItemThatDoesNotFitItsKindIsLeftEmptyAndCounted) {
  std::string text = example_text();
  const std::size_t velocities = text.find(" 500  600 ");
  text.replace(velocities, 10, " 50000  600 ");
  ProjectModel model;
  auto report = read_project_text(text, model);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->unreadable_items, 1);
  EXPECT_EQ(model.Velocity_A(1, 1), 0);
  EXPECT_EQ(model.Velocity_B(1, 1), 600);
  EXPECT_EQ(model.Intercept_A(1, 1), 12.2) << "later values are not shifted";
}

// Files the old program opened with a guess still open, with one warning that
// names the doubtful lines, the first one first (line numbers of
// example_text()).
TEST(ReadProjectText, GuessesAreReadAndTheFirstDoubtfulLineIsNamed) {
  const std::string full = example_text();
  auto replaced = [&](std::string_view what, std::string_view with) {
    std::string text = full;
    text.replace(text.find(what), what.size(), with);
    return text;
  };
  struct Row {
    const char* name;
    std::string text;
    std::optional<ProjectDoubt> doubt;
    int line = 0;
    std::string line_text = {};
    int lines = 1;  // doubtful lines in all
  };
  const Row rows[] = {
      {.name = "as kv16 writes it", .text = full, .doubt = std::nullopt},
      {.name = "blank lines and an end-of-file mark after the end",
       .text = full + "\r\n  \r\n\x1A",
       .doubt = std::nullopt},
      {.name = "a pick that is no number",
       .text = replaced(" 290  70 -100 ", " 290  abc -100 "),
       .doubt = ProjectDoubt::kNotANumber,
       .line = 3,
       .line_text = "290  abc -100"},
      {.name = "a velocity with letters after its digits",
       .text = replaced(" 500  600 ", " 500  600m "),
       .doubt = ProjectDoubt::kNotANumber,
       .line = 18,
       .line_text = "500  600m"},
      {.name = "the first of two doubtful lines",
       .text = replaced(" 1230  1505  0 ", " 1230  15,05  0x "),
       .doubt = ProjectDoubt::kNotANumber,
       .line = 2,
       .line_text = "1230  15,05  0x",
       .lines = 2},
      {.name = "a label number",
       .text = replaced(" 12.5 ", " 1.2.5 "),
       .doubt = ProjectDoubt::kNotANumber,
       .line = 37},
      {.name = "a count smaller than its data: data after the end",
       .text = full + " 7  8 \r\n 9 \r\n",
       .doubt = ProjectDoubt::kDataAfterEnd,
       .line = 47,
       .line_text = "7  8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel model;
    auto report = read_project_text(row.text, model);
    ASSERT_TRUE(report) << "the project still opens";
    EXPECT_EQ(model.Nb_Shots, 2);
    ASSERT_EQ(!report->warnings.empty(), row.doubt.has_value());
    if (report->warnings.empty()) continue;
    EXPECT_EQ(report->warnings.size(), static_cast<std::size_t>(row.lines));
    EXPECT_EQ(report->doubtful_lines, row.lines);
    EXPECT_EQ(report->warnings.front().doubt, *row.doubt);
    EXPECT_EQ(report->warnings.front().line, row.line);
    if (!row.line_text.empty()) {
      EXPECT_EQ(report->warnings.front().text, row.line_text);
    }
  }
  // The layout program reads six sections: what follows them is no doubt.
  ProjectModel model;
  auto six = read_project_text(full + " 7 \r\n", model, {.sections = ProjectSections::kFirstSix});
  ASSERT_TRUE(six);
  EXPECT_TRUE(six->warnings.empty());
}

// Every doubtful line counts, each once; the first ten are named in file
// order, the data after the end among them.
TEST(ReadProjectText, EveryDoubtfulLineIsCountedAndTheFirstTenNamed) {
  // One shot, 24 receivers: a pick line, then the 12 receiver rows.
  ProjectModel model;
  model.Nb_Shots = 1;
  model.Nb_Geophones = 24;
  model.Line_Length = 120;
  model.End_Shot_1 = 1;
  Size_Project_Arrays(model);
  const std::string full = project_file_text(model);
  struct Row {
    const char* name;
    int typo_lines;  // lines 1 .. typo_lines get an "x" after each item ending in 0
    bool data_after_end;
    int named;  // lines named: 1 .. named, then the data after the end when it fits
    int count;
  };
  const Row rows[] = {
      {.name = "two lines, one of 24 doubtful items",
       .typo_lines = 2,
       .data_after_end = false,
       .named = 2,
       .count = 2},
      {.name = "three lines and the data after the end",
       .typo_lines = 3,
       .data_after_end = true,
       .named = 3,
       .count = 4},
      {.name = "ten lines", .typo_lines = 10, .data_after_end = false, .named = 10, .count = 10},
      {.name = "fourteen lines and the data after the end",
       .typo_lines = 14,
       .data_after_end = true,
       .named = 10,
       .count = 15},
  };
  const int end_line = static_cast<int>(std::count(full.begin(), full.end(), '\n')) + 1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text;
    int line = 0;
    for (std::size_t at = 0; at < full.size();) {
      const std::size_t end = full.find('\n', at) + 1;
      std::string one = full.substr(at, end - at);
      if (++line <= row.typo_lines) {
        for (std::size_t blank = one.find("0 "); blank != std::string::npos;
             blank = one.find("0 ", blank + 3)) {
          one.insert(blank + 1, "x");
        }
      }
      text += one;
      at = end;
    }
    if (row.data_after_end) text += " 7 \r\n";
    ProjectModel read;
    auto report = read_project_text(text, read);
    ASSERT_TRUE(report);
    std::vector<int> named;
    for (const ProjectWarning& warning : report->warnings) named.push_back(warning.line);
    std::vector<int> expected;
    for (int k = 1; k <= row.named; ++k) expected.push_back(k);
    if (row.data_after_end && row.count <= 10) expected.push_back(end_line);
    EXPECT_EQ(named, expected);
    EXPECT_EQ(report->doubtful_lines, row.count);
    if (row.data_after_end && row.count <= 10) {
      EXPECT_EQ(report->warnings.back().doubt, ProjectDoubt::kDataAfterEnd);
    }
  }
}

TEST(ReadProjectText, FirstSixSectionsForTheLayoutProgram) {
  // Counts, picks, receivers, shots, velocities and section 6 only; what
  // follows is not needed and may be missing.
  std::string text = example_text();
  text = text.substr(0, text.find("/data/LINE1.su"));
  ProjectModel model;
  model.SU_File = "kept.su";
  model.Total_Time = 3.0;
  model.Project_File = "/kept.KV5";
  auto report = read_project_text(text, model, {.sections = ProjectSections::kFirstSix});
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_EQ(model.Nb_Shots, 2);
  EXPECT_FLOAT_EQ(model.Picks(1, 1), 12.3f);
  EXPECT_EQ(model.Intercept_A(1, 1), 12.2);
  EXPECT_EQ(model.Shot_Thickness(1, 1), 2.5);
  EXPECT_EQ(model.SU_File, "kept.su");
  EXPECT_EQ(model.Total_Time, 3.0);
  EXPECT_EQ(model.Project_File, "/kept.KV5");
}

TEST_F(ProjectFileTest, ReadSetsThePathsAndChecksTheShotGeometry) {
  const struct {
    const char* name;
    double first_position;
    double last_position;
    bool valid;
  } rows[] = {
      {.name = "shots on the line", .first_position = -5.0, .last_position = 115.0, .valid = true},
      {.name = "first shot before -5",
       .first_position = -5.01,
       .last_position = 0.0,
       .valid = false},
      {.name = "last shot beyond the line",
       .first_position = 0.0,
       .last_position = 115.01,
       .valid = false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProjectModel written = example_model();
    written.Shot_Position[1] = row.first_position;
    written.Shot_Position[2] = row.last_position;
    const fs::path path = folder_ / "site.v2" / "LINE1.KV5";
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(Write_Project_File(written, path));

    ProjectModel model;
    auto report = Read_Project_File(model, path);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->outcome, ProjectReadOutcome::kRead);
    EXPECT_EQ(model.Project_File, path.string());
    EXPECT_EQ(model.Project_Dir, (folder_ / "site.v2").string() + "/");
    EXPECT_EQ(model.Project_Name, "LINE1");
    EXPECT_EQ(model.Shot_Geometry_Valid, row.valid);
  }
}

// A project file larger than any project is refused before it is read, and
// counts beyond the limit before an array is made.
TEST_F(ProjectFileTest, AProjectBeyondTheLimitsIsRefusedAndChangesNothing) {
  const fs::path large = folder_ / "LARGE.KV5";
  write_file(large, " 72  10  32767 \r\n");
  fs::resize_file(large, kProjectFileLimit + 1);
  const fs::path counts = folder_ / "COUNTS.KV5";
  write_file(counts, " 32767  10  32767 \r\n" + std::string(4096, '1'));
  for (const fs::path& path : {large, counts}) {
    SCOPED_TRACE(path.filename().string());
    ProjectModel model = example_model();
    const ProjectModel before = model;
    const auto read = Read_Project_File(model, path);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().code, korvane::ErrorCode::kOutOfRange);
    EXPECT_NE(read.error().detail.find(path.string()), std::string::npos) << read.error().detail;
    EXPECT_TRUE(model == before);
  }
  // More than 72 shots are read when the receivers leave room for them.
  const fs::path many_shots = folder_ / "SHOTS.KV5";
  ASSERT_TRUE(Write_Project_File(sized_model(100, 48), many_shots).has_value());
  ProjectModel model;
  ASSERT_TRUE(Read_Project_File(model, many_shots).has_value());
  EXPECT_EQ(model.Nb_Shots, 100);
}

TEST_F(ProjectFileTest, TheBareCancelPatternChangesNothing) {
  const struct {
    const char* name;
    std::string path;
    bool cancel;
  } rows[] = {
      {.name = "pattern", .path = "*.KV5", .cancel = true},
      {.name = "pattern in lower case", .path = "*.kv5", .cancel = true},
      {.name = "folder and pattern", .path = (folder_ / "*.KV5").string(), .cancel = false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(is_cancel_pattern(row.path), row.cancel);
    ProjectModel model = example_model();
    const ProjectModel before = model;
    auto report = Read_Project_File(model, row.path);
    if (row.cancel) {
      ASSERT_TRUE(report);
      EXPECT_EQ(report->outcome, ProjectReadOutcome::kCancelPattern);
    } else {
      ASSERT_FALSE(report);
      EXPECT_EQ(report.error().code, korvane::ErrorCode::kNotFound);
    }
    EXPECT_TRUE(model == before);
  }
}

TEST_F(ProjectFileTest, TextsFromWindowsMachinesAreDecoded) {
  std::string text = example_text();
  text.replace(text.find("Hello"), 5,
               "N\xB0"
               "1");  // Windows-1252 degree sign
  write_file(folder_ / "OLD.KV5", text);
  ProjectModel model;
  ASSERT_TRUE(Read_Project_File(model, folder_ / "OLD.KV5"));
  EXPECT_EQ(model.Remarks[0].cells[3], "N°1");
}

TEST_F(ProjectFileTest, WriterRefusesArraysNotSizedForTheCounts) {
  ProjectModel model = example_model();
  Release_Project_Arrays(model);
  auto status = Write_Project_File(model, folder_ / "LINE1.KV5");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kInvalidArgument);
  EXPECT_TRUE(folder_entries(folder_).empty());
}

TEST_F(ProjectFileTest, SaveReplacesTheOldFileAndKeepsItsPermissions) {
  const fs::path path = folder_ / "LINE1.KV5";
  write_file(path, "old contents");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(Write_Project_File(example_model(), path));
  EXPECT_EQ(read_file(path), example_text());
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"LINE1.KV5"});
}

TEST_F(ProjectFileTest, AFailedSaveKeepsTheOldFile) {
  const fs::path path = folder_ / "LINE1.KV5";
  write_file(path, "old contents");
  korvane::Status status;
  {
    // Writes fail beyond 64 bytes: a disk that fills up during the save.
    const korvane::test_support::FileSizeLimit full_disk(64);
    status = Write_Project_File(example_model(), path);
  }

  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kWriteFailed);
  EXPECT_EQ(read_file(path), "old contents");
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"LINE1.KV5"});
}

TEST_F(ProjectFileTest, ASaveThatCannotBeDoneReportsIt) {
  const fs::path not_a_folder = folder_ / "plain";
  write_file(not_a_folder, "x");
  const fs::path a_folder = folder_ / "IS_A_FOLDER.KV5";
  fs::create_directory(a_folder);
  const struct {
    const char* name;
    fs::path path;
    korvane::ErrorCode code;
  } rows[] = {
      {.name = "folder is a file",
       .path = not_a_folder / "LINE1.KV5",
       .code = korvane::ErrorCode::kOpenFailed},
      {.name = "missing folder",
       .path = folder_ / "none" / "LINE1.KV5",
       .code = korvane::ErrorCode::kOpenFailed},
      {.name = "a folder stands at the path",
       .path = a_folder,
       .code = korvane::ErrorCode::kOpenFailed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto status = Write_Project_File(example_model(), row.path);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, row.code);
    EXPECT_NE(status.error().detail.find(row.path.string()), std::string::npos);
  }
  EXPECT_EQ(read_file(not_a_folder), "x");
  EXPECT_TRUE(fs::is_empty(a_folder));
  EXPECT_EQ(folder_entries(folder_), (std::vector<std::string>{"IS_A_FOLDER.KV5", "plain"}));
}

TEST_F(ProjectFileTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path path = folder_ / "LINE1.KV5";
  write_file(path, "old contents");
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  auto status = Write_Project_File(example_model(), path);
  fs::permissions(folder_, fs::perms::owner_all);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kOpenFailed);
  EXPECT_EQ(read_file(path), "old contents");
}

}  // namespace
}  // namespace kv16
