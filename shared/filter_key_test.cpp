#include "shared/filter_key.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

// The keys each numeric box of the suite may see. For every set the boxes
// use, `passes` lists by hand which of them get through.
constexpr char kProbeKeys[] = {'0', '5', '9', '.', '-', 'a', 'E', ',', '+', ' ', '\b', '\r', '\t'};

TEST(FilterKey, EachSetOfTheNumericBoxes) {
  struct Row {
    const char* name;
    const char* allowed;
    std::string passes;
  };
  const Row rows[] = {
      {.name = "digits", .allowed = "0123456789", .passes = "059\b"},
      {.name = "point_digits", .allowed = ".0123456789", .passes = "059.\b"},
      {.name = "minus_point_digits", .allowed = "-.0123456789", .passes = "059.-\b"},
      {.name = "minus_digits", .allowed = "-0123456789", .passes = "059-\b"},
      {.name = "point_minus_digits", .allowed = ".-0123456789", .passes = "059.-\b"},
  };
  for (const Row& row : rows) {
    for (char key : kProbeKeys) {
      SCOPED_TRACE(std::string(row.name) + " key " + std::to_string(static_cast<int>(key)));
      const bool passes = row.passes.find(key) != std::string::npos;
      EXPECT_EQ(Filter_Key(key, row.allowed, true), passes ? key : 0);
    }
  }
}

TEST(FilterKey, LettersMatchWithoutCaseAndKeepTheCodePressed) {
  EXPECT_EQ(Filter_Key('b', "ABC", true), 'b');
  EXPECT_EQ(Filter_Key('B', "abc", true), 'B');
  EXPECT_EQ(Filter_Key('d', "ABC", true), 0);
}

TEST(FilterKey, BackspaceOnlyWhenAllowed) {
  EXPECT_EQ(Filter_Key(kKeyBackspace, "0123456789", true), kKeyBackspace);
  EXPECT_EQ(Filter_Key(kKeyBackspace, "0123456789", false), 0);
  EXPECT_EQ(Filter_Key('7', "0123456789", false), '7');
}

TEST(FilterKey, CodesWithoutACharacterAreDropped) {
  for (int16_t code : {int16_t{0}, int16_t{-1}, int16_t{256}, int16_t{0x30 + 256}}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Filter_Key(code, "0123456789", true), 0);
  }
}

}  // namespace
}  // namespace korvane
