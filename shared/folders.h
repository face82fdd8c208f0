#pragma once
// The folders the suite reads from and writes to.
//
// - settings folder: where the settings (INI) files live, the stand-in for
//   the Windows directory. Every program of the suite finds the same files
//   there, so `kv16`, `conversion` and `sheetout` share Korvan32.INI.
// - work folder: per-user folder for scripts, temporary files and reports
//   when the program folder cannot be written (an installed suite).
// - program folder: the folder of the running executable, where the
//   programs, the command-line tools and the manuals sit side by side.
//
// The lookups only compute paths; nothing is created on reading. Environment
// variables that are set but empty count as unset; XDG variables holding a
// relative path are ignored, as the XDG rules ask.

#include <filesystem>
#include <string_view>

#include "shared/result.h"

namespace korvane {

// $KORVANE_WINDIR when set, else $XDG_CONFIG_HOME/korvane, else
// ~/.config/korvane. The folder is made by the first profile write.
std::filesystem::path settings_folder();

// settings_folder() / name, e.g. settings_file("Korvan32.INI").
std::filesystem::path settings_file(std::string_view name);

// $XDG_DATA_HOME/korvane, else ~/.local/share/korvane. Not created here.
std::filesystem::path work_folder();

// $KORVANE_BIN_DIR when set (test executables are built apart from the
// programs and use it to find them), else the folder of the running
// executable. Empty when neither is known.
std::filesystem::path program_folder();

// The folder that outputs the suite used to write beside its programs go to:
// the program folder when this user may write there, else the work folder,
// which is created when missing. kWriteFailed (detail: the work folder) when
// it cannot be created.
Result<std::filesystem::path> writable_folder_for_outputs();

}  // namespace korvane
