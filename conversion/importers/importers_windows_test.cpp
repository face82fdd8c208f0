// The importer windows on the offscreen platform: file choices, header
// values, conversions checked on every header byte and sample, and the
// reports of bad input.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/importer_common.h"
#include "conversion/importers/importer_window_test_support.h"
#include "conversion/importers/importers_windows.h"
#include "platform/dialog_double.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using namespace conversion::testing;

// An ABEM record: line 11 code 4, line 113 the channels; sample k of channel
// c is 100 c + k + 1000 r, with the 16-bit limits at the first two samples.
std::string abem_record(int record, int channels, int ns) {
  std::string text;
  for (int line = 1; line <= 113; ++line) {
    text += line == 11 ? "4" : line == 113 ? std::to_string(channels) : "ABEM";
    text += "\r\n";
  }
  text.resize(2048, ' ');
  for (int c = 1; c <= channels; ++c)
    for (int k = 0; k < ns; ++k)
      put_i16(text, k == 0   ? -32768
                    : k == 1 ? 32767
                             : static_cast<int16_t>(1000 * record + 100 * c + k));
  return text;
}

TEST_F(ImporterWindows, AbemChoiceHeaderAndThreeRecords) {
  fs::create_directories(folder);
  for (int r = 1; r <= 3; ++r)
    write_file(folder / ("A" + std::to_string(r) + ".ABM"), abem_record(r, 24, 1024));
  QWidget* abem = open("abem");
  EXPECT_EQ(abem->windowTitle(), "ABEM mark 3 to SU ");
  EXPECT_EQ(text(abem, "Text5"), "480");

  dialogs.expect_open_files(std::nullopt, "ABEM file selection");
  click(abem, "Command4");
  EXPECT_TRUE(list(abem).isEmpty()) << "Cancel listed the pattern";
  EXPECT_EQ(text(abem, "Text6"), "1");

  dialogs.expect_open_files(
      QStringList{q(folder / "A3.ABM"), q(folder / "A2.ABM"), q(folder / "A1.ABM")},
      "ABEM file selection");
  click(abem, "Command4");
  EXPECT_EQ(list(abem),
            (QStringList{q(folder / "A1.ABM"), q(folder / "A2.ABM"), q(folder / "A3.ABM")}));
  EXPECT_EQ(text(abem, "Text6"), "3");
  EXPECT_EQ(text(abem, "Text2"), q(folder / "A1.SU"));
  EXPECT_EQ(text(abem, "Text3"), "24");
  EXPECT_EQ(text(abem, "Text4"), "1024");
  EXPECT_EQ(text(abem, "Text5"), "500");
  EXPECT_EQ(state().Input_Path, (folder / "A2.ABM").string())
      << "the header comes from the second file";

  // The proposed output stands there already: No leaves it and the folder
  // as they were, Yes replaces it.
  write_file(folder / "A1.SU", std::string(2'000'000, 'x'));
  const auto before = korvane::test_support::folder_contents(folder);
  expect_replace_question(dialogs, folder / "A1.SU", Answer::kNo);
  click(abem, "Command1");
  EXPECT_EQ(korvane::test_support::folder_contents(folder), before);
  expect_replace_question(dialogs, folder / "A1.SU", Answer::kYes);
  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(abem, "Command1");
  const auto traces = read_su(folder / "A1.SU");
  ASSERT_EQ(traces.size(), 72u);
  EXPECT_EQ(read_file(folder / "A1.SU").size(), 72u * (240 + 4096));
  for (size_t i = 0; i < traces.size(); ++i) {
    const int r = static_cast<int>(i / 24) + 1;
    const int c = static_cast<int>(i % 24) + 1;
    SCOPED_TRACE(i + 1);
    expect_header(traces[i].header, {.fldr = r, .tracf = c, .ns = 1024, .dt = 500});
    ASSERT_EQ(traces[i].samples.size(), 1024u);
    EXPECT_EQ(traces[i].samples[0], -32768.0f);
    EXPECT_EQ(traces[i].samples[1], 32767.0f);
    EXPECT_EQ(traces[i].samples[1023], static_cast<float>(1000 * r + 100 * c + 1023));
  }
  EXPECT_EQ(state().Sample_Interval, 500);
  run_deferred_deletes();
  EXPECT_EQ(registry.find("abem"), nullptr) << "the window stays loaded after a conversion";
  EXPECT_TRUE(list(open("abem")).isEmpty());
}

// Files named as people name them, chosen in another order: record n of the
// output (fldr n) holds the samples of the n-th name as a person reads them,
// through the ABEM and the ES-1225 importers.
TEST_F(ImporterWindows, RecordsFollowTheNamesAsAPersonReadsThem) {
  struct Row {
    const char* name;
    std::vector<std::string> reading_order;
  };
  const Row rows[] = {
      {.name = "SHOT1 to SHOT12",
       .reading_order = {"SHOT1.dat", "SHOT2.dat", "SHOT3.dat", "SHOT4.dat", "SHOT5.dat",
                         "SHOT6.dat", "SHOT7.dat", "SHOT8.dat", "SHOT9.dat", "SHOT10.dat",
                         "SHOT11.dat", "SHOT12.dat"}},
      {.name = "E1 E2 E10", .reading_order = {"E1", "E2", "E10"}},
      {.name = "1.dat to 10.dat",
       .reading_order = {"1.dat", "2.dat", "3.dat", "4.dat", "5.dat", "6.dat", "7.dat", "8.dat",
                         "9.dat", "10.dat"}},
      {.name = "mixed case", .reading_order = {"line1.DAT", "LINE2.dat", "Line10.dat"}},
      {.name = "names with blanks", .reading_order = {"shot 2.dat", "shot 10.dat", "shot 11.dat"}},
  };
  struct Importer {
    const char* window;
    const char* choose;
    std::string (*record)(int n);
    const char* done;
  };
  const Importer importers[] = {
      {.window = "abem",
       .choose = "Command4",
       .record = [](int n) { return abem_record(n, 1, 3); },
       .done = "OK, Conversion done"},
      {.window = "es1225",
       .choose = "Command3",
       .record =
           [](int n) {
             return es1225_record(Es1225Samples::kShort, 1, 3,
                                  [n](int, int i) { return 1000.0 * n + 100 + i; });
           },
       .done = "Conversion done"},
  };
  for (const Row& row : rows) {
    for (const Importer& importer : importers) {
      SCOPED_TRACE(std::string(row.name) + ", " + importer.window);
      const fs::path line = folder / importer.window / row.name;
      fs::create_directories(line);
      QStringList byte_order;
      for (size_t n = 1; n <= row.reading_order.size(); ++n) {
        write_file(line / row.reading_order[n - 1], importer.record(static_cast<int>(n)));
        byte_order << q(line / row.reading_order[n - 1]);
      }
      std::sort(byte_order.begin(), byte_order.end(), std::greater<>());
      QWidget* window = open(importer.window);
      dialogs.expect_open_files(byte_order);
      click(window, importer.choose);
      const fs::path output = line / "out.su";
      set_text(window, "Text2", q(output));
      if (std::string(importer.window) == "es1225") {
        set_text(window, "Text4", "3");
        set_text(window, "Text5", "1");
      }
      dialogs.expect_message(importer.done, Answer::kOk);
      click(window, "Command1");
      run_deferred_deletes();
      const auto traces = read_su(output);
      ASSERT_EQ(traces.size(), row.reading_order.size());
      for (size_t n = 1; n <= traces.size(); ++n) {
        EXPECT_EQ(traces[n - 1].header.fldr(), static_cast<int32_t>(n));
        EXPECT_EQ(traces[n - 1].samples[2], static_cast<float>(1000 * n + 102))
            << "record " << n << " does not hold " << row.reading_order[n - 1];
      }
    }
  }
}

TEST_F(ImporterWindows, AbemIntervalQuestionLimitAndMissingRecord) {
  fs::create_directories(folder);
  QStringList files;
  for (int r = 1; r <= 99; ++r) {
    const fs::path path =
        folder / ("R" + std::string(r < 10 ? "0" : "") + std::to_string(r) + ".ABM");
    write_file(path, abem_record(r, 1, 2));
    files << q(path);
  }
  state().Sample_Interval = 480;
  QWidget* abem = open("abem");
  dialogs.expect_open_files(files);
  click(abem, "Command4");
  EXPECT_EQ(text(abem, "Text5"), "500");
  const fs::path output = folder / "R01.SU";

  // A zero interval is asked for until it is given; Cancel ends the conversion.
  set_text(abem, "Text5", "0");
  dialogs.expect_input("Enter the samplerate in microS", std::nullopt);
  click(abem, "Command1");
  EXPECT_FALSE(fs::exists(output));

  set_text(abem, "Text6", "120");
  dialogs.expect_input("Enter the samplerate in microS", "0");
  dialogs.expect_input("Enter the samplerate in microS", "250");
  dialogs.expect_message("Maximum 99 records", Answer::kOk);
  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(abem, "Command1");
  const auto traces = read_su(output);
  ASSERT_EQ(traces.size(), 99u);
  EXPECT_EQ(traces[98].header.fldr(), 99);
  EXPECT_EQ(traces[98].header.dt(), 250);
  run_deferred_deletes();

  // A record gone since the choice: the report names it, the old output stays.
  abem = open("abem");
  dialogs.expect_open_files(QStringList{files[0], files[1]});
  click(abem, "Command4");
  fs::remove(folder / "R02.ABM");
  const std::string before = read_file(output);
  expect_replace_question(dialogs, output, Answer::kYes);
  dialogs.expect_message("File conversion error N°  53\r\n" + q(folder / "R02.ABM") + ": ",
                         Answer::kOk, Match::kContains);
  click(abem, "Command1");
  EXPECT_EQ(read_file(output), before);
  EXPECT_FALSE(fs::exists(folder / "R02.ABM")) << "the missing record was created";
  EXPECT_EQ(korvane::test_support::folder_entries(folder).size(), 99u)
      << "a temporary file was left";

  // More records than listed, and a short record.
  set_text(abem, "Text6", "3");
  dialogs.expect_message("File conversion error N°  9\r\nthe list holds only 2 files", Answer::kOk);
  click(abem, "Command1");
  set_text(abem, "Text6", "1");
  set_text(abem, "Text4", "3");
  expect_replace_question(dialogs, output, Answer::kYes);
  dialogs.expect_message("File conversion error N°  62\r\n" + q(folder / "R01.ABM"), Answer::kOk,
                         Match::kContains);
  click(abem, "Command1");
  EXPECT_EQ(read_file(output), before);
  for (const char* bad : {"0", "-2"}) {
    set_text(abem, "Text3", bad);
    set_text(abem, "Text4", "2");
    dialogs.expect_message(
        "File conversion error N°  9\r\nthe number of channels must be 1 or more", Answer::kOk);
    click(abem, "Command1");
  }
}

// An Ambrogeo record: sample s of channel j is 10 j + s + 1000 r.
std::string ambrogeo_record(int record, int ns, int length_ms, const std::string& date,
                            const std::string& time, int times) {
  std::string text;
  for (int line = 1; line <= 37; ++line) {
    text += line == 5    ? date
            : line == 6  ? time
            : line == 8  ? "24"
            : line == 9  ? std::to_string(ns)
            : line == 11 ? std::to_string(length_ms)
                         : "AMB";
    text += "\r\n";
  }
  for (int s = 1; s <= times; ++s) {
    for (int j = 1; j <= 24; ++j)
      text += std::to_string(1000 * record + 10 * j + s) + (j < 24 ? "," : "");
    text += "\r\n";
  }
  return text;
}

TEST_F(ImporterWindows, AmbrogeoTwoRecordsWithTheirDates) {
  fs::create_directories(folder);
  write_file(folder / "B1.dta", ambrogeo_record(1, 4, 2, " 05/06/  11", " 14:35", 4));
  write_file(folder / "B2.dta", ambrogeo_record(2, 4, 2, " 29/02/  12", " 09:05", 4));
  QWidget* window = open("Ambrogeo");
  EXPECT_EQ(window->windowTitle(), "Ambrogeo files");
  dialogs.expect_open_files(QStringList{q(folder / "B1.dta"), q(folder / "B2.dta")},
                            "ambrogeo file selection");
  click(window, "Command5");
  EXPECT_EQ(text(window, "Text1"), "24");
  EXPECT_EQ(text(window, "Text3"), "4");
  EXPECT_EQ(text(window, "Text4"), "500");
  EXPECT_EQ(text(window, "Text2"), q(folder / "B1.SU"));
  click(window, "Command4");  // does nothing: no box

  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(window, "Command1");
  const auto traces = read_su(folder / "B1.SU");
  ASSERT_EQ(traces.size(), 48u);
  expect_header(traces[0].header, {.fldr = 1,
                                   .tracf = 1,
                                   .duse = 1,
                                   .ns = 4,
                                   .dt = 500,
                                   .year = 2011,
                                   .day = 156,
                                   .hour = 14,
                                   .minute = 35});
  expect_header(traces[24].header, {.fldr = 2,
                                    .tracf = 1,
                                    .duse = 1,
                                    .ns = 4,
                                    .dt = 500,
                                    .year = 2012,
                                    .day = 60,
                                    .hour = 9,
                                    .minute = 5});
  EXPECT_EQ(traces[24].samples, (std::vector<float>{2011, 2012, 2013, 2014}));
  EXPECT_EQ(traces[47].samples[3], 2244.0f);

  // A record cut short: the report names it and the old output stays.
  write_file(folder / "B2.dta", ambrogeo_record(2, 4, 2, "", "", 3));
  const std::string before = read_file(folder / "B1.SU");
  dialogs.expect_message("File conversion error N°  62\r\n" + q(folder / "B2.dta"), Answer::kOk,
                         Match::kContains);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "B1.SU"), before);

  window->close();
  EXPECT_TRUE(list(open("Ambrogeo")).isEmpty()) << "the list outlived the window";
}

TEST_F(ImporterWindows, AsciiQuestionsConversionAndExistingOutput) {
  fs::create_directories(folder);
  QStringList files;
  for (int i = 1; i <= 3; ++i) {
    std::string column;
    for (int k = 1; k <= 1000; ++k) column += std::to_string(i * 10000 + k) + ".5\r\n";
    const fs::path path = folder / ("T" + std::to_string(i) + ".TXT");
    write_file(path, column);
    files << q(path);
  }
  QWidget* window = open("XASCII2SU");
  EXPECT_FALSE(child<QPushButton>(window, "Command2")->isEnabled());
  dialogs.expect_open_files(files, "ASCII file selection");
  dialogs.expect_input("Enter the number of samples / trace", "1000");
  dialogs.expect_input("Enter the number of  traces", "3");
  dialogs.expect_input("Enter the sampling rate (ns)", "0");
  dialogs.expect_input("Enter the sampling rate (ns)", "250");
  click(window, "Command1");
  ASSERT_TRUE(dialogs.shown().size() >= 2);
  EXPECT_EQ(dialogs.shown()[1].default_text, "1000") << "the proposed ns is the line count";
  EXPECT_EQ(dialogs.shown()[2].default_text, "3");
  EXPECT_EQ(text(window, "Text5"), "3");
  EXPECT_EQ(text(window, "Text4"), "250");
  EXPECT_EQ(text(window, "Text2"), q(folder / "T1.SU"));

  const fs::path output = folder / "T1.SU";
  for (bool radar : {false, true}) {
    SCOPED_TRACE(radar ? "radar" : "seismic");
    child<QCheckBox>(window, "Check1")->setChecked(radar);
    if (fs::exists(output))
      dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
    dialogs.expect_message("Conversion OK! " + q(output) + " has been recorded", Answer::kOk);
    click(window, "Command3");
    const auto traces = read_su(output);
    ASSERT_EQ(traces.size(), 3u);
    for (int i = 0; i < 3; ++i)
      expect_header(traces[static_cast<size_t>(i)].header,
                    {.fldr = 1,
                     .tracf = i + 1,
                     .cdp = i + 1,
                     .nhs = static_cast<int16_t>(radar ? 95 : 1),
                     .duse = 1,
                     .ns = 1000,
                     .dt = 250});
    EXPECT_EQ(traces[2].samples[999], 31000.5f);
  }

  const std::string before = read_file(output);
  dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kNo);
  set_text(window, "Text3", "10");
  click(window, "Command3");
  EXPECT_EQ(read_file(output), before) << "No wrote into the old file";

  // A file shorter than ns: the report, the old output untouched.
  std::string short_column;
  for (int k = 1; k <= 900; ++k) short_column += "7\r\n";
  write_file(folder / "T2.TXT", short_column);
  set_text(window, "Text3", "1000");
  dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message(
      "File conversion error N°  62\r\n" + q(folder / "T2.TXT") + ": only 900 lines of 1000",
      Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(read_file(output), before);

  click(window, "Command4");
  run_deferred_deletes();
  EXPECT_EQ(registry.find("XASCII2SU"), nullptr) << "Exit keeps the window loaded";
}

// A Bison record: ETX ETX at 1160, 12 channels of ns samples where the
// words of channel c are 100 r + c and the scale words 0 but the first, -2,
// which doubles the four samples before it.
std::string bison_record(int record, int channels, int ns, const std::string& interval) {
  std::string text;
  for (int line = 1; line <= 18; ++line) {
    text += line == 15   ? std::to_string(channels)
            : line == 17 ? std::to_string(ns)
            : line == 18 ? interval
                         : "BISON";
    text += "\r\n";
  }
  text.resize(1160, ' ');
  text += "\x03\x03";
  const int n = static_cast<int>(std::lround(ns * 1.25));
  for (int c = 1; c <= channels; ++c)
    for (int w = 1; w <= n; ++w)
      put_i16(text, static_cast<int16_t>(w == 5 ? -2 : w % 5 == 0 ? 0 : 100 * record + c));
  return text;
}

TEST_F(ImporterWindows, BisonHeaderScanAndThreeRecords) {
  fs::create_directories(folder);
  QStringList files;
  for (int r = 1; r <= 3; ++r) {
    const fs::path path = folder / ("S" + std::to_string(r) + ".dat");
    write_file(path, bison_record(r, 12, 1000, "0.5"));
    files << q(path);
  }
  QWidget* window = open("Bison");
  EXPECT_EQ(text(window, "Text7"), "1161");
  dialogs.expect_open_files(files, "BISON file selection");
  click(window, "Command5");
  EXPECT_EQ(text(window, "Text7"), "1162");
  EXPECT_EQ(text(window, "Text3"), "12");
  EXPECT_EQ(text(window, "Text4"), "1000");
  EXPECT_EQ(text(window, "Text5"), "500");
  EXPECT_EQ(child<QLabel>(window, "Label8")->text(), " 31162 bytes");

  dialogs.expect_save_file(q(folder / "out put.su"), "SU File name selection");
  QTest::mouseDClick(child<QLineEdit>(window, "Text2"), Qt::LeftButton);
  EXPECT_EQ(text(window, "Text2"), q(folder / "out put.su"));
  dialogs.expect_save_file(std::nullopt, "SU File name selection");
  click(window, "Command4");
  EXPECT_EQ(text(window, "Text2"), q(folder / "out put.su")) << "Cancel changed the output";

  set_text(window, "Text6", "3");
  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(window, "Command1");
  const auto traces = read_su(folder / "out put.su");
  ASSERT_EQ(traces.size(), 36u);
  expect_header(traces[12].header, {.fldr = 2, .tracf = 1, .duse = 1, .ns = 1000, .dt = 500});
  EXPECT_EQ(traces[12].samples[999], 201.0f);
  EXPECT_EQ(traces[12].samples[3], 402.0f) << "the first scale word doubles samples 1 to 4";
  EXPECT_EQ(traces[12].samples[4], 201.0f);
  EXPECT_EQ(traces[35].samples[0], 624.0f);

  // ns 1003 converts, stopping after ns samples.
  for (int r = 1; r <= 3; ++r)
    write_file(folder / ("S" + std::to_string(r) + ".dat"), bison_record(r, 12, 1003, "0.5"));
  set_text(window, "Text4", "1003");
  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(read_su(folder / "out put.su").at(35).samples.size(), 1003u);
}

TEST_F(ImporterWindows, AnOutputThatCannotBeWrittenIsReported) {
  fs::create_directories(folder);
  write_file(folder / "A1.ABM", abem_record(1, 2, 4));
  QWidget* abem = open("abem");
  dialogs.expect_open_files(QStringList{q(folder / "A1.ABM")});
  click(abem, "Command4");
  set_text(abem, "Text2", q(folder / "no folder" / "A1.SU"));
  dialogs.expect_message("File conversion error N° ", Answer::kOk, Match::kContains);
  click(abem, "Command1");
  EXPECT_NE(registry.find("abem"), nullptr) << "the window closed after a failure";
}

// A double click on a path box runs that box's file choice; a single click,
// or a double click on a box without a choice, opens nothing.
TEST_F(ImporterWindows, DoubleClickOnAPathBoxOpensItsFileChoice) {
  struct Case {
    const char* window;
    const char* box;
    korvane::DialogKind dialog;
    const char* title;
  };
  using korvane::DialogKind;
  for (const Case& c :
       {Case{"Bison", "Text2", DialogKind::kSaveFile, "SU File name selection"},
        Case{"DOLANG", "Text5", DialogKind::kSaveFile, "Seismic Unix Output file selection"},
        Case{"DOLANG", "Text8", DialogKind::kOpenFile, "DOLANG Info File selection"},
        Case{"DT1", "Text1", DialogKind::kOpenFile, "DT1 file selection"},
        Case{"DT1", "Text2", DialogKind::kSaveFile, "SU file selection"},
        Case{"Radar_F", "Text1", DialogKind::kOpenFile, "File selection"},
        Case{"quorforme", "Text2", DialogKind::kSaveFile, "Output File selection"}}) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    ScriptedDialogs boxes;  // this window's dialogs alone
    QWidget* window = open(c.window);
    auto* box = child<QLineEdit>(window, c.box);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(boxes.shown().empty()) << "a single click opened a dialog";
    if (c.dialog == DialogKind::kSaveFile) {
      boxes.expect_save_file(std::nullopt, c.title);
    } else {
      boxes.expect_open_file(std::nullopt, c.title);
    }
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(boxes.pending(), 0u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().kind, c.dialog);
    window->close();
    run_deferred_deletes();
  }
  QTest::mouseDClick(child<QLineEdit>(open("Bison"), "Text6"), Qt::LeftButton);
  EXPECT_TRUE(dialogs.shown().empty()) << "the count box opened a dialog";
}

// Every importer window, as the start window opens it: it fits a 1024 x 768
// screen whole. KORVANE_SCREENSHOTS=<folder> saves conversion-<window>.png.
TEST_F(ImporterWindows, EveryImporterWindowFitsA1024By768Screen) {
  for (const char* name : {"abem", "Ambrogeo", "XASCII2SU", "Bison", "oyo", "es1225", "SEGB",
                           "pasi", "ASCII2SU", "DZT2", "DOLANG", "DT1", "Radar_F", "quorforme"}) {
    SCOPED_TRACE(name);
    QWidget* window = open(name);
    QCoreApplication::processEvents();
    const QSize frame = window->frameGeometry().size();
    EXPECT_LE(frame.width(), 1024);
    EXPECT_LE(frame.height(), 768);
    if (const auto picture =
            korvane::test_support::screenshot_path("conversion-" + std::string(name) + ".png")) {
      EXPECT_TRUE(window->grab().save(QString::fromStdString(picture->string())));
    }
    window->close();
    run_deferred_deletes();
  }
}

}  // namespace
}  // namespace conversion
