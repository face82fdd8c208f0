#include "conversion/hub/hub_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

TEST(HubEntries, AsciiAnswersOfOneOpenTheManyFilesImporter) {
  struct Row {
    std::optional<std::string> answer;
    std::string_view window;
  };
  const Row rows[] = {
      {"1", "XASCII2SU"}, {"1.0", "XASCII2SU"},       {" 1", "XASCII2SU"},
      {"2", "ASCII2SU"},  {"0", "ASCII2SU"},          {"abc", "ASCII2SU"},
      {"", "ASCII2SU"},   {std::nullopt, "ASCII2SU"}, {"1.5", "ASCII2SU"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer.value_or("(cancel)"));
    EXPECT_EQ(ascii_window(row.answer), row.window);
  }
}

TEST(HubEntries, NamesAndPlacesAreUnique) {
  std::set<std::string_view> names;
  std::set<std::tuple<EntryPlace, int, int>> places;
  for (const HubEntry& entry : hub_entries()) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_TRUE(names.insert(entry.name).second) << "name twice";
    EXPECT_TRUE(places.insert({entry.place, entry.column, entry.row}).second) << "place twice";
    if (entry.action == EntryAction::kWindow || entry.action == EntryAction::kTool) {
      EXPECT_FALSE(entry.target.empty());
    }
  }
}

void make_program(const fs::path& path, bool executable = true) {
  fs::create_directories(path.parent_path());
  write_file(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(HubEntries, OutsideProgramsAreFoundWithOrWithoutExeInAnyCase) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, bool>> files;  // relative path, executable
    std::string relative;
    std::optional<std::string> found;
  };
  const Row rows[] = {
      {.name = "as written",
       .files = {{"SU2SEG2.EXE", true}},
       .relative = "SU2SEG2.EXE",
       .found = "SU2SEG2.EXE"},
      {.name = "other case",
       .files = {{"su2seg2.exe", true}},
       .relative = "SU2SEG2.EXE",
       .found = "su2seg2.exe"},
      {.name = "without .exe",
       .files = {{"su2seg2", true}},
       .relative = "SU2SEG2.EXE",
       .found = "su2seg2"},
      {.name = "in a folder",
       .files = {{"The Rename/Rename", true}},
       .relative = "The Rename/rename.exe",
       .found = "The Rename/Rename"},
      {.name = "not runnable",
       .files = {{"pickery", false}},
       .relative = "PICKERY.EXE",
       .found = std::nullopt},
      {.name = "missing", .files = {}, .relative = "PICKERY.EXE", .found = std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder("korvane-launch");
    for (const auto& [file, executable] : row.files) make_program(folder / file, executable);
    const std::optional<fs::path> found = find_outside_program(folder.path(), row.relative);
    if (row.found) {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, folder / *row.found);
    } else {
      EXPECT_FALSE(found.has_value());
    }
  }
}

}  // namespace
}  // namespace conversion
