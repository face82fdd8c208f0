#include "sutools/segy_format.h"

#include <segyio/segy.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace sutools {
namespace {

uint32_t load_u32(const uint8_t* p, ByteOrder order) {
  if (order == ByteOrder::kBigEndian) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
  }
  return (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[1]) << 8) | static_cast<uint32_t>(p[0]);
}

uint16_t load_u16(const uint8_t* p, ByteOrder order) {
  if (order == ByteOrder::kBigEndian) return static_cast<uint16_t>((p[0] << 8) | p[1]);
  return static_cast<uint16_t>((p[1] << 8) | p[0]);
}

// Copies a word of `bytes` bytes, reversing it when the two sides differ in
// byte order (SU data are little-endian).
void copy_word(const uint8_t* from, uint8_t* to, int bytes, ByteOrder segy_order) {
  if (segy_order == ByteOrder::kLittleEndian) {
    std::memcpy(to, from, static_cast<size_t>(bytes));
  } else {
    std::reverse_copy(from, from + bytes, to);
  }
}

constexpr size_t kBinaryLongBytes = 12;

// Reverses every word of a binary header: 4-byte words up to byte 12, 2-byte
// words after.
void swap_binary_words(const uint8_t* from, uint8_t* to) {
  for (size_t i = 0; i < kBinaryHeaderBytes;) {
    const size_t width = i < kBinaryLongBytes ? 4 : 2;
    std::reverse_copy(from + i, from + i + width, to + i);
    i += width;
  }
}

constexpr BinaryField kBinaryFields[] = {
    {"jobid", SEGY_BIN_JOB_ID, 4},
    {"lino", SEGY_BIN_LINE_NUMBER, 4},
    {"reno", SEGY_BIN_REEL_NUMBER, 4},
    {"ntrpr", SEGY_BIN_TRACES, 2},
    {"nart", SEGY_BIN_AUX_TRACES, 2},
    {"hdt", SEGY_BIN_INTERVAL, 2},
    {"dto", SEGY_BIN_INTERVAL_ORIG, 2},
    {"hns", SEGY_BIN_SAMPLES, 2},
    {"nso", SEGY_BIN_SAMPLES_ORIG, 2},
    {"format", SEGY_BIN_FORMAT, 2},
    {"fold", SEGY_BIN_ENSEMBLE_FOLD, 2},
    {"tsort", SEGY_BIN_SORTING_CODE, 2},
    {"vscode", SEGY_BIN_VERTICAL_SUM, 2},
    {"hsfs", SEGY_BIN_SWEEP_FREQ_START, 2},
    {"hsfe", SEGY_BIN_SWEEP_FREQ_END, 2},
    {"hslen", SEGY_BIN_SWEEP_LENGTH, 2},
    {"hstyp", SEGY_BIN_SWEEP, 2},
    {"schn", SEGY_BIN_SWEEP_CHANNEL, 2},
    {"hstas", SEGY_BIN_SWEEP_TAPER_START, 2},
    {"hstae", SEGY_BIN_SWEEP_TAPER_END, 2},
    {"htatyp", SEGY_BIN_TAPER, 2},
    {"hcorr", SEGY_BIN_CORRELATED_TRACES, 2},
    {"bgrcv", SEGY_BIN_BIN_GAIN_RECOVERY, 2},
    {"rcvm", SEGY_BIN_AMPLITUDE_RECOVERY, 2},
    {"mfeet", SEGY_BIN_MEASUREMENT_SYSTEM, 2},
    {"polyt", SEGY_BIN_IMPULSE_POLARITY, 2},
    {"vpol", SEGY_BIN_VIBRATORY_POLARITY, 2},
};

// EBCDIC code page 037 for the printable ASCII characters; the first entry of
// a character is the one written.
struct CodePair {
  uint8_t ascii;
  uint8_t ebcdic;
};
constexpr CodePair kEbcdicPairs[] = {
    {' ', 0x40},
    {'.', 0x4B},
    {'<', 0x4C},
    {'(', 0x4D},
    {'+', 0x4E},
    {'|', 0x4F},
    {'&', 0x50},
    {'!', 0x5A},
    {'$', 0x5B},
    {'*', 0x5C},
    {')', 0x5D},
    {';', 0x5E},
    {'-', 0x60},
    {'/', 0x61},
    {',', 0x6B},
    {'%', 0x6C},
    {'_', 0x6D},
    {'>', 0x6E},
    {'?', 0x6F},
    {'`', 0x79},
    {':', 0x7A},
    {'#', 0x7B},
    {'@', 0x7C},
    {'\'', 0x7D},
    {'=', 0x7E},
    {'"', 0x7F},
    {'~', 0xA1},
    {'^', 0xB0},
    {'[', 0xBA},
    {']', 0xBB},
    {'{', 0xC0},
    {'}', 0xD0},
    {'\\', 0xE0},
    // Read only: the same characters where code pages 500 and 1047 put them.
    {'[', 0x4A},
    {'^', 0x5F},
    {'|', 0x6A},
    {'[', 0xAD},
    {']', 0xBD},
};

struct CodeTables {
  std::array<uint8_t, 256> to_ascii{};
  std::array<uint8_t, 256> to_ebcdic{};
};

constexpr CodeTables make_code_tables() {
  CodeTables t{};
  for (auto& c : t.to_ascii) c = ' ';
  for (auto& c : t.to_ebcdic) c = 0x40;
  auto add = [&t](uint8_t ascii, uint8_t ebcdic) {
    if (t.to_ascii[ebcdic] == ' ' && ebcdic != 0x40) t.to_ascii[ebcdic] = ascii;
    if (t.to_ebcdic[ascii] == 0x40 && ascii != ' ') t.to_ebcdic[ascii] = ebcdic;
  };
  for (int i = 0; i < 9; ++i) {
    add(static_cast<uint8_t>('a' + i), static_cast<uint8_t>(0x81 + i));
    add(static_cast<uint8_t>('j' + i), static_cast<uint8_t>(0x91 + i));
    add(static_cast<uint8_t>('A' + i), static_cast<uint8_t>(0xC1 + i));
    add(static_cast<uint8_t>('J' + i), static_cast<uint8_t>(0xD1 + i));
  }
  for (int i = 0; i < 8; ++i) {
    add(static_cast<uint8_t>('s' + i), static_cast<uint8_t>(0xA2 + i));
    add(static_cast<uint8_t>('S' + i), static_cast<uint8_t>(0xE2 + i));
  }
  for (int i = 0; i < 10; ++i) add(static_cast<uint8_t>('0' + i), static_cast<uint8_t>(0xF0 + i));
  for (const CodePair& p : kEbcdicPairs) add(p.ascii, p.ebcdic);
  return t;
}

constexpr CodeTables kCodeTables = make_code_tables();

// The EBCDIC codes of the ASCII line end, as a card file's 80th byte becomes.
constexpr uint8_t kEbcdicLineFeed = 0x25;
constexpr uint8_t kEbcdicCarriageReturn = 0x0D;

bool printable_ascii(uint8_t c) {
  return c >= 0x20 && c < 0x7F;
}

std::string card(int number, std::string_view text) {
  std::string line = "C" + std::string(number < 10 ? " " : "") + std::to_string(number) + " ";
  line += text;
  line.resize(kTextCardColumns - 1, ' ');
  line += '\n';
  return line;
}

}  // namespace

ByteOrder segy_byte_order(int64_t endian) {
  return endian == 1 ? ByteOrder::kLittleEndian : ByteOrder::kBigEndian;
}

// ---------------------------------------------------------------------------
// Samples.

std::optional<SampleFormat> sample_format_from_code(int32_t code) {
  switch (code) {
    case 1:
      return SampleFormat::kIbmFloat;
    case 2:
      return SampleFormat::kInt32;
    case 3:
      return SampleFormat::kInt16;
    case 5:
      return SampleFormat::kIeeeFloat;
    case 8:
      return SampleFormat::kInt8;
    default:
      return std::nullopt;
  }
}

int sample_bytes(SampleFormat format) {
  switch (format) {
    case SampleFormat::kInt16:
      return 2;
    case SampleFormat::kInt8:
      return 1;
    case SampleFormat::kIbmFloat:
    case SampleFormat::kInt32:
    case SampleFormat::kIeeeFloat:
      return 4;
  }
  return 4;
}

bool is_integer_format(SampleFormat format) {
  return format == SampleFormat::kInt32 || format == SampleFormat::kInt16 ||
         format == SampleFormat::kInt8;
}

namespace {

// The conversions below are written as straight-line integer and float
// arithmetic with selects instead of branches, so that the loops over a block
// of samples vectorise (SSE2 on any x86-64).

// The block loops are compiled twice, for AVX2 (twice the lanes of SSE2) and
// for any x86-64, and the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KORVANE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KORVANE_VECTOR_CLONES
#endif

// All ones when the condition holds, else 0.
inline uint32_t mask(bool condition) {
  return 0u - static_cast<uint32_t>(condition);
}

// IBM float bits to float bits. The 24-bit fraction converts exactly to a
// float, whose exponent then says where its leading bit is; the hexadecimal
// exponent is added to that. Results below the float range go through one
// multiplication by 2^-126, which rounds them to nearest among the
// subnormals; results above it become infinity.
inline uint32_t ibm_bits_to_float_bits(uint32_t ibm) {
  const uint32_t sign = ibm & 0x80000000u;
  const auto exponent = static_cast<int32_t>((ibm >> 24) & 0x7F);
  const uint32_t fraction = ibm & 0xFFFFFFu;
  const uint32_t fraction_bits = std::bit_cast<uint32_t>(static_cast<float>(static_cast<int32_t>(fraction)));
  // fraction x 2^-24 x 16^(exponent - 64) = fraction x 2^scale
  const int32_t scale = 4 * exponent - 280;
  const int32_t biased = static_cast<int32_t>(fraction_bits >> 23) + scale;
  const uint32_t normal = fraction_bits + (static_cast<uint32_t>(scale) << 23);
  const uint32_t is_infinite = mask(biased >= 255);
  const uint32_t is_normal = mask(biased >= 1) & ~is_infinite;
  const uint32_t is_subnormal = mask(biased >= -125) & ~mask(biased >= 1);
  // Other lanes multiply 1.0 instead: a subnormal product costs a slow
  // microcode assist on many processors.
  const uint32_t raised = (is_subnormal & (fraction_bits + (static_cast<uint32_t>(scale + 126) << 23))) |
                          (~is_subnormal & 0x3F800000u);
  const uint32_t subnormal = std::bit_cast<uint32_t>(std::bit_cast<float>(raised) * 0x1p-126f);
  const uint32_t bits =
      (is_infinite & 0x7F800000u) | (is_normal & normal) | (is_subnormal & subnormal);
  return (bits & ~mask(fraction == 0)) | sign;
}

// Float bits to IBM float bits, the fraction truncated as Seismic Unix does.
// Subnormal floats are first scaled by 2^64 (16^16), so that they have a
// leading bit too; infinity gives the largest IBM magnitude of its sign, NaN
// and both zeros give 0.
inline uint32_t float_bits_to_ibm_bits(uint32_t bits) {
  const uint32_t sign = bits & 0x80000000u;
  const uint32_t stored_exponent = (bits >> 23) & 0xFF;
  const bool subnormal = stored_exponent == 0;
  // Only subnormal lanes multiply their own value (see above).
  const uint32_t scaled = std::bit_cast<uint32_t>(
      std::bit_cast<float>((mask(subnormal) & bits) | (~mask(subnormal) & 0x3F800000u)) * 0x1p64f);
  const uint32_t b = (mask(subnormal) & scaled) | (~mask(subnormal) & bits);
  const uint32_t exponent = (b >> 23) & 0xFF;
  const uint32_t mantissa = (b & 0x7FFFFFu) | 0x800000u;
  // |value| = mantissa x 2^(exponent - 150) = (mantissa >> shift) x 2^(4q - 280)
  // with shift 0 to 3 making exponent + 130 + shift a multiple of 4.
  const uint32_t shift = (2u - exponent) & 3u;
  const uint32_t fraction = (mask(shift == 0) & mantissa) | (mask(shift == 1) & (mantissa >> 1)) |
                            (mask(shift == 2) & (mantissa >> 2)) |
                            (mask(shift == 3) & (mantissa >> 3));
  const uint32_t q = ((exponent + 130 + shift) >> 2) - (mask(subnormal) & 16u);
  const uint32_t ibm = (sign | (q << 24) | fraction) & ~mask((bits & 0x7FFFFFFFu) == 0);
  const uint32_t not_finite = mask((bits & 0x7FFFFFu) == 0) & (sign | 0x7FFFFFFFu);
  const uint32_t is_special = mask(stored_exponent == 255);
  return (is_special & not_finite) | (~is_special & ibm);
}

// Reverses the bytes of every 4-byte word of `bytes` (4 x n bytes) in place.
// Written on vectors of 4 words: the compiler does not vectorise a loop of
// scalar byte swaps on plain x86-64 (SSE2 has no byte shuffle), but compiles
// these shifts and masks to SSE2 instructions.
KORVANE_VECTOR_CLONES void reverse_words(uint8_t* bytes, size_t n) {
  using Words = uint32_t __attribute__((vector_size(16)));
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    Words w;
    std::memcpy(&w, bytes + 4 * i, sizeof w);
    w = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
    std::memcpy(bytes + 4 * i, &w, sizeof w);
  }
  for (; i < n; ++i) {
    uint32_t w;
    std::memcpy(&w, bytes + 4 * i, 4);
    w = __builtin_bswap32(w);
    std::memcpy(bytes + 4 * i, &w, 4);
  }
}

// Whether words of that byte order must be reversed on this machine.
bool swaps(ByteOrder order) {
  return (order == ByteOrder::kBigEndian) == (std::endian::native == std::endian::little);
}

// The words of `in` (4 x n bytes in `order`) in this machine's order, into
// `out` (4 x n bytes).
void native_words(const uint8_t* in, ByteOrder order, uint8_t* out, size_t n) {
  if (in != out) std::memmove(out, in, 4 * n);
  if (swaps(order)) reverse_words(out, n);
}

// Samples are converted in place in `words`: 4-byte words, read and written
// through memcpy so that floats and IBM words may share the buffer.
KORVANE_VECTOR_CLONES void ibm_words_to_float_words(uint8_t* __restrict words, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t w;
    std::memcpy(&w, words + 4 * i, 4);
    w = ibm_bits_to_float_bits(w);
    std::memcpy(words + 4 * i, &w, 4);
  }
}

// Returns the number of NaN and infinite samples.
KORVANE_VECTOR_CLONES int64_t float_words_to_ibm_words(uint8_t* __restrict words, size_t n) {
  int64_t not_finite = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t w;
    std::memcpy(&w, words + 4 * i, 4);
    not_finite += ((w >> 23) & 0xFF) == 0xFF ? 1 : 0;
    w = float_bits_to_ibm_bits(w);
    std::memcpy(words + 4 * i, &w, 4);
  }
  return not_finite;
}

int64_t count_not_finite(const float* __restrict samples, size_t n) {
  int64_t not_finite = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t w;
    std::memcpy(&w, samples + i, 4);
    not_finite += ((w >> 23) & 0xFF) == 0xFF ? 1 : 0;
  }
  return not_finite;
}

}  // namespace

float ibm_to_float(uint32_t ibm) {
  return std::bit_cast<float>(ibm_bits_to_float_bits(ibm));
}

uint32_t float_to_ibm(float value) {
  return float_bits_to_ibm_bits(std::bit_cast<uint32_t>(value));
}

void ibm_to_floats(std::span<const uint8_t> bytes, ByteOrder order, std::span<float> out) {
  auto* words = reinterpret_cast<uint8_t*>(out.data());
  native_words(bytes.data(), order, words, out.size());
  ibm_words_to_float_words(words, out.size());
}

int64_t floats_to_ibm(std::span<const float> samples, ByteOrder order, std::span<uint8_t> bytes) {
  std::memcpy(bytes.data(), samples.data(), samples.size_bytes());
  const int64_t not_finite = float_words_to_ibm_words(bytes.data(), samples.size());
  if (swaps(order)) reverse_words(bytes.data(), samples.size());
  return not_finite;
}

void decode_samples(const SampleDecoding& decoding, std::span<const uint8_t> bytes,
                    std::span<float> out) {
  const uint8_t* p = bytes.data();
  const ByteOrder order = decoding.order;
  const double weight = decoding.weight;
  switch (decoding.format) {
    case SampleFormat::kIbmFloat:
      if (decoding.convert_ibm) {
        ibm_to_floats(bytes, order, out);
        break;
      }
      [[fallthrough]];
    case SampleFormat::kIeeeFloat:
      native_words(p, order, reinterpret_cast<uint8_t*>(out.data()), out.size());
      break;
    case SampleFormat::kInt32:
      for (float& v : out) {
        v = static_cast<float>(static_cast<int32_t>(load_u32(p, order)) * weight);
        p += 4;
      }
      break;
    case SampleFormat::kInt16:
      for (float& v : out) {
        v = static_cast<float>(static_cast<int16_t>(load_u16(p, order)) * weight);
        p += 2;
      }
      break;
    case SampleFormat::kInt8:
      for (float& v : out) {
        v = static_cast<float>(static_cast<int8_t>(*p) * weight);
        p += 1;
      }
      break;
  }
}

int64_t encode_samples(SampleFormat format, ByteOrder order, std::span<const float> samples,
                       std::span<uint8_t> bytes) {
  if (format == SampleFormat::kIbmFloat) return floats_to_ibm(samples, order, bytes);
  std::memcpy(bytes.data(), samples.data(), samples.size_bytes());
  if (swaps(order)) reverse_words(bytes.data(), samples.size());
  return count_not_finite(samples.data(), samples.size());
}

// ---------------------------------------------------------------------------
// Trace headers.

void segy_to_su_header(std::span<const uint8_t, kSegyTraceHeaderBytes> segy, ByteOrder order,
                       korvane::TraceHeader& su) {
  std::span<uint8_t, korvane::kTraceHeaderBytes> out = su.bytes();
  for (const korvane::HeaderWord& word : korvane::header_words()) {
    if (static_cast<size_t>(word.offset) >= kSegySwappedHeaderBytes) break;
    copy_word(segy.data() + word.offset, out.data() + word.offset, word.bytes, order);
  }
  std::memcpy(out.data() + kSegySwappedHeaderBytes, segy.data() + kSegySwappedHeaderBytes,
              kSegyTraceHeaderBytes - kSegySwappedHeaderBytes);
}

void su_to_segy_header(const korvane::TraceHeader& su, ByteOrder order,
                       std::span<uint8_t, kSegyTraceHeaderBytes> segy) {
  std::span<const uint8_t, korvane::kTraceHeaderBytes> in = su.bytes();
  for (const korvane::HeaderWord& word : korvane::header_words()) {
    if (static_cast<size_t>(word.offset) >= kSegySwappedHeaderBytes) break;
    copy_word(in.data() + word.offset, segy.data() + word.offset, word.bytes, order);
  }
  std::memcpy(segy.data() + kSegySwappedHeaderBytes, in.data() + kSegySwappedHeaderBytes,
              kSegyTraceHeaderBytes - kSegySwappedHeaderBytes);
}

int segy_trace_ns(std::span<const uint8_t, kSegyTraceHeaderBytes> segy, ByteOrder order) {
  return load_u16(segy.data() + korvane::kNsOffset, order);
}

int segy_trace_weighting(std::span<const uint8_t, kSegyTraceHeaderBytes> segy, ByteOrder order) {
  return static_cast<int16_t>(load_u16(segy.data() + 168, order));
}

// ---------------------------------------------------------------------------
// Binary header.

std::span<const BinaryField> binary_fields() {
  return kBinaryFields;
}

const BinaryField* find_binary_field(std::string_view name) {
  for (const BinaryField& field : kBinaryFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

BinaryHeader BinaryHeader::from_bytes(std::span<const uint8_t, kBinaryHeaderBytes> bytes,
                                      ByteOrder order) {
  BinaryHeader header;
  if (order == ByteOrder::kBigEndian) {
    std::memcpy(header.big_endian_.data(), bytes.data(), kBinaryHeaderBytes);
  } else {
    swap_binary_words(bytes.data(), header.big_endian_.data());
  }
  return header;
}

std::array<uint8_t, kBinaryHeaderBytes> BinaryHeader::to_bytes(ByteOrder order) const {
  std::array<uint8_t, kBinaryHeaderBytes> out{};
  if (order == ByteOrder::kBigEndian) {
    out = big_endian_;
  } else {
    swap_binary_words(big_endian_.data(), out.data());
  }
  return out;
}

int32_t BinaryHeader::get(int position) const {
  int32_t value = 0;
  if (segy_get_bfield(reinterpret_cast<const char*>(big_endian_.data()), position, &value) != 0) {
    return 0;
  }
  return value;
}

int32_t BinaryHeader::get_unsigned(int position) const {
  const int32_t value = get(position);
  return position >= SEGY_BIN_TRACES ? (value & 0xFFFF) : value;
}

bool BinaryHeader::set(int position, int32_t value) {
  int32_t probe = 0;
  const char* image = reinterpret_cast<const char*>(big_endian_.data());
  if (segy_get_bfield(image, position, &probe) != 0) return false;
  if (position >= SEGY_BIN_TRACES && (value < -32768 || value > 65535)) return false;
  return segy_set_bfield(reinterpret_cast<char*>(big_endian_.data()), position, value) == 0;
}

// ---------------------------------------------------------------------------
// Textual header.

uint8_t ebcdic_to_ascii(uint8_t ebcdic) {
  return kCodeTables.to_ascii[ebcdic];
}

uint8_t ascii_to_ebcdic(uint8_t ascii) {
  return kCodeTables.to_ebcdic[ascii];
}

bool looks_like_ebcdic(std::span<const uint8_t> text) {
  size_t ebcdic = 0;
  size_t ascii = 0;
  for (uint8_t c : text) {
    if (c == 0x40 || c >= 0x80) {
      ++ebcdic;
    } else if (printable_ascii(c)) {
      ++ascii;
    }
  }
  return ebcdic >= ascii;
}

std::string text_header_file(std::span<const uint8_t, kTextHeaderBytes> text) {
  const bool ebcdic = looks_like_ebcdic(text);
  std::string out;
  out.reserve(kTextHeaderBytes);
  for (int c = 0; c < kTextCardCount; ++c) {
    for (int column = 0; column < kTextCardColumns - 1; ++column) {
      const uint8_t b = text[static_cast<size_t>(c * kTextCardColumns + column)];
      const uint8_t a = ebcdic ? ebcdic_to_ascii(b) : (printable_ascii(b) ? b : uint8_t{' '});
      out += static_cast<char>(a);
    }
    out += '\n';
  }
  return out;
}

std::array<uint8_t, kTextHeaderBytes> text_header_from_file(std::span<const uint8_t> file) {
  std::array<uint8_t, kTextHeaderBytes> out;
  out.fill(0x40);
  const bool has_line_feed = std::find(file.begin(), file.end(), uint8_t{'\n'}) != file.end();
  if (!has_line_feed && looks_like_ebcdic(file)) {
    std::copy_n(file.begin(), std::min(file.size(), kTextHeaderBytes), out.begin());
    return out;
  }
  size_t card_index = 0;
  size_t start = 0;
  while (start < file.size() && card_index < static_cast<size_t>(kTextCardCount)) {
    size_t end = start;
    while (end < file.size() && file[end] != '\n') ++end;
    size_t line_end = end;
    if (line_end > start && file[line_end - 1] == '\r') --line_end;
    size_t column = 0;
    for (size_t i = start; i < line_end && card_index < static_cast<size_t>(kTextCardCount); ++i) {
      const uint8_t c = printable_ascii(file[i]) ? file[i] : uint8_t{' '};
      out[card_index * kTextCardColumns + column] = ascii_to_ebcdic(c);
      if (++column == static_cast<size_t>(kTextCardColumns)) {
        column = 0;
        ++card_index;
      }
    }
    // A line of 80 bytes with its end is a whole card as Seismic Unix
    // converts it, byte for byte: the line end takes the last columns as
    // EBCDIC control characters (LF 0x25, CR 0x0D) instead of blanks.
    if (end < file.size() && end + 1 - start == static_cast<size_t>(kTextCardColumns) &&
        card_index < static_cast<size_t>(kTextCardCount)) {
      uint8_t* card_bytes = out.data() + card_index * kTextCardColumns;
      if (line_end < end) card_bytes[kTextCardColumns - 2] = kEbcdicCarriageReturn;
      card_bytes[kTextCardColumns - 1] = kEbcdicLineFeed;
    }
    if (column > 0 || line_end == start) ++card_index;
    start = end + 1;
  }
  return out;
}

std::string default_text_header(int ns, int dt_us) {
  const std::string fields[] = {
      "CLIENT                        COMPANY                       CREW NO",
      "LINE            AREA                        MAP ID",
      "REEL NO           DAY-START OF REEL     YEAR      OBSERVER",
      "INSTRUMENT: MFG            MODEL            SERIAL NO",
      "DATA TRACES/RECORD        AUXILIARY TRACES/RECORD         CDP FOLD",
      "SAMPLE INTERVAL " + std::to_string(dt_us) + " US   SAMPLES/TRACE " + std::to_string(ns) +
          "   BITS/IN      BYTES/SAMPLE 4",
      "RECORDING FORMAT        FORMAT THIS REEL SEG-Y   MEASUREMENT SYSTEM",
      "SAMPLE CODE: FLOATING PT     FIXED PT     FIXED PT-GAIN     CORRELATED",
      "GAIN  TYPE: FIXED     BINARY     FLOATING POINT     OTHER",
      "FILTERS: ALIAS     HZ, NOTCH     HZ, BAND     -     HZ, SLOPE    -    DB/OCT",
      "SOURCE: TYPE            NUMBER/POINT        POINT INTERVAL",
      "    PATTERN:                           LENGTH        WIDTH",
      "SWEEP: START     HZ  END     HZ  LENGTH      MS  CHANNEL NO     TYPE",
      "TAPER: START LENGTH       MS  END LENGTH       MS  TYPE",
      "SPREAD: OFFSET        MAX DISTANCE        GROUP INTERVAL",
      "GEOPHONES: PER GROUP     SPACING     FREQUENCY     MFG          MODEL",
      "    PATTERN:                           LENGTH        WIDTH",
      "TRACES SORTED BY: RECORD     CDP     OTHER",
      "AMPLITUDE RECOVERY: NONE      SPHERICAL DIV       AGC    OTHER",
      "MAP PROJECTION                      ZONE ID       COORDINATE UNITS",
      "PROCESSING:",
      "PROCESSING:",
  };
  std::string out;
  out.reserve(kTextHeaderBytes);
  int number = 1;
  for (const std::string& text : fields) out += card(number++, text);
  for (; number < kTextCardCount; ++number) out += card(number, "");
  out += card(kTextCardCount, "END EBCDIC");
  return out;
}

BinaryHeader default_binary_header(int ns, int dt_us) {
  BinaryHeader header;
  header.set(SEGY_BIN_JOB_ID, 1);
  header.set(SEGY_BIN_LINE_NUMBER, 1);
  header.set(SEGY_BIN_REEL_NUMBER, 1);
  header.set(SEGY_BIN_INTERVAL, dt_us);
  header.set(SEGY_BIN_SAMPLES, ns);
  header.set(SEGY_BIN_FORMAT, 1);
  return header;
}

}  // namespace sutools
