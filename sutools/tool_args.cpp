#include "sutools/tool_args.h"

#include <charconv>
#include <cmath>
#include <span>
#include <sstream>

#include "shared/result.h"
#include "shared/su_file.h"

namespace sutools {
namespace {

constexpr int kMaxParDepth = 8;  // par= files may name further par= files
constexpr uint64_t kMaxParFileBytes = 1 << 20;

std::vector<std::string> split_commas(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    items.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// The text of a par= file: a regular file of at most kMaxParFileBytes (a
// device such as /dev/zero would never end, a folder holds no parameters).
std::string read_par_file(const std::string& path) {
  const std::string what = "parameter file " + path;
  korvane::Result<korvane::FileHandle> file =
      korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) {
    throw ToolError("cannot read " + what +
                    (file.error().code == korvane::ErrorCode::kNotFound
                         ? ": no such file"
                         : ": not a regular file, or not readable"));
  }
  korvane::Result<uint64_t> length = korvane::file_length(file->fd());
  if (!length) throw ToolError("cannot read " + what);
  if (*length > kMaxParFileBytes) {
    throw ToolError(what + " is larger than " + std::to_string(kMaxParFileBytes) + " bytes");
  }
  std::string text(static_cast<size_t>(*length), '\0');
  size_t held = 0;
  while (held < text.size()) {
    korvane::Result<size_t> n = korvane::read_some(
        file->fd(), std::span(reinterpret_cast<uint8_t*>(text.data()) + held, text.size() - held));
    if (!n) throw ToolError("cannot read " + what);
    if (*n == 0) break;
    held += *n;
  }
  text.resize(held);
  return text;
}

}  // namespace

int64_t parse_integer(std::string_view text, std::string_view what) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
    throw ToolError("bad integer for " + std::string(what) + ": \"" + std::string(text) + "\"");
  }
  return value;
}

double parse_real(std::string_view text, std::string_view what) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
    throw ToolError("bad number for " + std::string(what) + ": \"" + std::string(text) + "\"");
  }
  // from_chars reads "nan" and "inf"; no parameter of a tool means them.
  if (!std::isfinite(value)) {
    throw ToolError("not a finite number for " + std::string(what) + ": \"" + std::string(text) +
                    "\"");
  }
  return value;
}

ToolArgs ToolArgs::parse(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return parse(words);
}

ToolArgs ToolArgs::parse(const std::vector<std::string>& words) {
  ToolArgs args;
  for (const auto& w : words) args.add_word(w, 0);
  return args;
}

void ToolArgs::add_word(const std::string& word, int depth) {
  size_t eq = word.find('=');
  if (eq == std::string::npos || eq == 0) {
    if (!word.empty()) positional_.push_back(word);
    return;
  }
  std::string name = word.substr(0, eq);
  std::string value = word.substr(eq + 1);
  if (name != "par") {
    values_[name] = value;
    return;
  }
  if (depth >= kMaxParDepth) throw ToolError("par= files nested too deep: " + value);
  std::istringstream lines(read_par_file(value));
  std::string line;
  while (std::getline(lines, line)) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string w;
    while (words >> w) add_word(w, depth + 1);
  }
}

bool ToolArgs::has(std::string_view name) const { return values_.find(name) != values_.end(); }

size_t ToolArgs::count(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : split_commas(it->second).size();
}

std::optional<std::string> ToolArgs::string(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string ToolArgs::string_or(std::string_view name, std::string fallback) const {
  auto v = string(name);
  return v ? *v : std::move(fallback);
}

std::optional<int64_t> ToolArgs::integer(std::string_view name) const {
  auto v = string(name);
  if (!v) return std::nullopt;
  return parse_integer(*v, name);
}

int64_t ToolArgs::integer_or(std::string_view name, int64_t fallback) const {
  auto v = integer(name);
  return v ? *v : fallback;
}

std::optional<double> ToolArgs::real(std::string_view name) const {
  auto v = string(name);
  if (!v) return std::nullopt;
  return parse_real(*v, name);
}

double ToolArgs::real_or(std::string_view name, double fallback) const {
  auto v = real(name);
  return v ? *v : fallback;
}

std::vector<std::string> ToolArgs::strings(std::string_view name) const {
  auto v = string(name);
  if (!v) return {};
  return split_commas(*v);
}

std::vector<int64_t> ToolArgs::integers(std::string_view name) const {
  std::vector<int64_t> out;
  for (const auto& s : strings(name)) out.push_back(parse_integer(s, name));
  return out;
}

std::vector<double> ToolArgs::reals(std::string_view name) const {
  std::vector<double> out;
  for (const auto& s : strings(name)) out.push_back(parse_real(s, name));
  return out;
}

}  // namespace sutools
