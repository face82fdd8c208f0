#include "manual/book_sources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

namespace korvane::manual {
namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

bool is_fence(std::string_view line) {
  const std::string t = trimmed(line);
  return t.rfind("```", 0) == 0 || t.rfind("~~~", 0) == 0;
}

}  // namespace

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::vector<Heading> headings_of(std::string_view markdown) {
  std::vector<Heading> headings;
  bool in_code = false;
  for (std::string_view line : lines_of(markdown)) {
    if (is_fence(line)) {
      in_code = !in_code;
      continue;
    }
    if (in_code) continue;
    int level = 0;
    while (level < static_cast<int>(line.size()) && line[static_cast<size_t>(level)] == '#')
      ++level;
    if (level < 1 || level > 2) continue;
    if (static_cast<size_t>(level) < line.size() && line[static_cast<size_t>(level)] != ' ')
      continue;
    std::string text = trimmed(line.substr(static_cast<size_t>(level)));
    while (!text.empty() && text.back() == '#') text.pop_back();
    headings.push_back({level, trimmed(text)});
  }
  return headings;
}

std::vector<std::string> pictures_of(std::string_view markdown) {
  static const std::regex picture(R"(!\[[^\]]*\]\(pictures/([A-Za-z0-9_.-]+)\.png\))");
  std::vector<std::string> names;
  const std::string text(markdown);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), picture);
       it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[1].str());
  }
  return names;
}

std::vector<std::filesystem::path> chapter_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 6 && std::isdigit(static_cast<unsigned char>(name[0])) &&
        std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' &&
        entry.path().extension() == ".md") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<IndexEntry> read_index(std::string_view text) {
  std::vector<IndexEntry> entries;
  for (std::string_view line : lines_of(text)) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    int page = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, page);
    if (error != std::errc() || end != line.data() + tab || page < 1) continue;
    entries.push_back({page, std::string(line.substr(tab + 1))});
  }
  return entries;
}

std::string write_index(const std::vector<IndexEntry>& entries) {
  std::string text;
  for (const IndexEntry& entry : entries) {
    text += std::to_string(entry.page) + "\t" + entry.heading + "\n";
  }
  return text;
}

std::optional<int> page_of(const std::vector<IndexEntry>& entries, std::string_view heading) {
  const std::string wanted = trimmed(heading);
  for (const IndexEntry& entry : entries) {
    if (trimmed(entry.heading) == wanted) return entry.page;
  }
  return std::nullopt;
}

std::vector<PictureEntry> read_picture_list(std::string_view text, std::vector<int>* bad_lines) {
  std::vector<PictureEntry> entries;
  int number = 0;
  for (std::string_view line : lines_of(text)) {
    ++number;
    if (trimmed(line).empty() || trimmed(line).front() == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
      const size_t tab = line.find('\t', start);
      fields.push_back(
          trimmed(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (fields.size() != 3 || fields[0].empty() || fields[1].empty()) {
      if (bad_lines) bad_lines->push_back(number);
      continue;
    }
    entries.push_back({fields[0], fields[1], fields[2]});
  }
  return entries;
}

}  // namespace korvane::manual
