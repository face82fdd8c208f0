#include "shared/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvane::test_support {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotPath, OneFolderVariableOrNoPicture) {
  TempFolder folder;
  EnvGuard env;
  env.set("KORVANE_SCREENSHOTS", nullptr);
  EXPECT_EQ(screenshot_path("window.png"), std::nullopt);
  env.set("KORVANE_SCREENSHOTS", "");
  EXPECT_EQ(screenshot_path("window.png"), std::nullopt);

  const fs::path pictures = folder / "pictures" / "today";
  env.set("KORVANE_SCREENSHOTS", pictures.c_str());
  EXPECT_EQ(screenshot_path("window.png"), pictures / "window.png");
  EXPECT_TRUE(fs::is_directory(pictures)) << "the folder is made for the picture";
}

}  // namespace
}  // namespace korvane::test_support
