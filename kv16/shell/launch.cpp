#include "kv16/shell/launch.h"

namespace kv16 {
namespace {

constexpr const char* kShellApplication = "Unable to shell application:";
constexpr const char* kShell = "Unable to shell ";

std::vector<std::string> project_argument(const std::string& project_file) {
  if (project_file.empty()) return {};
  return {project_file};
}

LaunchPlan program(std::string name, std::vector<std::string> args, std::string failure) {
  return LaunchPlan{.kind = LaunchKind::kProgram,
                    .program = std::move(name),
                    .args = std::move(args),
                    .document = {},
                    .failure_text = std::move(failure)};
}

}  // namespace

LaunchPlan launch_plan(LaunchEntry entry, const std::string& project_file) {
  switch (entry) {
    case LaunchEntry::kSuperprint:
      return program("sheetout", project_argument(project_file), kShellApplication);
    case LaunchEntry::kTraceout:
      return program("traceout", {}, kShellApplication);
    case LaunchEntry::kEditDataFile:
      // Not the .KV5 association: the suite gives that type to kv16 itself.
      return LaunchPlan{.kind = LaunchKind::kTextEditor,
                        .program = {},
                        .args = {},
                        .document = project_file,
                        .failure_text = "Unable to lauch NOTEPAD "};
    case LaunchEntry::kFiltering:
    case LaunchEntry::kReverseTraces:
      return program("reverse", project_argument(project_file), kShell);
    case LaunchEntry::kTablejoin:
      return program("tablejoin", {}, kShellApplication);
    case LaunchEntry::kDisplayProfile:
      return program("crossview", {}, kShellApplication);
    case LaunchEntry::kMergeCsv:
      return program("csvfuse", {}, kShell);
  }
  return {};
}

std::string launch_failure_message(const LaunchPlan& plan, const std::string& program_path) {
  if (plan.kind == LaunchKind::kDocument) return plan.failure_text;
  return plan.failure_text + program_path;
}

std::filesystem::path history_document(const std::filesystem::path& program_folder) {
  return program_folder / "Korvane_History.pdf";
}

std::filesystem::path book_document(const std::filesystem::path& program_folder) {
  return program_folder / "manual" / "tessaly.pdf";
}

std::filesystem::path video_folder(const std::filesystem::path& program_folder) {
  return program_folder / "video";
}

std::filesystem::path slide_show_document(const std::filesystem::path& program_folder) {
  return video_folder(program_folder) / "korvane.ppsx";
}

std::string install_message(const std::filesystem::path& document) {
  return "You must install " + document.string() + " from the CD-ROM";
}

}  // namespace kv16
