// Test main of the core tests: the build's program folder, C locale and a
// private settings folder, so that no test reads or writes the user's own
// settings.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "shared/test_support.h"

int main(int argc, char** argv) {
  korvane::test_support::use_build_program_folder();
  std::setlocale(LC_ALL, "C");
  const korvane::test_support::TempFolder settings("korvane-test");
  setenv("KORVANE_WINDIR", settings.path().c_str(), 1);
  setenv("XDG_DATA_HOME", settings.path().c_str(), 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
