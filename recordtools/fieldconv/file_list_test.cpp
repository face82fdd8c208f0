#include "recordtools/fieldconv/file_list.h"

#include <gtest/gtest.h>

#include "recordtools/fieldconv/conversion.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace fieldconv {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::TempFolder;

std::vector<std::string> names(const Seg2FileList& list) {
  std::vector<std::string> out;
  for (const auto& e : list.entries()) out.push_back(e.name);
  return out;
}

TEST(Seg2FileList, SortsByNameWithoutCaseAndKeepsFullPaths) {
  Seg2FileList list;
  EXPECT_TRUE(list.add("/d1/shot10.dat"));
  EXPECT_TRUE(list.add("/d1/Shot02.DAT"));
  EXPECT_TRUE(list.add("/d2/SHOT01.dat"));
  EXPECT_FALSE(list.add("/d1/shot10.dat"));
  // Another folder's file of the same name is another file.
  EXPECT_TRUE(list.add("/d2/shot10.dat"));
  EXPECT_EQ(names(list), (std::vector<std::string>{"SHOT01.dat", "Shot02.DAT", "shot10.dat", "shot10.dat"}));
  EXPECT_EQ(list.paths(), (std::vector<fs::path>{"/d2/SHOT01.dat", "/d1/Shot02.DAT", "/d1/shot10.dat",
                                                 "/d2/shot10.dat"}));
  list.remove({3, 0, 9});
  EXPECT_EQ(list.paths(), (std::vector<fs::path>{"/d1/Shot02.DAT", "/d1/shot10.dat"}));
  EXPECT_EQ(file_list_text(list), "Shot02.DAT\r\nshot10.dat\r\n");
  list.clear();
  EXPECT_TRUE(list.empty());
}

TEST(Seg2FileList, DefaultSuFileAndSideFileTexts) {
  EXPECT_EQ(default_su_file("/data/line1", "SHOT1.dat"), "/data/line1/SHOT1.su");
  EXPECT_EQ(default_su_file("/data/line1/", "a.b.c"), "/data/line1/a.su");
  EXPECT_EQ(default_su_file("/", "noext"), "/noext.su");
  EXPECT_EQ(output_folder_text("/data/line1/out.su"), "/data/line1/");
  EXPECT_EQ(output_folder_text("out.su"), "");
}

TEST(SideFiles, BothAreRewrittenWithOneLine) {
  TempFolder folder;
  korvane::test_support::write_file(folder / "fieldconv.ini", "old\r\nlines\r\n");
  ASSERT_TRUE(write_side_files(folder.path(), "/data/line 1/out.su").has_value());
  EXPECT_EQ(korvane::test_support::read_file(folder / "fieldconv.ini"), "/data/line 1/\r\n");
  EXPECT_EQ(korvane::test_support::read_file(folder / "NewSuName.txt"), "/data/line 1/out.su\r\n");
  EXPECT_FALSE(write_side_files(folder / "missing", "x.su").has_value());
}

TEST(HeaderDisplay, FirstSeventyOneWordsOfTheFirstTrace) {
  TempFolder folder;
  korvane::TraceHeader header;
  ASSERT_TRUE(header.set(1, 7).has_value());
  ASSERT_TRUE(header.set(8, -3).has_value());
  ASSERT_TRUE(header.set(24, 123456).has_value());
  ASSERT_TRUE(header.set(71, 9).has_value());
  ASSERT_TRUE(header.set(80, 5).has_value());
  std::string bytes(reinterpret_cast<const char*>(header.bytes().data()), header.bytes().size());
  korvane::test_support::write_file(folder / "h.su", bytes + std::string(16, '\0'));
  auto words = first_header_words(folder / "h.su");
  ASSERT_TRUE(words.has_value());
  EXPECT_EQ((*words)[0], 7);
  EXPECT_EQ((*words)[7], -3);
  EXPECT_EQ((*words)[23], 123456);
  EXPECT_EQ((*words)[70], 9);
  korvane::test_support::write_file(folder / "short.su", bytes.substr(0, 100));
  EXPECT_EQ(first_header_words(folder / "short.su").error().code, korvane::ErrorCode::kTruncated);
  EXPECT_EQ(first_header_words(folder / "none.su").error().code, korvane::ErrorCode::kNotFound);
}

}  // namespace
}  // namespace fieldconv
