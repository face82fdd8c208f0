// Test main of the core tests: C locale and a private settings folder, so that
// no test reads or writes the user's own settings.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  std::string templ = (std::filesystem::temp_directory_path() / "korvane-test-XXXXXX").string();
  if (char* dir = mkdtemp(templ.data())) {
    setenv("KORVANE_WINDIR", dir, 1);
    setenv("XDG_DATA_HOME", dir, 1);
  }
  testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(templ, ec);
  return rc;
}
