#pragma once
// SEG-Y reel and trace layout for segyread, segywrite and segyhdrs.
//
// A SEG-Y file is a 3200-byte textual header (40 card images of 80
// characters, EBCDIC as a rule), a 400-byte binary header, optional extended
// textual headers (3200 bytes each, counted in the binary header from
// revision 1 on), then traces: a 240-byte trace header and ns samples in the
// format the binary header names.
//
// Conventions:
//  - binary header fields are named by their SEG-Y byte position, the
//    SEGY_BIN_* numbers of <segyio/segy.h> (3221 is the sample count); values
//    are int32, 2-byte fields sign-extended as segyio gives them;
//  - byte order: the standard is big-endian; a SEG-Y file may also come
//    little-endian (written on a PC without byte swap). The Seismic Unix
//    parameter endian= says which: endian=0 (the default, this suite's
//    machines being little-endian) swaps bytes, so the file is big-endian;
//    endian=1 copies them, so the file is little-endian like the SU data;
//  - the trace header shares the first 180 bytes (words 1 to 71) with the SU
//    header; bytes 180 to 239 carry SEG-Y revision 1 fields in a SEG-Y file
//    and the SU words 72 to 90 (the suite's own words among them) in an SU
//    file. As in Seismic Unix, only the standard words (bytes 0 to 179) are
//    byte-swapped; bytes 180 to 239 are copied as they stand both ways, so SU
//    headers survive segywrite | segyread unchanged in either byte order,
//    while the revision 1 fields of a foreign file arrive as leftovers that
//    segyclean zeroes where Seismic Unix keeps its words (180 to 209);
//  - IBM floats (format 1) are converted here and not by libsegyio, whose 1.8
//    conversion misreads unnormalised IBM numbers and those beyond the IEEE
//    range.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/su_header_words.h"

namespace sutools {

inline constexpr size_t kTextHeaderBytes = 3200;
inline constexpr size_t kBinaryHeaderBytes = 400;
inline constexpr size_t kReelHeaderBytes = kTextHeaderBytes + kBinaryHeaderBytes;
inline constexpr size_t kSegyTraceHeaderBytes = 240;
inline constexpr int kTextCardCount = 40;
inline constexpr int kTextCardColumns = 80;

enum class ByteOrder { kBigEndian, kLittleEndian };

// The byte order of the SEG-Y file for the tools' endian= value (0 or 1).
ByteOrder segy_byte_order(int64_t endian);

// ---------------------------------------------------------------------------
// Samples.

enum class SampleFormat {
  kIbmFloat = 1,   // 4-byte IBM hexadecimal float
  kInt32 = 2,      // 4-byte two's complement integer
  kInt16 = 3,      // 2-byte two's complement integer
  kIeeeFloat = 5,  // 4-byte IEEE float
  kInt8 = 8,       // 1-byte two's complement integer
};

// The format of a binary-header code; nothing for codes the tools do not
// read (4, 6, 7 and any other).
std::optional<SampleFormat> sample_format_from_code(int32_t code);
// Bytes of one sample.
int sample_bytes(SampleFormat format);
bool is_integer_format(SampleFormat format);

// IBM float bit pattern (sign, 7-bit exponent of 16 biased by 64, 24-bit
// fraction) to the nearest float: exact where the float range holds it,
// rounded among the subnormals, +-inf beyond the float range, 0 for a zero
// fraction whatever the exponent. Unnormalised fractions are read as they
// stand.
float ibm_to_float(uint32_t ibm);
// Float to IBM float, the fraction truncated toward zero as Seismic Unix
// writes it; every finite float fits. IBM floats know no infinity or NaN:
// +-inf give the largest IBM magnitude of that sign, NaN gives 0
// (encode_samples counts them).
uint32_t float_to_ibm(float value);

// The same conversions over a block of samples, branch-free so that they
// vectorise: `bytes` holds 4 x out.size() (samples.size()) bytes of IBM
// floats in `order`. floats_to_ibm returns the number of samples that were
// NaN or infinite.
void ibm_to_floats(std::span<const uint8_t> bytes, ByteOrder order, std::span<float> out);
int64_t floats_to_ibm(std::span<const float> samples, ByteOrder order, std::span<uint8_t> bytes);

struct SampleDecoding {
  SampleFormat format = SampleFormat::kIbmFloat;
  ByteOrder order = ByteOrder::kBigEndian;
  // conv=1: IBM floats become IEEE floats; conv=0 takes format 1 samples for
  // IEEE floats already (the other formats are always converted).
  bool convert_ibm = true;
  // Factor on every sample: the trace weighting 2^-N of integer formats, 1
  // otherwise.
  double weight = 1.0;
};
// `bytes` holds out.size() samples of the format.
void decode_samples(const SampleDecoding& decoding, std::span<const uint8_t> bytes,
                    std::span<float> out);

// Writes samples as IBM floats (format 1) or IEEE floats (format 5) into
// `bytes` (4 x samples.size()); returns the number of samples that were NaN
// or infinite (only IBM floats change them).
int64_t encode_samples(SampleFormat format, ByteOrder order, std::span<const float> samples,
                       std::span<uint8_t> bytes);

// ---------------------------------------------------------------------------
// Trace headers.

// End of the trace-header words that segyread and segywrite swap: the SEG-Y
// standard words up to byte 180 (`otrav` the last). Bytes 180 to 239 pass as
// they stand.
inline constexpr size_t kSegySwappedHeaderBytes = 180;

// SEG-Y trace header (in `order`) to SU header (little-endian).
void segy_to_su_header(std::span<const uint8_t, kSegyTraceHeaderBytes> segy, ByteOrder order,
                       korvane::TraceHeader& su);
void su_to_segy_header(const korvane::TraceHeader& su, ByteOrder order,
                       std::span<uint8_t, kSegyTraceHeaderBytes> segy);

// Integer fields of a SEG-Y trace header read directly: the sample count
// (bytes 115-116, unsigned) and the trace weighting factor (169-170, signed).
int segy_trace_ns(std::span<const uint8_t, kSegyTraceHeaderBytes> segy, ByteOrder order);
int segy_trace_weighting(std::span<const uint8_t, kSegyTraceHeaderBytes> segy, ByteOrder order);

// The area of an SU header that segyclean zeroes: bytes 180 to 209, the
// words d1 to mark. Bytes 210 to 239 (the suite's words, `fbp` among them)
// are kept.
inline constexpr size_t kUnassignedAreaOffset = 180;
inline constexpr size_t kUnassignedAreaEnd = 210;

// ---------------------------------------------------------------------------
// Binary header.

// The binary header fields that segyhdrs sets by their Seismic Unix names
// ("hns=1000").
struct BinaryField {
  std::string_view name;
  int position;  // SEGY_BIN_* byte position, 3201 to 3259
  int bytes;     // 2 or 4
};
std::span<const BinaryField> binary_fields();
// The field of that Seismic Unix name; nullptr for any other name.
const BinaryField* find_binary_field(std::string_view name);

class BinaryHeader {
 public:
  // All zero.
  BinaryHeader() = default;
  // The 400 bytes as they lie in a file of that byte order: the three 4-byte
  // fields first, then 2-byte words to the end (the unassigned areas are
  // swapped as 2-byte words too, as Seismic Unix does).
  static BinaryHeader from_bytes(std::span<const uint8_t, kBinaryHeaderBytes> bytes,
                                 ByteOrder order);
  std::array<uint8_t, kBinaryHeaderBytes> to_bytes(ByteOrder order) const;

  // Field at a SEGY_BIN_* position; 0 for a position that names no field.
  int32_t get(int position) const;
  // The 2-byte field as the unsigned number it holds (sample count and
  // interval, 0 to 65535).
  int32_t get_unsigned(int position) const;
  // false (field unchanged) for a position that names no field or a value
  // that does not fit it; 2-byte fields take -32768 to 65535.
  bool set(int position, int32_t value);

 private:
  std::array<uint8_t, kBinaryHeaderBytes> big_endian_{};  // as in a standard SEG-Y file
};

// ---------------------------------------------------------------------------
// Textual header.

// EBCDIC (code page 037, with the bracket positions of code pages 500 and
// 1047 also read) to and from ASCII; bytes with no printable counterpart
// become blanks.
uint8_t ebcdic_to_ascii(uint8_t ebcdic);
uint8_t ascii_to_ebcdic(uint8_t ascii);

// True when the 3200 bytes read as EBCDIC rather than ASCII text (EBCDIC
// blanks and letters outnumber printable ASCII characters).
bool looks_like_ebcdic(std::span<const uint8_t> text);

// The textual header of a SEG-Y file as the `header` file of the Seismic Unix
// tools: 40 lines of the first 79 columns of each card and a line feed, 3200
// bytes of ASCII; `text` may be EBCDIC or ASCII.
std::string text_header_file(std::span<const uint8_t, kTextHeaderBytes> text);

// The 3200 EBCDIC bytes of a textual header from a `header` file: an ASCII
// text whose lines become card images (a line longer than 80 columns fills
// several cards; shorter lines are padded with blanks, the cards with blank
// cards to 40), or, for a file that is EBCDIC already, its first 3200 bytes
// padded with EBCDIC blanks. A line of exactly 80 bytes with its line end
// (79 characters and LF, as segyread and segyhdrs write them, or 78 and CR LF)
// is converted byte for byte as Seismic Unix converts the file: its LF becomes
// EBCDIC 0x25 in column 80 (a CR 0x0D in column 79).
std::array<uint8_t, kTextHeaderBytes> text_header_from_file(std::span<const uint8_t> file);

// The `header` file that segyhdrs writes when none is given: the usual card
// layout of a SEG-Y textual header with the sample interval (microseconds)
// and samples per trace filled in.
std::string default_text_header(int ns, int dt_us);

// The binary header that segyhdrs writes (and segywrite makes when there is no
// `binary` file): job, line and reel 1, the sample interval and count, format 1.
BinaryHeader default_binary_header(int ns, int dt_us);

}  // namespace sutools
