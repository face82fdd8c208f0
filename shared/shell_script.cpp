#include "shared/shell_script.h"

#include <system_error>
#include <utility>

#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/text_util.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

bool holds_nul(std::string_view word) {
  return word.find('\0') != std::string_view::npos;
}

// The words of a command with its redirections, or the word that cannot be
// written.
std::optional<std::string> command_text(const ShellCommand& command, std::string* bad_word) {
  std::string line;
  auto add = [&](std::string_view prefix, std::string_view word) {
    if (holds_nul(word)) {
      *bad_word = std::string(word);
      return false;
    }
    if (!line.empty()) line += ' ';
    line += prefix;
    line += sh_quote(word);
    return true;
  };
  for (const std::string& word : command.argv) {
    if (!add({}, word)) return std::nullopt;
  }
  if (command.input_file && !add("< ", *command.input_file)) return std::nullopt;
  if (command.output_file && !add("> ", *command.output_file)) return std::nullopt;
  return line;
}

// A script is run by its owner and read by everyone, whatever the umask.
constexpr fs::perms kScriptMode = static_cast<fs::perms>(0755);

std::optional<fs::path> tool_in_folder(const fs::path& folder, std::string_view name) {
  if (folder.empty()) return std::nullopt;
  fs::path exact = folder / fs::path(std::string(name));
  if (is_executable_file(exact)) return exact;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::nullopt;
    const fs::path& candidate = it->path();
    if (same_nocase(candidate.filename().string(), name) && is_executable_file(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string sh_quote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

ShellScript::ShellScript(ShellScriptOptions options) : options_(options) {}

void ShellScript::refuse(ErrorCode code, std::string detail) {
  if (status_) status_ = fail(code, std::move(detail));
}

ShellScript& ShellScript::comment(std::string_view text) {
  std::string line = "# ";
  for (char c : text) {
    line += (c == '\n' || c == '\r' || c == '\0') ? ' ' : c;
  }
  lines_.push_back(std::move(line));
  return *this;
}

ShellScript& ShellScript::cd(std::string_view folder) {
  if (holds_nul(folder)) {
    refuse(ErrorCode::kInvalidArgument, std::string(folder));
    return *this;
  }
  lines_.push_back("cd -- " + sh_quote(folder) + " || exit");
  return *this;
}

ShellScript& ShellScript::command(ShellCommand command) {
  std::vector<ShellCommand> one;
  one.push_back(std::move(command));
  return pipeline(std::move(one));
}

ShellScript& ShellScript::pipeline(std::vector<ShellCommand> commands) {
  if (commands.empty()) {
    refuse(ErrorCode::kInvalidArgument, "empty pipeline");
    return *this;
  }
  for (const ShellCommand& writer : commands) {
    if (!writer.output_file) continue;
    for (const ShellCommand& reader : commands) {
      if (reader.input_file && same_file(*reader.input_file, *writer.output_file)) {
        refuse(ErrorCode::kInvalidArgument, *writer.output_file);
        return *this;
      }
    }
  }
  std::string line;
  for (const ShellCommand& command : commands) {
    if (command.argv.empty()) {
      refuse(ErrorCode::kInvalidArgument, "empty command");
      return *this;
    }
    std::string bad_word;
    std::optional<std::string> text = command_text(command, &bad_word);
    if (!text) {
      refuse(ErrorCode::kInvalidArgument, bad_word);
      return *this;
    }
    if (!line.empty()) line += " | ";
    line += *text;
  }
  lines_.push_back(std::move(line));
  return *this;
}

std::string ShellScript::text() const {
  std::string script = "#!/bin/sh\n";
  if (options_.stop_at_first_failure) script += "set -e\n";
  for (const std::string& line : lines_) {
    script += line;
    script += '\n';
  }
  return script;
}

Status ShellScript::write(const fs::path& path) const {
  if (!status_) return status_;
  if (!write_file_atomically(path, text(), {.mode = kScriptMode})) {
    return fail(ErrorCode::kWriteFailed, path.string());
  }
  return {};
}

std::optional<fs::path> find_su_tool(std::string_view name, const fs::path& program_folder,
                                     std::string_view directory1) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const fs::path folders[] = {program_folder,
                              program_folder.empty() ? fs::path() : program_folder / "bin",
                              fs::path(std::string(directory1))};
  for (const fs::path& folder : folders) {
    if (auto tool = tool_in_folder(folder, name)) return tool;
  }
  return std::nullopt;
}

std::optional<fs::path> find_su_tool(std::string_view name, std::string_view directory1) {
  return find_su_tool(name, program_folder(), directory1);
}

}  // namespace korvane
