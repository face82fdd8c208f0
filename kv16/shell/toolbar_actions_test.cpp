// The rules behind kv16's toolbar and display entries: the notes file.
#include "kv16/shell/toolbar_actions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv16 {
namespace {

namespace fs = std::filesystem;

TEST(ToolbarActionsTest, NotesFile) {
  EXPECT_EQ(notes_file_name("/d/Line 1/demo.KV5"), fs::path("/d/Line 1/demo.rtf"));
  EXPECT_EQ(notes_file_name("/d/site.kv5/Line"), fs::path("/d/site.kv5/Line.rtf"));
  EXPECT_TRUE(notes_file_name("").empty());
}

}  // namespace
}  // namespace kv16
