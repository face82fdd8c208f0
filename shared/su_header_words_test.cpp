#include "shared/su_header_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace korvane {
namespace {

TEST(HeaderWords, TableFollowsTheOffsetRules) {
  const auto words = header_words();
  ASSERT_EQ(words.size(), 90u);
  int next_offset = 0;
  std::set<std::string_view> titles;
  for (const HeaderWord& w : words) {
    SCOPED_TRACE("word " + std::to_string(w.number));
    EXPECT_EQ(&w, header_word(w.number));
    // Without gaps from byte 0 to byte 235.
    EXPECT_EQ(w.offset, next_offset);
    next_offset = w.offset + w.bytes;
    if (w.number >= 26 && w.number <= 71) {
      EXPECT_EQ(w.offset, 2 * w.number + 36);
    }
    if (w.number >= 72 && w.number <= 78) {
      EXPECT_EQ(w.offset, 180 + 4 * (w.number - 72));
    }
    if (w.number >= 79 && w.number <= 88) {
      EXPECT_EQ(w.offset, 208 + 2 * (w.number - 79));
    }
    const bool is_float = w.number >= 72 && w.number <= 77;
    EXPECT_EQ(w.type == WordType::kFloat32, is_float);
    EXPECT_EQ(w.bytes, w.type == WordType::kInt16 ? 2 : 4);
    // Every item of the word list starts with the word's number, except the
    // one the suite has always numbered wrongly.
    if (w.number != 76) {
      EXPECT_EQ(w.description.find(std::to_string(w.number)), 0u);
    }
    EXPECT_TRUE(titles.insert(w.title).second) << w.title;
  }
  EXPECT_EQ(next_offset, 236);
  EXPECT_EQ(header_word(0), nullptr);
  EXPECT_EQ(header_word(91), nullptr);
}

TEST(HeaderWords, WordsTheSuiteReadsSitWhereTheFilesHaveThem) {
  struct Row {
    const char* name;
    int number;
    int offset;
    WordType type;
  };
  const Row rows[] = {
      {.name = "tracl", .number = kWordTracl, .offset = 0, .type = WordType::kInt32},
      {.name = "fldr", .number = kWordFldr, .offset = 8, .type = WordType::kInt32},
      {.name = "tracf", .number = kWordTracf, .offset = 12, .type = WordType::kInt32},
      {.name = "ep", .number = kWordEp, .offset = 16, .type = WordType::kInt32},
      {.name = "trid", .number = kWordTrid, .offset = 28, .type = WordType::kInt16},
      {.name = "selev", .number = kWordSelev, .offset = 44, .type = WordType::kInt32},
      {.name = "sdepth", .number = kWordSdepth, .offset = 48, .type = WordType::kInt32},
      {.name = "ns", .number = kWordNs, .offset = 114, .type = WordType::kInt16},
      {.name = "dt", .number = kWordDt, .offset = 116, .type = WordType::kInt16},
      {.name = "d1/fbp", .number = kWordD1, .offset = 180, .type = WordType::kFloat32},
      {.name = "ntr", .number = kWordNtr, .offset = 204, .type = WordType::kInt32},
      {.name = "First breaks", .number = kWordFbp, .offset = 222, .type = WordType::kInt16},
      {.name = "Group St", .number = 90, .offset = 232, .type = WordType::kInt32},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HeaderWord* w = header_word(row.number);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title, row.name);
    EXPECT_EQ(w->offset, row.offset);
    EXPECT_EQ(w->type, row.type);
  }
}

TEST(HeaderWords, TextsAreKeptAsTheSuiteShowsThem) {
  EXPECT_EQ(header_word(31)->title, " sstat");
  EXPECT_EQ(header_word(10)->description,
            "10  Number of horizontally stacked traced yielding this trace.");
  EXPECT_EQ(header_word(76)->description,
            "75  negative of power used for dynamic range compression");
  EXPECT_EQ(header_word(84)->description, "84  Thickness 3");
  EXPECT_EQ(header_word(87)->description, "87 Thick3");
  EXPECT_EQ(header_word(80)->description, "80  unassigned--NOTE: last entry causes");
}

TEST(HeaderWords, ThreeListsDifferOnlyWhereTheSuiteMadeThemDiffer) {
  for (int n = 1; n <= 90; ++n) {
    SCOPED_TRACE("item " + std::to_string(n));
    const std::string_view a = word_list_item(WordList::kWordChange, n);
    EXPECT_EQ(a, header_word(n)->description);
    if (n != 34) {
      EXPECT_EQ(word_list_item(WordList::kCopy, n), a);
    }
    if (n < 81) {
      EXPECT_EQ(word_list_item(WordList::kExport, n), a);
    }
  }
  EXPECT_EQ(word_list_item(WordList::kCopy, 34),
            "34  Lag time between end of Copy_Header and time break in milliseconds.");
  EXPECT_EQ(word_list_item(WordList::kExport, 81), "81  Refraction Velocity 1");
  EXPECT_EQ(word_list_item(WordList::kExport, 84), "84  Thickness layer 1");
  EXPECT_EQ(word_list_item(WordList::kExport, 86), "86  First break pick ms*10");
  EXPECT_EQ(word_list_item(WordList::kExport, 87), "87 Thickness layer 3");
  EXPECT_EQ(word_list_item(WordList::kExport, 90), "90 Group Station");
  EXPECT_EQ(word_list_item(WordList::kExport, 0), "");
  EXPECT_EQ(word_list_item(WordList::kCopy, 91), "");
}

TEST(HeaderWords, SheetTitlesAreTheSpreadsheetRowOne) {
  const struct {
    int number;
    const char* title;
  } rows[] = {{1, "Trace sequence number within line."},
              {11, "Data use (1 = production, 2 = test,1)."},
              {21, "Scalar for coordinates "},
              {43, "Intrument early gain in decibels."},
              {72, "sample spacing for non-seismic data"},
              {80, "unmass"},
              {86, "First break time"},
              {90, "Group station"}};
  for (const auto& row : rows) {
    EXPECT_EQ(word_list_item(WordList::kSheetTitles, row.number), row.title) << row.number;
  }
  for (int n = 1; n <= 90; ++n) {
    EXPECT_FALSE(word_list_item(WordList::kSheetTitles, n).empty()) << n;
  }
  EXPECT_EQ(word_list_item(WordList::kSheetTitles, 91), "");
}

TEST(HeaderWords, FoundByTitleAndBySeismicUnixName) {
  struct Row {
    const char* name;
    int number;  // 0: not found
  };
  const Row rows[] = {
      {.name = "tracl", .number = 1},     {.name = " sstat", .number = 31},
      {.name = "sstat", .number = 31},    {.name = "d1/fbp", .number = 72},
      {.name = "d1", .number = 72},       {.name = "First breaks", .number = 86},
      {.name = "fbp", .number = 86},      {.name = "Year", .number = 60},
      {.name = "year", .number = 60},     {.name = "Shot St", .number = 89},
      {.name = "Group St", .number = 90}, {.name = "TRACL", .number = 0},
      {.name = "", .number = 0},          {.name = "First break", .number = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("'") + row.name + "'");
    const HeaderWord* w = find_header_word(row.name);
    if (row.number == 0) {
      EXPECT_EQ(w, nullptr);
    } else {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->number, row.number);
    }
  }
}

// A value that fills every byte of its word with something not zero.
double probe_value(const HeaderWord& w) {
  switch (w.type) {
    case WordType::kInt16:
      return -12345 + w.number;
    case WordType::kInt32:
      return -123456789 - w.number;
    case WordType::kFloat32:
      return -1234.5 - w.number;
  }
  return 0;
}

TEST(TraceHeader, EveryWordRoundTripsInItsOwnBytesOnly) {
  for (const HeaderWord& w : header_words()) {
    SCOPED_TRACE(std::string(w.title));
    TraceHeader header;
    ASSERT_TRUE(header.set(w.number, probe_value(w)));
    EXPECT_EQ(header.get(w.number).value(), probe_value(w));
    for (size_t i = 0; i < kTraceHeaderBytes; ++i) {
      const bool inside =
          i >= static_cast<size_t>(w.offset) && i < static_cast<size_t>(w.offset + w.bytes);
      if (!inside) {
        ASSERT_EQ(header.bytes()[i], 0) << "byte " << i;
      }
    }
    // The bytes are little-endian whatever the host.
    const uint8_t* p = header.bytes().data() + w.offset;
    switch (w.type) {
      case WordType::kInt16:
        EXPECT_EQ(static_cast<int16_t>(p[0] | p[1] << 8), probe_value(w));
        break;
      case WordType::kInt32:
        EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(p[0]) | uint32_t{p[1]} << 8 |
                                       uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24),
                  probe_value(w));
        break;
      case WordType::kFloat32:
        EXPECT_EQ(load_le_f32(p), static_cast<float>(probe_value(w)));
        break;
    }
  }
}

TEST(TraceHeader, ValuesAreRoundedOrRefusedNeverWrapped) {
  struct Row {
    const char* name;
    int word;
    double value;
    bool stored;
    double read_back = 0;  // when stored
  };
  const double big = 4294967296.0;
  const Row rows[] = {
      {.name = "2.5 into int16 stores 2", .word = 9, .value = 2.5, .stored = true, .read_back = 2},
      {.name = "3.5 into int16 stores 4", .word = 9, .value = 3.5, .stored = true, .read_back = 4},
      {.name = "-2.5 stores -2", .word = 9, .value = -2.5, .stored = true, .read_back = -2},
      {.name = "int32 halves to even too", .word = 1, .value = 7.5, .stored = true, .read_back = 8},
      {.name = "largest int16", .word = 8, .value = 32767, .stored = true, .read_back = 32767},
      {.name = "32767.5 rounds out of int16", .word = 8, .value = 32767.5, .stored = false},
      {.name = "40000 into trid refused", .word = 8, .value = 40000, .stored = false},
      {.name = "-32769 refused", .word = 8, .value = -32769, .stored = false},
      {.name = "beyond int32 refused", .word = 1, .value = big, .stored = false},
      {.name = "NaN refused by an integer word", .word = 1, .value = std::nan(""), .stored = false},
      {.name = "float word takes 0.1 as a float",
       .word = 73,
       .value = 0.1,
       .stored = true,
       .read_back = static_cast<double>(0.1f)},
      {.name = "float word refuses what a float cannot hold",
       .word = 73,
       .value = 1e39,
       .stored = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TraceHeader header;
    ASSERT_TRUE(header.set(row.word, 77));
    const TraceHeader before = header;
    const Status status = header.set(row.word, row.value);
    EXPECT_EQ(status.has_value(), row.stored);
    if (row.stored) {
      EXPECT_EQ(header.get(row.word).value(), row.read_back);
    } else {
      EXPECT_EQ(status.error().code, ErrorCode::kOutOfRange);
      EXPECT_EQ(header, before);
    }
  }
}

TEST(TraceHeader, KnownByteImages) {
  TraceHeader header;
  ASSERT_TRUE(header.set(kWordD1, 2));
  EXPECT_EQ(header.bytes()[180], 0x00);
  EXPECT_EQ(header.bytes()[181], 0x00);
  EXPECT_EQ(header.bytes()[182], 0x00);
  EXPECT_EQ(header.bytes()[183], 0x40);

  header.bytes()[204] = 0x10;
  EXPECT_EQ(header.get("ntr").value(), 16);

  ASSERT_TRUE(header.set("tracl", 0x01020304));
  EXPECT_EQ(header.bytes()[0], 0x04);
  EXPECT_EQ(header.bytes()[3], 0x01);
  EXPECT_EQ(header.tracl(), 0x01020304);

  ASSERT_TRUE(header.set("fbp", -2));
  EXPECT_EQ(header.bytes()[222], 0xFE);
  EXPECT_EQ(header.bytes()[223], 0xFF);
  EXPECT_EQ(header.fbp(), -2);

  // NaN in a float word is a float value like any other.
  ASSERT_TRUE(header.set("f1", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(header.get("f1").value()));
}

// ns is the unsigned 16-bit word of Seismic Unix: ns() and set_ns() take it
// whole, while the word table keeps reading word 39 as the header editor
// shows it (signed).
TEST(TraceHeader, NsIsUnsigned) {
  struct Row {
    const char* name;
    int ns;
    bool stored;
    uint8_t low = 0;
    uint8_t high = 0;
  };
  const Row rows[] = {
      {.name = "32767", .ns = 32767, .stored = true, .low = 0xFF, .high = 0x7F},
      {.name = "40000", .ns = 40000, .stored = true, .low = 0x40, .high = 0x9C},
      {.name = "65535", .ns = 65535, .stored = true, .low = 0xFF, .high = 0xFF},
      {.name = "65536 refused", .ns = 65536, .stored = false},
      {.name = "-1 refused", .ns = -1, .stored = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TraceHeader header;
    ASSERT_TRUE(header.set_ns(12));
    const TraceHeader before = header;
    const Status status = header.set_ns(row.ns);
    ASSERT_EQ(status.has_value(), row.stored);
    if (row.stored) {
      EXPECT_EQ(header.ns(), row.ns);
      EXPECT_EQ(header.bytes()[114], row.low);
      EXPECT_EQ(header.bytes()[115], row.high);
    } else {
      EXPECT_EQ(status.error().code, ErrorCode::kOutOfRange);
      EXPECT_EQ(header, before);
    }
  }
  TraceHeader header;
  ASSERT_TRUE(header.set_ns(40000));
  EXPECT_EQ(header.get(kWordNs).value(), 40000 - 65536) << "the word table reads int16";
}

TEST(TraceHeader, UnknownWordsAreErrors) {
  TraceHeader header;
  EXPECT_EQ(header.get(0).error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(header.get(91).error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(header.get("nope").error().code, ErrorCode::kNotFound);
  EXPECT_EQ(header.set(91, 1).error().code, ErrorCode::kOutOfRange);
  EXPECT_EQ(header.set("nope", 1).error().code, ErrorCode::kNotFound);
  EXPECT_EQ(header, TraceHeader());
}

}  // namespace
}  // namespace korvane
