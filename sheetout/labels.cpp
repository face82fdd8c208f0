#include "sheetout/labels.h"

#include <array>

namespace sheetout {

namespace {

// [label 1..6][language]; languages in the order the flags are tested.
enum Language { kFrench, kEnglish, kGerman, kSpanish, kItalian, kLanguages };
using Table = std::array<std::array<const char*, kLanguages>, 6>;

// Texts are UTF-8 ("Profondità").
constexpr Table kMetres = {{
    {"Profil", "Section", "Profil", "Perfil", "Profilo"},
    {"Temps (ms) ", " Time (ms) ", "Zeit (ms) ", "Tiempo (ms)", "Tempo (ms) "},
    {"Distances (m) ", "Distances (m)", "Abstand (m) ", " Distancia (m) ", "Distanza (m)"},
    {"Profondeur (m) ", "Depth (m)", "Tiefe (m)", "Profundidad (m)  ", "Profondit\u00e0 (m)  "},
    {"Calcul ", "Computation", "Rechnen  ", "Calcular ", "Calcolare "},
    {"Tir ", "Shot ", "S ", "Tiro ", "T "},
}};

constexpr Table kFeet = {{
    {"Profil", "Section", "Profil", "Perfil", "Profilo"},
    {"Temps (ms) ", " Time (ms) ", "Zeit (ms) ", "Tiempo (ms)", "Tempo (ms) "},
    {"Distances (f) ", "Distances (f)", "Abstand (f) ", " Distancia (f) ", "Distanza (f)"},
    {"Profondeur (f) ", "Depth (f)", "Tiefe (f)", "Profundidad (f)  ", "Profondit\u00e0 (f)  "},
    {"Calcul ", "Computation", "Rechnen  ", "Calcular  ", "Calcolare"},
    {"Tir ", "Shot ", "S ", "Tiro ", "T "},
}};

}  // namespace

void Texte_Label(int number, std::string& text, const kv16::LanguageFlags& flags,
                 const std::string& length_unit) {
  if (number < 1 || number > 6) return;
  const Table& table = length_unit == "meters" ? kMetres : kFeet;
  const auto& row = table[static_cast<std::size_t>(number - 1)];
  const bool set[kLanguages] = {flags.Lang_French, flags.Lang_English, flags.Lang_German,
                                flags.Lang_Spanish, flags.Lang_Italian};
  for (int language = 0; language < kLanguages; ++language) {
    if (set[language]) text = row[static_cast<std::size_t>(language)];
  }
}

void Texte_Label(const SheetoutState& state, int number, std::string& text) {
  Texte_Label(number, text, state.language, state.Length_Unit);
}

}  // namespace sheetout
