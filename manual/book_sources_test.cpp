#include "manual/book_sources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shared/test_support.h"

namespace korvane::manual {
namespace {

TEST(BookSources, HeadingsAreLevelsOneAndTwoOutsideCode) {
  const auto headings = headings_of(
      "# Getting started\r\n"
      "text\n"
      "## GRM  Depth computation ##\n"
      "### A detail\n"
      "#NotAHeading\n"
      "```\n"
      "## inside code\n"
      "```\n"
      "##   Korvane Traveltime   \n");
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_EQ(headings[0].level, 1);
  EXPECT_EQ(headings[0].text, "Getting started");
  EXPECT_EQ(headings[1].text, "GRM  Depth computation")
      << "inner blanks stay as the title has them";
  EXPECT_EQ(headings[2].level, 2);
  EXPECT_EQ(headings[2].text, "Korvane Traveltime");
}

TEST(BookSources, PicturesAreTheNamesUnderPictures) {
  EXPECT_EQ(pictures_of("![The chart](pictures/kv16-travel-time.png) and "
                        "![x](other/a.png) ![](pictures/kv16-ruler.png)"),
            (std::vector<std::string>{"kv16-travel-time", "kv16-ruler"}));
}

TEST(BookSources, ChapterFilesAreTheNumberedMarkdownInOrder) {
  test_support::TempFolder folder;
  for (const char* name : {"10-b.md", "01-a.md", "1-c.md", "02-x.txt", "ab-d.md", "55-e.md"}) {
    std::ofstream(folder.path() / name) << "# t\n";
  }
  std::vector<std::string> names;
  for (const auto& path : chapter_files(folder.path())) names.push_back(path.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"01-a.md", "10-b.md", "55-e.md"}));
}

TEST(BookSources, IndexRoundTripsAndSkipsBadLines) {
  const std::vector<IndexEntry> entries{{3, "Getting started"}, {12, "QuorPointer 1.1"}};
  EXPECT_EQ(write_index(entries), "3\tGetting started\n12\tQuorPointer 1.1\n");
  const auto read =
      read_index("3\tGetting started\r\nx\tbad\n0\tzero\n\tnone\n12\tQuorPointer 1.1");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].page, 12);
  EXPECT_EQ(page_of(read, " QuorPointer 1.1 "), 12);
  EXPECT_FALSE(page_of(read, "Zoom").has_value());
}

TEST(BookSources, PictureListTakesThreeFields) {
  std::vector<int> bad;
  const auto list = read_picture_list(
      "# name\tprogram\tsteps\n"
      "\n"
      "kv16-ruler\tkv16\tmenu View > Ruler\n"
      "kv16-two\tkv16\n"
      "picker-main\tpicker\tmain\n"
      "a\tb\tc\td\n",
      &bad);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].how, "menu View > Ruler");
  EXPECT_EQ(list[1].program, "picker");
  EXPECT_EQ(bad, (std::vector<int>{4, 6}));
}

}  // namespace
}  // namespace korvane::manual
