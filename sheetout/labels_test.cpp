#include "sheetout/labels.h"

#include <gtest/gtest.h>

namespace sheetout {
namespace {

TEST(Labels, LanguageAndUnitPickTheText) {
  struct Row {
    const char* name;
    kv16::LanguageFlags flags;
    const char* unit;
    int number;
    const char* expected;
  };
  const kv16::LanguageFlags italian{.Lang_Italian = true};
  const kv16::LanguageFlags german{.Lang_German = true};
  const kv16::LanguageFlags spanish{.Lang_Spanish = true};
  const Row rows[] = {
      {.name = "Italian feet shot",
       .flags = italian,
       .unit = "feet",
       .number = 6,
       .expected = "T "},
      {.name = "German metres computation",
       .flags = german,
       .unit = "meters",
       .number = 5,
       .expected = "Rechnen  "},
      {.name = "German metres shot",
       .flags = german,
       .unit = "meters",
       .number = 6,
       .expected = "S "},
      {.name = "Spanish metre depth",
       .flags = spanish,
       .unit = "meters",
       .number = 4,
       .expected = "Profundidad (m)  "},
      {.name = "Spanish feet computation, two blanks",
       .flags = spanish,
       .unit = "feet",
       .number = 5,
       .expected = "Calcular  "},
      {.name = "Italian feet computation, no blank",
       .flags = italian,
       .unit = "feet",
       .number = 5,
       .expected = "Calcolare"},
      {.name = "Meters with a capital is feet",
       .flags = {.Lang_English = true},
       .unit = "Meters",
       .number = 3,
       .expected = "Distances (f)"},
      {.name = "English time axis",
       .flags = {.Lang_English = true},
       .unit = "meters",
       .number = 2,
       .expected = " Time (ms) "},
      {.name = "with several flags the last tested wins",
       .flags = {.Lang_French = true, .Lang_Italian = true},
       .unit = "meters",
       .number = 1,
       .expected = "Profilo"},
      {.name = "label 0 unchanged",
       .flags = german,
       .unit = "meters",
       .number = 0,
       .expected = "caller"},
      {.name = "label 7 unchanged",
       .flags = german,
       .unit = "meters",
       .number = 7,
       .expected = "caller"},
      {.name = "no flag unchanged",
       .flags = {},
       .unit = "meters",
       .number = 1,
       .expected = "caller"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = "caller";
    Texte_Label(row.number, text, row.flags, row.unit);
    EXPECT_EQ(text, row.expected);
  }
}

}  // namespace
}  // namespace sheetout
