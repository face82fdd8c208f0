#include "kv16/suheader/typed_word.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace suheader {
namespace {

using korvane::WordList;

TEST(TypedWord, NamesOneWordOfTheListOrNone) {
  struct Row {
    WordList list;
    const char* typed;
    std::optional<int> word;
  };
  const Row rows[] = {
      {WordList::kCopy, "", 0},
      {WordList::kCopy, "   ", 0},
      {WordList::kCopy, "86", 86},
      {WordList::kCopy, " 3 ", 3},
      {WordList::kCopy, "09", 9},
      {WordList::kCopy, "90", 90},
      {WordList::kCopy, "91", std::nullopt},
      {WordList::kCopy, "0", std::nullopt},
      {WordList::kCopy, "100", std::nullopt},
      {WordList::kCopy, "-3", std::nullopt},
      {WordList::kCopy, "3.5", std::nullopt},
      // An item as written, in any case.
      {WordList::kCopy, "3   original field record number.", 3},
      // Item 34 of the copy list is its own text.
      {WordList::kCopy, "34  Lag time between end of Copy_Header and time break in milliseconds.",
       34},
      {WordList::kWordChange,
       "34  Lag time between end of Copy_Header and time break in milliseconds.", std::nullopt},
      // Titles and Seismic Unix names.
      {WordList::kCopy, "fldr", 3},
      {WordList::kCopy, "FBP", 86},
      {WordList::kCopy, "sstat", 31},
      {WordList::kCopy, "mute", 38},
      // A part of one item only.
      {WordList::kExport, "first break pick", 86},
      {WordList::kCopy, "receiver group elevation", 13},
      {WordList::kCopy, "sweep", std::nullopt},  // several items
      {WordList::kCopy, "velocity 9", std::nullopt},
      {WordList::kCopy, "no such word", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    EXPECT_EQ(typed_word(row.list, row.typed), row.word);
  }
}

}  // namespace
}  // namespace suheader
