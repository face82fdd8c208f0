// The OYO McSEIS 170, ES-1225 and SEG-B windows on the offscreen platform.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "conversion/importers/importer_window_test_support.h"
#include "conversion/importers/oyo_test_records.h"
#include "platform/grid.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::test_support::read_file;
using korvane::test_support::write_file;
using sutools::testing::read_su;
using namespace conversion::testing;

using SeismographWindows = ImporterWindows;

TEST_F(SeismographWindows, OyoTwoRecordsWithTheirHeaderWords) {
  fs::create_directories(folder);
  write_file(folder / "F1.org", oyo_record(12, 1000, "  17"));
  write_file(folder / "F2.org", oyo_record(12, 1000, "  18"));
  QWidget* oyo = open("oyo");
  EXPECT_EQ(oyo->windowTitle(), "OYO McSEIS 170 to SU conversion");

  // The default 200 ms does not fit 16 bits in microseconds: nothing is written.
  dialogs.expect_open_files(std::nullopt, "OYO McSeis file selection");
  click(oyo, "Command3");
  EXPECT_TRUE(list(oyo).isEmpty());
  dialogs.expect_open_files(QStringList{q(folder / "F2.org"), q(folder / "F1.org")});
  dialogs.expect_input("Enter the number of channels", "0");
  dialogs.expect_input("Enter the number of channels", std::nullopt);
  click(oyo, "Command3");
  EXPECT_EQ(text(oyo, "Text6"), "200") << "Cancel on the channels went on";
  set_text(oyo, "Text4", "1000");
  set_text(oyo, "Text2", q(folder / "out.su"));
  dialogs.expect_message(
      "File conversion error N°  6\r\nthe sample rate of 200 ms does not fit 16 bits in "
      "microseconds",
      Answer::kOk);
  click(oyo, "Command1");
  EXPECT_FALSE(fs::exists(folder / "out.su"));

  dialogs.expect_open_files(QStringList{q(folder / "F2.org"), q(folder / "F1.org")});
  dialogs.expect_input("Enter the number of channels", "12");
  click(oyo, "Command3");
  EXPECT_EQ(text(oyo, "Text5"), "2");
  EXPECT_EQ(text(oyo, "Text2"), q(folder / "oyo.su"));
  EXPECT_EQ(text(oyo, "Text3"), "12");
  EXPECT_EQ(text(oyo, "Text4"), "1000");
  EXPECT_EQ(text(oyo, "Text6"), "0.250");
  EXPECT_EQ(text(oyo, "Text1"), "250");

  dialogs.expect_message("Conversion done", Answer::kOk);
  click(oyo, "Command1");
  const fs::path output = folder / "oyo.su";
  EXPECT_EQ(read_file(output).size(), 24u * 4240);
  const auto traces = read_su(output);
  ASSERT_EQ(traces.size(), 24u);
  for (size_t t = 0; t < 24; ++t) {
    SCOPED_TRACE(t);
    const int c = static_cast<int>(t % 12) + 1;
    expect_header(traces[t].header, {.fldr = t < 12 ? 17 : 18,
                                     .tracf = c,
                                     .duse = 1,
                                     .ns = 1000,
                                     .dt = 250,
                                     .sx = 100,
                                     .sy = 200,
                                     .delrt = 10,
                                     .nofilf = 60,
                                     .lcf = 50,
                                     .hcf = 200});
    EXPECT_EQ(traces[t].samples[999], static_cast<float>(1000 * c + 999));
  }

  // An existing output and Cancel: untouched. Short integers keep the 4 x ns stride.
  const std::string before = read_file(output);
  dialogs.expect_message(q(output) + " file name already exists, this will will remplaced !",
                         Answer::kCancel);
  click(oyo, "Command1");
  EXPECT_EQ(read_file(output), before);
  child<QAbstractButton>(oyo, "sinteger")->click();
  dialogs.expect_message(q(output) + " file name already exists, this will will remplaced !",
                         Answer::kOk);
  dialogs.expect_message("Conversion done", Answer::kOk);
  click(oyo, "Command1");
  EXPECT_EQ(read_su(output).at(1).samples[0], 2000.0f) << "channel 2 read at 6144 + 4000";

  // A later record's field that does not fit: refused, naming the field and the file.
  std::string wide = oyo_record(12, 1000, "  18");
  put(wide, 2881, "    70000");
  write_file(folder / "F2.org", wide);
  dialogs.expect_message(q(output) + " file name already exists, this will will remplaced !",
                         Answer::kOk);
  dialogs.expect_message("File conversion error N°  6\r\n" + q(folder / "F2.org") +
                             ": the delay field does not fit 16 bits",
                         Answer::kOk);
  click(oyo, "Command1");
  EXPECT_EQ(read_su(output).at(1).samples[0], 2000.0f) << "a failure touched the output";
}

TEST_F(SeismographWindows, Es1225DefaultsAndWrongFileLength) {
  fs::create_directories(folder);
  auto record = [](size_t length, int16_t base) {
    std::string file(length, '\x7F');
    for (int c = 1; c <= 12; ++c) {
      const size_t start = length - 2 - 2048 * static_cast<size_t>(12 - c + 1);
      for (int i = 0; i < 1000; ++i)
        korvane::store_le_i16(reinterpret_cast<uint8_t*>(&file[start + 2 * static_cast<size_t>(i)]),
                              static_cast<int16_t>(base + 100 * c + i % 7));
    }
    return file;
  };
  write_file(folder / "E1.dat", record(24625, 0));
  write_file(folder / "E2.dat", record(30000, 5000));
  QWidget* window = open("es1225");
  dialogs.expect_open_files(QStringList{q(folder / "E1.dat")}, "ES1225 file selection");
  click(window, "Command3");
  EXPECT_EQ(text(window, "Text3"), "1") << "one file is a choice";
  dialogs.expect_open_files(QStringList{q(folder / "E2.dat"), q(folder / "E1.dat")},
                            "ES1225 file selection");
  click(window, "Command3");
  EXPECT_EQ(list(window), (QStringList{q(folder / "E1.dat"), q(folder / "E2.dat")}));
  EXPECT_EQ(text(window, "Text3"), "2");
  EXPECT_EQ(text(window, "Text2"), q(folder / "es1225.su"));

  // Only one sample type at a time.
  child<QCheckBox>(window, "Check3")->click();
  EXPECT_FALSE(child<QCheckBox>(window, "Check1")->isChecked());
  dialogs.expect_message("Wrong file length\r\n" + q(folder / "E1.dat"), Answer::kOk);
  click(window, "Command1");
  EXPECT_FALSE(fs::exists(folder / "es1225.su"));
  child<QCheckBox>(window, "Check1")->click();

  set_text(window, "Text1", "250");
  dialogs.expect_message("Conversion done", Answer::kOk);
  click(window, "Command1");
  const auto traces = read_su(folder / "es1225.su");
  ASSERT_EQ(traces.size(), 24u);
  expect_header(traces[0].header, {.fldr = 1, .tracf = 1, .ns = 1000, .dt = 250});
  expect_header(traces[23].header, {.fldr = 2, .tracf = 12, .ns = 1000, .dt = 250});
  EXPECT_EQ(traces[11].samples[0], 1200.0f);
  EXPECT_EQ(traces[23].samples[6], 6206.0f);
  run_deferred_deletes();
  EXPECT_EQ(registry.find("es1225"), nullptr);

  window = open("es1225");
  write_file(folder / "E3.dat", record(24625, 0).substr(1));
  dialogs.expect_open_files(QStringList{q(folder / "E3.dat")});
  click(window, "Command3");
  set_text(window, "Text2", q(folder / "es1225.su"));
  const std::string before = read_file(folder / "es1225.su");
  expect_replace_question(dialogs, folder / "es1225.su", Answer::kYes);
  dialogs.expect_message("Wrong file length\r\n" + q(folder / "E3.dat"), Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "es1225.su"), before);
}

TEST_F(SeismographWindows, Es1225LongAndFloatRecordsOf1000SamplesAnd24Channels) {
  struct Row {
    const char* name;
    const char* check;
    Es1225Samples type;
    double (*value)(int record, int c, int i);
  };
  const Row rows[] = {
      {.name = "long integers",
       .check = "Check2",
       .type = Es1225Samples::kLong,
       .value = [](int r, int c, int i) { return 1e6 * r + 10000.0 * c - 7.0 * i; }},
      {.name = "floats",
       .check = "Check3",
       .type = Es1225Samples::kFloat,
       .value = [](int r, int c, int i) { return -100.0 * r + c + i / 8.0; }},
  };
  fs::create_directories(folder);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QStringList files;
    for (int r = 1; r <= 2; ++r) {
      const fs::path path = folder / ("E" + std::to_string(r) + ".dat");
      write_file(path, es1225_record(row.type, 24, 1000,
                                     [&](int c, int i) { return row.value(r, c, i); }));
      files << q(path);
    }
    fs::remove(folder / "es1225.su");
    QWidget* window = open("es1225");
    dialogs.expect_open_files(files);
    click(window, "Command3");
    set_text(window, "Text5", "24");
    child<QCheckBox>(window, row.check)->click();
    dialogs.expect_message("Conversion done", Answer::kOk);
    click(window, "Command1");
    run_deferred_deletes();
    const auto traces = read_su(folder / "es1225.su");
    ASSERT_EQ(traces.size(), 48u);
    for (size_t t = 0; t < traces.size(); ++t) {
      const int r = static_cast<int>(t / 24) + 1;
      const int c = static_cast<int>(t % 24) + 1;
      SCOPED_TRACE(t);
      expect_header(traces[t].header, {.fldr = r, .tracf = c, .ns = 1000, .dt = 500});
      ASSERT_EQ(traces[t].samples.size(), 1000u);
      for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(traces[t].samples[static_cast<size_t>(i)], static_cast<float>(row.value(r, c, i)))
            << "sample " << i;
    }
  }
}

TEST_F(SeismographWindows, SegbOnlyProposes) {
  fs::create_directories(folder);
  QWidget* window = open("SEGB");
  dialogs.expect_open_files(
      QStringList{q(folder / "a.sgb"), q(folder / "b.sgb"), q(folder / "c.sgb")},
      "SEG-B file selection");
  click(window, "Command5");
  EXPECT_EQ(text(window, "Text6"), "3");
  EXPECT_EQ(text(window, "Text2"), q(folder / "my_profil.SU"));
  click(window, "Command4");
  click(window, "Command2");
  dialogs.expect_message("Available on request", Answer::kOk);
  click(window, "Command1");
  EXPECT_TRUE(korvane::test_support::folder_entries(folder).empty());
}

// A file of the default layout: 2048 header bytes, 24 traces of 1024 int32
// samples 100000 r + 1000 c + i.
std::string generic_record(int record) {
  std::string file(2048, 'H');
  for (int c = 1; c <= 24; ++c)
    for (int i = 0; i < 1024; ++i) {
      uint8_t b[4];
      korvane::store_le_i32(b, 100000 * record + 1000 * c + i);
      file.append(reinterpret_cast<const char*>(b), 4);
    }
  return file;
}

TEST_F(SeismographWindows, GenericLayoutChoiceHeaderSizeAndTwoRecords) {
  fs::create_directories(folder);
  write_file(folder / "G1.abc", generic_record(1));
  write_file(folder / "G2.abc", generic_record(2));
  QWidget* window = open("quorforme");
  auto* grid = child<QTableWidget>(window, "Grid1");
  dialogs.expect_open_files(std::nullopt);
  click(window, "Command5");
  EXPECT_EQ(grid->rowCount(), 0) << "Cancel listed the pattern";

  dialogs.expect_open_files(QStringList{q(folder / "G1.abc")});
  click(window, "Command5");
  EXPECT_EQ(korvane::grid_text(*grid, 0, 0), q(folder) + "/");
  EXPECT_EQ(korvane::grid_text(*grid, 1, 0), "G1.abc");
  EXPECT_EQ(text(window, "Text6"), "1");
  EXPECT_EQ(child<QLabel>(window, "Label8")->text(), " 100352");
  set_text(window, "Text7", "0");
  click(window, "Command6");
  EXPECT_EQ(text(window, "Text9"), "98304");
  EXPECT_EQ(text(window, "Text7"), "2048");

  dialogs.expect_open_files(QStringList{q(folder / "G2.abc"), q(folder / "G1.abc")});
  click(window, "Command5");
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(korvane::grid_text(*grid, 0, 0), q(folder));
  EXPECT_EQ(text(window, "Text2"), q(folder / "G1.SU"));
  dialogs.expect_save_file(q(folder / "line.su"), "Output File selection");
  click(window, "Command4");

  set_text(window, "Text6", "3");
  dialogs.expect_message("File conversion error N°  9\r\nthe list holds only 2 files", Answer::kOk);
  click(window, "Command1");
  set_text(window, "Text7", "-3");
  set_text(window, "Text6", "2");
  dialogs.expect_message("Verify your parameters...", Answer::kOk);
  click(window, "Command1");
  EXPECT_FALSE(fs::exists(folder / "line.su"));

  set_text(window, "Text7", "2048");
  dialogs.expect_message("OK, Conversion done", Answer::kOk);
  click(window, "Command1");
  const auto traces = read_su(folder / "line.su");
  ASSERT_EQ(traces.size(), 48u);
  for (size_t t = 0; t < 48; ++t) {
    SCOPED_TRACE(t);
    const int r = static_cast<int>(t / 24) + 1;
    const int c = static_cast<int>(t % 24) + 1;
    expect_header(traces[t].header, {.fldr = r, .tracf = c, .duse = 1, .ns = 1024, .dt = 480});
    EXPECT_EQ(traces[t].samples[1023], static_cast<float>(100000 * r + 1000 * c + 1023));
  }

  set_text(window, "Text3", "1400");
  set_text(window, "Text6", "24");
  dialogs.expect_message(
      "File conversion error N°  6\r\nmore than 32767 traces (traces per record x files)",
      Answer::kOk);
  click(window, "Command1");
}

TEST_F(SeismographWindows, PasiTwoRecordsAndAShortOne) {
  fs::create_directories(folder);
  auto record = [](int r, int items) {
    std::string text;
    for (int k = 0; k < items; ++k)
      text += std::to_string(100 * r + k % 50) + ".5" + (k % 8 == 7 ? "\r\n" : ",");
    return text;
  };
  write_file(folder / "P1.asc", record(1, 12 * 512));
  write_file(folder / "P2.asc", record(2, 12 * 512));
  QWidget* window = open("pasi");
  EXPECT_EQ(window->windowTitle(), "LCM-112");
  dialogs.expect_open_files(QStringList{q(folder / "P1.asc"), q(folder / "P2.asc")},
                            "LCM-1 file selection");
  click(window, "Command5");
  EXPECT_EQ(text(window, "Text6"), "2");
  EXPECT_EQ(text(window, "Text2"), q(folder / "pasi.su"));
  EXPECT_EQ(child<QLabel>(window, "Label8")->text(),
            " " + QString::number(record(1, 12 * 512).size()) + " bytes");
  click(window, "Command4");  // no action, no box
  QStringList hundred;
  for (int k = 0; k < 100; ++k) hundred << q(folder / ("X" + std::to_string(k) + ".asc"));
  dialogs.expect_open_files(hundred);
  dialogs.expect_message(
      "File conversion error N°  9\r\nat most 99 files are converted at once, 100 chosen",
      Answer::kOk);
  click(window, "Command5");
  EXPECT_EQ(list(window).size(), 2) << "a refused choice replaced the list";

  dialogs.expect_message("Conversion, done !", Answer::kOk);
  click(window, "Command1");
  const auto traces = read_su(folder / "pasi.su");
  ASSERT_EQ(traces.size(), 24u);
  EXPECT_EQ(read_file(folder / "pasi.su").size(), 24u * 2288);
  expect_header(traces[12].header, {.fldr = 2, .tracf = 1, .ns = 512, .dt = 500});
  expect_header(traces[11].header, {.fldr = 1, .tracf = 12, .ns = 512, .dt = 500});
  EXPECT_EQ(traces[0].samples[0], 100.0f) << "100.5 rounds to even";
  EXPECT_EQ(traces[0].samples[1], 102.0f) << "101.5 rounds to even";

  write_file(folder / "P2.asc", record(2, 12 * 512 - 1));
  const std::string before = read_file(folder / "pasi.su");
  dialogs.expect_message(
      "File conversion error N°  62\r\n" + q(folder / "P2.asc") + ": only 6143 numbers of 6144",
      Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "pasi.su"), before);
}

// A table of 512 rows of 24 values: row i, column k holds 100 k + i.
std::string table_text(int rows, int columns, bool radar) {
  std::string text;
  for (int i = 1; i <= rows; ++i) {
    for (int k = 1; k <= columns; ++k)
      text += std::to_string(radar ? 32767 - i : 100 * k + i) + (k < columns ? "," : "\r\n");
  }
  return text;
}

TEST_F(SeismographWindows, AsciiTableQuestionsAndConversion) {
  fs::create_directories(folder);
  write_file(folder / "line4.TXT", table_text(512, 24, false));
  QWidget* window = open("ASCII2SU");
  dialogs.expect_open_file(std::nullopt, "ASCII file selection");
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text1"), " ");

  dialogs.expect_open_file(q(folder / "line4.TXT"), "ASCII file selection");
  dialogs.expect_input("Enter the number of samples / trace", "512");
  dialogs.expect_input("Enter the sampling rate (ns)", "250");
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text2"), q(folder / "line4.SU"));
  EXPECT_EQ(text(window, "Text5"), "24");
  EXPECT_EQ(text(window, "Text4"), "250");
  dialogs.expect_message("Conversion OK! " + q(folder / "line4.SU") + " has been recorded",
                         Answer::kOk);
  click(window, "Command3");
  auto traces = read_su(folder / "line4.SU");
  ASSERT_EQ(traces.size(), 24u);
  EXPECT_EQ(read_file(folder / "line4.SU").size(), 24u * 2288);
  expect_header(traces[23].header,
                {.fldr = 1, .tracf = 24, .cdp = 24, .duse = 1, .ns = 512, .dt = 250});
  EXPECT_EQ(traces[23].samples[511], 2912.0f);

  const std::string before = read_file(folder / "line4.SU");
  dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kNo);
  click(window, "Command3");
  EXPECT_EQ(read_file(folder / "line4.SU"), before);

  // ns 1: one trace a value, none lost.
  dialogs.expect_open_file(q(folder / "line4.TXT"));
  dialogs.expect_input("Enter the number of samples / trace", "1");
  dialogs.expect_input("Enter the sampling rate (ns)", "250");
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text5"), "12288");
  dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message("Conversion OK! " + q(folder / "line4.SU") + " has been recorded",
                         Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(read_su(folder / "line4.SU").size(), 12288u);

  // More traces than the table holds: the report, the output kept.
  const std::string kept = read_file(folder / "line4.SU");
  set_text(window, "Text5", "12289");
  dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message(
      "File conversion error N°  62\r\n" + q(folder / "line4.TXT") + ": only 12288 values of 12289",
      Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(read_file(folder / "line4.SU"), kept);

  set_text(window, "Text1", q(folder / "none.TXT"));
  dialogs.expect_message("Input file does not exists!", Answer::kOk);
  click(window, "Command3");
}

TEST_F(SeismographWindows, RadarTableFromTheDztHeader) {
  fs::create_directories(folder);
  write_file(folder / "scan.TXT", table_text(512, 3, true));
  // A DZT header by its public layout: tag, data offset, 512 samples per
  // scan at byte 4, 16 bits, then 64 scans a second at byte 10 and a range
  // of 128 ns at byte 26.
  std::string dzt(1024, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(dzt.data());
  korvane::store_le_i16(bytes + 0, 0x00FF);
  korvane::store_le_i16(bytes + 2, 1024);
  korvane::store_le_i16(bytes + 4, 512);
  korvane::store_le_i16(bytes + 6, 16);
  korvane::store_le_f32(bytes + 10, 64.0f);
  korvane::store_le_f32(bytes + 26, 128.0f);
  write_file(folder / "scan.dzt", dzt);  // found whatever its case

  QWidget* dzt2 = open("DZT2");
  EXPECT_EQ(dzt2->windowTitle(), "GSSI DZT file conversion");
  dialogs.expect_message("Unable to shell application:", Answer::kOk, Match::kContains);
  click(dzt2, "Command3");
  click(dzt2, "Command1");
  QWidget* window = registry.find("ASCII2SU");
  ASSERT_NE(window, nullptr) << "step 2 did not open the table importer";
  ASSERT_TRUE(window->isVisible());

  child<QCheckBox>(window, "Check1")->setChecked(true);
  dialogs.expect_open_file(q(folder / "scan.TXT"));
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text3"), "512");
  EXPECT_EQ(text(window, "Text4"), "0.25") << "the range over the samples, in ns";
  EXPECT_EQ(text(window, "Text5"), "3");
  dialogs.expect_message("Conversion OK! " + q(folder / "scan.SU") + " has been recorded",
                         Answer::kOk);
  click(window, "Command3");
  const auto traces = read_su(folder / "scan.SU");
  ASSERT_EQ(traces.size(), 3u);
  expect_header(traces[0].header,
                {.fldr = 1, .tracf = 1, .cdp = 1, .nhs = 95, .duse = 1, .ns = 512, .dt = 250});
  EXPECT_EQ(traces[0].samples[0], 0.0f);
  EXPECT_EQ(traces[0].samples[1], 0.0f);
  EXPECT_EQ(traces[0].samples[2], -3.0f);
  EXPECT_EQ(traces[2].samples[511], -512.0f);

  // A header without a range: the interval is asked, in ns, until its dt
  // word fits.
  korvane::store_le_f32(bytes + 26, 0.0f);
  write_file(folder / "scan.dzt", dzt);
  dialogs.expect_open_file(q(folder / "scan.TXT"));
  dialogs.expect_input("Enter the sampling rate (ns)", "40");
  dialogs.expect_input("Enter the sampling rate (ns)", "0.4");
  click(window, "Command1");
  EXPECT_EQ(text(window, "Text4"), "0.4");
  dialogs.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
  dialogs.expect_message("Conversion OK! " + q(folder / "scan.SU") + " has been recorded",
                         Answer::kOk);
  click(window, "Command3");
  EXPECT_EQ(read_su(folder / "scan.SU").at(0).header.dt(), 400);
}

TEST_F(SeismographWindows, DolangChannelFilesAndInformationFile) {
  fs::create_directories(folder);
  QStringList chosen;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 24; ++c) {
      char name[32];
      std::snprintf(name, sizeof name, "SHOT%d.A%02d", r, c);
      std::string column = "0.25,-1.5\r\n";
      for (int i = 3; i <= 1024; ++i) column += std::to_string(100 * r + c) + "\r\n";
      write_file(folder / name, column);
      chosen << q(folder / name);
    }
  write_file(folder / "SHOT1.ADT", "\"L1\",0,0,0,24,2,0,512,1024,0,0,0,0,0,0,0,0,0\r\n");
  chosen << q(folder / "SHOT1.ADT");
  // 15 June 2004 at 10:07, local time, on the first channel file.
  std::tm june{};
  june.tm_year = 104;
  june.tm_mon = 5;
  june.tm_mday = 15;
  june.tm_hour = 10;
  june.tm_min = 7;
  june.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&june));
  fs::last_write_time(folder / "SHOT1.A01", std::chrono::file_clock::from_sys(when));

  QWidget* window = open("DOLANG");
  EXPECT_EQ(window->windowTitle(), "Dolang to SU ver. 1.2");
  set_text(window, "Text4", "0");
  dialogs.expect_message("Sample rate missing, you must read the ADT file", Answer::kOk);
  click(window, "Command1");

  dialogs.expect_open_files(chosen, "DOLANG file selection");
  dialogs.expect_open_file(q(folder / "shot1.adt"),
                           "DOLANG Info File selection");  // found in any case
  click(window, "Command6");
  EXPECT_EQ(list(window).size(), 48) << "the information file was listed";
  EXPECT_EQ(list(window).front(), q(folder / "SHOT1.A01")) << "the case of a path was changed";
  EXPECT_EQ(text(window, "Text2"), "24");
  EXPECT_EQ(text(window, "Text3"), "2");
  EXPECT_EQ(text(window, "Text4"), "500");
  EXPECT_EQ(text(window, "Text6"), "1024");
  EXPECT_EQ(text(window, "Text7"), "512");
  EXPECT_EQ(text(window, "Text5"), q(folder / "shot1.SU"));

  dialogs.expect_message("OK Conversion done", Answer::kOk);
  click(window, "Command1");
  const auto traces = read_su(folder / "shot1.SU");
  ASSERT_EQ(traces.size(), 48u);
  EXPECT_EQ(read_file(folder / "shot1.SU").size(), 48u * 4336);
  const ExpectedHeader dated{.ns = 1024, .dt = 500, .year = 4, .day = 165, .hour = 10, .minute = 7};
  for (size_t t = 0; t < 48; ++t) {
    SCOPED_TRACE(t);
    ExpectedHeader e = dated;
    e.fldr = static_cast<int32_t>(t / 24) + 1;
    e.tracf = static_cast<int32_t>(t % 24) + 1;
    e.nhs = 0;
    // nvs is 0 in these traces, 1 in expect_header's.
    korvane::TraceHeader header = traces[t].header;
    EXPECT_EQ(korvane::load_le_i16(header.bytes().data() + 30), 0);
    korvane::store_le_i16(header.bytes().data() + 30, 1);
    expect_header(header, e);
    EXPECT_EQ(traces[t].samples[0], 0.25f);
    EXPECT_EQ(traces[t].samples[1], -1.5f);
  }
  EXPECT_EQ(traces[47].samples[1023], 224.0f);

  // More traces than listed files are refused; a short channel file stops the conversion.
  set_text(window, "Text3", "3");
  dialogs.expect_message("File conversion error N°  9\r\n72 traces asked, 48 channel files listed",
                         Answer::kOk);
  click(window, "Command1");
  set_text(window, "Text3", "2");
  write_file(folder / "SHOT2.A24", "1\r\n2\r\n");
  const std::string before = read_file(folder / "shot1.SU");
  dialogs.expect_message("File conversion error N°  62\r\n" + q(folder / "SHOT2.A24") +
                             ": 6 bytes, shorter than the 1024 bytes at least of 1024 samples",
                         Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "shot1.SU"), before);
  // Long enough, but with too few numbers.
  write_file(folder / "SHOT2.A24", "1," + std::string(2000, ' ') + "\r\n");
  dialogs.expect_message(
      "File conversion error N°  62\r\n" + q(folder / "SHOT2.A24") + ": only 2 numbers of 1024",
      Answer::kOk);
  click(window, "Command1");
  EXPECT_EQ(read_file(folder / "shot1.SU"), before);
}

}  // namespace
}  // namespace conversion
