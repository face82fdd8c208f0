#pragma once
// The program the desktop opens files of a type with: used to open the PDF
// manual, slide shows, videos, pictures and CSV tables.
//
// The lookup follows the desktop's shared MIME and application rules: the
// MIME type of the extension comes from the MIME glob lists, the default
// application from `xdg-mime query default`, and the program from the Exec
// line of that application's .desktop file. The pieces are separate so that
// each can be tested on a fixture and a Windows build can replace them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Full path of the program associated with files of extension `ext` (without
// its dot, any case: "PDF", "ppsx", "xls"); "" when the type is unknown, no
// program is associated, xdg-mime is missing or does not answer within a few
// seconds, or `ext` is not a plain extension (empty, or holding "/", a blank
// or a control character). Files in a temporary folder used for the lookup
// are removed before it returns.
std::string GetAssociatedExecutable(std::string_view ext);

// Full path of the desktop's default program for the MIME type `type`
// ("text/plain"); "" as for GetAssociatedExecutable, and for a type that is
// not a plain "major/minor" word.
std::string associated_executable_for_type(const std::string& type);

// The desktop's text editor: the program associated with text/plain. The
// suite's own file types have programs of the suite associated with them, so
// a text file of the suite is edited through this, not its own association.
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

// Full path of a program word: the word itself when it holds a "/" and names
// an executable file, else the first executable of that name in $PATH.
// nullopt when there is none.
std::optional<std::filesystem::path> resolve_program(std::string_view program);

}  // namespace korvane
