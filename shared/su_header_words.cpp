#include "shared/su_header_words.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "shared/numbers.h"

namespace korvane {
namespace {

constexpr std::array<HeaderWord, kHeaderWordCount> kWords = {{
    {1, "tracl", "1   Trace sequence number within line.", 0, 4, WordType::kInt32},
    {2, "tracr", "2   Trace sequence number within reel.", 4, 4, WordType::kInt32},
    {3, "fldr", "3   Original field record number.", 8, 4, WordType::kInt32},
    {4, "tracf", "4   Trace sequence number within original field record.", 12, 4,
     WordType::kInt32},
    {5, "ep", "5   Energy source point number.", 16, 4, WordType::kInt32},
    {6, "cdp", "6   CDP ensemble number.", 20, 4, WordType::kInt32},
    {7, "cdpt", "7   Trace sequence number within CDP ensemble.", 24, 4, WordType::kInt32},
    {8, "trid", "8   Trace identification code:1=data, 2=dead...", 28, 2, WordType::kInt16},
    {9, "nvs", "9   Number of vertically summed traces yielding this trace.", 30, 2,
     WordType::kInt16},
    {10, "nhs", "10  Number of horizontally stacked traced yielding this trace.", 32, 2,
     WordType::kInt16},
    {11, "duse", "11  Data use (1 = production, 2 = test).", 34, 2, WordType::kInt16},
    {12, "offset", "12  Distance from source point to receiver group.", 36, 4, WordType::kInt32},
    {13, "gelev", "13  Receiver group elevation.", 40, 4, WordType::kInt32},
    {14, "selev", "14  Surface elevation at source.", 44, 4, WordType::kInt32},
    {15, "sdepth", "15  Source depth below surface.", 48, 4, WordType::kInt32},
    {16, "gdel", "16  Datum elevation at receiver group.", 52, 4, WordType::kInt32},
    {17, "sdel", "17  Datum elevation at source.", 56, 4, WordType::kInt32},
    {18, "swdep", "18  Water depth at source.", 60, 4, WordType::kInt32},
    {19, "gwdep", "19  Water depth at receiver group.", 64, 4, WordType::kInt32},
    {20, "scalel", "20  Scalar for elevations and depths (+ = multiplier,", 68, 2,
     WordType::kInt16},
    {21, "scalco", "21  Scalar for coordinates (+ = multiplier,", 70, 2, WordType::kInt16},
    {22, "sx", "22  X source coordinate.", 72, 4, WordType::kInt32},
    {23, "sy", "23  Y source coordinate.", 76, 4, WordType::kInt32},
    {24, "gx", "24  X receiver group coordinate.", 80, 4, WordType::kInt32},
    {25, "gy", "25  Y receiver group coordinate.", 84, 4, WordType::kInt32},
    {26, "counit", "26  Coordinate units (1 = length in meters or feet, 2 = arc seconds).", 88, 2,
     WordType::kInt16},
    {27, "wevel", "27  Weathering velocity.", 90, 2, WordType::kInt16},
    {28, "swevel", "28  Subweathering velocity.", 92, 2, WordType::kInt16},
    {29, "sut", "29  Uphole time at source.", 94, 2, WordType::kInt16},
    {30, "gut", "30  Uphole time at receiver group.", 96, 2, WordType::kInt16},
    {31, " sstat", "31  Source static correction.", 98, 2, WordType::kInt16},
    {32, "gstat", "32  Receiver group static correction.", 100, 2, WordType::kInt16},
    {33, "tstat", "33  Total static applied.", 102, 2, WordType::kInt16},
    {34, "laga", "34  Lag time between end of header and time break in milliseconds.", 104, 2,
     WordType::kInt16},
    {35, "lagb", "35  Lag time between time break and shot in milliseconds.", 106, 2,
     WordType::kInt16},
    {36, "delrt", "36  Lag time beteen shot and recording start in milliseconds.", 108, 2,
     WordType::kInt16},
    {37, "muts", "37  Start of mute time", 110, 2, WordType::kInt16},
    {38, "mute", "38  End of mute time.", 112, 2, WordType::kInt16},
    {39, "ns", "39  Number of samples in this trace.", 114, 2, WordType::kInt16},
    {40, "dt", "40  Sample interval of this trace in microseconds.", 116, 2, WordType::kInt16},
    {41, "gain", "41  Field instrument gain type code:3=FPT,1=fixed", 118, 2, WordType::kInt16},
    {42, "igc", "42  Instrument gain constant.", 120, 2, WordType::kInt16},
    {43, "lgi", "43  Intrument early gain in decibels.", 122, 2, WordType::kInt16},
    {44, "corr", "44  Correlated (1 = no, 2 = yes).", 124, 2, WordType::kInt16},
    {45, "sfs", "45  Sweep frequency at start.", 126, 2, WordType::kInt16},
    {46, "sfe", "46  Sweep fequency at end.", 128, 2, WordType::kInt16},
    {47, "slen", "47  Sweep length in milliseconds.", 130, 2, WordType::kInt16},
    {48, "styp", "48  Sweep type code:", 132, 2, WordType::kInt16},
    {49, "stas", "49  Sweep taper trace length at start in milliseconds.", 134, 2,
     WordType::kInt16},
    {50, "stae", "50  Sweep taper trace length at end in milliseconds.", 136, 2, WordType::kInt16},
    {51, "tatyp", "51  Taper type code:", 138, 2, WordType::kInt16},
    {52, "afilf", "52  Alias filter frequency.", 140, 2, WordType::kInt16},
    {53, "afils", "53  Alias filter slope.", 142, 2, WordType::kInt16},
    {54, "nofilf", "54  Notch filter frequency.", 144, 2, WordType::kInt16},
    {55, "nofils", "55  Notch filter slope.", 146, 2, WordType::kInt16},
    {56, "lcf", "56  Low cut frequency.", 148, 2, WordType::kInt16},
    {57, "hcf", "57  High cut frequency.", 150, 2, WordType::kInt16},
    {58, "lcs", "58  Low cut slope.", 152, 2, WordType::kInt16},
    {59, "hcs", "59  High cut slope.", 154, 2, WordType::kInt16},
    {60, "Year", "60  Year data recorded.", 156, 2, WordType::kInt16},
    {61, "Day", "61  Day of year.", 158, 2, WordType::kInt16},
    {62, "Hour", "62  Hour of day (24-h clock)", 160, 2, WordType::kInt16},
    {63, "Minute", "63  Minute of hour.", 162, 2, WordType::kInt16},
    {64, "sec", "64  Second of minute.", 164, 2, WordType::kInt16},
    {65, "timbas", "65  Time basis (1 = local, 2 = GMT, 3 = other).", 166, 2, WordType::kInt16},
    {66, "trwf", "66  Trace weighting factor for fixed", 168, 2, WordType::kInt16},
    {67, "grnors", "67  Geophone group number of roll switch position one.", 170, 2,
     WordType::kInt16},
    {68, "grnofr", "68  Geophone group number of first trace of original field record.", 172, 2,
     WordType::kInt16},
    {69, "grnlof", "69  Geophone group number of last trace of original field record.", 174, 2,
     WordType::kInt16},
    {70, "gaps", "70  Gap size (total number of groups dropped).", 176, 2, WordType::kInt16},
    {71, "otrav", "71  Overtravel associated with taper (1 = down/behind, 2 = up/ahead).", 178, 2,
     WordType::kInt16},
    {72, "d1/fbp", "72  sample spacing for non-seismic data", 180, 4, WordType::kFloat32},
    {73, "f1", "73  first sample location for non-seismic data", 184, 4, WordType::kFloat32},
    {74, "d2", "74  sample spacing between traces", 188, 4, WordType::kFloat32},
    {75, "f2", "75  first trace location", 192, 4, WordType::kFloat32},
    {76, "ungpow", "75  negative of power used for dynamic range compression", 196, 4,
     WordType::kFloat32},
    {77, "unscale", "77  reciprocal of scaling factor to normalize range", 200, 4,
     WordType::kFloat32},
    {78, "ntr", "78  number of traces", 204, 4, WordType::kInt32},
    {79, "mark", "79  mark selected traces", 208, 2, WordType::kInt16},
    {80, "unmass", "80  unassigned--NOTE: last entry causes", 210, 2, WordType::kInt16},
    {81, "Velocity1", "81  Velocity 1", 212, 2, WordType::kInt16},
    {82, "Thick1", "82  Thickness 1", 214, 2, WordType::kInt16},
    {83, "Velocity2", "83  Velocity 2", 216, 2, WordType::kInt16},
    {84, "Thick2", "84  Thickness 3", 218, 2, WordType::kInt16},
    {85, "Velocity3", "85  Velocity 3", 220, 2, WordType::kInt16},
    {86, "First breaks", "86  First break", 222, 2, WordType::kInt16},
    {87, "Thick3", "87 Thick3", 224, 2, WordType::kInt16},
    {88, "Velocity4", "88 Velocity4", 226, 2, WordType::kInt16},
    {89, "Shot St", "89 Shot St", 228, 4, WordType::kInt32},
    {90, "Group St", "90 Group St", 232, 4, WordType::kInt32},
}};

// Seismic Unix names of the words whose titles read otherwise.
struct Alias {
  std::string_view name;
  int number;
};
constexpr Alias kAliases[] = {
    {"sstat", 31},  {"year", 60},     {"day", 61}, {"hour", 62},
    {"minute", 63}, {"shortpad", 80}, {"d1", 72},  {"fbp", 86},
};

constexpr std::string_view kCopyItem34 =
    "34  Lag time between end of Copy_Header and time break in milliseconds.";

constexpr std::string_view kExportItems81To90[] = {
    "81  Refraction Velocity 1", "82  Thickness layer 1",     "83  Refraction Velocity 2",
    "84  Thickness layer 1",     "85  Refraction Velocity 3", "86  First break pick ms*10",
    "87 Thickness layer 3",      "88 Velocity layer 4",       "89 Shot Station",
    "90 Group Station",
};

// Row 1 of the spreadsheet exchange: the title of each word.
constexpr std::string_view kSheetTitles[kHeaderWordCount] = {
    "Trace sequence number within line.",
    "Trace sequence number within reel.",
    "Original field record number.",
    "Trace sequence number within original field record.",
    "Energy source point number.",
    "CDP ensemble number.",
    "Trace sequence number within CDP ensemble.",
    "Trace identification code:1=data, 2=dead...",
    "Number of vertically summed traces",
    "Number of horizontally stacked",
    "Data use (1 = production, 2 = test,1).",
    "Distance from source point to receiver group.",
    "Receiver group elevation.",
    "Surface elevation at source.",
    "Source depth below surface.",
    "Datum elevation at receiver group.",
    "Datum elevation at source.",
    "Water depth at source.",
    "Water depth at receiver group.",
    "Scalar for elevations and depths",
    "Scalar for coordinates ",
    "X source coordinate.",
    "Y source coordinate.",
    "X receiver group coordinate.",
    "Y receiver group coordinate.",
    "Coordinate units (1 = length in meters or feet, 2 = arc seconds,1).",
    "Weathering velocity.",
    "Subweathering velocity.",
    "Uphole time at source.",
    "Uphole time at receiver group.",
    "Source static correction.",
    "Receiver group static correction.",
    "Total static applied.",
    "Lag time between end of header and time break in milliseconds.",
    "Lag time between time break and shot in milliseconds.",
    "Lag time beteen shot and recording start in milliseconds.",
    "Start of mute time",
    "End of mute time.",
    "Number of samples in this trace.",
    "Sample interval of this trace in microseconds.",
    "Field instrument gain type code:3=FPT,1=fixed",
    "Instrument gain constant.",
    "Intrument early gain in decibels.",
    "Correlated (1 = no, 2 = yes).",
    "Sweep frequency at start.",
    "Sweep fequency at end.",
    "Sweep length in milliseconds.",
    "Sweep type code:",
    "Sweep taper trace length at start in milliseconds.",
    "Sweep taper trace length at end in milliseconds.",
    "Taper type code:",
    "Alias filter frequency.",
    "Alias filter slope.",
    "Notch filter frequency.",
    "Notch filter slope.",
    "Low cut frequency.",
    "High cut frequency.",
    "Low cut slope.",
    "High cut slope.",
    "Year data recorded.",
    "Day of year.",
    "Hour of day (1,24-h clock,1)",
    "Minute of hour.",
    "Second of minute.",
    "Time basis (1,1 = local, 2 = GMT, 3 = other,1).",
    "Trace weighting factor for fixed",
    "Geophone group number of roll switch position one.",
    "Geophone group number of first trace of original field record.",
    "Geophone group number of last trace of original field record.",
    "Gap size ",
    "Overtravel associated with taper ",
    "sample spacing for non-seismic data",
    "First sample location for non-seismic data",
    "sample spacing between traces",
    "First trace location",
    "negative of power used for dynamic range compression",
    "reciprocal of scaling factor to normalize range",
    "number of traces",
    "mark selected traces",
    "unmass",
    "Velocity 1",
    "Thickness layer 1",
    "Velocity 2",
    "Thickness layer 2",
    "Velocity 3",
    "First break time",
    "Thickness layer 3",
    "Velocity 4",
    "Shot station",
    "Group station",
};

}  // namespace

std::span<const HeaderWord, kHeaderWordCount> header_words() {
  return kWords;
}

const HeaderWord* header_word(int number) {
  if (number < 1 || number > kHeaderWordCount) return nullptr;
  return &kWords[static_cast<size_t>(number - 1)];
}

const HeaderWord* find_header_word(std::string_view name) {
  for (const HeaderWord& word : kWords) {
    if (word.title == name) return &word;
  }
  for (const Alias& alias : kAliases) {
    if (alias.name == name) return header_word(alias.number);
  }
  return nullptr;
}

std::string_view word_list_item(WordList list, int number) {
  const HeaderWord* word = header_word(number);
  if (word == nullptr) return {};
  if (list == WordList::kSheetTitles) return kSheetTitles[static_cast<size_t>(number - 1)];
  if (list == WordList::kCopy && number == 34) return kCopyItem34;
  if (list == WordList::kExport && number >= 81) {
    return kExportItems81To90[static_cast<size_t>(number - 81)];
  }
  return word->description;
}

float load_le_f32(const uint8_t* p) {
  return std::bit_cast<float>(static_cast<uint32_t>(load_le_i32(p)));
}

void store_le_f32(uint8_t* p, float value) {
  store_le_i32(p, static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
}

double decode_word(const HeaderWord& word, const uint8_t* p) {
  switch (word.type) {
    case WordType::kInt16:
      return load_le_i16(p);
    case WordType::kInt32:
      return load_le_i32(p);
    case WordType::kFloat32:
      return load_le_f32(p);
  }
  return 0.0;
}

Result<std::array<uint8_t, 4>> encode_word(const HeaderWord& word, double value) {
  std::array<uint8_t, 4> out{};
  const auto refuse = [&]() {
    return fail(ErrorCode::kOutOfRange,
                std::string(word.title) + " cannot hold " + plain_text(value));
  };
  switch (word.type) {
    case WordType::kInt16: {
      const std::optional<int16_t> v = to_int16(value);
      if (!v) return refuse();
      store_le_i16(out.data(), *v);
      break;
    }
    case WordType::kInt32: {
      const std::optional<int32_t> v = to_int32(value);
      if (!v) return refuse();
      store_le_i32(out.data(), *v);
      break;
    }
    case WordType::kFloat32: {
      const auto f = static_cast<float>(value);
      if (std::isfinite(value) && !std::isfinite(f)) return refuse();
      store_le_f32(out.data(), f);
      break;
    }
  }
  return out;
}

TraceHeader::TraceHeader(std::span<const uint8_t, kTraceHeaderBytes> bytes) {
  std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

Result<double> TraceHeader::get(int number) const {
  const HeaderWord* word = header_word(number);
  if (word == nullptr) return fail(ErrorCode::kOutOfRange, "word " + std::to_string(number));
  return get(*word);
}

Result<double> TraceHeader::get(std::string_view name) const {
  const HeaderWord* word = find_header_word(name);
  if (word == nullptr) return fail(ErrorCode::kNotFound, std::string(name));
  return get(*word);
}

Status TraceHeader::set(int number, double value) {
  const HeaderWord* word = header_word(number);
  if (word == nullptr) return fail(ErrorCode::kOutOfRange, "word " + std::to_string(number));
  return set(*word, value);
}

Status TraceHeader::set(std::string_view name, double value) {
  const HeaderWord* word = find_header_word(name);
  if (word == nullptr) return fail(ErrorCode::kNotFound, std::string(name));
  return set(*word, value);
}

Status TraceHeader::set_ns(int ns) {
  if (ns < 0 || ns > kLargestNs) return fail(ErrorCode::kOutOfRange, "ns " + std::to_string(ns));
  const auto u = static_cast<uint16_t>(ns);
  bytes_[kNsOffset] = static_cast<uint8_t>(u & 0xFF);
  bytes_[kNsOffset + 1] = static_cast<uint8_t>(u >> 8);
  return {};
}

Status TraceHeader::set(const HeaderWord& word, double value) {
  Result<std::array<uint8_t, 4>> encoded = encode_word(word, value);
  if (!encoded) return Failure{encoded.error()};
  std::copy_n(encoded->begin(), word.bytes, bytes_.begin() + word.offset);
  return {};
}

}  // namespace korvane
