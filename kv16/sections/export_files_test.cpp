// The text exports of a line, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv16/sections/export_delay_csv.h"
#include "kv16/sections/export_depth_file.h"
#include "kv16/sections/export_names.h"
#include "kv16/sections/export_plotrefa.h"
#include "kv16/sections/export_seisopt.h"
#include "kv16/sections/export_tomography.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::crlf_lines;

// A line of `receivers` receivers `spacing` apart from `first`, shots at the
// positions given, no picks.
ProjectModel make_line(int receivers, double first, double spacing,
                       const std::vector<double>& shots, double length) {
  ProjectModel model;
  model.Project_File = "/data/Line A/DEMO1.KV5";
  model.Nb_Shots = static_cast<int16_t>(shots.size());
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  Size_Project_Arrays(model);
  for (int j = 1; j <= receivers; ++j) {
    model.Receiver_Table(receiver_row::kDistance, j) =
        static_cast<float>(first + (j - 1) * spacing);
  }
  model.Line_Length = length;
  for (std::size_t s = 0; s < shots.size(); ++s) model.Shot_Position[s + 1] = shots[s];
  return model;
}

bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& l : crlf_lines(text)) {
    if (l == line) return true;
  }
  return false;
}

TEST(ExportNames, ComeFromTheProjectPathWithItsFolderKept) {
  const std::string project = "/data/Line A/DEMO1.KV5";
  EXPECT_EQ(Delay_Csv_Name(project), "/data/Line A/demo1_delay.csv");
  EXPECT_EQ(Tomography_File_Name(project), "/data/Line A/demo1.asc");
  EXPECT_EQ(Tomography_Other_Name(project), "/data/Line A/DEMO12.ASC");
  EXPECT_EQ(Plotrefa_File_Name(project), "/data/Line A/demo1.VS");
  EXPECT_EQ(Plotrefa_Receiver_File_Name(project), "/data/Line A/demo1_XZ.txt");
  EXPECT_EQ(Seisopt_File_Names(project).sources, "/data/Line A/DEMO1_src");
  EXPECT_EQ(Seisopt_File_Names(project).observations, "/data/Line A/DEMO1_obs");
  EXPECT_EQ(Depth_File_Name(project), "/data/Line A/demo1.KVX");
  EXPECT_EQ(Shot_Depth_Report_Name("/c/data/line1.kv5"), "/c/data/line1sht");
  EXPECT_EQ(Delay_File_Name(project), "/data/Line A/DEMO1_Delay.txt");
  EXPECT_EQ(project_name_of(project), "DEMO1");
  EXPECT_EQ(project_name_of("/d/demo1.kv5"), "demo1");
}

TEST(ExportNames, TypedNamesAreResolvedAgainstTheProjectFolder) {
  EXPECT_EQ(typed_file_path("other.asc", "/data/p/L.KV5"), "/data/p/other.asc");
  EXPECT_EQ(typed_file_path(" /x/y.asc ", "/data/p/L.KV5"), "/x/y.asc");
  EXPECT_EQ(typed_file_path("   ", "/data/p/L.KV5"), "");
}

// ---------------------------------------------------------------------------
// Delay results CSV.

ProjectModel delay_model() {
  ProjectModel model = make_line(3, 0, 5, {0, 10}, 10);
  auto& t = model.Receiver_Table;
  t(receiver_row::kDelayTime, 2) = 4.5f;
  t(receiver_row::kV1, 1) = 500;
  t(receiver_row::kV2, 1) = 327.676f;
  t(receiver_row::kV3, 1) = 327.675f;
  t(receiver_row::kE1, 1) = 3.125f;
  t(receiver_row::kE2, 1) = 3.375f;
  t(receiver_row::kV1, 2) = 1523.456f;
  t(receiver_row::kV4, 2) = -0.05f;
  t(receiver_row::kE1, 2) = 1.125f;
  t(receiver_row::kE2, 2) = 2.5f;
  return model;
}

TEST(DelayCsv, GoldenWithoutAnXyzFileReadsTheGridCells) {
  DelayCsvInput input;
  input.distance_cells = {"", "00.00", "05.00", "10.00 m"};
  input.elevation_cells = {"", "212.30", "abc", ""};
  EXPECT_EQ(Delay_Csv_Text(delay_model(), input),
            "Travel Time;Geophone;Distance;;Z;v1;v2;V3;V4;E1;E2;E3;Bed Rock\r\n"
            "DEMO1; 1; 0;; 212.3; 500; 327.676; 327.67; 0; 3.12; 3.38; 0; 6.5\r\n"
            "DEMO1; 2; 5;; 0; 1523.456; 0; 0;-.05; 1.12; 2.5; 0; 3.62\r\n"
            "DEMO1; 3; 10;; 0; 0; 0; 0; 0; 0; 0; 0; 0\r\n");
}

TEST(DelayCsv, GoldenWithAnXyzFileMatchesReceiversByStation) {
  DelayCsvInput input;
  input.xyz = std::vector<korvane::StationXyzPoint>{
      {.station = "2", .x = 100.5, .y = 200, .z = 10.25},
      {.station = "1", .x = 95, .y = -3.5, .z = 0.5},
  };
  const std::vector<std::string> lines = crlf_lines(Delay_Csv_Text(delay_model(), input));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Travel Time;Geophone;X;Y;Z;v1;v2;V3;V4;E1;E2;E3;Bed Rock");
  EXPECT_EQ(lines[1], "DEMO1; 1; 95;-3.5; .5; 500; 327.676; 327.67; 0; 3.12; 3.38; 0; 6.5");
  EXPECT_EQ(lines[2], "DEMO1; 2; 100.5; 200; 10.25; 1523.456; 0; 0;-.05; 1.12; 2.5; 0; 3.62");
  // Receiver 3 has no line in the file: no coordinates rather than another's.
  EXPECT_EQ(lines[3], "DEMO1; 3;;;; 0; 0; 0; 0; 0; 0; 0; 0");
}

TEST(DelayCsv, AnyReceiverWithADelayCounts) {
  ProjectModel five = make_line(5, 0, 5, {0}, 20);
  EXPECT_FALSE(Delays_Computed(five));
  five.Receiver_Table(receiver_row::kDelayTime, 2) = 3;  // not receiver 1, 3 or 6
  EXPECT_TRUE(Delays_Computed(five));
  EXPECT_FALSE(Delays_Computed(ProjectModel{}));
}

// ---------------------------------------------------------------------------
// Tomography pick file.

TEST(Tomography, StationsFollowTheReceiverScale) {
  // 24 receivers every 5 m from 2.5, end shots at 0 and 120, offsets at -10
  // and 130; two shots inside the spread.
  ProjectModel model = make_line(24, 2.5, 5, {-10, 0, 40, 37, 120, 130, 60}, 120);
  for (int j = 1; j <= 24; ++j) {
    model.Picks(3, j) = 50.0f + 2.0f * static_cast<float>(std::abs(2 * j - 17));
    model.Picks(4, j) = 50.0f + 2.0f * static_cast<float>(std::abs(j - 8));
  }
  model.Picks(4, 7) = 51;  // second earliest at receiver 7
  model.Picks(4, 9) = 51.5f;
  model.Picks(7, 12) = 20;  // a single valid pick: the others are 0 or 999 and more
  for (int j = 13; j <= 24; ++j) model.Picks(7, j) = 999;
  struct Row {
    const char* name;
    int shot;
    double station;
  } rows[] = {
      {.name = "offset before", .shot = 1, .station = -1.5},
      {.name = "end shot 1", .shot = 2, .station = 0.5},
      {.name = "between 8 and 9", .shot = 3, .station = 8.5},
      {.name = "earliest 8 then 7", .shot = 4, .station = 7.5},
      {.name = "last end shot", .shot = 5, .station = 24.5},
      {.name = "offset beyond", .shot = 6, .station = 26.5},
      {.name = "one valid pick", .shot = 7, .station = 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(Recherche_Station_Tir(model, row.shot, 5), row.station);
  }
}

TEST(Tomography, ShotsWithoutPicksAreLeftOutAndOffsetsOnRequest) {
  ProjectModel model = make_line(4, 0, 5, {-20, 0, 15, 40}, 15);
  for (int j = 1; j <= 4; ++j) {
    model.Picks(1, j) = 10;
    model.Picks(2, j) = 12;
    model.Picks(4, j) = 30;
  }
  model.Picks(3, 2) = -5;  // a shot whose picks add up to nothing
  EXPECT_EQ(Tomography_Shots(model, true), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(Tomography_Shots(model, false), (std::vector<int>{2}));
}

TEST(Tomography, GoldenFile) {
  ProjectModel model = make_line(4, 0, 5, {0, 16}, 16);
  model.Receiver_Table(receiver_row::kDistance, 4) = 16;
  const float elevations[] = {0, 512.3f, 511.8f, 510, 509.5f};
  for (int j = 1; j <= 4; ++j) model.Receiver_Table(receiver_row::kElevation, j) = elevations[j];
  model.Shot_Elevation[1] = 511.8;
  model.Picks(1, 2) = 4.5f;
  model.Picks(1, 3) = 9.25f;
  model.Picks(1, 4) = 23.45f;
  EXPECT_DOUBLE_EQ(Tomography_Spacing_Proposal(model), 5.33);
  EXPECT_EQ(Tomography_Text(model, {{.shot = 1, .station = 0.5}}),
            std::string(kTomographyHeading) +
                "\r\n"
                "1;0.5;1.0;-1.0000;512.30;511.80\r\n"
                "1;0.5;2.0;0.0045;511.80;511.80\r\n"
                "1;0.5;3.0;0.0093;510.00;511.80\r\n"
                "1;0.5;4.0;0.0235;509.50;511.80\r\n");
}

// ---------------------------------------------------------------------------
// PLOTREFA files.

TEST(Plotrefa, PickFileLinesWithAndWithoutADistanceToAdd) {
  ProjectModel model = make_line(24, 0, 2.5, {-5, 0, 28.75, 57.5, 70}, 57.5);
  model.Shot_Depth[1] = 1.5;
  for (int j = 1; j <= 24; ++j) {
    model.Picks(1, j) = 10;
    model.Picks(2, j) = 12;
  }
  model.Picks(1, 6) = 23.45f;
  model.Picks(1, 7) = 0;
  // Shots 3 to 5 have no picks: left out, and line 2 counts the two blocks.
  const std::string text = Plotrefa_Pick_Text(model, {.spacing = 5, .distance_to_add = 0});
  const std::vector<std::string> lines = crlf_lines(text);
  ASSERT_EQ(lines.size(), 2u + 2u * 25u);
  EXPECT_EQ(lines[0], "1977 6 3.000000");
  EXPECT_EQ(lines[1], "1  2 5.000000");
  EXPECT_EQ(lines[2], "-5.000000 24 1.500000");
  EXPECT_EQ(lines[8], "12.500000 23.450000 2");
  EXPECT_EQ(lines[9], "15.000000 0.000000 2");
  EXPECT_EQ(lines[27], "0.000000 24 0.000000");

  EXPECT_TRUE(Plotrefa_Asks_Distance(model));
  const std::string moved = Plotrefa_Pick_Text(model, {.spacing = 5, .distance_to_add = 10});
  EXPECT_TRUE(has_line(moved, "5.000000 24 1.500000"));
  EXPECT_TRUE(has_line(moved, "22.500000 23.450000 2"));
  // Without offset shots shot 1 (at -5 m) is left out and not counted.
  const std::vector<std::string> inside =
      crlf_lines(Plotrefa_Pick_Text(model, {.spacing = 5, .offset_shots = false}));
  ASSERT_EQ(inside.size(), 2u + 25u);
  EXPECT_EQ(inside[1], "1  1 5.000000");
  EXPECT_EQ(inside[2], "0.000000 24 0.000000");
}

TEST(Plotrefa, ReceiverFileAndSpacingProposal) {
  ProjectModel model = make_line(3, 0, 5, {0, 10}, 10);
  EXPECT_DOUBLE_EQ(Plotrefa_Spacing_Proposal(model), 5);
  model.Receiver_Table(receiver_row::kDistance, 3) = 12;
  EXPECT_DOUBLE_EQ(Plotrefa_Spacing_Proposal(model), 6);
  EXPECT_FALSE(Plotrefa_Asks_Distance(model));
  model.Receiver_Table(receiver_row::kElevation, 1) = 212.3f;
  EXPECT_EQ(Plotrefa_Receiver_Text(model, {.spacing = 5, .distance_to_add = 10}),
            "10.000000 212.300000\r\n15.000000 0.000000\r\n22.000000 0.000000\r\n");
}

// ---------------------------------------------------------------------------
// SeisOpt2D files.

TEST(Seisopt, OffsetShotsAreLeftOutAndEveryPickCounted) {
  ProjectModel model = make_line(24, 0, 5, {-10, 0, 57.5, 115, 125}, 115);
  model.Shot_Elevation[3] = 500.25;
  model.Shot_Depth[3] = 1.5;
  model.Picks(2, 1) = 23.45f;
  const SeisoptFiles files = Seisopt_Texts(model, {});
  EXPECT_EQ(files.shots, 3);
  EXPECT_EQ(files.observation_lines, 72);
  EXPECT_EQ(Seisopt_Summary(files), "Remember ! This spread has  72 first break picks and 3 shots");
  const std::vector<std::string> sources = crlf_lines(files.sources);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0], "0.00 0.00  24");
  EXPECT_EQ(sources[1], "57.50 498.25  24");
  EXPECT_EQ(crlf_lines(files.receivers).size(), 72u);
  const std::vector<std::string> obs = crlf_lines(files.observations);
  EXPECT_EQ(obs[0], "0.023450");
  EXPECT_EQ(obs[1], "-1.000000");
  EXPECT_EQ(obs[24], "-1.000000");  // a shot without any pick is still exported

  model.Shot_Depth[3] = 2.5;  // rounds to 2 as well
  EXPECT_EQ(crlf_lines(Seisopt_Texts(model, {}).sources)[1], "57.50 498.25  24");
}

TEST(Seisopt, AddedValuesAndHorizontalDistances) {
  ProjectModel model = make_line(2, 0, 5, {0, 5}, 5);
  model.Receiver_Table(receiver_row::kElevation, 2) = 10.5f;
  model.Shot_Elevation[2] = 3;
  const SeisoptFiles moved =
      Seisopt_Texts(model, {.distance_to_add = 100, .elevation_to_add = 0, .receiver_x = {}});
  EXPECT_EQ(moved.sources, "100.00 0.00  2\r\n105.00 3.00  2\r\n");
  EXPECT_EQ(crlf_lines(moved.receivers)[1], "105.00 10.50");
  const SeisoptFiles raised =
      Seisopt_Texts(model, {.elevation_to_add = 1, .receiver_x = {0, 0, 4.25}});
  EXPECT_EQ(crlf_lines(raised.receivers)[1], "4.25 11.50");
  EXPECT_EQ(crlf_lines(raised.sources)[1], "5.00 4.00  2");
}

// ---------------------------------------------------------------------------
// Depth file and depth reports.

TEST(DepthFile, HundredfoldValuesBackToBack) {
  ProjectModel model = make_line(3, 12.5, 1, {0}, 15);
  auto& t = model.Receiver_Table;
  t(receiver_row::kElevation, 1) = 212.3f;
  t(receiver_row::kE1, 1) = 3.2f;
  t(receiver_row::kE2, 1) = 8.1f;
  t(receiver_row::kBedrockDepth, 1) = 14.8f;
  t(receiver_row::kE1, 2) = 0.125f;
  t(receiver_row::kE2, 2) = 0.145f;
  t(receiver_row::kElevation, 3) = -2.5f;
  const korvane::Result<std::string> text = Depth_File_Text(model);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text.value(),
            " 1250  21230  320  810  1480 \r\n"
            " 1350  0  12  14  0 \r\n"
            " 1450 -250  0  0  0 \r\n");
}

TEST(DepthFile, AValueBeyondSixteenBitsNamesItsReceiver) {
  ProjectModel model = make_line(3, 0, 200, {0}, 400);
  model.Receiver_Table(receiver_row::kElevation, 1) = 512.3f;
  korvane::Result<std::string> text = Depth_File_Text(model);
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error().code, korvane::ErrorCode::kOutOfRange);
  EXPECT_EQ(text.error().detail, "1");
  model.Receiver_Table(receiver_row::kElevation, 1) = 0;  // now the line's length: 400 m
  text = Depth_File_Text(model);
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error().detail, "3");
}

TEST(DepthReports, ShotReportInPrintZones) {
  ProjectModel model = make_line(2, 0, 5, {0, 5}, 5);
  model.Receiver_Table(receiver_row::kElevation, 1) = 500.5f;
  model.Shot_Elevation[1] = 500;
  model.Shot_Thickness(1, 1) = 2;
  model.Shot_Thickness(1, 2) = 5;
  model.Shot_Thickness(1, 3) = 0;
  model.Shot_Thickness(1, 4) = 0;
  model.Shot_Elevation[2] = 480;
  model.Shot_Thickness(2, 2) = 6;  // no layer 1: no bedrock
  const std::string z(13, ' ');
  const std::string gap = std::string(11, ' ');
  EXPECT_EQ(Shot_Depth_Report_Text(model),
            "Intercept depth computation\r\n"
            "Receiver number, Receiver elevation, Receiver distances\r\n"
            " 1 " +
                gap + " 2 " + gap + "\r\n" + " 500.5 " + std::string(7, ' ') + " 0 " + gap +
                "\r\n" + " 0 " + gap + " 5 " + gap + "\r\n" + "Depth\r\n" + "Shot n\u00b0 1" +
                std::string(5, ' ') + "Shot n\u00b0 2" + std::string(5, ' ') + "\r\n" + " 2 " +
                gap + std::string(14, ' ') + "\r\n" + " 5 " + gap + " 6 " + gap + "\r\n" + " 0 " +
                gap + std::string(14, ' ') + "\r\n" + " 0 " + gap + std::string(14, ' ') + "\r\n" +
                " 7 " + gap + " 6 " + gap + "\r\n" + "Bed rock elevation\r\n" + " 493 " +
                std::string(9, ' ') + " 0 " + gap + "\r\n");
}

TEST(DepthReports, ReceiverNumbersStartAtEveryZone) {
  ProjectModel model = make_line(30, 0, 1, {0}, 29);
  const std::string line = crlf_lines(Shot_Depth_Report_Text(model))[2];
  EXPECT_EQ(line.size(), 30u * 14u);
  EXPECT_EQ(line.substr(0, 3), " 1 ");
  EXPECT_EQ(line.substr(14, 3), " 2 ");
  EXPECT_EQ(line.substr(28, 3), " 3 ");
  EXPECT_EQ(line.substr(29 * 14, 4), " 30 ");
}

TEST(DepthReports, DelayFile) {
  ProjectModel model = make_line(3, 0, 5, {0}, 10);
  model.Receiver_Table(receiver_row::kDelayTime, 1) = 0.75f;
  model.Receiver_Table(receiver_row::kDelayTime, 3) = 12.5f;
  EXPECT_EQ(Delay_File_Text(model), " 1 " + std::string(11, ' ') + " .75 \r\n" + " 2 " +
                                        std::string(11, ' ') + " 0 \r\n" + " 3 " +
                                        std::string(11, ' ') + " 12.5 \r\n");
}

}  // namespace
}  // namespace kv16
