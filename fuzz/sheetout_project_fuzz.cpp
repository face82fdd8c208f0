// sheetout's project opening: a chosen or command-line path checked, the
// project's first six sections read with its largest pick, name and
// results CSV, or a refusal with a notice that leaves the project as it was.
// Input: a byte of options (bit 0: the command line's path; bits 1 and 2:
// the file's name; bit 3: a results CSV beside it; bit 4: a depth plot of
// 10 mm), the project file, "|CSV|", the CSV.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "shared/numbers.h"
#include "sheetout/project_reading.h"

namespace {

constexpr const char* kNames[] = {"LINE1.KV5", "line1.kv5", "LINE1.txt", "*.KV5"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  using namespace sheetout;
  korvane::fuzz::InputFields fields(data, size);
  const uint8_t options = fields.byte();
  const auto parts = korvane::fuzz::split_once(fields.rest(), "|CSV|");
  const auto folder = korvane::fuzz::fresh_folder("sheetout");
  const std::string name = kNames[(options >> 1) & 3];
  const std::string path = (folder / name).string();
  if (name[0] != '*') korvane::fuzz::write_file(path, parts.head);
  if (options & 8) korvane::fuzz::write_file(folder / "LINE1.csv", parts.tail);

  SheetoutState state;
  state.project.Nb_Shots = -7;
  if (options & 16) {
    state.Plot_Type = 5;
    state.Plot_Height_mm = 10;
  }
  const kv16::ProjectModel before = state.project;
  std::vector<Notice> notices;
  const auto source = (options & 1) ? ProjectSource::kCommandLine : ProjectSource::kChosen;
  const auto opened = open_project(
      state, path, [&](const Notice& n) { notices.push_back(n); }, source);
  if (!opened) {
    expect(state.project == before, "a project that is not read leaves the one before");
    expect(notices.size() <= 1, "one notice says why");
    return 0;
  }
  const kv16::ProjectModel& project = state.project;
  expect(opened->Text15 == korvane::plain_text(project.Nb_Geophones) &&
             opened->Text3 == korvane::plain_text(project.Nb_Shots),
         "the fields give the project's counts");
  std::string upper = project.Project_Name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  expect(opened->Text1 == "PROFIL " + upper && project.Project_File == path,
         "the title is the project's name");
  expect(state.Shot_Horizontal_Position.size() ==
             static_cast<size_t>(std::max<int>(project.Nb_Shots, 0)) + 1,
         "a horizontal position a shot");
  for (int i = 1; i <= project.Picks.upper1(); ++i) {
    for (int j = 1; j <= project.Picks.upper2(); ++j) {
      expect(project.Picks(i, j) <= state.Max_Pick_Time, "the largest pick is the largest");
    }
  }
  expect(opened->Text10.has_value() == (state.Plot_Type > 4 && state.Max_Pick_Time > 10),
         "a pick beyond a depth plot's height halves the Y factor");
  if (!state.results.empty()) {
    expect(state.results.front().size() > kResultHeadings.size() &&
               std::equal(kResultHeadings.begin(), kResultHeadings.end(),
                          state.results.front().begin() + 1),
           "the results come with their headings");
  }
  expect((options & 8) || state.results.empty(), "no results without a CSV");
  return 0;
}
