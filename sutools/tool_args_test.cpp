#include "sutools/tool_args.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST(ToolArgs, ParFileAddsWordsAndCommandLineOrderHolds) {
  auto path = std::filesystem::temp_directory_path() / "korvane_tool_args_par.txt";
  {
    std::ofstream f(path);
    f << "key=fldr # comment min=99\n a=1 b=0\n";
  }
  auto a = ToolArgs::parse({"a=5", "par=" + path.string(), "b=2"});
  EXPECT_EQ(a.string_or("key", ""), "fldr");
  EXPECT_FALSE(a.has("min")) << "text after # is a comment";
  EXPECT_EQ(a.integer_or("a", 0), 1) << "the par file comes after a=5";
  EXPECT_EQ(a.integer_or("b", 0), 2);
  std::filesystem::remove(path);
  EXPECT_THROW(ToolArgs::parse({"par=/nonexistent/korvane.par"}), ToolError);
}

}  // namespace
}  // namespace sutools
