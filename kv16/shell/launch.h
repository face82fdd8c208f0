#pragma once
// The menu entries of kv16 whose only work is to start another program or to
// open a document, as data: which program, which arguments, and the message
// shown when the start fails.
//
// Arguments are a list, one entry per argument: a project path holding blanks
// reaches the program as the one argument it is. Companion programs lie in
// the program folder; the text editor is the desktop's program for the file.

#include <filesystem>
#include <string>
#include <vector>

namespace kv16 {

enum class LaunchEntry {
  kSuperprint,      // Printer > "Dromo Printer module", toolbar "print": sheetout
  kTraceout,        // Printer > "SU Record printer module"
  kEditDataFile,    // Utility > "Edit Data File": the project file in the editor
  kFiltering,       // Utility > Trace management > "Filtering + AGC": reverse
  kReverseTraces,   // Utility > Trace management > "Reverse traces": reverse
  kTablejoin,       // Utility > Seismic profiles > "tablejoin"
  kDisplayProfile,  // Utility > Seismic profiles > "Display Profile": crossview
  kMergeCsv,        // Utility > "Merge CSV files": csvfuse
};

enum class LaunchKind {
  kProgram,   // a program of the program folder, started with `args`
  kDocument,  // `document` opened with the desktop's program for it
  kTextEditor,  // `document` opened in the desktop's text editor (text/plain)
};

struct LaunchPlan {
  LaunchKind kind = LaunchKind::kProgram;
  // File name of the program in the program folder (kProgram).
  std::string program;
  std::vector<std::string> args;
  // The file to open (kDocument); empty: there is none to open.
  std::string document;
  // The message when the start fails is this text followed at once by
  // the program's full path (kProgram); shown as it stands for a document.
  std::string failure_text;
};

// What an entry starts. `project_file`: Project_File, empty when no project
// is open (the programs then get no argument, the editor nothing to open).
LaunchPlan launch_plan(LaunchEntry entry, const std::string& project_file);

// The failure message of a plan whose program could not be started, given
// the full path that was tried.
std::string launch_failure_message(const LaunchPlan& plan, const std::string& program_path);

// The documents of the Info menu, in the program folder or its subfolders.
std::filesystem::path history_document(const std::filesystem::path& program_folder);
std::filesystem::path book_document(const std::filesystem::path& program_folder);
// The slide show is looked for, and its dialog starts, in the video folder.
std::filesystem::path video_folder(const std::filesystem::path& program_folder);
std::filesystem::path slide_show_document(const std::filesystem::path& program_folder);

// "You must install <path> from the CD-ROM": a document of the Info menu is
// missing.
std::string install_message(const std::filesystem::path& document);

// The maker's web page of "Ostrane WEB connection".
inline constexpr const char* kMakerWebAddress = "https://www.ostrane.example/";

}  // namespace kv16
