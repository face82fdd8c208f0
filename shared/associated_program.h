#pragma once
// The program the desktop opens files of a type with: used to open the PDF
// manual, slide shows, videos, pictures, CSV tables and text files.
//
// The lookup follows the desktop's shared MIME and application rules: the
// MIME type of the extension comes from the MIME glob lists, the default
// application from `xdg-mime query default` (the type's other applications
// from the mimeapps.list and mimeinfo.cache lists), and the program from the
// Exec line of that application's .desktop file. An application whose entry
// says Terminal=true is a console program: it is started inside the
// desktop's terminal, and where there is none another application of the
// type that needs none is taken, or none at all (the caller then says that
// nothing can be started). The pieces are separate so that each can be
// tested on a fixture and a Windows build can replace them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// How the desktop starts an application of a file type.
struct DesktopProgram {
  std::string program;                   // full path of the program
  std::vector<std::string> args;         // the Exec line's own arguments, before the documents
  std::vector<std::string> environment;  // NAME=value of an "env" prefix of the Exec line
  bool terminal = false;                 // Terminal=true: a console program
  bool operator==(const DesktopProgram&) const = default;
};

// The application the desktop starts for files of extension `ext` (as
// GetAssociatedExecutable) or of MIME type `type`: the default application
// when it can be started here, else the first other application of the type
// that can (a console program can only where the desktop has a terminal).
// nullopt when none can.
std::optional<DesktopProgram> associated_program(std::string_view ext);
std::optional<DesktopProgram> associated_program_for_type(const std::string& type);
// The desktop's text editor by the same rule, for text/plain.
std::optional<DesktopProgram> text_editor();

// The desktop's terminal and the words it takes before the command it runs:
// $TERMINAL when it is set (a program word), else the first of
// xdg-terminal-exec, x-terminal-emulator and the usual terminals found in
// $PATH. nullopt when there is none.
std::optional<std::vector<std::string>> terminal_command();

// The command line that starts `program` on `documents` (each one word): an
// "env" prefix, the program, its arguments and the documents, all inside the
// desktop's terminal for a console program. nullopt when the program needs
// a terminal and there is none.
std::optional<std::vector<std::string>> launch_command(const DesktopProgram& program,
                                                       const std::vector<std::string>& documents);

// Full path of the program associated with files of extension `ext` (without
// its dot, any case: "PDF", "ppsx", "xls"); "" when the type is unknown, no
// program is associated, xdg-mime is missing or does not answer within a few
// seconds, or `ext` is not a plain extension (empty, or holding "/", a blank
// or a control character). Files in a temporary folder used for the lookup
// are removed before it returns.
std::string GetAssociatedExecutable(std::string_view ext);

// Full path of the program of associated_program_for_type(type) ("text/plain");
// "" as for GetAssociatedExecutable, and for a type that is not a plain
// "major/minor" word.
std::string associated_executable_for_type(const std::string& type);

// The program of text_editor(): the application for text/plain. The suite's
// own file types have programs of the suite associated with them, so a text
// file of the suite is edited through this, not its own association.
std::string text_editor_program();

// Folders of the shared MIME and application data, most important first:
// $XDG_DATA_HOME (default ~/.local/share), then each of $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share).
std::vector<std::filesystem::path> desktop_data_folders();

// The MIME type that a "globs2" list (lines "weight:type:glob[:flags]") or an
// old "globs" list (lines "type:glob") gives to a file named "x.<ext>": the
// literal "*.<ext>" glob of highest weight, matched without regard to case
// unless the line carries the "cs" flag. nullopt when no line matches.
std::optional<std::string> mime_type_from_globs(std::string_view globs_text, std::string_view ext);

// The program word of the Exec key of a .desktop file's [Desktop Entry]
// group, with the file format's quoting and escapes undone and an "env
// NAME=value ..." prefix skipped: "Exec=\"/opt/My Viewer/view\" %f" gives
// "/opt/My Viewer/view". nullopt when there is no such key or it is empty.
std::optional<std::string> desktop_exec_program(std::string_view desktop_text);

// The [Desktop Entry] group of a .desktop file as far as starting it goes:
// the Exec words, quoting and escapes undone, with the field codes (%f, %U,
// ...) left out and "%%" read as "%", and the Terminal key. nullopt without
// an Exec key or with an empty one.
struct DesktopEntry {
  std::vector<std::string> command;
  bool terminal = false;
  bool operator==(const DesktopEntry&) const = default;
};
std::optional<DesktopEntry> parse_desktop_entry(std::string_view desktop_text);

// The application ids that lists of the desktop give to `type`, in the
// order they are met: the [Default Applications] and [Added Associations]
// of each mimeapps.list (config folders first, then the applications
// folders of the data folders), then the [MIME Cache] of each
// mimeinfo.cache. Each id once.
std::vector<std::string> listed_applications(const std::string& type);

// Full path of a program word: the word itself when it holds a "/" and names
// an executable file, else the first executable of that name in $PATH.
// nullopt when there is none.
std::optional<std::filesystem::path> resolve_program(std::string_view program);

}  // namespace korvane
