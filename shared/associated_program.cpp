#include "shared/associated_program.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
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

// A word of an Exec line with its field codes (%f, %F, %u, %U, ...) taken
// out and "%%" read as "%"; nullopt for a word that was a field code only
// (the documents go at the end of the command instead).
std::optional<std::string> without_field_codes(const std::string& word) {
  std::string out;
  bool had_code = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%' || i + 1 == word.size()) {
      out += word[i];
      continue;
    }
    const char code = word[++i];
    if (code == '%') {
      out += '%';
    } else {
      had_code = true;
    }
  }
  if (had_code && out.empty()) return std::nullopt;
  return out;
}

// Moves `at` past an "env NAME=value ..." prefix of an Exec command.
void skip_env_prefix(const std::vector<std::string>& command, std::size_t& at) {
  if (at < command.size() && fs::path(command[at]).filename() == "env") {
    ++at;
    while (at < command.size() && command[at].find('=') != std::string::npos) ++at;
  }
}

// Folders of the desktop's configuration, most important first:
// $XDG_CONFIG_HOME (default ~/.config), then each of $XDG_CONFIG_DIRS
// (default /etc/xdg).
std::vector<fs::path> config_folders() {
  std::vector<fs::path> folders;
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home && fs::path(config_home).is_absolute()) {
    folders.emplace_back(config_home);
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(fs::path(home) / ".config");
  }
  const char* config_dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string_view dirs =
      (config_dirs && *config_dirs) ? std::string_view(config_dirs) : "/etc/xdg";
  for (std::string_view dir : split(dirs, ':')) {
    if (!dir.empty() && fs::path(dir).is_absolute()) folders.emplace_back(dir);
  }
  return folders;
}

// The ids that the groups `groups` of a list give to `type` ("a;b;").
void add_listed_ids(std::string_view text, std::initializer_list<std::string_view> groups,
                    const std::string& type, std::vector<std::string>& ids) {
  bool in_group = false;
  while (!text.empty()) {
    std::string_view line = trim(next_line(text));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      in_group = std::find(groups.begin(), groups.end(), line) != groups.end();
      continue;
    }
    std::size_t equals = line.find('=');
    if (!in_group || equals == std::string_view::npos || trim(line.substr(0, equals)) != type) {
      continue;
    }
    for (std::string_view id : split(trim(line.substr(equals + 1)), ';')) {
      id = trim(id);
      if (id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
      ids.emplace_back(id);
    }
  }
}

// The application of a desktop id as it would be started; nullopt when the
// entry is missing, broken or names no program here.
std::optional<DesktopProgram> program_of_id(const std::string& id) {
  std::optional<fs::path> desktop_file = find_desktop_file(id);
  if (!desktop_file) return std::nullopt;
  std::optional<std::string> text = read_small_file(*desktop_file);
  if (!text) return std::nullopt;
  std::optional<DesktopEntry> entry = parse_desktop_entry(*text);
  if (!entry) return std::nullopt;
  std::size_t at = 0;
  skip_env_prefix(entry->command, at);
  if (at >= entry->command.size()) return std::nullopt;
  std::optional<fs::path> path = resolve_program(entry->command[at]);
  if (!path) return std::nullopt;
  DesktopProgram program;
  program.program = path->string();
  program.terminal = entry->terminal;
  for (std::size_t k = 0; k < entry->command.size(); ++k) {
    if (k == 0 && at > 0) continue;  // "env"
    if (k < at) {
      program.environment.push_back(entry->command[k]);
    } else if (k > at) {
      program.args.push_back(entry->command[k]);
    }
  }
  return program;
}

bool is_plain_type(const std::string& type) {
  return !type.empty() && type.find_first_of(" \t\n\r;") == std::string::npos &&
         type.find('/') != std::string::npos;
}

// The terminals looked for in $PATH, with the words each takes before the
// command it runs.
struct KnownTerminal {
  const char* name;
  std::vector<std::string> before_command;
};
const std::vector<KnownTerminal>& known_terminals() {
  static const std::vector<KnownTerminal> terminals = {
      {"xdg-terminal-exec", {}},
      {"x-terminal-emulator", {"-e"}},
      {"gnome-terminal", {"--"}},
      {"konsole", {"-e"}},
      {"xfce4-terminal", {"-x"}},
      {"mate-terminal", {"-x"}},
      {"tilix", {"-e"}},
      {"terminator", {"-x"}},
      {"lxterminal", {"-e"}},
      {"qterminal", {"-e"}},
      {"alacritty", {"-e"}},
      {"kitty", {}},
      {"foot", {}},
      {"wezterm", {"start", "--"}},
      {"urxvt", {"-e"}},
      {"xterm", {"-e"}},
  };
  return terminals;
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

std::optional<DesktopEntry> parse_desktop_entry(std::string_view desktop_text) {
  bool in_entry = false;
  std::optional<std::vector<std::string>> words;
  bool terminal = false;
  while (!desktop_text.empty()) {
    std::string_view line = trim(next_line(desktop_text));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    std::size_t equals = line.find('=');
    if (!in_entry || equals == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    if (key == "Exec" && !words) {
      words = exec_words(unescape_value(value));
    } else if (key == "Terminal") {
      terminal = value == "true";
    }
  }
  if (!words) return std::nullopt;
  DesktopEntry entry;
  entry.terminal = terminal;
  for (const std::string& word : *words) {
    std::optional<std::string> kept = without_field_codes(word);
    if (kept) entry.command.push_back(std::move(*kept));
  }
  if (entry.command.empty() || entry.command.front().empty()) return std::nullopt;
  return entry;
}

std::optional<std::string> desktop_exec_program(std::string_view desktop_text) {
  std::optional<DesktopEntry> entry = parse_desktop_entry(desktop_text);
  if (!entry) return std::nullopt;
  std::size_t at = 0;
  skip_env_prefix(entry->command, at);
  if (at >= entry->command.size() || entry->command[at].empty()) return std::nullopt;
  return entry->command[at];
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
  std::optional<DesktopProgram> program = associated_program(ext);
  return program ? program->program : std::string();
}

std::string text_editor_program() {
  std::optional<DesktopProgram> program = text_editor();
  return program ? program->program : std::string();
}

std::string associated_executable_for_type(const std::string& type) {
  std::optional<DesktopProgram> program = associated_program_for_type(type);
  return program ? program->program : std::string();
}

std::vector<std::string> listed_applications(const std::string& type) {
  std::vector<std::string> ids;
  if (!is_plain_type(type)) return ids;
  std::vector<fs::path> lists;
  for (const fs::path& folder : config_folders()) lists.push_back(folder / "mimeapps.list");
  for (const fs::path& folder : desktop_data_folders()) {
    lists.push_back(folder / "applications" / "mimeapps.list");
  }
  for (const fs::path& list : lists) {
    if (std::optional<std::string> text = read_small_file(list)) {
      add_listed_ids(*text, {"[Default Applications]", "[Added Associations]"}, type, ids);
    }
  }
  for (const fs::path& folder : desktop_data_folders()) {
    if (std::optional<std::string> text =
            read_small_file(folder / "applications" / "mimeinfo.cache")) {
      add_listed_ids(*text, {"[MIME Cache]"}, type, ids);
    }
  }
  return ids;
}

std::optional<DesktopProgram> associated_program_for_type(const std::string& type) {
  if (!is_plain_type(type)) return std::nullopt;
  // Some desktops answer with a list of ids; the first is the default.
  std::string default_id = first_answer_line({"xdg-mime", "query", "default", type});
  default_id.erase(std::min(default_id.find(';'), default_id.size()));
  std::vector<std::string> ids;
  if (!default_id.empty()) ids.push_back(default_id);
  for (std::string& id : listed_applications(type)) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  std::optional<bool> have_terminal;
  for (const std::string& id : ids) {
    std::optional<DesktopProgram> program = program_of_id(id);
    if (!program) continue;
    if (program->terminal) {
      if (!have_terminal) have_terminal = terminal_command().has_value();
      if (!*have_terminal) continue;
    }
    return program;
  }
  return std::nullopt;
}

std::optional<DesktopProgram> associated_program(std::string_view ext) {
  if (!is_plain_extension(ext)) return std::nullopt;
  std::optional<std::string> type = mime_type_from_data_folders(ext);
  if (!type) type = mime_type_from_probe(ext);
  if (!type) return std::nullopt;
  return associated_program_for_type(*type);
}

std::optional<DesktopProgram> text_editor() {
  return associated_program_for_type("text/plain");
}

std::optional<std::vector<std::string>> terminal_command() {
  if (const char* chosen = std::getenv("TERMINAL"); chosen && *chosen) {
    std::optional<fs::path> path = resolve_program(chosen);
    if (path) {
      std::vector<std::string> command = {path->string()};
      const std::string name = path->filename().string();
      bool known = false;
      for (const KnownTerminal& terminal : known_terminals()) {
        if (name != terminal.name) continue;
        command.insert(command.end(), terminal.before_command.begin(),
                       terminal.before_command.end());
        known = true;
        break;
      }
      if (!known) command.push_back("-e");
      return command;
    }
  }
  for (const KnownTerminal& terminal : known_terminals()) {
    if (std::optional<fs::path> path = resolve_program(terminal.name)) {
      std::vector<std::string> command = {path->string()};
      command.insert(command.end(), terminal.before_command.begin(), terminal.before_command.end());
      return command;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> launch_command(const DesktopProgram& program,
                                                       const std::vector<std::string>& documents) {
  std::vector<std::string> command;
  if (program.terminal) {
    std::optional<std::vector<std::string>> terminal = terminal_command();
    if (!terminal) return std::nullopt;
    command = std::move(*terminal);
  }
  if (!program.environment.empty()) {
    std::optional<fs::path> env = resolve_program("env");
    if (!env) return std::nullopt;
    command.push_back(env->string());
    command.insert(command.end(), program.environment.begin(), program.environment.end());
  }
  command.push_back(program.program);
  command.insert(command.end(), program.args.begin(), program.args.end());
  command.insert(command.end(), documents.begin(), documents.end());
  return command;
}

}  // namespace korvane
