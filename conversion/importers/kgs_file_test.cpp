#include "conversion/importers/kgs_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::test_support::TempFolder;

void put16(std::string& b, size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

const int kWords[] = {12,  16,  22,  26,  28,  30,  32,  36,  40,  44,  52,  70,  72,
                      76,  78,  98,  100, 102, 108, 116, 148, 150, 170, 172, 182, 184};

// Distinct values in the words the map reads: word b of trace t is
// 100 t + b (KGS 40 is -5 in trace 1, to show the sign extension).
int kgs_value(int t, int byte) {
  return t == 1 && byte == 40 ? -5 : 100 * t + byte;
}

std::string kgs_trace(int t, int ns, KgsLayout layout, const std::vector<int>& samples) {
  const size_t sample_bytes = layout == KgsLayout::kInteger ? 2 : 4;
  std::string b(240 + sample_bytes * static_cast<size_t>(ns), '\0');
  for (int byte : kWords) put16(b, static_cast<size_t>(byte), kgs_value(t, byte));
  put16(b, 114, ns);
  for (int j = 0; j < ns; ++j) {
    const int s = samples[static_cast<size_t>(j) % samples.size()];
    if (layout == KgsLayout::kInteger) {
      put16(b, 240 + 2 * static_cast<size_t>(j), s);
    } else {
      const float f = static_cast<float>(s) + 0.25f;
      std::memcpy(b.data() + 240 + 4 * j, &f, 4);
    }
  }
  return b;
}

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
int32_t su_word(const std::string& b, size_t at, int width) {
  if (width == 2) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                                      (static_cast<uint8_t>(b[at + 1]) << 8)));
  }
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

TEST(KgsConversion, EverySuWordLandsWhereTheMapPutsIt) {
  TempFolder folder;
  for (KgsLayout layout : {KgsLayout::kInteger, KgsLayout::kFloating}) {
    const bool integer = layout == KgsLayout::kInteger;
    SCOPED_TRACE(integer ? "integer" : "floating");
    write(folder / "in.kgs", kgs_trace(1, 50, layout, {1}) + kgs_trace(2, 50, layout, {2}));
    const auto traces = convert_kgs(folder / "in.kgs", folder / "out.su", layout, 7);
    ASSERT_TRUE(traces) << traces.error().detail;
    EXPECT_EQ(*traces, 2);
    const std::string su = read(folder / "out.su");
    ASSERT_EQ(su.size(), 2u * (240 + 200));
    for (int t = 1; t <= 2; ++t) {
      const size_t at = static_cast<size_t>(t - 1) * 440;
      // Every byte of the header is the map's, or 0.
      std::map<int, int> written;
      for (const KgsHeaderRow& row : kgs_header_map()) {
        const int source = integer ? row.integer_source : row.floating_source;
        const int32_t want = source < 0 ? row.constant : source == 114 ? 50 : kgs_value(t, source);
        EXPECT_EQ(su_word(su, at + static_cast<size_t>(row.su_byte), row.width), want)
            << "SU byte " << row.su_byte;
        for (int k = 0; k < row.width; ++k) written[row.su_byte + k] = 1;
      }
      EXPECT_EQ(su_word(su, at + 48, 4), 7) << "source depth";
      for (int k = 0; k < 4; ++k) written[48 + k] = 1;
      for (int byte = 0; byte < 240; ++byte) {
        if (!written.count(byte)) {
          EXPECT_EQ(su[at + static_cast<size_t>(byte)], '\0') << byte;
        }
      }
    }
    // The words that tell the modes apart, and the sign extension.
    EXPECT_EQ(su_word(su, 0, 4), integer ? 170 + 100 : 172 + 100);
    EXPECT_EQ(su_word(su, 12, 4), integer ? 116 : 126);
    EXPECT_EQ(su_word(su, 40, 4), -5);
    EXPECT_EQ(su_word(su, 80, 4), 170) << "gx from KGS 70";
    EXPECT_EQ(su_word(su, 56, 4), 152) << "sdel from KGS 52";
  }
}

TEST(KgsConversion, SamplesAreExactAndLongTracesWork) {
  TempFolder folder;
  write(folder / "i.kgs", kgs_trace(1, 9000, KgsLayout::kInteger, {-32768, 32767, 0, -1}));
  ASSERT_TRUE(convert_kgs(folder / "i.kgs", folder / "i.su", KgsLayout::kInteger, 0));
  const std::string su = read(folder / "i.su");
  ASSERT_EQ(su.size(), 240u + 4 * 9000);
  float s[4];
  std::memcpy(s, su.data() + 240, 16);
  EXPECT_EQ(s[0], -32768.0f);
  EXPECT_EQ(s[1], 32767.0f);
  EXPECT_EQ(s[3], -1.0f);
  const std::string f = kgs_trace(1, 100, KgsLayout::kFloating, {3, -8});
  write(folder / "f.kgs", f + f);
  ASSERT_TRUE(convert_kgs(folder / "f.kgs", folder / "f.su", KgsLayout::kFloating, 0));
  const std::string fs_out = read(folder / "f.su");
  EXPECT_EQ(fs_out.substr(240, 400), f.substr(240, 400)) << "floats copied as they stand";
}

TEST(KgsConversion, RefusesBadFilesAndWritesNothing) {
  TempFolder folder;
  write(folder / "keep.su", "old");
  write(folder / "zero.kgs", kgs_trace(1, 0, KgsLayout::kInteger, {1}));
  EXPECT_EQ(convert_kgs(folder / "zero.kgs", folder / "keep.su", KgsLayout::kInteger, 0)
                .error()
                .code,
            ErrorCode::kBadFormat);
  write(folder / "mixed.kgs", kgs_trace(1, 20, KgsLayout::kInteger, {1}) +
                                  kgs_trace(2, 20, KgsLayout::kInteger, {1}).replace(114, 2, "\x15\0", 2));
  const auto mixed = convert_kgs(folder / "mixed.kgs", folder / "keep.su", KgsLayout::kInteger, 0);
  ASSERT_FALSE(mixed);
  EXPECT_EQ(mixed.error().detail, "trace 2");
  write(folder / "short.kgs", std::string(100, '\0'));
  EXPECT_EQ(read_kgs_file(folder / "short.kgs", KgsLayout::kInteger).error().code,
            ErrorCode::kTruncated);
  // A header and part of its samples: no whole trace, so no empty output.
  for (KgsLayout layout : {KgsLayout::kInteger, KgsLayout::kFloating}) {
    const std::string trace = kgs_trace(1, 20, layout, {1});
    write(folder / "header.kgs", trace.substr(0, trace.size() - 1));
    const auto none = convert_kgs(folder / "header.kgs", folder / "keep.su", layout, 0);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().code, ErrorCode::kTruncated);
    EXPECT_EQ(none.error().detail, "no whole trace: " + std::to_string(trace.size() - 1) +
                                       " bytes, a trace of 20 samples takes " +
                                       std::to_string(trace.size()));
  }
  EXPECT_EQ(read(folder / "keep.su"), "old");
  // A partial last trace is counted apart and left out.
  write(folder / "part.kgs", kgs_trace(1, 20, KgsLayout::kInteger, {1}) + std::string(30, 'x'));
  const auto part = read_kgs_file(folder / "part.kgs", KgsLayout::kInteger);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->trace_count, 1);
  EXPECT_EQ(part->partial_bytes, 30);
}

}  // namespace
}  // namespace conversion
