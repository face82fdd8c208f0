// Writes the seed corpus of every fuzz target from the suite's own fixtures:
// the SU, SEG-2 and SEG-Y writers of the tests and tools, the project, GRM
// and settings writers, and the first traces of the sample line.
//
//   make_seeds <seed folder> <sample line folder> [<target>...]
//
// Each target gets <seed folder>/<target>/; the folder is made afresh. Every
// target named gets its folder, empty when it has no seed.

#include <segyio/segy.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/hub/zip_archive.h"
#include "fuzz/tool_seeds.h"
#include "kv16/project/grm_file.h"
#include "kv16/project/project_file.h"
#include "kv16/project/settings_file.h"
#include "meshmaker/chart_data.h"
#include "meshmaker/point_table.h"
#include "recordtools/picker/pick_file.h"
#include "recordtools/picker/picker_settings.h"
#include "recordtools/seg2/seg2_test_files.h"
#include "shared/csv_text.h"
#include "shared/profile.h"
#include "shared/station_xyz.h"
#include "shared/su_header_words.h"
#include "sutools/segy_format.h"
#include "sutools/su_test_files.h"
#include "traceout/settings.h"

namespace {

namespace fs = std::filesystem;
using namespace std::literals;

fs::path seed_root;

void seed(const std::string& target, const std::string& name, std::string_view bytes) {
  const fs::path folder = seed_root / target;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "make_seeds: cannot write %s\n", (folder / name).c_str());
    std::exit(1);
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One option byte before the file, as the tool targets take their input.
std::string with_options(uint8_t options, std::string_view file) {
  return std::string(1, static_cast<char>(options)) + std::string(file);
}

// ---------------------------------------------------------------------------
// SU.

std::string su_bytes(const std::vector<sutools::testing::TestTrace>& traces) {
  const fs::path scratch = seed_root / ".scratch.su";
  sutools::testing::write_su(scratch, traces);
  std::string bytes = read_file(scratch);
  fs::remove(scratch);
  return bytes;
}

void su_seeds(const fs::path& sample_line) {
  using sutools::testing::make_trace;
  const std::string one = su_bytes({make_trace(1, 1000, {{"tracl", 1}})});
  const std::string three = su_bytes({make_trace(10, 250, {{"tracl", 1}, {"fldr", 3}}),
                                      make_trace(10, 250, {{"tracl", 2}, {"fldr", 3}}, 5.0f),
                                      make_trace(10, 250, {{"tracl", 3}, {"fldr", 3}}, -2.5f)});
  const std::string other_ns =
      su_bytes({make_trace(8, 500, {{"tracl", 1}}), make_trace(4, 500, {{"tracl", 2}})});
  // The first three traces of the sample line: a real record's headers.
  const std::string line = read_file(sample_line / "LINE1.su");
  std::string line_start;
  if (line.size() >= 240) {
    const uint16_t ns = static_cast<uint8_t>(line[114]) | (static_cast<uint8_t>(line[115]) << 8);
    line_start = line.substr(0, 3 * (240 + 4 * static_cast<size_t>(ns)));
  }
  for (const char* target : {"su_file", "su_stream", "kv16_record", "conversion_su"}) {
    seed(target, "one_sample", one);
    seed(target, "three_traces", three);
    seed(target, "partial_trace", three.substr(0, three.size() - 7));
    seed(target, "other_ns", other_ns);
    if (!line_start.empty()) seed(target, "sample_line_start", line_start);
  }
  // ns beyond 32767: whole for the tools' streams, refused by the programs'
  // reader.
  const std::string long_trace = su_bytes({make_trace(40000, 250, {{"tracl", 1}})});
  seed("su_stream", "ns_40000", long_trace);
  seed("su_file", "ns_40000", long_trace);
  seed("conversion_header_word", "three_traces", std::string("\x73\x00", 2) + three.substr(2));
  // Two vibroseis records of a pilot and three geophones, and a file whose
  // interval is in d1.
  std::vector<sutools::testing::TestTrace> gathers;
  for (int record : {7, 8}) {
    for (int c = 1; c <= 4; ++c) {
      gathers.push_back(make_trace(16, 2000, {{"fldr", record}, {"tracf", c}}, 0.5f * c));
    }
  }
  const std::string vibroseis = su_bytes(gathers);
  seed("conversion_vibroseis", "two_records", std::string("\x04", 1) + vibroseis.substr(1));
  seed("conversion_vibroseis", "partial_trace", vibroseis.substr(0, vibroseis.size() - 9));
  seed("conversion_vibroseis", "other_ns", other_ns);
  seed("conversion_vibroseis", "d1_interval",
       su_bytes({make_trace(12, 0, {{"fldr", 1}, {"tracf", 1}, {"d1", 250.0}})}));
}

// ---------------------------------------------------------------------------
// Conversion's record files (importers, KGS), its SU and SEG-Y utilities and
// hub file steps, and kv16's SU file scan. The importer targets take a reader
// byte, then the channels and ns as typed, 16-bit little-endian each.

std::string importer_input(int reader, int pick, int channels, int ns, std::string_view file) {
  std::string input{static_cast<char>(reader + 12 * pick)};
  for (const int count : {channels, ns}) {
    input += static_cast<char>(count & 0xFF);
    input += static_cast<char>((count >> 8) & 0xFF);
  }
  return input + std::string(file);
}

void put_le(std::string& bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Record files of each format for two channels of three samples (bytes only
// where the format is binary, text where it is text).
struct RecordSeed {
  const char* name;
  int reader;  // the importer targets' reader number
  int pick;    // the sample type or variant
  int channels;
  int ns;
  std::string file;
};

std::vector<RecordSeed> record_seeds() {
  std::vector<RecordSeed> seeds;
  // Ambrogeo: 37 header lines, then three sample times of 24 numbers.
  std::string ambrogeo;
  for (int line = 1; line < 38; ++line) {
    ambrogeo += line == 5 ? " 12 03  2024" : line == 6 ? " 10:45" : line == 8 ? "2" :
                line == 9 ? "3" : line == 11 ? "1" : "";
    ambrogeo += "\r\n";
  }
  for (int k = 0; k < 3; ++k) {
    for (int c = 0; c < 24; ++c) ambrogeo += std::to_string(k * 100 - c) + (c % 8 == 7 ? "\r\n" : ",");
  }
  seeds.push_back({"ambrogeo", 0, 0, 2, 3, ambrogeo});
  // A header claiming 8000 channels of 32767 samples over the same numbers.
  std::string ambrogeo_claims = ambrogeo;
  ambrogeo_claims.replace(ambrogeo_claims.find("\r\n2\r\n3\r\n"), 8, "\r\n8000\r\n32767\r\n");
  seeds.push_back({"ambrogeo_header_claims", 0, 0, 2, 3, ambrogeo_claims});
  seeds.push_back({"items", 1, 0, 2, 3, "1, 2.5\r\n\"3\" ,x\n-4,,7\n"});
  // Bison 5000: 18 header lines, ETX ETX at an even offset, then per channel
  // nearest(1.25 x 4) = 5 words, the fifth a scale word.
  std::string bison;
  for (int line = 1; line <= 18; ++line) {
    bison += line == 15 ? "2" : line == 17 ? "4" : line == 18 ? "0.25" : "B";
    bison += "\r\n";
  }
  if (bison.size() % 2) bison += ' ';
  bison += "\x03\x03"s;
  for (int c = 0; c < 2; ++c) {
    for (int w = 0; w < 5; ++w) {
      std::string word(2, '\0');
      put_le(word, 0, static_cast<uint32_t>(w == 4 ? -2 : w * 300 - c), 2);
      bison += word;
    }
  }
  seeds.push_back({"bison", 2, 0, 2, 4, bison});
  // OYO: the 6144-byte header's ASCII fields, then two channels of three
  // 32-bit samples, 4 x ns bytes apart.
  std::string oyo(6144 + 24, ' ');
  oyo.replace(2816, 4, "  17");
  oyo.replace(2866, 4, "   2");
  oyo.replace(2870, 4, "   3");
  oyo.replace(2875, 5, "0.250");
  oyo.replace(2881, 4, "  10");
  for (int i = 0; i < 6; ++i) put_le(oyo, 6144 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(i * 1000 - 2500), 4);
  seeds.push_back({"oyo", 3, 0, 2, 3, oyo});
  // The same record whose header claims 9999 channels of 9999 samples.
  std::string oyo_claims = oyo;
  oyo_claims.replace(2866, 4, "9999");
  oyo_claims.replace(2870, 4, "9999");
  seeds.push_back({"oyo_header_claims", 3, 0, 2, 3, oyo_claims});
  // ES-1225: 47 bytes of header, two blocks of 2 x 3 + 48 bytes, 2 final
  // bytes; block c begins with its samples.
  std::string es(47 + 2 * 54 + 2, '\0');
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 3; ++i) put_le(es, 47 + 54 * static_cast<size_t>(c) + 2 * static_cast<size_t>(i), static_cast<uint32_t>(c * 10 + i - 5), 2);
  seeds.push_back({"es1225", 4, 0, 2, 3, es});
  // The same with float samples: blocks of 4 x 3 + 48 bytes.
  std::string es_float(47 + 2 * 60 + 2, '\0');
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 3; ++i)
      put_le(es_float, 47 + 60 * static_cast<size_t>(c) + 4 * static_cast<size_t>(i),
             0x3F800000u + static_cast<uint32_t>(c * 10 + i), 4);
  seeds.push_back({"es1225_float", 4, 2, 2, 3, es_float});
  // A described layout: its first two bytes give the header sizes (both 0
  // here; the target also fits the header to the length), then two traces
  // of three 16-bit samples.
  std::string generic(2 + 2 * (4 + 6), '\0');
  generic[1] = 0;
  for (size_t i = 2; i < generic.size(); ++i) generic[i] = static_cast<char>(i * 37);
  seeds.push_back({"generic", 5, 0, 2, 3, generic});
  seeds.push_back({"pasi", 6, 0, 2, 3, "12\r\n-3.5\r\n7\r\n2.5\r\n0\r\n32767\r\n"});
  seeds.push_back({"ascii_table", 7, 0, 2, 3, "1,2\r\n3,4\r\n5,6\r\n"});
  seeds.push_back({"radar_table", 7, 1, 2, 3, "32767,32768\r\n33000,32000\r\n1,65535\r\n"});
  // A DZT header: 3 samples per scan at byte 4, 64 scans a second at 10, a
  // range of 0.75 ns at 26.
  std::string dzt(1024, '\0');
  put_le(dzt, 0, 0x00FF, 2);
  put_le(dzt, 2, 1024, 2);
  put_le(dzt, 4, 3, 2);
  put_le(dzt, 10, 0x42800000u, 4);
  put_le(dzt, 26, 0x3F400000u, 4);
  seeds.push_back({"dzt_header", 7, 1, 2, 3, dzt});
  seeds.push_back({"ascii_column", 8, 0, 1, 3, "1.5\n-2\n3e2\n"});
  seeds.push_back({"dolang_info", 9, 0, 2, 3, "A,B,C,D,2,1,0,100,50\r\n"});
  seeds.push_back({"dolang_info_claims", 9, 0, 2, 32767, "A,B,C,D,99,1,0,100,32767\r\n"});
  // DT1: two traces of a 128-byte header and three samples.
  std::string dt1(2 * (128 + 6), '\0');
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < 3; ++i) put_le(dt1, 134 * static_cast<size_t>(t) + 128 + 2 * static_cast<size_t>(i), static_cast<uint32_t>(t * 7 - i), 2);
  seeds.push_back({"dt1_traces", 10, 1, 2, 3, dt1});
  seeds.push_back({"dt1_header", 10, 0, 2, 3,
                   "NUMBER OF TRACES   = 2\r\nNUMBER OF PTS/TRC  = 3\r\nTIMEZERO AT POINT  = 1\r\n"
                   "TOTAL TIME WINDOW  = 60\r\nSTARTING POSITION  = 0\r\nFINAL POSITION     = 1\r\n"});
  seeds.push_back({"ramac_header", 11, 0, 2, 3,
                   "SAMPLES:3\r\nFREQUENCY:2000.000000\r\nFREQUENCY STEPS:20\r\n"
                   "TIME INTERVAL:0.5\r\nTIMEWINDOW:1.5\r\nDISTANCE INTERVAL:0.1\r\n"
                   "LAST TRACE:2\r\n"});
  return seeds;
}

// A KGS file of two traces: 120 header words (ns at 114, channels at 16),
// then four samples, 16-bit integers or floats.
std::string kgs_bytes(bool floating) {
  std::string trace(240, '\0');
  put_le(trace, 16, 2, 2);
  put_le(trace, 114, 4, 2);
  put_le(trace, 116, 500, 2);
  std::string file;
  for (int t = 0; t < 2; ++t) {
    put_le(trace, 0, static_cast<uint32_t>(t + 1), 2);
    put_le(trace, 12, static_cast<uint32_t>(t + 1), 2);
    std::string samples(floating ? 16 : 8, '\0');
    for (int i = 0; i < 4; ++i) {
      const float f = static_cast<float>(i * 10 - t);
      uint32_t bits = 0;
      std::memcpy(&bits, &f, 4);
      if (floating) put_le(samples, 4 * static_cast<size_t>(i), bits, 4);
      else put_le(samples, 2 * static_cast<size_t>(i), static_cast<uint32_t>(i * 10 - t), 2);
    }
    file += trace + samples;
  }
  return file;
}

// A standard SEG-Y file: the text and binary headers (format code 5,
// big-endian) and one trace of four samples.
std::string segy_bytes() {
  std::string file(3600 + 240 + 16, '\0');
  std::fill(file.begin(), file.begin() + 3200, ' ');
  file[3225] = 5;
  file[3600 + 115] = 4;
  file[3600 + 116] = 0x03;
  file[3600 + 117] = static_cast<char>(0xe8);
  return file;
}

void conversion_reader_seeds() {
  using sutools::testing::make_trace;
  for (const RecordSeed& record : record_seeds()) {
    const std::string full = importer_input(record.reader, record.pick, record.channels, record.ns, record.file);
    seed("conversion_importers", record.name, full);
    seed("conversion_importers", std::string(record.name) + "_short", full.substr(0, full.size() * 2 / 3));
    // The same bytes with counts typed far beyond what they hold: 8000
    // channels (or traces) of 32767 samples, a gigabyte of samples.
    const std::string claims = importer_input(record.reader, record.pick, 8000, 32767, record.file);
    seed("conversion_importers", std::string(record.name) + "_typed_claims", claims);
    if (record.reader != 1 &&
        std::string_view(record.name).find("dt1_header") == std::string_view::npos &&
        std::string_view(record.name).find("ramac_header") == std::string_view::npos &&
        std::string_view(record.name).find("dzt_header") == std::string_view::npos) {
      seed("conversion_import_run", record.name, full);
      seed("conversion_import_run", std::string(record.name) + "_typed_claims", claims);
    }
  }
  // An ABEM record for the conversion loop: a 2048-byte text header
  // (channels on line 113), then two channels of three 16-bit samples.
  std::string abem;
  for (int line = 1; line <= 113; ++line) abem += line == 11 || line == 113 ? "2\r\n" : "0\r\n";
  abem.resize(2048 + 12, ' ');
  for (size_t i = 0; i < 6; ++i) put_le(abem, 2048 + 2 * i, static_cast<uint32_t>(i * 111), 2);
  seed("conversion_import_run", "abem", importer_input(1, 0, 2, 3, abem));
  // A radar line read one trace a record: the DT1 traces with the plain
  // radar reader and no trace header as well.
  for (const RecordSeed& record : record_seeds()) {
    if (std::string_view(record.name) != "dt1_traces") continue;
    seed("conversion_import_run", "radar_traces", importer_input(11, 0, 1, 3, record.file));
  }

  for (bool floating : {false, true}) {
    const std::string kgs = std::string(1, floating ? '\1' : '\0') + kgs_bytes(floating);
    const std::string name = floating ? "floating" : "integer";
    seed("conversion_kgs", name, kgs);
    seed("conversion_kgs", name + "_partial", kgs.substr(0, kgs.size() - 5));
  }

  // Four traces of two channels in two records, tracf 1 2 1 2, with picks.
  const std::string two_records =
      su_bytes({make_trace(6, 500, {{"tracl", 1}, {"fldr", 1}, {"tracf", 1}, {"fbp", 120}}),
                make_trace(6, 500, {{"tracl", 2}, {"fldr", 1}, {"tracf", 2}, {"fbp", 0}}, 3.0f),
                make_trace(6, 500, {{"tracl", 3}, {"fldr", 2}, {"tracf", 1}, {"fbp", 95}}, -1.0f),
                make_trace(6, 500, {{"tracl", 4}, {"fldr", 2}, {"tracf", 2}, {"fbp", 30000}}, 0.5f)});
  const std::string segy = segy_bytes();
  // The reader byte (of 9) and the counts byte of each utility.
  seed("conversion_suutil", "segy_first_trace", "\0\0"s + segy);
  seed("conversion_suutil", "segy_short", "\0\0"s + segy.substr(0, 3700));
  seed("conversion_suutil", "display_record", "\1\3"s + two_records);
  seed("conversion_suutil", "reversal_file", "\2\0"s + two_records);
  // Channels 2, first 1, last 2; records 1 to 2 (pick 1 + 4 x 2 = 9).
  seed("conversion_suutil", "reverse_channels", std::string{static_cast<char>(3 + 9 * 9), static_cast<char>(2 + 8 + 64)} + two_records);
  seed("conversion_suutil", "merge", "\4\0"s + two_records + "|SU|" + two_records.substr(0, 264));
  seed("conversion_suutil", "extract", std::string{5, static_cast<char>(2 + 16 * 3)} + two_records);
  seed("conversion_suutil", "stack_input", "\6\2"s + two_records);
  // Four records of the channel file, two samples kept (4 - 1 + 5 x 1).
  seed("conversion_suutil", "long_trace", "\7\x08"s + two_records);
  seed("conversion_suutil", "combine", "\x08\0"s + two_records + "|SU|" + two_records);
  seed("conversion_suutil", "combine_sizes_differ", "\x08\0"s + two_records + "|SU|" + two_records.substr(0, 500));
  seed("conversion_suutil", "partial_trace", "\2\0"s + two_records.substr(0, two_records.size() - 9));

  seed("conversion_hub_files", "pick_edit_scale", std::string{0, static_cast<char>(133)} + two_records);
  seed("conversion_hub_files", "pick_edit_shift_partial",
       std::string{3, static_cast<char>(128)} + two_records.substr(0, 300));
  // A ZIP archive of the suite's own writer, whole and cut short.
  const fs::path scratch = seed_root / ".scratch";
  fs::create_directories(scratch);
  {
    std::ofstream(scratch / "SHOT1.SU", std::ios::binary) << two_records;
    std::ofstream(scratch / "OTHER.SU", std::ios::binary) << "other";
  }
  if (!conversion::zip_file(scratch / "SHOT1.SU", scratch / "SHOT1.ZIP") ||
      !conversion::zip_file(scratch / "OTHER.SU", scratch / "SHOT1.ZIP")) {
    std::fprintf(stderr, "make_seeds: cannot write a ZIP archive\n");
    std::exit(1);
  }
  const std::string zip = read_file(scratch / "SHOT1.ZIP");
  fs::remove_all(scratch);
  seed("conversion_hub_files", "zip", "\1\0"s + zip);
  seed("conversion_hub_files", "zip_short", "\1\0"s + zip.substr(0, zip.size() - 10));
  seed("conversion_hub_files", "not_zip", "\1\0"s + "PK\3\4 not an archive");
  seed("conversion_hub_files", "pieces", "\2\0"s + "first piece|SPT|second|SPT||SPT|last");

  seed("kv16_su_scan", "two_records", two_records);
  seed("kv16_su_scan", "partial_trace", two_records.substr(0, two_records.size() - 9));
  seed("kv16_su_scan", "other_ns", su_bytes({make_trace(8, 500, {{"tracf", 1}}), make_trace(4, 250, {{"tracf", 2}})}));
}

// ---------------------------------------------------------------------------
// SEG-2.

void seg2_seeds() {
  using namespace seg2::testing;
  const std::vector<std::string> file_strings = {"ACQUISITION_DATE 26/DEC/2026",
                                                 "ACQUISITION_TIME 10:42:05", "UNITS METERS"};
  auto trace = [](int channel, uint8_t format, std::vector<uint8_t> data, uint32_t ns) {
    return TraceSpec{
        .strings = {"CHANNEL_NUMBER " + std::to_string(channel), "SAMPLE_INTERVAL 0.000125",
                    "DELAY 0.0", "RECEIVER_LOCATION " + std::to_string(5 * channel),
                    "SOURCE_LOCATION -2.5"},
        .format_code = format,
        .samples = ns,
        .data = std::move(data)};
  };
  const std::vector<int16_t> i16 = {0, 120, -340, 32767, -32768, 5, 0, -1};
  const std::vector<int32_t> i32 = {0, 70000, -70000, 2147483647, -2147483647, 3, 2, 1};
  const std::vector<float> f32 = {0.0f, 0.5f, -1.25f, 1e6f, -3e-4f, 2.0f, 0.0f, 7.0f};
  const std::vector<double> f64 = {0.0, 0.5, -1.25, 1e6, -3e-4, 2.0, 0.0, 7.0};
  // Format 3: two groups of four samples, exponent nibbles then mantissas.
  const std::vector<uint8_t> f20 = {0x21, 0x43, 0x10, 0x00, 0xF0, 0xFF, 0x00, 0x40, 0x01, 0x00,
                                    0x00, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0x00, 0x00};
  std::vector<std::pair<std::string, FileSpec>> files;
  files.push_back(
      {"int16",
       {file_strings, {trace(1, 1, int16_block(i16), 8), trace(2, 1, int16_block(i16), 8)}}});
  files.push_back({"int32", {file_strings, {trace(1, 2, int32_block(i32), 8)}}});
  files.push_back({"float20", {file_strings, {trace(1, 3, f20, 8), trace(2, 3, f20, 8)}}});
  files.push_back({"float32",
                   {file_strings,
                    {trace(1, 4, float32_block(f32), 8), trace(2, 4, float32_block(f32), 8),
                     trace(3, 4, float32_block(f32), 8)}}});
  files.push_back({"float64", {file_strings, {trace(1, 5, float64_block(f64), 8)}}});
  files.push_back(
      {"other_ns",
       {file_strings, {trace(1, 4, float32_block(f32), 8), trace(2, 4, float32_block(f32), 4)}}});
  files.push_back({"no_trace", {file_strings, {}}});
  for (const auto& [name, spec] : files) {
    const std::string bytes = build_file(spec);
    for (const char* target : {"seg2", "fieldconv", "picker_film"}) seed(target, name, bytes);
  }
}

// ---------------------------------------------------------------------------
// SEG-Y, written with the tools' own header and sample code.

std::string segy_file(sutools::ByteOrder order, sutools::SampleFormat format, int ns, int traces) {
  using namespace sutools;
  const std::string text_file = default_text_header(ns, 1000);
  const auto text =
      text_header_from_file({reinterpret_cast<const uint8_t*>(text_file.data()), text_file.size()});
  BinaryHeader binary = default_binary_header(ns, 1000);
  binary.set(SEGY_BIN_FORMAT, static_cast<int32_t>(format));
  const auto binary_bytes = binary.to_bytes(order);
  std::string out(text.begin(), text.end());
  out.append(binary_bytes.begin(), binary_bytes.end());
  const int width = sample_bytes(format);
  for (int t = 1; t <= traces; ++t) {
    korvane::TraceHeader su;
    (void)su.set("tracl", t);
    (void)su.set("ns", ns);
    (void)su.set("dt", 1000);
    (void)su.set("offset", 5 * t);
    std::array<uint8_t, kSegyTraceHeaderBytes> header{};
    su_to_segy_header(su, order, header);
    out.append(header.begin(), header.end());
    std::vector<float> samples(static_cast<size_t>(ns));
    for (int i = 0; i < ns; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i * t) - 3.5f;
    std::vector<uint8_t> bytes(static_cast<size_t>(width * ns));
    if (format == SampleFormat::kIbmFloat || format == SampleFormat::kIeeeFloat) {
      (void)encode_samples(format, order, samples, bytes);
    } else {
      for (int i = 0; i < ns; ++i) {
        const auto v = static_cast<uint32_t>(static_cast<int32_t>(samples[static_cast<size_t>(i)]));
        for (int b = 0; b < width; ++b) {
          const int shift = order == ByteOrder::kBigEndian ? 8 * (width - 1 - b) : 8 * b;
          bytes[static_cast<size_t>(i * width + b)] = static_cast<uint8_t>(v >> shift);
        }
      }
    }
    out.append(bytes.begin(), bytes.end());
  }
  return out;
}

void segy_seeds() {
  using sutools::ByteOrder;
  using sutools::SampleFormat;
  const std::pair<const char*, SampleFormat> formats[] = {{"ibm", SampleFormat::kIbmFloat},
                                                          {"int32", SampleFormat::kInt32},
                                                          {"int16", SampleFormat::kInt16},
                                                          {"ieee", SampleFormat::kIeeeFloat},
                                                          {"int8", SampleFormat::kInt8}};
  for (const auto& [name, format] : formats) {
    seed("segyread", std::string(name) + "_big",
         with_options(0, segy_file(ByteOrder::kBigEndian, format, 6, 3)));
    seed("segyread", std::string(name) + "_little",
         with_options(1, segy_file(ByteOrder::kLittleEndian, format, 6, 2)));
  }
  seed("segyread", "ibm_weighted",
       with_options(32 | 2, segy_file(ByteOrder::kBigEndian, SampleFormat::kInt16, 4, 2)));
}

// ---------------------------------------------------------------------------
// SEG-D: one demultiplexed record, every field big-endian or BCD.

void put_bcd(std::string& bytes, size_t at, int value, int digits) {
  for (int d = digits - 1; d >= 0; --d) {
    const int digit = value % 10;
    value /= 10;
    auto& b = reinterpret_cast<uint8_t&>(bytes[at + static_cast<size_t>(d) / 2]);
    b = d % 2 == 0 ? static_cast<uint8_t>((b & 0x0F) | (digit << 4))
                   : static_cast<uint8_t>((b & 0xF0) | digit);
  }
}

void put_be(std::string& bytes, size_t at, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xFF);
  }
}

struct SegdSeed {
  int format;
  bool block2;
  int channel_sets;
  int ns;
};

std::string segd_record(const SegdSeed& r) {
  const int base_scan = 8;  // 0.5 ms
  std::string g1(32, '\0');
  put_bcd(g1, 0, 101, 4);
  put_bcd(g1, 2, r.format, 4);
  put_bcd(g1, 10, 26, 2);                                     // year
  g1[11] = static_cast<char>(((r.block2 ? 1 : 0) << 4) | 3);  // blocks, day 3xx
  put_bcd(g1, 12, 60, 2);
  put_bcd(g1, 13, 14, 2);
  put_bcd(g1, 14, 5, 2);
  put_bcd(g1, 15, 59, 2);
  g1[22] = static_cast<char>(base_scan);
  put_bcd(g1, 27, 1, 2);               // scan types
  put_bcd(g1, 28, r.channel_sets, 2);  // channel sets per scan type
  put_bcd(g1, 30, 1, 2);               // extended blocks
  std::string out = g1;
  if (r.block2) {
    std::string g2(32, '\0');
    put_be(g2, 0, 101, 3);
    put_be(g2, 3, static_cast<uint64_t>(r.channel_sets), 2);
    put_be(g2, 5, 1, 2);
    g2[10] = 2;            // revision 2
    put_be(g2, 12, 1, 2);  // one trailer block
    g2[18] = 2;
    out += g2;
  }
  for (int s = 1; s <= r.channel_sets; ++s) {
    std::string cs(32, '\0');
    put_bcd(cs, 0, 1, 2);
    put_bcd(cs, 1, s, 2);
    put_be(cs, 4, static_cast<uint64_t>(r.ns * base_scan / 16 / 2), 2);
    put_bcd(cs, 8, 2, 4);  // channels
    cs[10] = static_cast<char>((s == 1 ? 1 : 9) << 4);
    out += cs;
  }
  out += std::string(32, '\0');  // extended header block
  const size_t sample_bytes = r.format == 8015   ? static_cast<size_t>((r.ns + 3) / 4 * 10)
                              : r.format == 8036 ? static_cast<size_t>(3 * r.ns)
                                                 : static_cast<size_t>(4 * r.ns);
  int trace = 0;
  for (int s = 1; s <= r.channel_sets; ++s) {
    for (int c = 0; c < 2; ++c) {
      std::string th(20, '\0');
      put_bcd(th, 0, 101, 4);
      put_bcd(th, 2, 1, 2);
      put_bcd(th, 3, s, 2);
      put_bcd(th, 4, ++trace, 4);
      th[9] = 1;  // one extension
      out += th;
      std::string ext(32, '\0');
      put_be(ext, 7, static_cast<uint64_t>(r.ns), 3);
      out += ext;
      for (size_t i = 0; i < sample_bytes; ++i) out += static_cast<char>((i * 37 + trace) & 0xFF);
    }
  }
  if (r.block2) out += std::string(32, '\0');  // trailer
  return out;
}

void segd_seeds() {
  for (int format : {8015, 8036, 8038, 8048, 8058}) {
    const std::string name = std::to_string(format);
    seed("segdread", name, with_options(1, segd_record({format, true, 2, 8})));
    seed("segdread", name + "_rev0", with_options(0, segd_record({format, false, 1, 6})));
  }
  const std::string two = segd_record({8058, true, 1, 6}) + segd_record({8058, true, 1, 6});
  seed("segdread", "two_records", with_options(2, two + std::string(64, '\0')));
}

// ---------------------------------------------------------------------------
// Text formats.

kv16::ProjectModel small_project() {
  kv16::ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 3;
  model.Line_Length = 25.0;
  model.End_Shot_1 = 1.0;
  model.Total_Time = 88.5;
  model.GRM_XY = 2;
  kv16::Size_Project_Arrays(model);
  model.Picks(1, 1) = 12.3f;
  model.Picks(2, 3) = 0.69f;
  model.Receiver_Table(10, 2) = 12.5f;
  model.Shot_Position[1] = -2.5;
  model.Velocity_A(1, 1) = 400;
  model.Intercept_B(2, 1) = 12.2;
  model.SU_File = "/data/site.v2/LINE1.SU";
  model.Remarks[0].cells = {" 12.5 ", " 40 ", " 0 ", "Borehole, \"north\""};
  for (int row = 1; row <= 9; ++row) model.GRM_Table(row, 2) = row * 1.5;
  return model;
}

void project_seeds(const fs::path& sample_line) {
  const std::string sample = read_file(sample_line / "LINE1.KV5");
  if (!sample.empty()) seed("kv16_project", "sample_line", sample);
  const kv16::ProjectModel model = small_project();
  seed("kv16_project", "small", kv16::project_file_text(model));
  seed("kv16_grm", "three_receivers", std::string(1, '\3') + kv16::grm_file_text(model));
  seed("kv16_grm", "no_receiver", std::string(1, '\0') + "0  0\r\n");
  seed("level_file", "levels", "LVL\r\n400 #0000FF\r\n1200 0 255 0\r\n2800\r\n");
  seed("level_file", "colours", "0 #0000FF\n50 0,255,0\n100 #FF0000\n");
  seed("level_file", "lvl2",
       "LVL2\r\n'Level Flags LColor LStyle LWidth FFGColor\r\n"
       "400 0 \"Black\" \"Solid\" 0 \"R0 G0 B255 A100\" \"White\" \"Solid\" 1\r\n"
       "1500 1 \"Black\" \"Solid\" 0 \"Sea Mist\" \"White\r\n2000 \"R300 G\" 'x\r\n");

  // An older file: tenths in sections 3 and 4, nine labels, no end shot.
  std::string kv4 = " 2             115           3 \r\n 1230  1505  0 \r\n 990  69  2000 \r\n";
  for (int row = 0; row < 12; ++row) kv4 += " 0  125  250 \r\n";
  kv4 += " 1005 -25  0 \r\n 1010,1150,15\r\n";
  for (int i = 0; i < 10; ++i) kv4 += " 400  450 \r\n";
  for (int i = 0; i < 8; ++i) kv4 += " 122  124  300  310  250 \r\n";
  kv4 += "/data/site.v2/LINE1.SU\r\n";
  for (int i = 0; i < 9; ++i) kv4 += " 1             2             3             Row\r\n";
  kv4 += " 88.5 \r\n";
  seed("kv16_kv4", "two_shots", kv4);
  seed("kv16_kv4", "cut_in_labels", kv4.substr(0, kv4.size() - 60));
}

void settings_seeds() {
  korvane::Profile kv16_profile;
  (void)kv16::write_settings(kv16::Settings{}, "/opt/korvane", kv16_profile);
  const std::string kv16_text = kv16_profile.text();
  seed("kv16_settings", "defaults", kv16_text);
  seed("kv16_settings", "odd_values",
       "[Array]\r\nShot= 99999\r\nReceiver=-3\r\n[Color]\r\nColor 1=&HFF00&\r\n"
       "Velocity 2=abc\r\n\"Line  width\"=4\r\n[korvane]\r\nLangue=F\r\n");
  seed("profile", "kv16_defaults", kv16_text);
  seed("profile", "quotes_and_comments",
       "\xEF\xBB\xBF; comment\n[ Tools ]\nGain = \"12\"\nkey='a "
       "b'\n\n[tools]\nGain=3\r\nnoequals\r\n=x\r\n");

  const fs::path picker_ini = seed_root / ".scratch.ini";
  (void)picker::write_settings(picker_ini, picker::PickerSettings{});
  const std::string picker_text = read_file(picker_ini);
  fs::remove(picker_ini);
  seed("picker_settings", "defaults", picker_text);
  seed("profile", "picker_defaults", picker_text);

  korvane::Profile traceout_profile;
  traceout::TraceoutState traceout_state;
  (void)traceout::Ecriture_Parametres(traceout_state, "WEST", "EAST", traceout::SettingsChecks{},
                                      traceout_profile);
  seed("traceout_settings", "defaults", traceout_profile.text());
  seed("traceout_settings", "palette",
       "[LUMETRA]\r\nAmplitude1=7604737\r\nAmplitude6=&HFF00\r\nAmplitude16=abc\r\n"
       "[Draw_Parameter]\r\nEgal=7\r\nLarge_plot=1e999\r\n");
  seed("crossview_settings", "margins_and_colours",
       "[Marge]\r\nLeft_Margin=1134\r\nUpper_Margin=-5\r\n[Draw_Parameter]\r\nFont=8\r\n"
       "Repertoire=C:\\data\\\r\n[LUMETRA]\r\nAmplitude1=255\r\nAmplitude16=&H10\r\n"
       "[Profile]\r\nVscale=1000\r\nHscale=x\r\n[File]\r\nTitre=Profil \xE9t\xE9\r\n");
  seed("sheetout_settings", "own_and_kv16",
       "[Marge]\r\nLeft_Margin=40\r\n[Print]\r\nAngle=45\r\nColor3=99999999999\r\n"
       "\0[korvane]\r\nLangue=F\r\nUnits=ft\r\n"sv);
}

void small_text_seeds() {
  const std::vector<korvane::CsvRow> rows = {{"Station", "X", "Y", "Z"},
                                             {" 1", " 10.5", "-2", "\"quoted\", text"},
                                             {"", "", "line\r\nbreak", ""}};
  seed("csv", "grid", korvane::join_csv_text(rows));
  seed("csv", "semicolons", korvane::join_csv_text(rows, ';'));
  seed("csv", "unclosed_quote", "a,\"b,c\r\nd\re\n");

  seed("rtf", "formatted",
       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1{\\*\\panose 0}Courier;}}"
       "{\\colortbl;\\red255\\green0\\blue0;}{\\info{\\title t}}\\f0\\fs28\\b\\cf1 Title"
       "\\b0\\par {\\i\\ul it\\ulnone}\\strike s\\strike0\\'e9\\uc1\\u8364?\\plain\\tab end\\par}");
  seed("rtf", "cut", "{\\rtf1 {\\b half");
  seed("rtf", "manual_outline",
       "{\\rtf1\\ansi\\pard\\sa120\\fs32\\b Title\\b0\\par"
       "{\\pard\\outlinelevel0\\sb360\\b Window\\par}\\pard\\outlinelevel1 Tab\\line two\\par"
       "\\pard\\li360\\fi-240\\bullet\\~\\~{\\b \"Message\"}\\line what to do\\par"
       "\\outlinelevel99\\li-99999 deep\\\r\n\\pard last}");

  // tablejoin: two lines' results tables (kv16's heading line, an overlap,
  // ";" separators, a missing third layer), then a station file.
  seed("tablejoin", "two_lines_and_stations",
       ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n"
       "11,,,,400,2.5,1200,6,2500,,0,, 0\r\n12,,,,410,2.5,1200,6,2500,,0,, 0\r\n"
       "\n=\n"
       "12;;;;500;3.2;1300;7;0;;0;; 0\r\n\r\n13;;;;510;3.5;1300;7;0;;0;; 0"
       "\n=\n"
       "Station,X,Y,Z\r\n11,100.5,200,10.25\r\n12.0,105,200,10\r\n12,106,\"200\",9\r\n");
  seed("tablejoin", "bom_and_words", "\xEF\xBB\xBF" "7,1,2,3\rStation;X\r\n-3,,,\n=\n\n");

  seed("kv16_word_data", "values", "1\r\n2.5\r\n-3,4\r\n1E3\r\nabc\r\n\r\n");
  seed("kv16_word_data", "bare_cr", "5\r6,,7\n&HFF\n");

  // kv16_header_exchange: a range byte, a words byte, then the sheet as the
  // export writes it, as a spreadsheet saves it with ";" and a byte-order
  // mark, and with bad cells.
  {
    korvane::CsvRow titles;
    for (int w = 1; w <= korvane::kHeaderWordCount; ++w) {
      titles.emplace_back(korvane::word_list_item(korvane::WordList::kSheetTitles, w));
    }
    std::vector<korvane::CsvRow> sheet = {titles};
    for (int trace = 1; trace <= 3; ++trace) {
      korvane::CsvRow row(korvane::kHeaderWordCount);
      for (int w = 1; w <= korvane::kHeaderWordCount; ++w) {
        row[static_cast<size_t>(w - 1)] = std::to_string(trace * 100 + w);
      }
      row[71] = "1056964608";
      sheet.push_back(row);
    }
    const std::string range_1_to_3 = std::string(1, static_cast<char>(12)) + '\0';
    seed("kv16_header_exchange", "exported", range_1_to_3 + korvane::join_csv_text(sheet));
    seed("kv16_header_exchange", "semicolons",
         range_1_to_3 + "\xEF\xBB\xBF" + korvane::join_csv_text(sheet, ';'));
    sheet[2][14] = "2,5";
    sheet[3][30] = "40000";
    sheet[1][0] = "\"-2.5\"";
    seed("kv16_header_exchange", "bad_cells", range_1_to_3 + korvane::join_csv_text(sheet, ';'));
    seed("kv16_header_exchange", "short", std::string("\x1D\x03") + "t\r\n1,,\"x\n");
  }

  const std::array<float, 4> picks = {12.5f, 0.0f, 31.25f, 40.0f};
  seed("picker_pick", "four_picks", picker::pick_file_text(picks, 4, 1.5f));
  seed("picker_pick", "bad_line", " 12.5\r\nx\r\n3\r\n");

  seed("freqview_command_line", "window", "f=/data/LINE1.su\nfpt=0\nlpt=500\nftr=1\nltr=24");
  seed("freqview_command_line", "swapped", "ltr=3\0ftr=2\0f=a b.su\0lpt=10\0fpt=2"sv);

  seed("tool_args", "keys", "key=tracl,tracf # sort keys\nns=100 dt=0.004\n\nverbose=1\ntmin=.5");
  seed("tool_args", "nested", "f=1,2,3\n\npar=@\nkey=offset");
  seed("tool_args", "names_itself", "par=@ ns=1\n\nkey=tracl");
  seed("tool_args", "positional", "\n\n+offset\n-tracl\nns=+12\n=bad");

  seed("rtf_text", "manual",
       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}\\f0 Line \\'e9t\\'e9\\par\r\n"
       "\\u8364?\\tab \\{braces\\}\\\\ {\\b bold}\\line end}");
  seed("rtf_text", "cut", "{\\rtf1 {\\b open");
  seed("rtf_text", "unicode_skip", "\r\n {\\rtf1\\uc2\\u-3913ab c\\pict{x}{\\header h}}");
  seed("file_read", "small", "\x08" "0123456");
  seed("file_read", "beyond_limit", "\x04" "0123456789");

  std::string stations;
  for (int i = 0; i < 4; ++i) stations += korvane::station_xyz_line(i, 100.5 + 5 * i, -2e-5, 1e15);
  seed("station_xyz", "written", stations);
  seed("station_xyz", "decimal_commas",
       "119;100,5;200,25;50,1\r\n7\t1,5\t-2\t3\n8;1.000,5;2;3\n");
  seed("station_xyz", "mixed", "\xEF\xBB\xBF\"12\"; 1,5 ;2;3\n\n 012 , \"4,5\" x,1E3,-.5D2\r\nStation,X,Y,Z\n");
  seed("meshmaker_interpolate", "gaps", stations + "9,0,0,0\r\n12,130,20,5\r\nSt,X,Y,Z\r\n");
  seed("meshmaker_interpolate", "wide_range", "1,1,1,1\r\n2e4,5,5,5\r\n");
  seed("separator_rewrite", "semicolons", "\x02" "1;2;3\r\n\r\n\"a;b\";c\n");
  seed("separator_rewrite", "blanks", "\x01" "  1   100.0\t200.0 \r\n\t\n x \"a b\" ;y\n");
  seed("separator_rewrite", "blanks_dropped", "\x03" "\n \n1 2\r\n  \r\n3\t4");
  int n = 0;
  for (const char* number : {" -12.5E+03\t", "1D-5", ".5", "1e400", "1e-400", "+0", "12,5"}) {
    seed("whole_number", "number_" + std::to_string(++n), number);
  }

  const std::string points = "Station,X,Y,Z\r\n1,100.5,200,10\r\n2,105,200.25,11\r\n3,x,,12";
  seed("meshmaker_points", "commas", std::string("\x04\x15\x2A") + points);
  seed("meshmaker_points", "six_columns", "\x06\x1F\x35" "1;2;3;4;5;6\n7;8;9;10;11;12\n");
  seed("meshmaker_points", "blanks", "\x3C\x00\x00" "  1   100.0\t200.0 5\n  2 103 204 6\n");
  meshmaker::PointTable table = meshmaker::read_points(points, {}, 10, 10);
  seed("meshmaker_three_d", "written", meshmaker::three_d_file_text(table));
  seed("meshmaker_three_d", "count_too_high", "POINT 1\r\n-1000\r\n 5 \r\n 1 2 3\r\n");
  seed("meshmaker_scan_map", "written", meshmaker::scan_map_text({-10.5, 250, 1e-5, 3e9}));
  seed("meshmaker_scan_map", "list", " 1, 2\n3 ,4x, 5\n");

  seed("traceout_velocity", "two_functions",
       "101, 0 100 200 0 0 0 0 0 0 0 1500,1600 1700 0 0 0 0 0 0 0 1500 1800 2000\r\n"
       "0 0 0 0 0 0 0 0\r\n205 50");
  seed("traceout_velocity", "words", "cdp 1 2\n\"3\",,4\n");

  seed("crossview_table", "results",
       "\0Station;X;Y;Z;V1;E1;V2;E2\r\n10;0;0;100;400;2.5;1500;8\r\n11;5;0;101;420;2;1600;7\r\n"
       "0;;;\r\n"sv);
  seed("crossview_table", "ask_other", "\x12" "St,X\n5,1\n3,2\n");
  seed("crossview_table", "nul_byte", "\x05" "a;b\0c"sv);
  seed("crossview_reference_points", "three",
       "1,10,0,100\r\n2,30.5,-4,100\r\n3,1e9,1e9\r\n0,heading\r\n4,1,1\r\n");
  seed("sheetout_results", "results", "Station,X,Y,Z,V1,E1\r\n1,0,0,10,400,2\r\n\"a,b\",\xE9\r\n");
  seed("sheetout_results", "one_cell", "x");

  seed("conversion_keyword", "interval", std::string(1, '\0') +
       "C 1 CLIENT\r\nC 2 sample interval 0.25 ms\r\nC 3 -1.5\r\n");
  seed("conversion_keyword", "own_keyword", "\x80" "ns=\nC1 NS= - -12.5.3\nX");
  seed("conversion_keyword", "no_line_end", std::string(1, '\4') + "X" + std::string(80, '7'));

  // An ABEM record: a text header of 2048 bytes (rate code on line 11,
  // channels on line 113), then two channels of seven 16-bit samples. The
  // first byte gives the decoder's counts.
  std::string abem_header;
  for (int line = 1; line <= 120; ++line) {
    abem_header += line == 11 ? "2\r\n" : line == 113 ? "2\r\n" : "0\r\n";
  }
  abem_header.resize(2048, ' ');
  std::string abem_samples;
  for (int i = 0; i < 14; ++i) abem_samples += {static_cast<char>(i * 9), static_cast<char>(i % 2 ? 0xff : 0)};
  seed("conversion_abem", "two_channels", "\x23" + abem_header + abem_samples);
  seed("conversion_abem", "short", "\x23" + abem_header.substr(0, 300));
}

// ---------------------------------------------------------------------------
// The programs' readers of SU records, projects and settings (kv16, traceout,
// freqview, sheetout). Their option bytes come first, as each target's
// header describes them.

std::string le16_text(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A spread of `records` records of `channels` traces (tracf 1 .. channels,
// fldr the record), ns samples at dt, picks in fbp, a few words that the
// section page reads.
std::string spread_bytes(int records, int channels, int ns, int dt) {
  using sutools::testing::make_trace;
  std::vector<sutools::testing::TestTrace> traces;
  for (int r = 1; r <= records; ++r) {
    for (int c = 1; c <= channels; ++c) {
      const int k = (r - 1) * channels + c;
      traces.push_back(make_trace(ns, dt,
                                  {{"tracl", k},
                                   {"fldr", r},
                                   {"tracf", c},
                                   {"trid", c == 2 ? 2 : 1},
                                   {"fbp", c == 3 ? 0 : 50 * c + r},
                                   {"tstat", 2 * c},
                                   {"cdp", 100 + k},
                                   {"nhs", c},
                                   {"selev", 250},
                                   {"sdepth", 2}},
                                  0.5f * static_cast<float>(k), c % 2 ? 1.5f : -0.75f));
    }
  }
  return su_bytes(traces);
}

// A line of five shots (two offset shots) and twelve receivers, with picks,
// velocities and thicknesses.
kv16::ProjectModel line_project() {
  kv16::ProjectModel model;
  model.Nb_Shots = 5;
  model.Nb_Geophones = 12;
  model.Line_Length = 60.0;
  model.Total_Time = 90.0;
  kv16::Size_Project_Arrays(model);
  const double shots[] = {0, -10, 0, 30, 60, 70};
  for (int s = 1; s <= 5; ++s) {
    model.Shot_Position[static_cast<size_t>(s)] = shots[s];
    model.Shot_Elevation[static_cast<size_t>(s)] = 100 + s;
    model.Velocity_A(s, 1) = 400;
    model.Velocity_A(s, 2) = 1500;
    model.Velocity_B(s, 1) = 420;
    model.Intercept_A(s, 1) = 8.5;
    model.Shot_Thickness(s, 1) = 3.5 + s;
    for (int r = 1; r <= 12; ++r) {
      const double x = 5.0 * r - 2.5;
      const double d = x > shots[s] ? x - shots[s] : shots[s] - x;
      model.Picks(s, r) = static_cast<float>(d < 15 ? d / 0.4 : 8.5 + d / 1.5);
    }
  }
  for (int r = 1; r <= 12; ++r) {
    model.Receiver_Table(kv16::receiver_row::kDistance, r) = static_cast<float>(5.0 * r - 2.5);
    model.Receiver_Table(kv16::receiver_row::kElevation, r) = static_cast<float>(100 + r % 3);
    model.Receiver_Table(kv16::receiver_row::kV1, r) = 400;
    model.Receiver_Table(kv16::receiver_row::kE1, r) = 4.5;
  }
  model.SU_File = "/data/LINE1.su";
  return model;
}

void program_reader_seeds(const fs::path& sample_line) {
  const std::string line = read_file(sample_line / "LINE1.su");
  std::string line_start;
  if (line.size() >= 240) {
    const uint16_t ns = static_cast<uint8_t>(line[114]) | (static_cast<uint8_t>(line[115]) << 8);
    line_start = line.substr(0, 3 * (240 + 4 * static_cast<size_t>(ns)));
  }
  const std::string spread = spread_bytes(2, 4, 16, 1000);  // 8 traces
  const std::string six = spread_bytes(2, 3, 12, 500);      // 6 traces
  const std::string partial = spread.substr(0, spread.size() - 30);
  const std::string long_trace =
      su_bytes({sutools::testing::make_trace(40000, 250, {{"tracl", 1}})});

  // kv16_geometry: options, spacing (halves), the file.
  seed("kv16_geometry", "spread", "\x00\x0A"s + spread);
  seed("kv16_geometry", "offsets", "\x01\x0A" + spread);
  seed("kv16_geometry", "stations", std::string("\x16\x0A") + partial);
  if (!line_start.empty()) seed("kv16_geometry", "sample_line_start", "\x01\x0A" + line_start);
  seed("kv16_geometry", "short", "\x01\x0A" + spread.substr(0, 200));

  // kv16_su_picks: shots, receivers, cells, "|SU|", the record.
  const std::string cells = "12.5\n0\n\n3276.7\n-4\n44.73 ms\n";
  seed("kv16_su_picks", "two_shots", "\x02\x03" + cells + "|SU|" + six);
  seed("kv16_su_picks", "beyond_the_word",
       "\x02\x03"
       "1\n2\n3276.8\n|SU|" +
           six);
  seed("kv16_su_picks", "short_record", "\x03\x03" + cells + "|SU|" + six);

  // kv16_first_break_shift: answers, receivers, first trace, shift, cells, the record.
  const std::string grid_cells = "\n12.5\n0\n30\n-1\n7 ms\n";
  seed("kv16_first_break_shift", "channels_2_to_4",
       "\x02\x04\x04\x01" + le16_text(25) + grid_cells + "|SU|" + spread);
  seed("kv16_first_break_shift", "earlier",
       "\x01\x08\x04\x05" + le16_text(-60) + grid_cells + "|SU|" + spread);
  seed("kv16_first_break_shift", "beyond_the_word",
       "\x01\x04\x04\x01" + le16_text(32700) + "|SU|" + spread);

  // kv16_shot_removal: shot, receivers, model shots, the record.
  seed("kv16_shot_removal", "middle_shot", "\x02\x03\x04" + spread_bytes(4, 3, 8, 1000));
  seed("kv16_shot_removal", "last_shot_partial", "\x02\x04\x02" + partial);
  seed("kv16_shot_removal", "beyond_the_record", "\x03\x04\x03" + spread);
  seed("kv16_shot_removal", "no_such_shot", "\x09\x04\x03" + spread);

  // kv16_time_shift: first and last trace, shift, channels, the record.
  seed("kv16_time_shift", "later", "\x02\x05" + le16_text(40) + "\x04" + spread);
  seed("kv16_time_shift", "earlier", "\x01\x08" + le16_text(-25) + "\x04" + spread);
  seed("kv16_time_shift", "under_a_sample", "\x01\x08" + le16_text(3) + "\x04" + spread);
  seed("kv16_time_shift", "pick_beyond", "\x01\x02" + le16_text(32000) + "\x04" + six);

  // kv16_pick_write: trace, time, cell, unfiltered copy, traces to reverse, the record.
  seed("kv16_pick_write", "pick_and_copy",
       le16_text(2) + le16_text(49) + "\x01\x02\x01\x01\x03\x00\x00"s + spread);
  seed("kv16_pick_write", "outside",
       le16_text(9) + le16_text(20000) + "\x07\x00\x00\x09\x00\x00\x00"s + spread);

  // kv16_header_block: first, last, edited trace, word, value, the file.
  seed("kv16_header_block", "long_file",
       le16_text(5) + le16_text(200) + le16_text(7) + "\x56" + "\x28\x00\x00\x00"s +
           spread_bytes(13, 10, 1, 1000));
  seed("kv16_header_block", "float_word",
       le16_text(-3) + le16_text(4) + le16_text(2) + "\x48" + "\x02\x00\x00\x00"s + partial);
  seed("kv16_header_block", "no_such_word",
       le16_text(1) + le16_text(4) + le16_text(2) +
           "\x00"
           "\x02\x00\x00\x00"s +
           spread);

  // kv16_renumber: kind, channels, first record, the file.
  for (int kind = 0; kind < 4; ++kind) {
    seed("kv16_renumber", "kind_" + std::to_string(kind),
         std::string{static_cast<char>(kind), '\x03', '\x0A', '\0', '\0', '\0'} + partial);
  }
  seed("kv16_renumber", "last_record_too_large", std::string("\x02\x01\xFF\xFF\xFF\x7F") + spread);

  // Station XYZ files.
  std::string stations;
  for (int i = 1; i <= 6; ++i) {
    stations += korvane::station_xyz_line(i, 1000 + 5.1 * i, 2000 - 0.5 * i, 100 + i % 2);
  }
  // kv16_distance_corrections: geophones, shots, spacing, offset, the file.
  seed("kv16_distance_corrections", "six_points",
       "\x06\x03" + le16_text(50) + le16_text(100) + stations + "9,1,1,1\r\n012,5,5,5\r\n");
  seed("kv16_distance_corrections", "steep",
       "\x04\x04" + le16_text(10) + le16_text(0) + "1,0,0,0\n2,1,0,50\n3,2,0,0\n4,3,0,0\n");

  // kv16_results_grid: the project's number, the project, "|XYZ|", stations.
  const std::string project = kv16::project_file_text(line_project());
  seed("kv16_results_grid", "line", "\x01" + project + "|XYZ|" + stations);
  seed("kv16_results_grid", "heading_and_semicolons",
       "\x0B" + kv16::project_file_text(small_project()) +
           "|XYZ|Station;X;Y;Z\r\n11;1;2;3\r\n12;x;;\r\n");
  const std::string sample = read_file(sample_line / "LINE1.KV5");
  if (!sample.empty())
    seed("kv16_results_grid", "sample_line", "\x01" + sample + "|XYZ|" + stations);

  seed("kv16_level_file", "levels", "LVL\r\n400 #0000FF\r\n1200 0 255 0\r\n2800\r\n");
  seed("kv16_level_file", "unsorted", "3000,255,0,0\n; remark\n500\n1e400\n-20 #00ff00\n");

  korvane::Profile kv16_profile;
  (void)kv16::write_settings(kv16::Settings{}, "/opt/korvane", kv16_profile);
  seed("kv16_settings_keys", "defaults", kv16_profile.text());
  seed("kv16_settings_keys", "counts_and_classes",
       "[Array]\r\nShot=72\r\nReceiver=512\r\n[Color]\r\nVelocity 1=300\r\nVelocity 3=abc\r\n"
       "Color 2=&HFF00&\r\nColor 6=99999999999\r\n[DROMO]\r\nFile=/data/x.KV5\r\n");

  // traceout: the SU file alone, then the section page's input.
  seed("traceout_su_choice", "spread", spread);
  seed("traceout_su_choice", "partial", partial);
  seed("traceout_su_choice", "ns_40000", long_trace);
  if (!line_start.empty()) seed("traceout_su_choice", "sample_line_start", line_start);
  const std::string page_fields = "1\n8\n150\n100\n16\n4\n25\n40\n2\n1.5\n0";
  const std::string velocities =
      "101, 0 5 10 0 0 0 0 0 0 0 1500,1600 1700 0 0 0 0 0 0 0 1500 1800 2000\r\n";
  seed("traceout_section_page", "plain", std::string("\x08\x12") + page_fields + "|SU|" + spread);
  seed("traceout_section_page", "every_overlay",
       std::string("\xEF\x23") + page_fields + "|SU|" + spread + "|VEL|" + velocities);
  seed("traceout_section_page", "colour_inverse",
       std::string("\x58\x48") + "-2\n99\n150\n100\n8\n0\n25\n10\n0\n-1\n3|SU|" + six +
           "|VEL||INI|[LUMETRA]\r\nAmplitude1=255\r\nAmplitude6=&HFF00\r\n");
  seed("traceout_section_page", "too_wide", std::string("\x00\x10"s) + "1\n8\n500|SU|" + spread);

  // freqview_analysis: first sample, window less 1, first trace less 1, traces less 1, the file.
  seed("freqview_analysis", "spread", le16_text(2) + le16_text(7) + "\x00\x05"s + spread);
  seed("freqview_analysis", "beyond_the_traces",
       le16_text(0) + le16_text(15) + "\x06\x03" + spread);
  seed("freqview_analysis", "ns_40000", le16_text(0) + le16_text(63) + "\x00\x00"s + long_trace);
  if (!line_start.empty()) {
    seed("freqview_analysis", "sample_line_start",
         le16_text(0) + le16_text(1023) + "\x00\x02"s + line_start);
  }

  // sheetout: options, the project, then the CSV or the settings.
  const std::string csv = "Station,X,Y,Z,V1,E1\r\n1,0,0,10,400,2\r\n2,5,0,11,410,2.5\r\n";
  seed("sheetout_project", "with_results", "\x08" + project + "|CSV|" + csv);
  seed("sheetout_project", "lower_case_depth_plot", "\x1B" + project + "|CSV|" + csv);
  seed("sheetout_project", "empty", "\x00"s);
  seed("sheetout_project", "other_extension", "\x04" + project);
  if (!sample.empty()) seed("sheetout_project", "sample_line", "\x01" + sample);
  seed("sheetout_settings_files", "both",
       "\x03[Marge]\r\nLeft_Margin=40\r\n[Print]\r\nAngle=45\r\nColor3=99999999999\r\n"
       "\0[korvane]\r\nLangue=F\r\nUnits=ft\r\n"sv);
  seed("sheetout_settings_files", "folder_in_place",
       "\x06[Print]\r\nColor1=255\r\n\0[korvane]\r\n"sv);
  const std::string classes = kv16_profile.text();
  for (int type : {1, 2, 4, 6}) {
    seed("sheetout_traveltime_curves", "type_" + std::to_string(type - 1),
         std::string{static_cast<char>(type), static_cast<char>(type == 2 ? 0x1F : 0x01)} +
             project + "|INI|" + classes + "|CSV|" + csv);
  }
  seed("sheetout_traveltime_curves", "too_wide", "\x02\x20" + project + "|INI||CSV|");
  if (!sample.empty()) {
    seed("sheetout_traveltime_curves", "sample_line_by_velocity",
         "\x04\x08" + sample + "|INI|" + classes + "|CSV|");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_seeds <seed folder> <sample line folder> [<target>...]\n");
    return 1;
  }
  seed_root = argv[1];
  std::error_code ignored;
  fs::remove_all(seed_root, ignored);
  fs::create_directories(seed_root);
  for (int i = 3; i < argc; ++i) fs::create_directories(seed_root / argv[i]);
  korvane::fuzz::write_tool_seeds(seed);
  su_seeds(argv[2]);
  conversion_reader_seeds();
  seg2_seeds();
  segy_seeds();
  segd_seeds();
  project_seeds(argv[2]);
  settings_seeds();
  small_text_seeds();
  program_reader_seeds(argv[2]);
  return 0;
}
