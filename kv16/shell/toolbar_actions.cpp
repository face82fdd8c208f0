#include "kv16/shell/toolbar_actions.h"

#include "shared/file_tests.h"

namespace kv16 {

void choose_language(LanguageFlags& flags, PrintLanguage language) {
  flags.Lang_English = language == PrintLanguage::kEnglish;
  flags.Lang_French = language == PrintLanguage::kFrench;
  flags.Lang_Spanish = language == PrintLanguage::kSpanish;
  flags.Lang_German = language == PrintLanguage::kGerman;
  flags.Lang_Italian = language == PrintLanguage::kItalian;
}

std::filesystem::path notes_file_name(const std::string& project_file) {
  if (project_file.empty()) return {};
  return korvane::side_file_name(project_file, ".rtf");
}

}  // namespace kv16
