// Single files into ZIP archives beside them, read back with libzip.
#include "conversion/hub/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

// Names of the archive's entries, or nullopt when it cannot be opened.
std::optional<std::vector<std::string>> entries(const fs::path& archive) {
  int code = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &code);
  if (zip == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) names.push_back(zip_get_name(zip, i, 0));
  zip_close(zip);
  return names;
}

std::optional<std::string> entry_bytes(const fs::path& archive, const std::string& name) {
  int code = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &code);
  if (zip == nullptr) return std::nullopt;
  std::optional<std::string> out;
  zip_stat_t stat;
  if (zip_stat(zip, name.c_str(), 0, &stat) == 0) {
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    std::string bytes(stat.size, '\0');
    if (file != nullptr && zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size)) {
      out = bytes;
      EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    }
    if (file != nullptr) zip_fclose(file);
  }
  zip_close(zip);
  return out;
}

TEST(ZipArchive, NamesTheArchiveFromTheFileName) {
  EXPECT_EQ(zip_archive_name("/d/LINE.A/SHOT1.SU"), "/d/LINE.A/SHOT1.ZIP");
  EXPECT_EQ(zip_archive_name("/d/line a/shot.segy"), "/d/line a/shot.ZIP");
  EXPECT_EQ(zip_archive_name("/d/LINE.A/notes"), "/d/LINE.A/notes.ZIP");
}

TEST(ZipArchive, PacksAFileAndKeepsOtherEntriesOfAnExistingArchive) {
  TempFolder folder("zip");
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i % 251);
  const fs::path file = folder / "line 1.A" / "SHOT1.SU";
  fs::create_directories(file.parent_path());
  write_file(file, bytes);
  ASSERT_TRUE(zip_file(file, zip_archive_name(file)));
  EXPECT_EQ(entries(zip_archive_name(file)), (std::vector<std::string>{"SHOT1.SU"}));
  EXPECT_EQ(entry_bytes(zip_archive_name(file), "SHOT1.SU"), bytes);

  write_file(folder / "other.txt", "other");
  ASSERT_TRUE(zip_file(folder / "other.txt", zip_archive_name(file)));
  write_file(file, "changed");
  ASSERT_TRUE(zip_file(file, zip_archive_name(file)));
  EXPECT_EQ(entries(zip_archive_name(file)), (std::vector<std::string>{"SHOT1.SU", "other.txt"}));
  EXPECT_EQ(entry_bytes(zip_archive_name(file), "SHOT1.SU"), "changed");
  EXPECT_EQ(entry_bytes(zip_archive_name(file), "other.txt"), "other");
}

TEST(ZipArchive, ReportsWhatItCannotDo) {
  TempFolder folder("zip");
  EXPECT_EQ(zip_file(folder / "missing.su", folder / "missing.ZIP").error().code,
            korvane::ErrorCode::kNotFound);
  write_file(folder / "a.su", "abc");
  write_file(folder / "a.ZIP", "this is no archive");
  const auto status = zip_file(folder / "a.su", folder / "a.ZIP");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, korvane::ErrorCode::kOpenFailed);
  EXPECT_EQ(korvane::test_support::read_file(folder / "a.ZIP"), "this is no archive");
}

}  // namespace
}  // namespace conversion
