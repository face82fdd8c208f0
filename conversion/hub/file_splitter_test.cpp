// The splitter's piece names and counts, the split and the join.
#include "conversion/hub/file_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

std::string pattern(size_t bytes) {
  std::string out(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return out;
}

TEST(FileSplitterNames, PiecesCountsAndProposals) {
  EXPECT_EQ(piece_name("/d/MyFile.doc", 1), "/d/MyFile_01_doc.spt");
  EXPECT_EQ(piece_name("/d/MyFile.doc", 9), "/d/MyFile_09_doc.spt");
  EXPECT_EQ(piece_name("/d/MyFile.doc", 10), "/d/MyFile_10_doc.spt");
  EXPECT_EQ(piece_name("/d/MyFile.doc", 100), "/d/MyFile_100_doc.spt");
  EXPECT_EQ(piece_name("/d/DATA.OLD/shot.segy", 2), "/d/DATA.OLD/shot_02_segy.spt");
  EXPECT_EQ(piece_name("/d/notes", 1), "/d/notes_01_.spt");

  EXPECT_EQ(piece_count(3000000, 1440000), 3);
  EXPECT_EQ(piece_count(1440000, 1440000), 2);
  EXPECT_EQ(piece_count(2550000, 100000), 26);
  EXPECT_EQ(piece_count(1000, 1440000), 1);
  EXPECT_EQ(piece_count(1000, 0), std::nullopt);
  EXPECT_EQ(piece_count(1000, -5), std::nullopt);
  EXPECT_EQ(piece_count(40000, 1), std::nullopt) << "more than 32767 pieces";

  EXPECT_EQ(join_proposal("/d/MY_DATA/MyFile_01_doc.spt"), fs::path("/d/MY_DATA/MyFile.doc"));
  EXPECT_EQ(join_proposal("/d/my_file_12_segy.SPT"), fs::path("/d/my_file.segy"));
  EXPECT_EQ(join_proposal("/d/notes_01_.spt"), fs::path("/d/notes"));
  EXPECT_EQ(join_proposal("/d/notes.spt"), std::nullopt);
  EXPECT_EQ(join_proposal("/d/MyFile_01_doc.txt"), std::nullopt);

  EXPECT_EQ(join_order({"/d/a_10_x.spt", "/d/a_02_x.spt", "/d/a_01_x.spt"}),
            (std::vector<fs::path>{"/d/a_01_x.spt", "/d/a_02_x.spt", "/d/a_10_x.spt"}));
}

TEST(SplitFile, CutsAndJoinsBackByteForByte) {
  TempFolder folder("splitter");
  struct Case {
    size_t bytes;
    int64_t size;
    std::vector<size_t> pieces;
  };
  const std::vector<Case> cases = {{3000000, 1440000, {1440000, 1440000, 120000}},
                                   {1440000, 1440000, {1440000, 0}},
                                   {250000, 100000, {100000, 100000, 50000}}};
  for (const Case& c : cases) {
    const fs::path source = folder / "line.A" / ("shot" + std::to_string(c.bytes) + ".su");
    fs::create_directories(source.parent_path());
    const std::string bytes = pattern(c.bytes);
    write_file(source, bytes);
    const int count = *piece_count(c.bytes, c.size);
    std::vector<fs::path> written;
    ASSERT_TRUE(split_file(source, c.size, count,
                           {.written = [&](const fs::path& p) { written.push_back(p); }}));
    ASSERT_EQ(written.size(), c.pieces.size());
    for (size_t k = 0; k < written.size(); ++k) {
      EXPECT_EQ(written[k], piece_name(source, static_cast<int>(k + 1)));
      EXPECT_EQ(fs::file_size(written[k]), c.pieces[k]) << c.bytes << " piece " << k + 1;
    }
    const fs::path output = folder / "joined.su";
    auto joined = join_files(join_order(written), output);
    ASSERT_TRUE(joined) << joined.error().detail;
    EXPECT_EQ(*joined, c.bytes);
    EXPECT_EQ(read_file(output), bytes);
  }
}

TEST(SplitFile, StopsWhenAnOverwriteIsRefused) {
  TempFolder folder("splitter");
  const fs::path source = folder / "a.bin";
  write_file(source, pattern(250));
  write_file(piece_name(source, 2), "old");
  const auto result = split_file(source, 100, 3, {.overwrite = [](const fs::path&) { return false; }});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().code, korvane::ErrorCode::kCancelled);
  EXPECT_EQ(fs::file_size(piece_name(source, 1)), 100u);
  EXPECT_EQ(read_file(piece_name(source, 2)), "old");
  EXPECT_FALSE(fs::exists(piece_name(source, 3)));
  EXPECT_TRUE(split_file(source, 100, 3, {.overwrite = [](const fs::path&) { return true; }}));
  EXPECT_EQ(fs::file_size(piece_name(source, 2)), 100u);
}

TEST(JoinFiles, KeepsTheOldOutputOnAMissingPieceAndRefusesAPieceAsOutput) {
  TempFolder folder("splitter");
  write_file(folder / "a_01_x.spt", "abc");
  write_file(folder / "out.x", "old output");
  auto joined = join_files({folder / "a_01_x.spt", folder / "a_02_x.spt"}, folder / "out.x");
  ASSERT_FALSE(joined);
  EXPECT_EQ(joined.error().code, korvane::ErrorCode::kNotFound);
  EXPECT_EQ(joined.error().detail, (folder / "a_02_x.spt").string());
  EXPECT_EQ(read_file(folder / "out.x"), "old output");

  joined = join_files({folder / "a_01_x.spt"}, folder / "a_01_x.spt");
  ASSERT_FALSE(joined);
  EXPECT_EQ(joined.error().code, korvane::ErrorCode::kInvalidArgument);
  EXPECT_EQ(read_file(folder / "a_01_x.spt"), "abc");

  joined = join_files({folder / "a_01_x.spt"}, folder / "one.x");
  ASSERT_TRUE(joined);
  EXPECT_EQ(read_file(folder / "one.x"), "abc") << "one piece is a list of one";
}

TEST(SplitFile, AFullDiskStopsTheSplitAndTheJoinNamingTheFile) {
  TempFolder folder("splitter");
  const fs::path source = folder / "a.bin";
  write_file(source, pattern(300000));
  write_file(folder / "out.bin", "old output");
  {
    korvane::test_support::FileSizeLimit limit(50000);
    const auto split = split_file(source, 100000, 4);
    ASSERT_FALSE(split);
    EXPECT_NE(split.error().detail.find(piece_name(source, 1).string()), std::string::npos)
        << split.error().detail;
    const auto joined = join_files({source}, folder / "out.bin");
    ASSERT_FALSE(joined);
    EXPECT_NE(joined.error().detail.find((folder / "out.bin").string()), std::string::npos)
        << joined.error().detail;
  }
  EXPECT_FALSE(fs::exists(piece_name(source, 1))) << "a piece left half-written";
  EXPECT_EQ(read_file(folder / "out.bin"), "old output");
}

}  // namespace
}  // namespace conversion
