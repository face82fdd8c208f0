// The first-break pick edits: the new value of a pick and the pass over a file.
#include "conversion/hub/fbp_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/su_header_words.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

TEST(EditedPick, FollowsEachEdit) {
  struct Case {
    FbpEdit edit;
    double value;
    int16_t pick;
    int16_t expected;
  };
  const std::vector<Case> cases = {
      {FbpEdit::kLimit, 5, 49, 0},       {FbpEdit::kLimit, 5, 50, 50},
      {FbpEdit::kLimit, 5, 0, 0},        {FbpEdit::kLimit, 5, -1, 0},
      {FbpEdit::kScale, 2, 123, 246},    {FbpEdit::kScale, 0.5, 25, 12},
      {FbpEdit::kScale, 0.5, 35, 18},    {FbpEdit::kScale, -1, 37, 0},
      {FbpEdit::kScale, 100, 400, 400},  {FbpEdit::kScale, 100000, -1, 0},
      {FbpEdit::kShift, 2.5, 100, 125},  {FbpEdit::kShift, 2.5, 0, 25},
      {FbpEdit::kShift, -20, 150, 0},    {FbpEdit::kShift, 4000, 30000, 30000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edited_pick(c.edit, c.value, c.pick), c.expected)
        << static_cast<int>(c.edit) << " " << c.value << " on " << c.pick;
  }
}

TEST(FbpEditChoice, ReadsTheAnswerAsANumber) {
  EXPECT_EQ(fbp_edit_choice("1"), FbpEdit::kLimit);
  EXPECT_EQ(fbp_edit_choice(" 1"), FbpEdit::kLimit);
  EXPECT_EQ(fbp_edit_choice("1.0"), FbpEdit::kLimit);
  EXPECT_EQ(fbp_edit_choice("3"), FbpEdit::kShift);
  EXPECT_EQ(fbp_edit_choice("4"), std::nullopt);
  EXPECT_EQ(fbp_edit_choice("abc"), std::nullopt);
  EXPECT_EQ(fbp_edit_choice("1.5"), std::nullopt);
}

TEST(EditFbpFile, ChangesOnlyThePicksOfWholeTraces) {
  TempFolder folder("fbp");
  std::vector<sutools::testing::TestTrace> traces;
  for (int i = 0; i < 48; ++i) {
    traces.push_back(make_trace(10, 250, {{"fbp", i * 10}, {"tracf", i + 1}}, 1.0f, 0.5f));
  }
  write_su(folder / "a.su", traces);
  const std::string tail(100, '\x7f');
  write_bytes(folder / "a.su", file_bytes(folder / "a.su") + tail);
  const std::string before = file_bytes(folder / "a.su");

  auto pass = edit_fbp_file(folder / "a.su", FbpEdit::kScale, 2);
  ASSERT_TRUE(pass) << pass.error().detail;
  EXPECT_EQ(pass->traces, 48);
  EXPECT_EQ(pass->partial_bytes, 100);
  EXPECT_EQ(pass->changed, 47);
  const std::string after = file_bytes(folder / "a.su");
  ASSERT_EQ(after.size(), before.size());
  const size_t trace_bytes = 240 + 40;
  for (size_t i = 0; i < after.size(); ++i) {
    const bool fbp_byte = i < 48 * trace_bytes && (i % trace_bytes == 222 || i % trace_bytes == 223);
    if (!fbp_byte) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  for (int k = 0; k < 48; ++k) {
    const auto* p = reinterpret_cast<const uint8_t*>(after.data() + k * trace_bytes + 222);
    EXPECT_EQ(static_cast<int16_t>(p[0] | (p[1] << 8)), k * 20) << k;
  }
}

TEST(EditFbpFile, RefusesWhatIsNoSuFile) {
  TempFolder folder("fbp");
  write_bytes(folder / "short.su", "not a record");
  EXPECT_EQ(edit_fbp_file(folder / "short.su", FbpEdit::kShift, 1).error().code,
            korvane::ErrorCode::kTruncated);
  EXPECT_EQ(file_bytes(folder / "short.su"), "not a record");
  EXPECT_FALSE(edit_fbp_file(folder / "missing.su", FbpEdit::kShift, 1));
}

}  // namespace
}  // namespace conversion
