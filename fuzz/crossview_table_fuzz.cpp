// crossview's results table: its separators turned into commas in place
// (every ";" and nothing else, or kBadFormat for a file with NUL bytes), and
// the table loaded whole or refused with the state as it was. The first
// input byte picks the answers to the two station questions.

#include <algorithm>
#include <cstdint>
#include <string>

#include "crossview/profile_table.h"
#include "fuzz/fuzz_support.h"
#include "shared/file_read.h"

namespace {

// Answers the station questions as the first input byte says: the proposed
// number, Cancel, or a number of its own.
class Answers : public crossview::LoadPrompts {
 public:
  explicit Answers(uint8_t choice) : choice_(choice) {}
  std::optional<std::string> ask(const std::string&, const std::string& proposed) override {
    const int pick = (choice_ >> (2 * asked_++)) & 3;
    if (pick == 0) return proposed;
    if (pick == 1) return std::nullopt;
    return std::to_string(static_cast<int>(choice_) - 100);
  }
  void critical(const std::string&) override {}

 private:
  uint8_t choice_;
  int asked_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace crossview;
  if (size == 0) return 0;
  const std::string_view bytes = korvane::fuzz::as_text(data + 1, size - 1);
  const std::string path = korvane::fuzz::write_scratch_file("RESULTS.csv", bytes).string();

  std::string commas(bytes);
  std::replace(commas.begin(), commas.end(), ';', ',');
  korvane::Result<std::string> turned = normalise_separators(path);
  if (bytes.find('\0') != std::string_view::npos) {
    korvane::fuzz::expect(!turned && turned.error().code == korvane::ErrorCode::kBadFormat,
                          "a file with NUL bytes is kBadFormat");
    korvane::fuzz::expect(korvane::read_whole_file(path).value_or("") == bytes,
                          "a refused file is left as it was");
  } else {
    korvane::fuzz::expect(turned.has_value() && *turned == commas,
                          "every semicolon turns into a comma, nothing else changes");
    korvane::fuzz::expect(korvane::read_whole_file(path).value_or("") == commas,
                          "the file holds the turned text");
  }

  (void)korvane::fuzz::write_scratch_file("RESULTS.csv", bytes);
  CrossviewState state;
  state.CSV_Path = "untouched";
  Answers answers(data[0]);
  const LoadOutcome outcome = Lecture_CSV(state, path, answers);
  if (outcome != LoadOutcome::kLoaded) {
    korvane::fuzz::expect(state.grid.empty() && state.Station_Count == 0 &&
                              state.First_Station == 0 && state.Profile_Data.empty() &&
                              state.CSV_Path == "untouched",
                          "a refused table leaves the state as it was");
    return 0;
  }
  korvane::fuzz::expect(state.Grid_Rows == static_cast<int32_t>(state.grid.size()),
                        "the grid's row count is its rows");
  korvane::fuzz::expect(state.Station_Count >= 0 && state.Station_Count <= state.Grid_Rows,
                        "the stations lie inside the grid");
  korvane::fuzz::expect(state.Profile_Data.size() <= state.grid.size(),
                        "a selected station a grid row at most");
  for (int row = -1; row <= std::min(state.Grid_Rows, 50); ++row) (void)grid_tool_tip(state, row);
  return 0;
}
