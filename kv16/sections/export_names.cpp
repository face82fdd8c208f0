#include "kv16/sections/export_names.h"

#include <algorithm>
#include <cctype>

#include "shared/numbers.h"

namespace kv16 {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Position of the last "/" plus one: where the file name starts.
std::size_t name_start(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string export_file_name(std::string_view project_file, std::string_view suffix) {
  if (project_file.empty()) return {};
  const std::size_t start = name_start(project_file);
  std::string name = lower(std::string(project_file.substr(start)));
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".kv5") == 0) {
    name.resize(name.size() - 4);
  }
  return std::string(project_file.substr(0, start)) + name + std::string(suffix);
}

std::string project_stem_name(std::string_view project_file, std::string_view suffix) {
  if (project_file.empty()) return {};
  const std::size_t keep = project_file.size() >= 4 ? project_file.size() - 4 : 0;
  return std::string(project_file.substr(0, keep)) + std::string(suffix);
}

std::string project_name_of(std::string_view project_file) {
  std::string name(project_file.substr(name_start(project_file)));
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::filesystem::path typed_file_path(std::string_view typed, std::string_view project_file) {
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = typed.find_last_not_of(" \t");
  const std::filesystem::path path(std::string(typed.substr(first, last - first + 1)));
  if (path.is_absolute()) return path;
  return std::filesystem::path(std::string(project_file)).parent_path() / path;
}

std::optional<double> hundredths(double value) {
  const std::optional<int16_t> whole = korvane::to_int16(value * 100.0);
  if (!whole) return std::nullopt;
  return static_cast<double>(*whole) / 100.0;
}

}  // namespace kv16
