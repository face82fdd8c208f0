#pragma once
// The small rules behind kv16's toolbar and the menu entries that change
// display options: what a language entry sets and where a project's notes
// file lies. The depth entries' checks are kv16/depth/depth_entries.h.

#include <filesystem>
#include <string>

#include "kv16/project/settings_file.h"

namespace kv16 {

// The languages of the texts that the page-layout program prints.
enum class PrintLanguage { kEnglish, kFrench, kSpanish, kGerman, kItalian };

// Sets the flag of `language` and clears the four others.
void choose_language(LanguageFlags& flags, PrintLanguage language);

// The project's notes file: Project_File with its extension replaced by
// ".rtf" ("/d/Line 1/demo.KV5" -> "/d/Line 1/demo.rtf"). Empty when no
// project is open.
std::filesystem::path notes_file_name(const std::string& project_file);

}  // namespace kv16
