#include "shared/associated_program.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/process_capture.h"
#include "shared/su_file.h"
#include "shared/text_util.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// xdg-mime is a shell script that may start a desktop tool; a few seconds is
// generous for it and still short for a user who clicked "Help".
constexpr std::chrono::milliseconds kXdgMimeTimeout{5000};

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// A desktop list or entry; a folder, a device or an unreadable file of that
// name counts as none.
std::optional<std::string> read_small_file(const fs::path& path) {
  auto bytes = read_whole_file(path);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

bool is_plain_extension(std::string_view ext) {
  if (ext.empty()) return false;
  for (char c : ext) {
    auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || b == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

// The general escapes of a .desktop string value: \s \n \t \r \\.
std::string unescape_value(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    char next = raw[++i];
    switch (next) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\';
        out += next;
    }
  }
  return out;
}

// The words of an Exec command line: blanks separate words, double quotes
// group them, and a backslash takes the next character literally.
std::vector<std::string> exec_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      in_word = true;
    } else if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

// A MIME type guessed by xdg-mime for an empty probe file says nothing about
// the extension: it comes from the (missing) content.
bool is_content_guess(std::string_view type) {
  return type.empty() || type.substr(0, 6) == "inode/" || type == "application/x-empty" ||
         type == "application/x-zerosize" || type == "application/octet-stream" ||
         type == "text/plain";
}

// The first line of a helper's answer, trimmed; empty when it failed.
std::string first_answer_line(const std::vector<std::string>& argv) {
  Result<CapturedOutput> answer = run_capture(argv, kXdgMimeTimeout);
  if (!answer || answer->exit_code != 0) return {};
  std::string_view text = answer->output;
  return std::string(trim(next_line(text)));
}

std::optional<std::string> mime_type_from_data_folders(std::string_view ext) {
  for (const fs::path& folder : desktop_data_folders()) {
    for (const char* list : {"mime/globs2", "mime/globs"}) {
      std::optional<std::string> text = read_small_file(folder / list);
      if (!text) continue;
      if (std::optional<std::string> type = mime_type_from_globs(*text, ext)) return type;
      break;
    }
  }
  return std::nullopt;
}

// Asks xdg-mime about an empty file named with the extension, made in a
// private temporary folder that is removed afterwards.
std::optional<std::string> mime_type_from_probe(std::string_view ext) {
  std::error_code ec;
  fs::path temp_root = fs::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::string folder_name = (temp_root / "korvane-mime-XXXXXX").string();
  if (::mkdtemp(folder_name.data()) == nullptr) return std::nullopt;
  const fs::path folder = folder_name;
  const fs::path probe = folder / ("probe." + std::string(ext));
  std::string type;
  if (create_file(probe).has_value()) {
    type = first_answer_line({"xdg-mime", "query", "filetype", probe.string()});
  }
  fs::remove(probe, ec);
  fs::remove(folder, ec);
  if (is_content_guess(type)) return std::nullopt;
  return type;
}

// The .desktop file of an application id: folder/applications/<id>, or with
// the id's dashes read as sub-folders ("kde-okular.desktop" ->
// applications/kde/okular.desktop).
std::optional<fs::path> find_desktop_file(std::string_view id) {
  if (id.empty() || id.front() == '.' || id.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  for (const fs::path& folder : desktop_data_folders()) {
    std::string relative(id);
    while (true) {
      fs::path candidate = folder / "applications" / relative;
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) return candidate;
      std::size_t dash = relative.find('-');
      if (dash == std::string::npos) break;
      relative[dash] = '/';
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<fs::path> desktop_data_folders() {
  std::vector<fs::path> folders;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && fs::path(data_home).is_absolute()) {
    folders.emplace_back(data_home);
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(fs::path(home) / ".local/share");
  }
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view dirs =
      (data_dirs && *data_dirs) ? std::string_view(data_dirs) : "/usr/local/share:/usr/share";
  for (std::string_view dir : split(dirs, ':')) {
    if (!dir.empty() && fs::path(dir).is_absolute()) folders.emplace_back(dir);
  }
  return folders;
}

std::optional<std::string> mime_type_from_globs(std::string_view globs_text, std::string_view ext) {
  const std::string wanted = "*." + std::string(ext);
  std::optional<std::string> best;
  int best_weight = -1;
  while (!globs_text.empty()) {
    std::string_view line = next_line(globs_text);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> fields = split(line, ':');
    int weight = 50;
    std::size_t type_at = 0;
    bool case_sensitive = false;
    if (fields.size() >= 3) {
      const std::string_view text = fields[0];
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), weight);
      if (error != std::errc() || end != text.data() + text.size() || weight < 0) continue;
      type_at = 1;
      if (fields.size() >= 4) {
        for (std::string_view flag : split(fields[3], ',')) case_sensitive |= flag == "cs";
      }
    } else if (fields.size() != 2) {
      continue;
    }
    std::string_view glob = fields[type_at + 1];
    bool match = case_sensitive ? glob == wanted : same_nocase(glob, wanted);
    if (match && weight > best_weight && !fields[type_at].empty()) {
      best = std::string(fields[type_at]);
      best_weight = weight;
    }
  }
  return best;
}

std::optional<std::string> desktop_exec_program(std::string_view desktop_text) {
  bool in_entry = false;
  while (!desktop_text.empty()) {
    std::string_view line = trim(next_line(desktop_text));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    std::size_t equals = line.find('=');
    if (!in_entry || equals == std::string_view::npos || trim(line.substr(0, equals)) != "Exec") {
      continue;
    }
    std::vector<std::string> words = exec_words(unescape_value(trim(line.substr(equals + 1))));
    std::size_t at = 0;
    if (at < words.size() && fs::path(words[at]).filename() == "env") {
      ++at;
      while (at < words.size() && words[at].find('=') != std::string::npos) ++at;
    }
    if (at >= words.size() || words[at].empty()) return std::nullopt;
    return words[at];
  }
  return std::nullopt;
}

std::optional<fs::path> resolve_program(std::string_view program) {
  if (program.empty() || program.find('\0') != std::string_view::npos) return std::nullopt;
  if (program.find('/') != std::string_view::npos) {
    fs::path path(program);
    if (!is_executable_file(path)) return std::nullopt;
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
  }
  const char* path_var = std::getenv("PATH");
  std::string_view dirs = (path_var && *path_var) ? std::string_view(path_var) : "/usr/bin:/bin";
  for (std::string_view dir : split(dirs, ':')) {
    // An empty entry means the current folder, which is no place to take a
    // program from.
    if (dir.empty()) continue;
    fs::path candidate = fs::path(dir) / program;
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string GetAssociatedExecutable(std::string_view ext) {
  if (!is_plain_extension(ext)) return {};
  std::optional<std::string> type = mime_type_from_data_folders(ext);
  if (!type) type = mime_type_from_probe(ext);
  if (!type) return {};
  // Some desktops answer with a list of ids; the first is the default.
  std::string id = first_answer_line({"xdg-mime", "query", "default", *type});
  id.erase(std::min(id.find(';'), id.size()));
  std::optional<fs::path> desktop_file = find_desktop_file(id);
  if (!desktop_file) return {};
  std::optional<std::string> text = read_small_file(*desktop_file);
  if (!text) return {};
  std::optional<std::string> program = desktop_exec_program(*text);
  if (!program) return {};
  std::optional<fs::path> path = resolve_program(*program);
  return path ? path->string() : std::string();
}

}  // namespace korvane
