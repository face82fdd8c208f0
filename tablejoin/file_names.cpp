#include "tablejoin/file_names.h"

#include <string_view>

#include "shared/numbers.h"

namespace tablejoin {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::string without_blanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// Digits of a padded number in `name`: the run's length when it starts with 0.
int padded_width(const NumberedName& name) {
  return name.digits > 1 ? name.digits : 0;
}

}  // namespace

NumberedName numbered_name(const std::string& title) {
  const std::string stem = drop_last(title, 4);
  std::size_t end = stem.size();
  while (end > 0 && !is_digit(stem[end - 1])) --end;
  std::size_t begin = end;
  while (begin > 0 && is_digit(stem[begin - 1])) --begin;
  NumberedName out;
  if (begin == end) {
    out.prefix = stem;
    return out;
  }
  out.prefix = stem.substr(0, begin);
  out.digits = static_cast<int>(end - begin);
  out.number = korvane::to_int32_or(korvane::leading_number(stem.substr(begin, end - begin)), 0);
  return out;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string title_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string drop_last(const std::string& text, std::size_t count) {
  return text.size() > count ? text.substr(0, text.size() - count) : std::string();
}

void choose_first_file(TablejoinState& state, const std::string& path) {
  state.First_Title = title_of(path);
  state.Join_Folder = folder_of(path);
}

std::string choose_last_file(TablejoinState& state, const std::string& path) {
  state.Last_Title = title_of(path);
  const NumberedName first = numbered_name(state.First_Title);
  const NumberedName last = numbered_name(state.Last_Title);
  state.File_Prefix = last.prefix;
  state.First_Number = first.number;
  state.Last_Number = last.number;
  const bool first_padded = first.digits > 1 && state.First_Title[first.prefix.size()] == '0';
  const bool last_padded = last.digits > 1 && state.Last_Title[last.prefix.size()] == '0';
  state.Number_Width = first_padded ? padded_width(first) : last_padded ? padded_width(last) : 0;
  return state.Join_Folder + without_blanks(drop_last(state.First_Title, 4) + "_" +
                                            drop_last(state.Last_Title, 4) + ".csv");
}

std::vector<std::filesystem::path> input_names(const TablejoinState& state, int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::vector<std::filesystem::path> names;
  const std::string sign = n < 0 ? "-" : "";
  if (static_cast<int>(digits.size()) < state.Number_Width) {
    const std::string padded =
        std::string(static_cast<std::size_t>(state.Number_Width) - digits.size(), '0') + digits;
    names.emplace_back(state.Join_Folder +
                       without_blanks(state.File_Prefix + sign + padded + ".CSV"));
  }
  names.emplace_back(state.Join_Folder +
                     without_blanks(state.File_Prefix + sign + digits + ".CSV"));
  return names;
}

}  // namespace tablejoin
