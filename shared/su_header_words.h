#pragma once
// The 90 trace-header words of an SU trace and the 240-byte header that holds
// them.
//
// Conventions:
//  - word numbers run from 1 to 90; words 1 to 80 are the Seismic Unix words at
//    their usual offsets, words 81 to 90 the suite's own (velocities,
//    thicknesses, the first-break pick `fbp`, shot and group stations), kept in
//    the unassigned area at the end of the header;
//  - offsets are 0-based byte positions inside the header; bytes 236 to 239
//    belong to no word and are never read or written through a word;
//  - every value is little-endian whatever the host: words are assembled byte
//    by byte, never copied in host order;
//  - values travel as double: every int16, int32 and float32 value is exact in
//    a double. Writing rounds to the nearest whole number, a half to the even
//    neighbour, for the integer words, and takes the value as a float for the
//    float words; a value that does not fit is refused and the word keeps its
//    bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "shared/result.h"

namespace korvane {

inline constexpr int kHeaderWordCount = 90;
inline constexpr size_t kTraceHeaderBytes = 240;

enum class WordType { kInt16, kInt32, kFloat32 };

struct HeaderWord {
  int number;                    // 1 to 90
  std::string_view title;        // row text of the header grid, exactly as shown (" sstat")
  std::string_view description;  // item of the word-change list, exactly as shown
  int offset;                    // byte offset inside the 240-byte header
  int bytes;                     // 2 or 4
  WordType type;
};

// Word numbers that the suite's code names directly.
inline constexpr int kWordTracl = 1;
inline constexpr int kWordFldr = 3;
inline constexpr int kWordTracf = 4;
inline constexpr int kWordEp = 5;
inline constexpr int kWordTrid = 8;
inline constexpr int kWordOffset = 12;
inline constexpr int kWordGelev = 13;
inline constexpr int kWordSelev = 14;
inline constexpr int kWordSdepth = 15;
inline constexpr int kWordScalel = 20;
inline constexpr int kWordScalco = 21;
inline constexpr int kWordSx = 22;
inline constexpr int kWordGx = 24;
inline constexpr int kWordDelrt = 36;
inline constexpr int kWordNs = 39;
inline constexpr int kWordDt = 40;
inline constexpr int kWordD1 = 72;
inline constexpr int kWordNtr = 78;
inline constexpr int kWordFbp = 86;

// Byte offsets of the words read on every trace, for code that works on raw
// header bytes.
inline constexpr size_t kNsOffset = 114;
inline constexpr size_t kDtOffset = 116;
inline constexpr size_t kFbpOffset = 222;

// The largest ns an SU trace can say: ns is an unsigned 16-bit word in
// Seismic Unix, so its tools and streams take traces of up to 65535 samples.
// The word table reads word 39 as int16, as the header editor shows it; the
// programs' own limit is that of SuFile (kLargestFileNs, su_file.h).
inline constexpr int kLargestNs = 65535;

// The whole table, word 1 first (index = number - 1).
std::span<const HeaderWord, kHeaderWordCount> header_words();

// The word with that number; nullptr outside 1 to 90.
const HeaderWord* header_word(int number);

// The word with that name: its title exactly as written (" sstat",
// "First breaks", "d1/fbp"), or one of the Seismic Unix names that differ from
// the titles ("sstat", "d1", "fbp", "year", "day", "hour", "minute",
// "shortpad"). Case matters, as in Seismic Unix. nullptr for any other name.
const HeaderWord* find_header_word(std::string_view name);

// The four 90-item word lists of the header editor; item k describes word k.
enum class WordList {
  kWordChange,   // the word-change list: the descriptions of the table
  kCopy,         // the header-copy list: item 34 differs
  kExport,       // the spreadsheet-export list: items 81 to 90 differ
  kSheetTitles,  // row 1 of the spreadsheet exchange: a title, no number
};
// Item `number` (1 to 90) of the list; empty outside 1 to 90.
std::string_view word_list_item(WordList list, int number);

// Little-endian access to raw bytes. `p` points at the first byte of the value.
inline int16_t load_le_i16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline uint16_t load_le_u16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int32_t load_le_i32(const uint8_t* p) {
  const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(u);
}
float load_le_f32(const uint8_t* p);
inline void store_le_i16(uint8_t* p, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}
inline void store_le_i32(uint8_t* p, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>((u >> 8) & 0xFF);
  p[2] = static_cast<uint8_t>((u >> 16) & 0xFF);
  p[3] = static_cast<uint8_t>(u >> 24);
}
void store_le_f32(uint8_t* p, float value);

// The value of a word as stored at `p` (the word's first byte).
double decode_word(const HeaderWord& word, const uint8_t* p);

// The bytes (first `word.bytes` of the array) that store `value` in the word:
// kOutOfRange when the rounded value does not fit an integer word (or is NaN),
// or a finite value lies beyond the float range of a float word. NaN and the
// infinities pass unchanged into a float word.
Result<std::array<uint8_t, 4>> encode_word(const HeaderWord& word, double value);

// One 240-byte trace header, zero when default-constructed.
class TraceHeader {
 public:
  TraceHeader() = default;
  explicit TraceHeader(std::span<const uint8_t, kTraceHeaderBytes> bytes);

  std::span<const uint8_t, kTraceHeaderBytes> bytes() const { return bytes_; }
  std::span<uint8_t, kTraceHeaderBytes> bytes() { return bytes_; }

  // Value of a word: kOutOfRange for a number outside 1 to 90, kNotFound for a
  // name find_header_word does not know.
  Result<double> get(int number) const;
  Result<double> get(std::string_view name) const;
  double get(const HeaderWord& word) const {
    return decode_word(word, bytes_.data() + word.offset);
  }

  // Stores a value (see encode_word); on failure the header is unchanged.
  Status set(int number, double value);
  Status set(std::string_view name, double value);
  Status set(const HeaderWord& word, double value);

  // Stores ns as the unsigned word it is (set(kWordNs, ...) follows the word
  // table, which holds ns up to 32767); kOutOfRange outside 0 to kLargestNs,
  // the header then unchanged.
  Status set_ns(int ns);

  // The words read on every trace, typed.
  int32_t tracl() const { return load_le_i32(bytes_.data() + 0); }
  int32_t fldr() const { return load_le_i32(bytes_.data() + 8); }
  int32_t tracf() const { return load_le_i32(bytes_.data() + 12); }
  int32_t ep() const { return load_le_i32(bytes_.data() + 16); }
  int16_t trid() const { return load_le_i16(bytes_.data() + 28); }
  // ns read unsigned, 0 to kLargestNs: a trace of 40000 samples says 40000.
  int ns() const { return load_le_u16(bytes_.data() + kNsOffset); }
  int16_t dt() const { return load_le_i16(bytes_.data() + kDtOffset); }    // microseconds
  int16_t fbp() const { return load_le_i16(bytes_.data() + kFbpOffset); }  // tenths of a ms

  friend bool operator==(const TraceHeader&, const TraceHeader&) = default;

 private:
  std::array<uint8_t, kTraceHeaderBytes> bytes_{};
};

}  // namespace korvane
