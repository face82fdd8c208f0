#include "tablejoin/join.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "shared/atomic_file.h"
#include "shared/csv_text.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/results_table.h"
#include "shared/separator_rewrite.h"
#include "shared/text_util.h"
#include "tablejoin/file_names.h"

namespace tablejoin {

namespace fs = std::filesystem;
using korvane::ErrorCode;

namespace {

// Calls `line` with each line of `text`, its end (CR, CR LF or LF) cut off.
template <typename F>
void for_each_line(std::string_view text, F&& line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      line(text.substr(start));
      return;
    }
    line(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

std::string clean_lines(std::string_view text, bool stations_only) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for_each_line(text, [&](std::string_view line) {
    if (line.empty()) return;
    const std::size_t line_start = out.size();
    for (char c : line) out += c == ';' ? ',' : c;
    if (stations_only) {
      const std::string_view added(out.data() + line_start, out.size() - line_start);
      const std::string_view first = added.substr(0, added.find(','));
      if (!korvane::whole_text_number(first).has_value()) {
        out.resize(line_start);
        return;
      }
    }
    out += "\r\n";
  });
  return out;
}

// The number n of First_Number .. Last_Number whose input names include
// `name` (without regard to case), if any.
std::optional<int64_t> input_number(const TablejoinState& state, const std::string& name) {
  std::string prefix;
  for (char c : state.File_Prefix) {
    if (c != ' ') prefix += c;
  }
  if (name.size() < prefix.size() + 5 ||
      !korvane::same_nocase(std::string_view(name).substr(0, prefix.size()), prefix) ||
      !korvane::same_nocase(std::string_view(name).substr(name.size() - 4), ".CSV")) {
    return std::nullopt;
  }
  std::string_view middle =
      std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4);
  const bool negative = middle.starts_with('-');
  if (negative) middle.remove_prefix(1);
  if (middle.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : middle) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 32) return std::nullopt;  // beyond any 32-bit number
  }
  const int64_t n = negative ? -value : value;
  if (n < state.First_Number || n > state.Last_Number) return std::nullopt;
  for (const fs::path& candidate : input_names(state, n)) {
    if (korvane::same_nocase(candidate.filename().string(), name)) return n;
  }
  return std::nullopt;
}

// The inputs of the join, by number: one pass over the folder, so that a wide
// range of numbers costs no more than the folder's entries. Of the names of a
// number the padded one comes first; of the spellings of one name, the exact
// one, else the first in byte order.
std::map<int64_t, fs::path> find_inputs(const TablejoinState& state) {
  const fs::path folder = state.Join_Folder.empty() ? fs::path(".") : fs::path(state.Join_Folder);
  std::map<int64_t, std::vector<fs::path>> candidates;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (std::optional<int64_t> n = input_number(state, name)) candidates[*n].push_back(it->path());
  }
  std::map<int64_t, fs::path> inputs;
  for (auto& [n, paths] : candidates) {
    std::sort(paths.begin(), paths.end());
    for (const fs::path& wanted : input_names(state, n)) {
      const std::string want = wanted.filename().string();
      auto exact = std::find_if(paths.begin(), paths.end(),
                                [&](const fs::path& p) { return p.filename() == want; });
      if (exact == paths.end()) {
        exact = std::find_if(paths.begin(), paths.end(), [&](const fs::path& p) {
          return korvane::same_nocase(p.filename().string(), want);
        });
      }
      if (exact != paths.end()) {
        inputs.emplace(n, state.Join_Folder.empty() ? exact->filename() : *exact);
        break;
      }
    }
  }
  return inputs;
}

bool same_file_name(const fs::path& a, const fs::path& b) {
  return korvane::same_nocase(a.lexically_normal().string(), b.lexically_normal().string());
}

}  // namespace

std::string station_lines(std::string_view text) {
  return clean_lines(text, true);
}

korvane::Result<JoinOutcome> join_tables(const TablejoinState& state, const fs::path& output,
                                         const std::function<bool(const fs::path&)>& may_replace) {
  JoinOutcome outcome;
  // The inputs first, so that an output naming one of them is refused before
  // anything is written.
  const std::map<int64_t, fs::path> inputs = find_inputs(state);
  if (state.First_Number <= state.Last_Number) {
    outcome.first_looked_for = input_names(state, state.First_Number).front();
  }
  const std::optional<int64_t> output_number = input_number(state, output.filename().string());
  const bool output_in_folder =
      same_file_name(output.parent_path(),
                     fs::path(state.Join_Folder.empty() ? "" : state.Join_Folder).parent_path());
  if (output_number && output_in_folder) {
    return korvane::fail(ErrorCode::kInvalidArgument, output.string());
  }
  for (const auto& [n, path] : inputs) {
    if (same_file_name(path, output))
      return korvane::fail(ErrorCode::kInvalidArgument, output.string());
  }

  std::string joined;
  for (const auto& [n, path] : inputs) {
    korvane::Result<std::string> bytes = korvane::read_whole_file(path);
    if (!bytes) return korvane::Failure{bytes.error()};
    if (bytes->empty()) {
      outcome.empty_file = path;
      break;
    }
    // A line short of a column would be joined with its values shifted.
    std::string commas(korvane::without_utf8_bom(*bytes));
    std::replace(commas.begin(), commas.end(), ';', ',');
    if (const std::optional<std::string> bad =
            korvane::results_table::column_mismatch(korvane::split_csv_text(commas))) {
      return korvane::fail(ErrorCode::kBadFormat, path.string() + ": " + *bad);
    }
    if (n > state.First_Number) joined += "\r\n";
    // A spreadsheet's byte-order mark would hide the first station's number.
    joined += korvane::without_utf8_bom(*bytes);
    outcome.joined.push_back(path);
  }
  if (outcome.joined.empty()) return outcome;
  outcome.text = station_lines(joined);
  std::error_code error;
  const bool occupied = fs::exists(fs::symlink_status(output, error));
  if (occupied && may_replace && !may_replace(output)) {
    return korvane::fail(ErrorCode::kCancelled, output.string());
  }
  if (korvane::Status written = korvane::write_file_atomically(output, outcome.text); !written) {
    return korvane::Failure{written.error()};
  }
  return outcome;
}

korvane::Status Normalise_Separators(const std::string& path) {
  if (path.empty()) return {};
  return korvane::rewrite_separators_to_commas(path, korvane::SeparatorKind::kSemicolon,
                                               {.drop_empty_lines = true});
}

}  // namespace tablejoin
