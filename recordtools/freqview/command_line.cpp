#include "recordtools/freqview/command_line.h"

#include <array>
#include <charconv>
#include <optional>

namespace freqview {
namespace {

using korvane::ErrorCode;
using korvane::fail;

constexpr size_t kItemCount = 5;

// A whole number written with digits and an optional leading "-", nothing
// else; the value -1 stands for a missing number.
std::optional<int32_t> whole_number(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value == -1) return std::nullopt;
  return value;
}

}  // namespace

korvane::Result<CommandLine> parse_command_line(std::span<const std::string> items) {
  if (items.size() != kItemCount) {
    return fail(ErrorCode::kInvalidArgument, std::to_string(items.size()) + " items");
  }
  std::optional<std::string> path;
  struct NumberItem {
    std::string_view keyword;
    std::optional<int32_t> value;
  };
  std::array<NumberItem, 4> numbers{{{"fpt=", {}}, {"lpt=", {}}, {"ftr=", {}}, {"ltr=", {}}}};
  for (const std::string& item : items) {
    std::string_view text = item;
    if (text.starts_with("f=")) {
      path = std::string(text.substr(2));
      continue;
    }
    for (NumberItem& number : numbers) {
      if (text.starts_with(number.keyword)) {
        number.value = whole_number(text.substr(number.keyword.size()));
      }
    }
  }
  if (!path || path->empty()) return fail(ErrorCode::kInvalidArgument, "no file");
  for (const NumberItem& number : numbers) {
    if (!number.value) return fail(ErrorCode::kInvalidArgument, std::string(number.keyword));
  }
  CommandLine line{.su_path = *path,
                   .first_sample = *numbers[0].value,
                   .last_sample = *numbers[1].value,
                   .first_trace = *numbers[2].value,
                   .last_trace = *numbers[3].value};
  if (line.first_sample < 0) return fail(ErrorCode::kInvalidArgument, "fpt below 0");
  if (line.first_trace < 1) return fail(ErrorCode::kInvalidArgument, "ftr below 1");
  if (line.first_sample >= line.last_sample) {
    return fail(ErrorCode::kInvalidArgument, "fpt not below lpt");
  }
  if (line.last_trace < line.first_trace) {
    return fail(ErrorCode::kInvalidArgument, "ltr below ftr");
  }
  return line;
}

}  // namespace freqview
