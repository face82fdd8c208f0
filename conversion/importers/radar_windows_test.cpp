// The pulseEKKO DT1 and RAMAC windows on the offscreen platform: the header
// keywords, time zero, positions, dates and the radar mark.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QProgressBar>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "conversion/importers/dt1_file.h"
#include "conversion/importers/importer_window_test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

using korvane::Answer;
using korvane::test_support::read_file;
using korvane::test_support::write_file;
using sutools::testing::read_su;
using namespace conversion::testing;

using RadarWindows = ImporterWindows;

// A DT1 file of `traces` traces of ns samples: trace headers of 0x55 bytes,
// sample m of trace i is 1000 i + m.
std::string dt1_data(int traces, int ns) {
  std::string file;
  for (int i = 1; i <= traces; ++i) {
    file += std::string(128, '\x55');
    for (int m = 1; m <= ns; ++m) put_i16(file, static_cast<int16_t>((1000 * i + m) % 32000));
  }
  return file;
}

std::string hd_text(const char* end) {
  std::string text;
  for (const char* line :
       {"1234", "Data Collected with pulseEKKO", "NUMBER OF TRACES   = 100",
        "NUMBER OF PTS/TRC  = 500", "TIMEZERO AT POINT  = 20", "TOTAL TIME WINDOW  = 200",
        "STARTING POSITION  = 0", "FINAL POSITION     = 50"})
    text += std::string(line) + end;
  return text;
}

TEST(Dt1File, HeaderKeywordsAndDerivedBoxes) {
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    const Dt1Header header = read_dt1_header(hd_text(end));
    EXPECT_EQ(header.samples, 500);
    EXPECT_EQ(header.time_zero, 20);
    EXPECT_EQ(header.traces, 100);
    EXPECT_EQ(header.window, 200);
    EXPECT_EQ(dt1_interval(header), 0.4);
    EXPECT_EQ(dt1_spacing(header), 0.5);
  }
  EXPECT_FALSE(read_dt1_header("NUMBER OF PTS/TRC  = 500\r\n").time_zero);
  EXPECT_EQ(dt1_sample_offset(2, 500), 128u + 1000u + 128u);
  const std::string data = dt1_data(2, 5);
  std::vector<float> out(3);
  ASSERT_TRUE(
      decode_dt1_trace({reinterpret_cast<const uint8_t*>(data.data()), data.size()}, 2, 5, 2, out));
  EXPECT_EQ(out, (std::vector<float>{2003, 2004, 2005}));
  EXPECT_FALSE(decode_dt1_trace({reinterpret_cast<const uint8_t*>(data.data()), data.size() - 1}, 2,
                                5, 2, out));
}

TEST_F(RadarWindows, Dt1LineWithTimeZeroAndPositions) {
  fs::create_directories(folder);
  write_file(folder / "LINE1.DT1", dt1_data(100, 500));
  write_file(folder / "line1.hd", hd_text("\r\n"));  // found whatever its case
  QWidget* window = open("DT1");
  EXPECT_EQ(window->windowTitle(), "Radar EKKO DT1 to SU");
  dialogs.expect_open_file(q(folder / "LINE1.DT1"), "DT1 file selection");
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text2"), q(folder / "LINE1.SU"));
  EXPECT_EQ(text(window, "Text6"), "500");
  EXPECT_EQ(text(window, "Text3"), "20");
  EXPECT_EQ(text(window, "Text8"), "100");
  EXPECT_EQ(text(window, "Text7"), "200");
  EXPECT_EQ(text(window, "Text5"), "0.4");
  EXPECT_EQ(text(window, "Text4"), "0.5");
  EXPECT_TRUE(
      child<QPlainTextEdit>(window, "RichTextBox1")->toPlainText().contains("FINAL POSITION"));

  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(window, "Command3");
  const fs::path output = folder / "LINE1.SU";
  EXPECT_EQ(child<QProgressBar>(window, "ProgressBar1")->maximum(), 100) << "one step a trace";
  const auto traces = read_su(output);
  ASSERT_EQ(traces.size(), 100u);
  EXPECT_EQ(read_file(output).size(), 100u * (240 + 4 * 480));
  const int sx[] = {0, 0, 1, 2, 2, 2, 3};
  for (size_t t = 0; t < 100; ++t) {
    SCOPED_TRACE(t);
    const int i = static_cast<int>(t) + 1;
    korvane::TraceHeader header = traces[t].header;
    uint8_t* b = header.bytes().data();
    EXPECT_EQ(korvane::load_le_i32(b + 0), i);
    EXPECT_EQ(korvane::load_le_i32(b + 4), i);
    if (t < 7) {
      EXPECT_EQ(korvane::load_le_i32(b + 72), sx[t]);
    }
    const int32_t x = korvane::load_le_i32(b + 72);
    korvane::store_le_i32(b + 0, 0);
    korvane::store_le_i32(b + 4, 0);
    expect_header(
        header,
        {.fldr = 1, .tracf = i, .cdp = i, .nhs = 95, .duse = 1, .ns = 480, .dt = 400, .sx = x});
    EXPECT_EQ(traces[t].samples[0], static_cast<float>((1000 * i + 21) % 32000));
    EXPECT_EQ(traces[t].samples[479], static_cast<float>((1000 * i + 500) % 32000));
  }

  // An existing output and No: untouched. Time zero at ns: refused.
  const std::string before = read_file(output);
  dialogs.expect_message("Output file name already exists, kill this file ?", Answer::kNo);
  click(window, "Command3");
  EXPECT_EQ(read_file(output), before);
  set_text(window, "Text3", "500");
  dialogs.expect_message("Output file name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message(
      "File conversion error N°  9\r\nthe time zero must be 0 or more and below the samples per "
      "trace",
      Answer::kOk);
  click(window, "Command3");
  set_text(window, "Text3", "0");
  set_text(window, "Text8", "101");
  dialogs.expect_message("Output file name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message("File conversion error N°  62\r\n" + q(folder / "LINE1.DT1") +
                             ": shorter than 101 traces of 500 samples",
                         Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(read_file(output), before);

  // r = 0 keeps every sample; an empty output box does nothing.
  set_text(window, "Text8", "100");
  dialogs.expect_message("Output file name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(read_su(output).at(0).samples.size(), 500u);
  set_text(window, "Text2", "");
  click(window, "Command3");
}

TEST_F(RadarWindows, Dt1WithoutHeader) {
  fs::create_directories(folder);
  write_file(folder / "L2.DT1", dt1_data(2, 10));
  QWidget* window = open("DT1");
  dialogs.expect_open_file(q(folder / "L2.DT1"));
  click(window, "Command1");
  EXPECT_EQ(child<QPlainTextEdit>(window, "RichTextBox1")->toPlainText(),
            " No RAD file available for " + q(folder / "L2.DT1") + "\n");
  EXPECT_EQ(text(window, "Text6"), " 480") << "the boxes changed without a header";
}

TEST_F(RadarWindows, RamacWithoutHeaderProposesItsSizes) {
  fs::create_directories(folder);
  write_file(folder / "P1.rd3", std::string(1048576, '\0'));
  QWidget* window = open("Radar_F");
  EXPECT_EQ(window->windowTitle(), "RAMAC  file conversion");
  dialogs.expect_open_file(q(folder / "P1.rd3"), "File selection");
  click(window, "Command3");
  EXPECT_EQ(text(window, "Text6"), "512");
  EXPECT_EQ(text(window, "Text2"), " 1024");
  EXPECT_EQ(text(window, "Text5"), q(folder / "P1.SU"));
  EXPECT_EQ(state().Current_Folder, folder.string() + "/");
}

// A RAMAC header as the instrument writes it ("KEYWORD:value" lines): the
// sampling frequency in MHz, and "TIME INTERVAL:", the time between traces.
std::string ramac_rad(const char* window) {
  const char* const lines[] = {"SAMPLES:480",
                               "FREQUENCY:4000.000000",
                               "FREQUENCY STEPS:20",
                               "SIGNAL POSITION:0.000000",
                               "RAW SIGNAL POSITION:0",
                               "DISTANCE FLAG:1",
                               "TIME FLAG:0",
                               "PROGRAM FLAG:0",
                               "EXTERNAL FLAG:0",
                               "TIME INTERVAL:0.100000",
                               "DISTANCE INTERVAL:0.250000",
                               "OPERATOR:",
                               "CUSTOMER:",
                               "SITE:",
                               "ANTENNAS:500 MHz shielded",
                               "ANTENNA ORIENTATION:NOT VALID FIELD",
                               "ANTENNA SEPARATION:0.180000",
                               "COMMENT:",
                               "TIMEWINDOW:",
                               "STACKS:16",
                               "STACK EXPONENT:0",
                               "STACKING TIME:0.000000",
                               "LAST TRACE:200",
                               "STOP POSITION:50.000000",
                               "SYSTEM CALIBRATION:0.000000",
                               "START POSITION:0.000000"};
  std::string text;
  for (const std::string line : lines)
    text += line + (line == "TIMEWINDOW:" ? window : "") + "\r\n";
  return text;
}

TEST_F(RadarWindows, RamacIntervalFromTheSamplingFrequencyAndProgressByTrace) {
  fs::create_directories(folder);
  std::string data;
  for (int i = 1; i <= 200; ++i)
    for (int m = 1; m <= 480; ++m) put_i16(data, static_cast<int16_t>(i - m));
  write_file(folder / "P3.rd3", data);
  write_file(folder / "P3.rad", ramac_rad("120.000000"));
  QWidget* window = open("Radar_F");
  dialogs.expect_open_file(q(folder / "P3.rd3"));
  click(window, "Command3");
  EXPECT_EQ(text(window, "Text6"), "480");
  EXPECT_EQ(text(window, "Text2"), "200");
  EXPECT_EQ(text(window, "Text4"), "0.25") << "1000 / 4000 MHz, not the time between traces";
  EXPECT_EQ(text(window, "Text7"), "120");
  EXPECT_EQ(text(window, "Text3"), "0.25");

  auto* progress = child<QProgressBar>(window, "ProgressBar1");
  std::vector<std::pair<int, int>> shown;
  QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
    if (value > 0) shown.emplace_back(value, progress->maximum());
  });
  dialogs.expect_message("OK Conversion done ", Answer::kOk, korvane::Match::kContains);
  click(window, "Command1");
  const auto traces = read_su(folder / "P3.SU");
  ASSERT_EQ(traces.size(), 200u);
  EXPECT_EQ(traces[0].header.dt(), 250);
  EXPECT_EQ(traces[199].samples[479], static_cast<float>(200 - 480));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), std::pair(1, 200)) << "the bar was full after the first trace";
  EXPECT_EQ(shown.back(), std::pair(200, 200));

  // A time window that does not agree with the frequency is said.
  write_file(folder / "P3.rad", ramac_rad("150.000000"));
  dialogs.expect_open_file(q(folder / "P3.rd3"));
  dialogs.expect_message(
      "The FREQUENCY of the header gives a sample interval of 0.25 ns, its TIMEWINDOW / SAMPLES "
      "0.3125 ns: check the sample rate",
      Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(text(window, "Text4"), "0.25");
}

TEST_F(RadarWindows, RamacProfileWithPositionsAndDate) {
  fs::create_directories(folder);
  // 200 traces of 500 samples, sample m of trace i = 10 i + m.
  std::string data;
  for (int i = 1; i <= 200; ++i)
    for (int m = 1; m <= 500; ++m) put_i16(data, static_cast<int16_t>(10 * i + m));
  write_file(folder / "P2.rd3", data);
  write_file(folder / "P2.RAD",
             "SAMPLES:500\nLAST TRACE:200\nTIMEWINDOW:125\nDISTANCE INTERVAL:0.25\n");
  std::tm december{};
  december.tm_year = 126;
  december.tm_mon = 11;
  december.tm_mday = 14;
  december.tm_hour = 23;
  december.tm_min = 5;
  december.tm_isdst = -1;
  fs::last_write_time(folder / "P2.rd3",
                      std::chrono::file_clock::from_sys(
                          std::chrono::system_clock::from_time_t(std::mktime(&december))));

  QWidget* window = open("Radar_F");
  dialogs.expect_open_file(q(folder / "P2.rd3"));
  click(window, "Command3");
  EXPECT_EQ(text(window, "Text6"), "500");
  EXPECT_EQ(text(window, "Text2"), "200");
  EXPECT_EQ(text(window, "Text4"), "0.25") << "the interval from the time window";
  EXPECT_EQ(text(window, "Text7"), "125");
  EXPECT_EQ(text(window, "Text3"), "0.25");

  set_text(window, "Text8", "20");
  set_text(window, "Text4", "0");
  dialogs.expect_input(" Enter the sampling rate (nanoS)", "0.5");
  dialogs.expect_message("OK Conversion done " + q(folder / "P2.SU") + "  " +
                             QString::number(200 * (240 + 4 * 480)).prepend(' '),
                         Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text4"), "0.5");
  const auto traces = read_su(folder / "P2.SU");
  ASSERT_EQ(traces.size(), 200u);
  const int pos[] = {0, 0, 0, 1, 1, 1, 2, 2};
  for (size_t t = 0; t < 200; ++t) {
    SCOPED_TRACE(t);
    const int i = static_cast<int>(t) + 1;
    korvane::TraceHeader header = traces[t].header;
    uint8_t* b = header.bytes().data();
    const int32_t p = korvane::load_le_i32(b + 16);
    if (t < 8) {
      EXPECT_EQ(p, pos[t]);
    }
    for (int offset : {36, 72, 80}) EXPECT_EQ(korvane::load_le_i32(b + offset), p);
    for (int offset : {0, 4, 24}) EXPECT_EQ(korvane::load_le_i32(b + offset), i);
    EXPECT_EQ(korvane::load_le_i16(b + 70), 1);
    EXPECT_EQ(korvane::load_le_f32(b + 180), 0.25f);
    EXPECT_EQ(korvane::load_le_f32(b + 188), 0.25f);
    EXPECT_EQ(korvane::load_le_i16(b + 30), 0) << "nvs";
    // The rest through the common check.
    for (int offset : {0, 4, 16, 24, 36, 72, 80, 180, 188}) korvane::store_le_i32(b + offset, 0);
    korvane::store_le_i16(b + 70, 0);
    korvane::store_le_i16(b + 30, 1);
    expect_header(header, {.fldr = 1,
                           .tracf = i,
                           .cdp = i,
                           .nhs = 95,
                           .ns = 480,
                           .dt = 500,
                           .year = 26,
                           .day = 344,
                           .hour = 23,
                           .minute = 5});
    EXPECT_EQ(traces[t].samples[0], static_cast<float>(10 * i + 21));
    EXPECT_EQ(traces[t].samples[479], static_cast<float>(10 * i + 500));
  }

  const std::string before = read_file(folder / "P2.SU");
  dialogs.expect_message("Output file name already exists, kill this file ?", Answer::kNo);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "P2.SU"), before);
  set_text(window, "Text8", "500");
  dialogs.expect_message("Output file name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message(
      "File conversion error N°  9\r\nthe time zero must be 0 or more and below the samples per "
      "trace",
      Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "P2.SU"), before);
}

}  // namespace
}  // namespace conversion
