// SEG-Y conversions of segy_format: IBM floats against known bit patterns,
// binary and trace headers in both byte orders, textual headers.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "sutools/segy_format.h"

namespace sutools {
namespace {
// ---------------------------------------------------------------------------
// IBM floats.

TEST(IbmFloat, KnownPatternsToFloat) {
  struct Row {
    const char* name;
    uint32_t ibm;
    float value;
  };
  const Row rows[] = {
      {.name = "100", .ibm = 0x42640000u, .value = 100.0f},
      {.name = "-118.625", .ibm = 0xC276A000u, .value = -118.625f},
      {.name = "one", .ibm = 0x41100000u, .value = 1.0f},
      {.name = "2^-8", .ibm = 0x3F100000u, .value = 0.00390625f},
      {.name = "zero", .ibm = 0x00000000u, .value = 0.0f},
      {.name = "zero fraction with an exponent", .ibm = 0x40000000u, .value = 0.0f},
      {.name = "negative zero", .ibm = 0x80000000u, .value = -0.0f},
      {.name = "unnormalised fraction", .ibm = 0x41000001u, .value = std::ldexp(1.0f, -20)},
      {.name = "largest float", .ibm = 0x60FFFFFFu, .value = FLT_MAX},
      {.name = "beyond the float range", .ibm = 0x61100000u, .value = INFINITY},
      {.name = "largest IBM number", .ibm = 0x7FFFFFFFu, .value = INFINITY},
      {.name = "largest negative IBM number", .ibm = 0xFFFFFFFFu, .value = -INFINITY},
      {.name = "tiny normal", .ibm = 0x22100000u, .value = std::ldexp(1.0f, -124)},
      {.name = "subnormal", .ibm = 0x21100000u, .value = std::ldexp(1.0f, -128)},
      {.name = "smallest subnormal", .ibm = 0x1B800000u, .value = std::ldexp(1.0f, -149)},
      {.name = "below every float", .ibm = 0x00100000u, .value = 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const float got = ibm_to_float(row.ibm);
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(row.value)) << got;
  }
}

TEST(IbmFloat, KnownFloatsToPatterns) {
  struct Row {
    const char* name;
    float value;
    uint32_t ibm;
  };
  const Row rows[] = {
      {.name = "100", .value = 100.0f, .ibm = 0x42640000u},
      {.name = "-118.625", .value = -118.625f, .ibm = 0xC276A000u},
      {.name = "one", .value = 1.0f, .ibm = 0x41100000u},
      {.name = "zero", .value = 0.0f, .ibm = 0},
      {.name = "negative zero", .value = -0.0f, .ibm = 0},
      // The fraction is truncated, as Seismic Unix writes it.
      {.name = "0.1 truncated", .value = 0.1f, .ibm = 0x40199999u},
      {.name = "-0.1 truncated toward zero", .value = -0.1f, .ibm = 0xC0199999u},
      {.name = "half a unit dropped", .value = 4.0f + std::ldexp(1.0f, -21), .ibm = 0x41400000u},
      {.name = "one and a half units give one",
       .value = 4.0f + 3 * std::ldexp(1.0f, -21),
       .ibm = 0x41400001u},
      {.name = "just below a power of two stays below",
       .value = std::nextafter(2.0f, 0.0f),
       .ibm = 0x411FFFFFu},
      {.name = "just below a power of 16 is exact",
       .value = std::nextafter(16.0f, 0.0f),
       .ibm = 0x41FFFFFFu},
      {.name = "smallest normal float", .value = FLT_MIN, .ibm = 0x21400000u},
      {.name = "largest subnormal", .value = std::nextafter(FLT_MIN, 0.0f), .ibm = 0x213FFFFFu},
      {.name = "largest float", .value = FLT_MAX, .ibm = 0x60FFFFFFu},
      {.name = "smallest subnormal", .value = std::ldexp(1.0f, -149), .ibm = 0x1B800000u},
      {.name = "infinity", .value = INFINITY, .ibm = 0x7FFFFFFFu},
      {.name = "minus infinity", .value = -INFINITY, .ibm = 0xFFFFFFFFu},
      {.name = "NaN", .value = NAN, .ibm = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(float_to_ibm(row.value), row.ibm) << std::hex << float_to_ibm(row.value);
  }
}

TEST(IbmFloat, RoundTripStaysWithinIbmPrecision) {
  // One unit of the last place of a fraction whose first hex digit is 1
  // (the fraction is truncated), never above the value.
  const double bound = std::ldexp(1.0, -20);
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float x = std::bit_cast<float>((state & 0x807FFFFFu) | (((state >> 23) % 254 + 1) << 23));
    const float back = ibm_to_float(float_to_ibm(x));
    ASSERT_LE(std::fabs(static_cast<double>(back) - x), bound * std::fabs(x)) << x;
    ASSERT_LE(std::fabs(back), std::fabs(x)) << x;
  }
}

// The value of an IBM pattern worked out in double arithmetic, where it is
// exact, then rounded once to a float.
float ibm_reference(uint32_t ibm) {
  const double magnitude =
      std::ldexp(static_cast<double>(ibm & 0xFFFFFF), 4 * static_cast<int>((ibm >> 24) & 0x7F) - 280);
  const float value = magnitude > FLT_MAX ? INFINITY : static_cast<float>(magnitude);
  return (ibm >> 31) != 0 ? -value : value;
}

// The IBM pattern of a finite float, the fraction truncated, from frexp.
uint32_t ibm_truncated_reference(float x) {
  if (x == 0.0f) return 0;
  int e = 0;
  const double fraction = std::frexp(std::fabs(static_cast<double>(x)), &e);
  const int q = (e + 3 + 400) / 4 - 100;  // ceil(e / 4) for any sign
  const auto mantissa = static_cast<uint32_t>(std::ldexp(fraction, 24 - (4 * q - e)));
  return (std::signbit(x) ? 0x80000000u : 0u) | (static_cast<uint32_t>(q + 64) << 24) | mantissa;
}

TEST(IbmFloat, BlockConversionsMatchExactArithmetic) {
  // Random patterns over every exponent, in blocks of an odd length so that
  // the vector loops' tails run too, in both byte orders.
  constexpr size_t kCount = 100003;
  std::vector<uint32_t> ibm(kCount);
  std::vector<float> floats(kCount);
  uint32_t state = 987654321;
  for (size_t i = 0; i < kCount; ++i) {
    state = state * 1664525u + 1013904223u;
    ibm[i] = state;
    const uint32_t r = state * 2654435761u;
    // Every float class: subnormals (exponent field 0) are drawn often.
    floats[i] = std::bit_cast<float>((r & 0x807FFFFFu) | ((state >> 8) % 255 == 0 ? 0u : (state >> 8) % 255) << 23);
  }
  for (const ByteOrder order : {ByteOrder::kBigEndian, ByteOrder::kLittleEndian}) {
    SCOPED_TRACE(order == ByteOrder::kBigEndian ? "big-endian" : "little-endian");
    std::vector<uint8_t> bytes(4 * kCount);
    for (size_t i = 0; i < kCount; ++i) {
      for (int b = 0; b < 4; ++b) {
        const int byte = order == ByteOrder::kBigEndian ? 3 - b : b;
        bytes[4 * i + static_cast<size_t>(b)] = static_cast<uint8_t>(ibm[i] >> (8 * byte));
      }
    }
    std::vector<float> out(kCount);
    ibm_to_floats(bytes, order, out);
    for (size_t i = 0; i < kCount; ++i) {
      ASSERT_EQ(std::bit_cast<uint32_t>(out[i]), std::bit_cast<uint32_t>(ibm_reference(ibm[i])))
          << std::hex << ibm[i];
    }
    std::vector<uint8_t> written(4 * kCount);
    EXPECT_EQ(floats_to_ibm(floats, order, written), 0);
    for (size_t i = 0; i < kCount; ++i) {
      uint32_t got = 0;
      for (int b = 0; b < 4; ++b) {
        const int byte = order == ByteOrder::kBigEndian ? 3 - b : b;
        got |= static_cast<uint32_t>(written[4 * i + static_cast<size_t>(b)]) << (8 * byte);
      }
      ASSERT_EQ(got, ibm_truncated_reference(floats[i])) << floats[i];
    }
  }
}

TEST(IbmFloat, BlockCountsSamplesIbmCannotHold) {
  const std::vector<float> samples = {1.0f, INFINITY, NAN, -INFINITY, -2.0f};
  std::vector<uint8_t> bytes(4 * samples.size());
  EXPECT_EQ(floats_to_ibm(samples, ByteOrder::kBigEndian, bytes), 3);
  const std::vector<uint8_t> want = {0x41, 0x10, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xC1, 0x20, 0, 0};
  EXPECT_EQ(bytes, want);
}

// ---------------------------------------------------------------------------
// Headers.

TEST(BinaryHeader, BigAndLittleEndianLayouts) {
  BinaryHeader header;
  ASSERT_TRUE(header.set(3201, 0x01020304));  // job id, 4 bytes
  ASSERT_TRUE(header.set(3221, 40000));       // sample count above 32767
  ASSERT_TRUE(header.set(3225, 5));
  EXPECT_FALSE(header.set(3262, 1)) << "no field there";
  EXPECT_FALSE(header.set(3217, 70000)) << "too large for 2 bytes";
  const auto big = header.to_bytes(ByteOrder::kBigEndian);
  EXPECT_EQ(big[0], 0x01);
  EXPECT_EQ(big[3], 0x04);
  EXPECT_EQ((big[20] << 8) | big[21], 40000);
  EXPECT_EQ((big[24] << 8) | big[25], 5);
  const auto little = header.to_bytes(ByteOrder::kLittleEndian);
  EXPECT_EQ(little[0], 0x04);
  EXPECT_EQ(little[3], 0x01);
  EXPECT_EQ(little[20] | (little[21] << 8), 40000);
  EXPECT_EQ(little[24], 5);
  const BinaryHeader back = BinaryHeader::from_bytes(little, ByteOrder::kLittleEndian);
  EXPECT_EQ(back.get(3201), 0x01020304);
  EXPECT_EQ(back.get_unsigned(3221), 40000);
  EXPECT_EQ(back.get(3225), 5);
}

TEST(TraceHeaderMapping, EveryWordKeepsItsValueBothWays) {
  korvane::TraceHeader su;
  for (const korvane::HeaderWord& word : korvane::header_words()) {
    const double value = word.type == korvane::WordType::kFloat32 ? word.number + 0.25
                                                                  : -(word.number * 101 % 30000);
    ASSERT_TRUE(su.set(word, value));
  }
  for (ByteOrder order : {ByteOrder::kBigEndian, ByteOrder::kLittleEndian}) {
    std::array<uint8_t, kSegyTraceHeaderBytes> segy{};
    su_to_segy_header(su, order, segy);
    if (order == ByteOrder::kBigEndian) {
      // tracl = -101 big-endian at bytes 1-4, ns (word 39) at bytes 115-116.
      EXPECT_EQ(segy[0], 0xFF);
      EXPECT_EQ(segy[3], static_cast<uint8_t>(-101 & 0xFF));
      EXPECT_EQ(static_cast<int16_t>((segy[114] << 8) | segy[115]), -(39 * 101 % 30000));
    }
    // Only the standard words are swapped: d1 to the suite's words lie in the
    // SEG-Y header as in the SU header, in either byte order.
    EXPECT_TRUE(std::equal(segy.begin() + 180, segy.end(), su.bytes().begin() + 180));
    korvane::TraceHeader back;
    segy_to_su_header(segy, order, back);
    EXPECT_EQ(back, su);
  }
}

TEST(TextHeader, DefaultHeaderBecomesEbcdicCardsAndBack) {
  const std::string text = default_text_header(1000, 250);
  ASSERT_EQ(text.size(), kTextHeaderBytes);
  EXPECT_EQ(text.substr(0, 10), "C 1 CLIENT");
  EXPECT_NE(text.find("SAMPLE INTERVAL 250 US   SAMPLES/TRACE 1000"), std::string::npos);
  EXPECT_EQ(text.substr(39 * 80, 14), "C40 END EBCDIC");
  const auto ebcdic =
      text_header_from_file(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(ebcdic[0], 0xC3);  // C
  EXPECT_EQ(ebcdic[1], 0x40);  // blank
  EXPECT_EQ(ebcdic[2], 0xF1);  // 1
  for (size_t card = 1; card <= 40; ++card) {
    EXPECT_EQ(ebcdic[80 * card - 1], 0x25) << "the line feed of card " << card << " in column 80";
  }
  EXPECT_TRUE(looks_like_ebcdic(ebcdic));
  EXPECT_EQ(text_header_file(ebcdic), text);
}

TEST(TextHeader, EditedHeaderFilesBecomeCards) {
  struct Row {
    const char* name;
    std::string file;
    std::string card1;  // first 12 columns of cards 1 and 2, ASCII
    std::string card2;
  };
  const Row rows[] = {
      {.name = "CR LF line ends and short lines",
       .file = "C 1 A\r\nC 2 [B]\r\n",
       .card1 = "C 1 A       ",
       .card2 = "C 2 [B]     "},
      {.name = "a line of 160 columns fills two cards",
       .file = std::string(80, 'x') + "C 2 NEXT\n",
       .card1 = "xxxxxxxxxxxx",
       .card2 = "C 2 NEXT    "},
      {.name = "an empty line is a blank card",
       .file = "\nC 2 Z",
       .card1 = "            ",
       .card2 = "C 2 Z       "},
      {.name = "non-ASCII bytes become blanks",
       .file = "C 1 \xC3\xA9t\xC3\xA9\nC 2",
       .card1 = "C 1   t     ",
       .card2 = "C 2         "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto ebcdic = text_header_from_file(
        std::span(reinterpret_cast<const uint8_t*>(row.file.data()), row.file.size()));
    const std::string back = text_header_file(ebcdic);
    EXPECT_EQ(back.substr(0, 12), row.card1);
    EXPECT_EQ(back.substr(80, 12), row.card2);
    EXPECT_EQ(back.substr(160, 12), std::string(12, ' '));
  }
}

// A card file is converted as Seismic Unix converts it where its lines are
// cards already (80 bytes with the line end); shorter lines are padded.
TEST(TextHeader, EightyByteLinesKeepTheirLineEndInColumn80) {
  struct Row {
    const char* name;
    std::string file;
    uint8_t column79;
    uint8_t column80;
    uint8_t card2_column1;  // C: the next line began card 2
  };
  const std::string line79(79, 'A');
  const Row rows[] = {
      {.name = "79 characters and LF",
       .file = line79 + "\nC 2\n",
       .column79 = 0xC1,
       .column80 = 0x25,
       .card2_column1 = 0xC3},
      {.name = "78 characters and CR LF",
       .file = line79.substr(0, 78) + "\r\nC 2\r\n",
       .column79 = 0x0D,
       .column80 = 0x25,
       .card2_column1 = 0xC3},
      {.name = "a shorter line is padded",
       .file = "C 1 A\nC 2\n",
       .column79 = 0x40,
       .column80 = 0x40,
       .card2_column1 = 0xC3},
      {.name = "79 characters and CR LF: longer than a card, padded",
       .file = line79 + "\r\nC 2\r\n",
       .column79 = 0xC1,
       .column80 = 0x40,
       .card2_column1 = 0xC3},
      {.name = "79 characters that end the file, no line end",
       .file = line79,
       .column79 = 0xC1,
       .column80 = 0x40,
       .card2_column1 = 0x40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto ebcdic = text_header_from_file(
        std::span(reinterpret_cast<const uint8_t*>(row.file.data()), row.file.size()));
    EXPECT_EQ(ebcdic[78], row.column79);
    EXPECT_EQ(ebcdic[79], row.column80);
    EXPECT_EQ(ebcdic[80], row.card2_column1);
    EXPECT_EQ(ebcdic[159], 0x40) << "card 2 is shorter: padded";
  }
}

}  // namespace
}  // namespace sutools
