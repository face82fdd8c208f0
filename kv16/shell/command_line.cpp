#include "kv16/shell/command_line.h"

#include <array>

#include "shared/numbers.h"

namespace kv16 {

std::optional<std::string> command_line_project(const std::vector<std::string>& args,
                                                const std::filesystem::path& current_folder) {
  if (args.empty() || args.front().size() < 4) return std::nullopt;
  std::string path = args.front();
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
    path = path.substr(1, path.size() - 2);
  }
  if (path.empty()) return std::nullopt;
  std::filesystem::path given(path);
  if (given.is_relative()) given = (current_folder / given).lexically_normal();
  return given.string();
}

std::string Make_Date_Text(int year, int month, int day) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "JAN.", "FEB.", "MAR", "APR", "MAY", "JUN", "JUL", "AUG.", "SEP.", "OCT.", "NOV.", "DEC."};
  const std::string_view abbreviation =
      month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "";
  const int two_digits = ((year % 100) + 100) % 100;
  std::string year_text = std::to_string(two_digits);
  if (year_text.size() < 2) year_text.insert(0, "0");
  return korvane::number_text(day) + " " + std::string(abbreviation) + "20" + year_text;
}

}  // namespace kv16
