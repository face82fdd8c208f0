#include "sutools/tool_args.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared/test_support.h"

namespace sutools {
namespace {

TEST(ToolArgs, GetparRules) {
  auto a = ToolArgs::parse({"key=tracf", "min=3", "max=20", "min=5", "-offset", "tracl",
                            "dt=0.001", "list=tracl,tracf,fldr"});
  EXPECT_EQ(a.string_or("key", ""), "tracf");
  EXPECT_EQ(a.integer_or("min", 0), 5) << "the last occurrence wins";
  EXPECT_EQ(a.integer_or("max", 0), 20);
  EXPECT_EQ(a.integer_or("absent", 7), 7);
  EXPECT_DOUBLE_EQ(a.real_or("dt", 0), 0.001);
  EXPECT_EQ(a.count("list"), 3u);
  EXPECT_EQ(a.strings("list"), (std::vector<std::string>{"tracl", "tracf", "fldr"}));
  EXPECT_EQ(a.positional(), (std::vector<std::string>{"-offset", "tracl"}));
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(ToolArgs::parse(std::vector<std::string>{}).empty());
}

TEST(ToolArgs, BadNumbersNameTheParameter) {
  auto a = ToolArgs::parse({"min=abc", "dt=1.5x", "j=2.5"});
  try {
    (void)a.integer("min");
    FAIL() << "no error";
  } catch (const ToolError& e) {
    EXPECT_NE(std::string(e.what()).find("min"), std::string::npos);
  }
  EXPECT_THROW((void)a.real("dt"), ToolError);
  EXPECT_THROW((void)a.integer("j"), ToolError) << "an integer parameter takes no fraction";
  EXPECT_DOUBLE_EQ(a.real_or("j", 0), 2.5);
}

TEST(ToolArgs, NumbersThatAreNotFiniteAreRefused) {
  auto a = ToolArgs::parse({"tmax=1e309", "dt=nan", "normpow=inf", "c=-inf", "max=1e308"});
  for (const char* name : {"tmax", "dt", "normpow", "c"}) {
    SCOPED_TRACE(name);
    try {
      (void)a.real(name);
      FAIL() << "no error";
    } catch (const ToolError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_DOUBLE_EQ(a.real_or("max", 0), 1e308) << "large but finite";
  EXPECT_THROW((void)ToolArgs::parse({"a=1,nan"}).reals("a"), ToolError);
}

TEST(ToolArgs, ParFileAddsWordsAndCommandLineOrderHolds) {
  korvane::test_support::TempFolder folder;
  const auto path = folder / "tool.par";
  {
    std::ofstream f(path);
    f << "key=fldr # comment min=99\n a=1 b=0\n";
  }
  auto a = ToolArgs::parse({"a=5", "par=" + path.string(), "b=2"});
  EXPECT_EQ(a.string_or("key", ""), "fldr");
  EXPECT_FALSE(a.has("min")) << "text after # is a comment";
  EXPECT_EQ(a.integer_or("a", 0), 1) << "the par file comes after a=5";
  EXPECT_EQ(a.integer_or("b", 0), 2);
}

TEST(ToolArgs, ParFileMustBeASmallRegularFile) {
  korvane::test_support::TempFolder folder;
  {
    std::ofstream f(folder / "big.par");
    f << "a=1 " << std::string(1 << 20, ' ');
  }
  {
    std::ofstream f(folder / "full.par");
    f << "a=1" << std::string((1 << 20) - 3, ' ');
  }
  struct Row {
    const char* name;
    std::string path;
    const char* message;
  };
  const Row rows[] = {
      {.name = "missing file", .path = (folder / "none.par").string(), .message = "no such file"},
      {.name = "folder", .path = folder.path().string(), .message = "not a regular file"},
      // Without the size limit this one would never end.
      {.name = "endless device", .path = "/dev/zero", .message = "not a regular file"},
      {.name = "over 1 MiB", .path = (folder / "big.par").string(), .message = "larger than"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      (void)ToolArgs::parse({"par=" + row.path});
      FAIL() << "no error";
    } catch (const ToolError& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(row.path), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ToolArgs::parse({"par=" + (folder / "full.par").string()}).integer_or("a", 0), 1)
      << "exactly 1 MiB is read";
}

}  // namespace
}  // namespace sutools
