// tablejoin's readers: the input cut at "\n=\n" into two results tables of
// numbered lines, joined from files; the second also read as a station file;
// the joined table given coordinates, averaged and written as the final
// table; the first rewritten by the separator clean-up.

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/csv_text.h"
#include "shared/file_read.h"
#include "tablejoin/join.h"
#include "tablejoin/stations.h"

namespace fs = std::filesystem;
namespace fz = korvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fz::SplitInput parts = fz::split_once(fz::as_text(data, size), "\n=\n");
  fz::write_scratch_file("LINE1.CSV", parts.head);
  const fs::path second = fz::write_scratch_file("LINE2.CSV", parts.tail);
  const fs::path out = fz::scratch_folder() / "LINE1_LINE2.csv";
  std::error_code ignored;
  fs::remove(out, ignored);

  tablejoin::TablejoinState state;
  state.Join_Folder = fz::scratch_folder().string() + "/";
  state.File_Prefix = "LINE";
  state.First_Number = 1;
  state.Last_Number = 2;
  korvane::Result<tablejoin::JoinOutcome> joined = tablejoin::join_tables(state, out);
  // A table whose lines are short of its heading's columns is refused, and
  // nothing is written.
  if (!joined && joined.error().code == korvane::ErrorCode::kBadFormat) {
    fz::expect(!fs::exists(out), "a refused join writes nothing");
    return 0;
  }
  fz::expect(joined.has_value(), "two readable inputs join");
  const std::string& text = joined->text;
  if (!joined->joined.empty()) {
    fz::expect(korvane::read_whole_file(out).value_or("?") == text, "the joined text is on disk");
  }
  fz::expect(text.find(';') == std::string::npos, "no semicolon is left");
  fz::expect(text.find("\r\n\r\n") == std::string::npos && !text.starts_with("\r\n"),
             "no empty line is left");
  fz::expect(text.empty() || text.ends_with("\r\n"), "every line ends in CR LF");

  tablejoin::Table table = korvane::split_csv_text(text);
  korvane::Result<tablejoin::Table> stations = tablejoin::read_station_file(second);
  if (stations) tablejoin::match_coordinates(table, *stations);
  tablejoin::average_stations(table);
  const std::string final_text = tablejoin::final_table_text(table);
  fz::expect(final_text.starts_with(std::string(tablejoin::kFinalHeading) + "\r\n"),
             "the final table starts with its heading line");

  const fs::path copy = fz::write_scratch_file("table.csv", parts.head);
  if (tablejoin::Normalise_Separators(copy.string())) {
    fz::expect(korvane::read_whole_file(copy).value_or(";").find(';') == std::string::npos,
               "the clean-up leaves no semicolon");
  }
  return 0;
}
